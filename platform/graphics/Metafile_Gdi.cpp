/*
 * Converts between the canvas's drawing state and the objects, bitmaps and strings that metafile
 * records hold. The functions ending in Of build a GDI pen, brush or font from a TMetaState, and
 * their Into partners put one back, clamping or masking numbers that may be out of range. Bitmaps
 * pass through uncompressed 24-bit DIBs on the way out, while several depths are accepted on the
 * way in. Text conversions meet in UTF-16, which is also the unit in which Advances measures
 * spacing. AddTextRecord joins a state and a string into one canvas record.
 */
#include "platform/graphics/Metafile_Gdi.h"

#include <algorithm>

#include "platform/graphics/CanvasInternal.h"
#include "platform/graphics/TextEngine.h"
#include "platform/rtl/Rounding.h"

namespace metafile_detail {

void TIn::Bad() { throw EInvalidGraphic("Metafile is not valid"); }

// Clamps before narrowing, so 40000 becomes 32767 instead of wrapping round to -25536.
void TOut::I16(int v) { U16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768, 32767)))); }

int Rop2OfPenMode(int penMode) { return PenModeToRop2(static_cast<TPenMode>(std::clamp(penMode, 0, int(pmNotXor)))); }

// Inverts PenModeToRop2 by trying the modes in order, so the two directions cannot drift apart. A
// code that no mode produces gives pmCopy.
int PenModeOfRop2(int rop2) {
    for (int m = pmBlack; m <= pmNotXor; ++m)
        if (PenModeToRop2(static_cast<TPenMode>(m)) == rop2) return m;
    return pmCopy;
}

TGdiPen PenOf(const TMetaState& s) {
    TGdiPen p;
    p.Style = s.PenStyle == psClear ? PS_NULL : s.PenStyle;
    p.Width = std::max(0, s.PenWidth);
    p.Color = ColorToRGB(s.PenColor);
    p.Cap = s.PenCap == pecSquare ? PS_ENDCAP_SQUARE : s.PenCap == pecFlat ? PS_ENDCAP_FLAT : PS_ENDCAP_ROUND;
    // Dash lengths are taken only for the user style. Left over on another style they would push
    // the enhanced writer into its extended pen record.
    if (s.PenStyle == psUserStyle) p.User = s.PenUser;
    // Width, colour and cap mean nothing for an invisible pen, so they are reset and all clear
    // pens come out identical.
    if (p.Style == PS_NULL) p = TGdiPen{PS_NULL, 1, 0, PS_ENDCAP_ROUND, {}};
    return p;
}

// A style outside the known range is clamped to its nearest end and the width to 65536. The mask
// keeps the three colour bytes and drops the top one.
void PenInto(const TGdiPen& p, TMetaState& s) {
    s.PenStyle = p.Style == PS_NULL ? psClear : std::clamp(p.Style, 0, int(psAlternate));
    s.PenWidth = std::clamp(p.Width, 0, 1 << 16);
    s.PenColor = p.Color & 0xFFFFFF;
    s.PenCap = p.Cap == PS_ENDCAP_SQUARE ? pecSquare : p.Cap == PS_ENDCAP_FLAT ? pecFlat : pecRound;
    s.PenUser = p.User;
}

TGdiBrush BrushOf(const TMetaState& s) {
    TGdiBrush b;
    b.Color = ColorToRGB(s.BrushColor);
    // A non-empty bitmap wins over the style, even over bsClear, so this test has to stay first.
    if (s.BrushBitmap && !s.BrushBitmap->GetEmpty()) {
        b.Style = BS_DIBPATTERNPT;
        b.Pattern = s.BrushBitmap;
    } else if (s.BrushStyle == bsClear) {
        b = TGdiBrush{BS_NULL, 0, 0, nullptr};
    } else if (s.BrushStyle != bsSolid) {
        b.Style = BS_HATCHED;
        // Hatch numbers count from bsHorizontal, so bsHorizontal + 2 gives hatch 2; BrushInto adds
        // the same base back.
        b.Hatch = std::clamp(s.BrushStyle - bsHorizontal, 0, 5);
    }
    return b;
}

void BrushInto(const TGdiBrush& b, TMetaState& s) {
    s.BrushColor = b.Color & 0xFFFFFF;
    // Cleared before the switch so that a pattern from an earlier brush does not survive into a
    // plain one. BrushOf would prefer it to the new style.
    s.BrushBitmap = nullptr;
    switch (b.Style) {
        case BS_NULL: s.BrushStyle = bsClear; break;
        case BS_HATCHED: s.BrushStyle = bsHorizontal + std::clamp(b.Hatch, 0, 5); break;
        case BS_DIBPATTERNPT:
            s.BrushStyle = bsSolid;
            s.BrushBitmap = b.Pattern;
            break;
        default: s.BrushStyle = bsSolid; break;
    }
}

TGdiFont FontOf(const TMetaState& s) {
    TGdiFont f;
    const auto st = TFontStyles::FromBits(s.FontStyle);
    f.Name = s.FontName;
    f.Height = s.FontHeight;
    f.Escapement = s.FontOrientation;
    f.Weight = st.Contains(fsBold) ? 700 : 400;
    f.Italic = st.Contains(fsItalic);
    f.Underline = st.Contains(fsUnderline);
    f.StrikeOut = st.Contains(fsStrikeOut);
    return f;
}

void FontInto(const TGdiFont& f, TMetaState& s) {
    // A font without a name gets a fixed face, so the state does not end up with an empty one.
    s.FontName = f.Name.empty() ? String("MS Sans Serif") : f.Name;
    s.FontHeight = std::clamp(f.Height, -4096, 4096);
    // Angles are in tenths of a degree and full turns are dropped: 3700 becomes 100. The sign is
    // kept, so -900 stays -900.
    s.FontOrientation = f.Escapement % 3600;
    TFontStyles st;
    // The state knows only bold or not, so weights from 600 up count as bold. A weight of 600 read
    // here is written again as 700 by FontOf.
    if (f.Weight >= 600) st.Include(fsBold);
    if (f.Italic) st.Include(fsItalic);
    if (f.Underline) st.Include(fsUnderline);
    if (f.StrikeOut) st.Include(fsStrikeOut);
    s.FontStyle = st.Bits();
}

// Produces a 40-byte header and the pixel rows separately, since the records store them as two
// blocks with their own offsets and sizes.
void DibOf(const TBitmap& b, TBytes& header, TBytes& bits) {
    const int w = b.GetWidth(), h = b.GetHeight();
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and the stride is 16.
    // The zero fill of bits below sets the padding.
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t(3);
    TOut o;
    o.U32(40);
    o.I32(w);
    o.I32(h);
    o.U16(1);
    o.U16(24);
    o.U32(0);
    o.U32(static_cast<uint32_t>(stride * h));
    o.I32(3780);  // 96 dpi in pixels per metre
    o.I32(3780);
    o.U32(0);
    o.U32(0);
    header = std::move(o.B);
    bits.assign(stride * h, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* px = b.ScanLine(y);
        // A positive height means the bottom row is stored first, so row 0 of the bitmap goes to
        // the last stride.
        uint8_t* out = bits.data() + stride * (h - 1 - y);
        for (int x = 0; x < w; ++x, px += kPixelBytes, out += 3) std::memcpy(out, px, 3);
    }
}

// Returns null for a form it does not support, so callers must test the result. The header and
// colour table come from bmi, the pixels from bits.
std::shared_ptr<TBitmap> BitmapOfDib(const TIn& bmi, const TIn& bits) {
    const uint32_t size = bmi.U32(0);
    // Shorter headers lay their fields out differently, so the offsets read here would not fit
    // them.
    if (size < 40) return nullptr;
    const int w = bmi.I32(4), hs = bmi.I32(8);
    const int bpp = bmi.U16(14);
    const uint32_t compression = bmi.U32(16);
    uint32_t used = bmi.U32(32);
    // INT32_MIN is refused before std::abs sees it, because its absolute value does not fit an
    // int. The limit of 32768 per side bounds the allocation.
    if (w <= 0 || hs == 0 || hs == INT32_MIN || w > (1 << 15) || std::abs(hs) > (1 << 15)) return nullptr;
    if (compression != 0 && !(compression == 3 && (bpp == 32 || bpp == 16))) return nullptr;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
    const int h = std::abs(hs);
    const bool bottomUp = hs > 0;
    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        // Zero stands for a full table, and a larger count than the depth can index is cut down:
        // at 4 bits per pixel both give 16.
        if (used == 0 || used > (1u << bpp)) used = 1u << bpp;
        // The colour table follows the header directly, so its place depends on the header's
        // stated size.
        for (uint32_t i = 0; i < used; ++i) palette.push_back(bmi.U32(size + 4 * i) & 0xFFFFFF);
    }
    const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    // The loop below reads through bits.P directly, so the whole pixel span is requested here
    // first.
    bits.Need(0, stride * h);
    auto b = std::make_shared<TBitmap>(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = bits.P + stride * (bottomUp ? h - 1 - y : y);
        uint8_t* dst = b->ScanLine(y);
        for (int x = 0; x < w; ++x) {
            uint32_t bgr = 0;
            switch (bpp) {
                case 24: bgr = src[3 * x] | src[3 * x + 1] << 8 | src[3 * x + 2] << 16; break;
                case 32: bgr = src[4 * x] | src[4 * x + 1] << 8 | src[4 * x + 2] << 16; break;
                default: {
                    const int perByte = 8 / bpp;
                    // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 0
                    // shifts by 4 and x = 1 by 0.
                    const int shift = (perByte - 1 - x % perByte) * bpp;
                    const uint32_t idx = (src[x / perByte] >> shift) & ((1u << bpp) - 1);
                    // A table may be shorter than the depth allows, so an index past its end gives
                    // black instead of reading outside it.
                    bgr = idx < palette.size() ? palette[idx] : 0;
                }
            }
            dst[kPixelBytes * x] = uint8_t(bgr);
            dst[kPixelBytes * x + 1] = uint8_t(bgr >> 8);
            dst[kPixelBytes * x + 2] = uint8_t(bgr >> 16);
        }
    }
    return b;
}

// Malformed input does not fail: a bad lead byte, a broken sequence or one cut off by the end of
// the string gives U+FFFD.
std::u16string Utf16Of(const String& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = static_cast<uint8_t>(s[i]);
        uint32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6) { len = 2; cp = c & 0x1F; }
        else if ((c >> 4) == 14) { len = 3; cp = c & 0x0F; }
        else if ((c >> 3) == 30) { len = 4; cp = c & 0x07; }
        else len = 1;
        if (len > 1) {
            if (i + len > s.size()) { cp = 0xFFFD; len = 1; }
            else
                for (int k = 1; k < len; ++k) {
                    const uint8_t d = static_cast<uint8_t>(s[i + k]);
                    // Only the bytes before the offending one are consumed, so it is read again as
                    // a start: E2 41 gives U+FFFD and then A.
                    if ((d >> 6) != 2) { cp = 0xFFFD; len = k; break; }
                    cp = (cp << 6) | (d & 0x3F);
                }
        }
        i += len;
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // Characters above 0xFFFF become a surrogate pair: 1F600 less 10000 is F600, which
            // splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else out.push_back(char16_t(cp > 0x10FFFF ? 0xFFFD : cp));
    }
    return out;
}

namespace {
// Encodes whatever it is given without checking for surrogates; Utf8Of replaces unpaired ones
// beforehand.
void PutUtf8(String& out, uint32_t cp) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) { out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
    else { out += char(0xF0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3F)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
}
// Code points of 0x80..0x9F in code page 1252 (0 where undefined).
constexpr char16_t kCp1252High[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                      0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

String Utf8Of(const std::u16string& s) {
    String out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            // The reverse of the split in Utf16Of. The index moves on here so that the low half is
            // not handled a second time.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
        PutUtf8(out, cp);
    }
    return out;
}

std::string Cp1252Of(const String& s) {
    std::string out;
    const std::u16string u = Utf16Of(s);
    for (size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size()) ++i;  // one '?' for the pair
        // These codes are the same in both sets. Code points 0x80 to 0x9F are not, so they go
        // through the table and normally end as a question mark.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) { out += char(c); continue; }
        char m = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] && kCp1252High[k] == c) m = char(0x80 + k);
        out += m;
    }
    return out;
}

String Utf8OfCp1252(const std::string& s) {
    std::u16string u;
    for (char ch : s) {
        const uint8_t c = static_cast<uint8_t>(ch);
        // Only 0x80 to 0x9F need the table: byte 0x80 becomes U+20AC, and an undefined one such as
        // 0x81 becomes a question mark.
        u.push_back(c >= 0x80 && c < 0xA0 ? (kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : u'?') : char16_t(c));
    }
    return Utf8Of(u);
}

std::vector<int> Advances(const TMetaState& s, const std::u16string& text) {
    TFont f;
    f.SetName(s.FontName);
    f.SetHeight(s.FontHeight);
    f.SetStyle(TFontStyles::FromBits(s.FontStyle));
    std::vector<int> out;
    // Each character's share is measured as the growth of the prefix, so kerning and
    // rounding add up to the width of the whole string; long texts (rare in charts, and
    // quadratic so) measure each character alone.
    if (text.size() > 64) {
        for (size_t i = 0; i < text.size(); ++i) {
            std::u16string one(1, text[i]);
            const bool lead = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size();
            if (lead) one.push_back(text[++i]);
            out.push_back(AddSat(TextAdvance(f, Utf8Of(one), 0), s.CharExtra));
            // The second half of a pair gets a zero advance, which keeps the result as long as the
            // text.
            if (lead) out.push_back(0);
        }
        return out;
    }
    int before = 0;
    std::u16string prefix;
    for (size_t i = 0; i < text.size(); ++i) {
        prefix.push_back(text[i]);
        const bool lead = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size();
        if (lead) {
            prefix.push_back(text[++i]);
        }
        const int now = TextAdvance(f, Utf8Of(prefix), 0);
        // If the prefixes A and AV measure 10 and 18, the advances are 10 and 8. CharExtra is
        // added to the result only, never to the running width, so it does not build up.
        out.push_back(AddSat(now - before, s.CharExtra));
        if (lead) out.push_back(0);
        before = now;
    }
    return out;
}

// The state is taken by value, so the changes to its colour and brush affect this record alone and
// not the caller's current state.
void AddTextRecord(TMetafileData& d, TMetaState s, String text, uint32_t options, const TRect& rc, int x, int y) {
    s.FontColor = s.TextColor;
    TCanvasOp op;
    op.Text = std::move(text);
    if (options & ETO_CLIPPED) {
        op.Code = TCanvasOpCode::TextRect;
        op.I = {rc.Left, rc.Top, rc.Right, rc.Bottom, x, y};
        // For clipped text the brush decides whether the rectangle is filled behind it, so it
        // follows the opaque flag, and a pattern from earlier drawing is dropped.
        s.BrushStyle = (options & ETO_OPAQUE) ? bsSolid : bsClear;
        s.BrushBitmap = nullptr;
    } else {
        op.Code = TCanvasOpCode::TextOut;
        op.I = {x, y};
    }
    d.Records.push_back({std::move(op), s});
}

}  // namespace metafile_detail
