/*
 * Turns HTML text into pieces the walk can act on, and fonts into text and back. NextToken eats
 * the text from the front, and SplitAttributes cuts a tag's inside into pairs that
 * ApplyFontAttributes applies to a font. FontDescription writes the same attribute syntax that
 * ApplyFontAttributes reads, so a font can be kept as a string and restored later; a change to one
 * needs a matching change to the other.
 */
#include "Sources/Rezozed/Parse.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "Sources/Rezozed.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Rounding.h"

namespace Rezozed {

String NextToken(String& rest) {
    if (rest.empty()) return {};
    String token;
    if (rest[0] == '<') {
        const size_t close = rest.find('>');
        if (close == String::npos) throw HtmlParserException("Missing > at " + rest.substr(1));
        token = rest.substr(0, close + 1);
    } else {
        size_t end = rest.find('<');
        const size_t lineBreak = rest.find("\r\n");
        // Splits only when more text follows the break before the next tag: "ab\r\ncd" gives
        // "ab\r\n" and then "cd". The token is never empty while rest has text, which the caller's
        // loop relies on to reach the end.
        if (lineBreak != String::npos && lineBreak + 2 < std::min(end, rest.size())) end = lineBreak + 2;
        token = rest.substr(0, end);
    }
    rest.erase(0, token.size());
    return token;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

String Unquote(const String& value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// Start of the name whose "=" is at eq.
size_t NameStart(const String& s, size_t eq) {
    // Stops at an earlier "=" too, so in "A=B=C" the second name is B and A gets an empty value.
    size_t i = eq;
    while (i > 0 && IsBlank(s[i - 1])) --i;  // "SIZE =2"
    while (i > 0 && !IsBlank(s[i - 1]) && s[i - 1] != '=') --i;
    return i;
}

// Value of the two hex digits at index at, or -1 if either is no hex digit. The caller makes sure
// both characters exist.
int HexByte(const String& s, size_t at) {
    int v = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        if (c >= '0' && c <= '9') v = v * 16 + (c - '0');
        else if (c >= 'A' && c <= 'F') v = v * 16 + (c - 'A' + 10);
        else return -1;
    }
    return v;
}

TColor ParseColor(const String& value) {
    static const std::pair<const char*, TColor> names[] = {
        {"BLACK", 0x000000}, {"RED", 0x0000FF},    {"BLUE", 0xFF0000},  {"YELLOW", 0x00FFFF},
        {"WHITE", 0xFFFFFF}, {"GREEN", 0x008000}, {"LIME", 0x00FF00},
    };
    // Names are tried first, then "#RRGGBB"; anything else, such as the decimal number
    // FontDescription writes, is left to StringToColor. Colours keep red in the low byte, hence
    // RED as 0x0000FF.
    const String upper = UpperCase(value);
    for (const auto& [name, colour] : names)
        if (upper == name) return colour;
    if (value.size() == 7 && value[0] == '#') {
        const int r = HexByte(value, 1), g = HexByte(value, 3), b = HexByte(value, 5);
        if (r >= 0 && g >= 0 && b >= 0) return RGB(r, g, b);
    }
    return StringToColor(value);
}

// A WEIGHT value: one style or several separated by commas ("BOLD, ITALIC").
TFontStyles ParseWeight(const String& value) {
    // Starts from no styles, so a WEIGHT replaces the font's styles instead of adding to them.
    // NORMAL adds nothing, and an empty item raises the exception.
    TFontStyles styles;
    size_t from = 0;
    while (true) {
        const size_t comma = value.find(',', from);
        const String item = UpperCase(Trim(value.substr(from, comma == String::npos ? String::npos : comma - from)));
        if (item == "BOLD") styles.Include(fsBold);
        else if (item == "ITALIC") styles.Include(fsItalic);
        else if (item == "STRIKE") styles.Include(fsStrikeOut);
        else if (item == "UNDERLINE") styles.Include(fsUnderline);
        else if (item != "NORMAL") throw Exception("Unknown field in FONT WEIGHT=" + value);
        if (comma == String::npos) break;
        from = comma + 1;
    }
    return styles;
}

int ParseSize(const TFont& font, const String& value) {
    // A sign makes the size relative: at size 8, "+2" gives 10 and "-2" gives 6. The sum is made
    // in 64 bits and then clamped, so a large delta cannot overflow int.
    if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
        const int64_t delta = StrToInt(value.substr(1));
        return ClampToInt(value[0] == '+' ? font.GetSize() + delta : font.GetSize() - delta);
    }
    return StrToInt(value);
}

}  // namespace

std::vector<std::pair<String, String>> SplitAttributes(const String& attributes) {
    std::vector<size_t> equals;
    bool quoted = false;
    for (size_t i = 0; i < attributes.size(); ++i) {
        // An "=" inside double quotes belongs to the value and starts no new pair.
        if (attributes[i] == '"') quoted = !quoted;
        else if (attributes[i] == '=' && !quoted) equals.push_back(i);
    }
    std::vector<std::pair<String, String>> pairs;
    for (size_t k = 0; k < equals.size(); ++k) {
        const size_t eq = equals[k];
        const size_t nameStart = NameStart(attributes, eq);
        // A value ends where the next name starts, so it may hold blanks: in "NAME=Courier New
        // SIZE=8" the name's value is "Courier New".
        const size_t valueEnd = k + 1 < equals.size() ? NameStart(attributes, equals[k + 1]) : attributes.size();
        const String name = Trim(attributes.substr(nameStart, eq - nameStart));
        const String value = eq + 1 < valueEnd ? Unquote(Trim(attributes.substr(eq + 1, valueEnd - eq - 1))) : String();
        pairs.emplace_back(name, value);
    }
    return pairs;
}

String ReplaceEntities(const String& text) {
    String s = StringReplaceAll(text, "&lt;", "<");
    s = StringReplaceAll(s, "&gt;", ">");
    // Comes after the angle brackets, so "&amp;lt;" ends as the literal text "&lt;".
    s = StringReplaceAll(s, "&amp;", "&");
    return StringReplaceAll(s, "&quot;", "\"");
}

String FontDescription(const TFont& font) {
    String styles;
    auto add = [&](TFontStyle style, const char* name) {
        if (!font.GetStyle().Contains(style)) return;
        if (!styles.empty()) styles += ", ";
        styles += name;
    };
    add(fsBold, "BOLD");
    add(fsItalic, "ITALIC");
    add(fsUnderline, "UNDERLINE");
    add(fsStrikeOut, "STRIKE");
    if (styles.empty()) styles = "NORMAL";
    return "<FONT size=" + IntToStr(font.GetSize()) + " name=" + font.GetName() +
           " color=" + IntToStr(int64_t(font.GetColor())) + " weight=" + styles + ">";
}

void ApplyFontAttributes(TFont& font, const String& attributes) {
    // Pairs are applied from left to right; when one raises, those before it have already changed
    // the font.
    for (const auto& [rawName, value] : SplitAttributes(attributes)) {
        const String name = UpperCase(rawName);
        if (name == "NAME" || name == "FAMILY") font.SetName(value);
        else if (name == "SIZE") font.SetSize(ParseSize(font, value));
        else if (name == "COLOR") font.SetColor(ParseColor(value));
        else if (name == "WEIGHT") font.SetStyle(ParseWeight(value));
        else throw Exception("Unknown field in FONT: " + name);
    }
}

}  // namespace Rezozed
