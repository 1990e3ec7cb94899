/*
 * Converts colours between 32-bit values, names and text, and resolves system colours to RGB
 * through a fixed table. Two constant name tables drive the lookups: reading a name searches both,
 * while writing and enumerating use only the main one. StringToColor tries a name first and then a
 * number, and ColorToString falls back to hex digits that StringToColor can read back.
 * RegisterColorIdents hands the same two name lookups to the registry of integer constants, so
 * both routes accept the same names.
 */
#include "platform/graphics/Colors.h"

#include <cstdlib>
#include <utility>

namespace {

// The classic desktop scheme: fixed so that system colours give the same pixels everywhere.
constexpr TColor kSysColors[31] = {
    0xC8C8C8,  // scroll bar
    0xA56E3A,  // background
    0x6A240A,  // active caption
    0x808080,  // inactive caption
    0xC8D0D4,  // menu
    0xFFFFFF,  // window
    0x000000,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0xFFFFFF,  // caption text
    0xC8D0D4,  // active border
    0xC8D0D4,  // inactive border
    0x808080,  // application workspace
    0x6A240A,  // highlight
    0xFFFFFF,  // highlight text
    0xC8D0D4,  // button face
    0x808080,  // button shadow
    0x808080,  // grey text
    0x000000,  // button text
    0xC8D0D4,  // inactive caption text
    0xFFFFFF,  // button highlight
    0x404040,  // 3-D dark shadow
    0xC8D0D4,  // 3-D light
    0x000000,  // info text
    0xE1FFFF,  // info background
    0xB5B5B5,  // (unused index 25)
    0x800000,  // hot light
    0xF0CAA6,  // gradient active caption
    0xC0C0C0,  // gradient inactive caption
    0xC56A31,  // menu highlight
    0xD8E9EC,  // menu bar
};

struct NamedColor {
    const char* Name;
    TColor Value;
};

// The platform's standard order: the sixteen basic colours, the four extra ones, the system
// colours, then clNone and clDefault.
constexpr NamedColor kNames[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clActiveBorder", clActiveBorder}, {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace}, {"clBackground", clBackground},
    {"clBtnFace", clBtnFace}, {"clBtnHighlight", clBtnHighlight}, {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText}, {"clCaptionText", clCaptionText},
    {"clDefault", clDefault},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clGrayText", clGrayText}, {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
    {"clHotLight", clHotLight}, {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption}, {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk}, {"clInfoText", clInfoText}, {"clMenu", clMenu}, {"clMenuBar", clMenuBar},
    {"clMenuHighlight", clMenuHighlight}, {"clMenuText", clMenuText}, {"clNone", clNone},
    {"clScrollBar", clScrollBar}, {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight},
    {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame}, {"clWindowText", clWindowText},
};

// Accepted when read, never written.
constexpr NamedColor kAliases[] = {{"clLtGray", clLtGray}, {"clDkGray", clDkGray}};

// Takes an optional sign, then "$" or "0x" for hex, then at least one digit, so "-", "$" and "0x"
// alone fail. The accepted range joins signed and unsigned 32-bit: -2147483648 to 4294967295. out
// may already be written when the lower bound makes the result false.
bool ParseInteger(const String& s, int64_t& out) {
    String t = Trim(s);
    if (t.empty()) return false;
    bool neg = false;
    size_t i = 0;
    if (t[i] == '-' || t[i] == '+') {
        neg = t[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size()) return false;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        char c = t[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * base + d;
        // Checked after each digit, so v is at most 0xFFFFFFFF before the next multiplication and
        // cannot overflow 64 bits, however long the input.
        if (v > 0xFFFFFFFFLL) return false;
    }
    out = neg ? -v : v;
    return out >= INT32_MIN;
}

}  // namespace

TColor GetSysColor(int index) {
    if (index < 0 || index > 30) return clBlack;
    return kSysColors[index];
}

// A high byte of exactly $80 selects the table, and only the low byte is then the index: clWindow,
// $80000005, takes entry 5 and gives $FFFFFF.
TColor ColorToRGB(TColor c) {
    if ((c & 0xFF000000u) == 0x80000000u) return GetSysColor(static_cast<int>(c & 0xFF));
    return c & 0x00FFFFFFu;
}

bool IdentToColor(const String& ident, TColor& out) {
    for (const auto& n : kNames)
        if (SameText(ident, n.Name)) {
            out = n.Value;
            return true;
        }
    for (const auto& n : kAliases)
        if (SameText(ident, n.Name)) {
            out = n.Value;
            return true;
        }
    return false;
}

// Compares all 32 bits, so clWindow and clWhite keep separate names though both resolve to white.
// Aliases are not searched: $C0C0C0 gives clSilver, not clLtGray. out is untouched when nothing
// matches.
bool ColorToIdent(TColor c, String& out) {
    for (const auto& n : kNames)
        if (n.Value == c) {
            out = n.Name;
            return true;
        }
    return false;
}

String ColorToString(TColor c) {
    String s;
    if (ColorToIdent(c, s)) return s;
    return Format("$%.8X", static_cast<unsigned>(c));
}

TColor StringToColor(const String& s) {
    TColor c;
    if (IdentToColor(s, c)) return c;
    int64_t v;
    if (!ParseInteger(s, v)) throw EConvertError(Format("'%s' is not a valid integer value", s));
    // Going through uint32_t wraps negative numbers modulo 2^32: -2147483643 becomes $80000005,
    // which is clWindow.
    return static_cast<TColor>(static_cast<uint32_t>(v));
}

// The String made from each table name lives only for that one call, so fn must copy a name it
// wants to keep.
void GetColorValues(void (*fn)(const String& name, void* data), void* data) {
    for (const auto& n : kNames) fn(n.Name, data);
}

#include "platform/classes/TypInfo.h"

void RegisterColorIdents() {
    // The static's initialiser runs once, even with concurrent first calls; if registration
    // throws, the next call tries again.
    static const bool done = [] {
        RegisterIntegerConsts(
            "TColor",
            [](const String& ident, int64_t& v) {
                TColor c;
                if (!IdentToColor(ident, c)) return false;
                // TColor is unsigned, so system colours arrive as positive 64-bit values: clWindow
                // is 2147483653, not a negative number.
                v = c;
                return true;
            },
            [](int64_t v, String& ident) {
                // The range test comes before the cast, which would otherwise drop the upper bits
                // and let $1000000FF pass as clRed.
                return v >= 0 && v <= 0xFFFFFFFFLL && ColorToIdent(static_cast<TColor>(v), ident);
            });
        return true;
    }();
    (void)done;
}
