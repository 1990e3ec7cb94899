#pragma once
// Private to the metafile sources: what the enhanced (EMF) and placeable (WMF) writers and
// readers share: little-endian byte buffers, the platform's pen, brush and font objects as
// a record describes them, device-independent bitmaps and text encodings.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/MetafileData.h"

namespace metafile_detail {

// Pen styles, brush styles and hatches of the file formats.
constexpr int PS_SOLID = 0, PS_NULL = 5, PS_USERSTYLE = 7, PS_ALTERNATE = 8;
constexpr int PS_ENDCAP_ROUND = 0x000, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200;
constexpr int PS_GEOMETRIC = 0x10000;
constexpr int BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_DIBPATTERNPT = 6;
constexpr int R2_NOT = 6, R2_COPYPEN = 13;
constexpr int ETO_OPAQUE = 2, ETO_CLIPPED = 4;

struct TGdiPen {
    int Style = PS_SOLID;  // PS_* without cap bits
    int Width = 1;
    uint32_t Color = 0;
    int Cap = PS_ENDCAP_ROUND;
    std::vector<int> User;
    bool operator==(const TGdiPen&) const = default;
};

struct TGdiBrush {
    int Style = BS_SOLID;
    uint32_t Color = 0xFFFFFF;
    int Hatch = 0;
    std::shared_ptr<TBitmap> Pattern;
    bool operator==(const TGdiBrush&) const = default;  // patterns compare by identity
};

struct TGdiFont {
    String Name = "MS Sans Serif";
    int Height = -11;
    int Escapement = 0;  // tenths of a degree
    int Weight = 400;
    bool Italic = false, Underline = false, StrikeOut = false;
    bool operator==(const TGdiFont&) const = default;
};

TGdiPen PenOf(const TMetaState& s);
TGdiBrush BrushOf(const TMetaState& s);
TGdiFont FontOf(const TMetaState& s);
void PenInto(const TGdiPen& p, TMetaState& s);
void BrushInto(const TGdiBrush& b, TMetaState& s);
void FontInto(const TGdiFont& f, TMetaState& s);
int Rop2OfPenMode(int penMode);
int PenModeOfRop2(int rop2);  // pmCopy for an unknown code

// Little-endian output; sizes and offsets are patched in place.
struct TOut {
    TBytes B;
    size_t Pos() const { return B.size(); }
    void U8(uint8_t v) { B.push_back(v); }
    void U16(uint16_t v) { U8(uint8_t(v)); U8(uint8_t(v >> 8)); }
    void I16(int v);  // saturated to the 16-bit range
    void U32(uint32_t v) { U16(uint16_t(v)); U16(uint16_t(v >> 16)); }
    void I32(int v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) { uint32_t u; std::memcpy(&u, &v, 4); U32(u); }
    void Bytes(const void* p, size_t n) { auto* c = static_cast<const uint8_t*>(p); B.insert(B.end(), c, c + n); }
    void Pad4() { while (B.size() % 4) U8(0); }
    void PatchU32(size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) B[at + i] = uint8_t(v >> (8 * i)); }
    void PatchU16(size_t at, uint16_t v) { B[at] = uint8_t(v); B[at + 1] = uint8_t(v >> 8); }
};

// Bounds-checked little-endian input over a slice; every overrun raises EInvalidGraphic.
struct TIn {
    const uint8_t* P = nullptr;
    size_t N = 0;
    [[noreturn]] static void Bad();
    void Need(size_t at, size_t n) const { if (at > N || n > N - at) Bad(); }
    uint8_t U8(size_t at) const { Need(at, 1); return P[at]; }
    uint16_t U16(size_t at) const { Need(at, 2); return uint16_t(P[at] | (P[at + 1] << 8)); }
    int I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { Need(at, 4); return uint32_t(P[at]) | uint32_t(P[at + 1]) << 8 | uint32_t(P[at + 2]) << 16 | uint32_t(P[at + 3]) << 24; }
    int I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
    float F32(size_t at) const { uint32_t u = U32(at); float f; std::memcpy(&f, &u, 4); return f; }
    TIn Sub(size_t at, size_t n) const { Need(at, n); return {P + at, n}; }
};

// A bitmap as a 24-bit bottom-up device-independent bitmap: the 40-byte header and the bits.
void DibOf(const TBitmap& b, TBytes& header, TBytes& bits);
// 1-, 4-, 8-, 24- and 32-bit uncompressed DIBs (palette after the header); nullptr for any
// other kind; EInvalidGraphic when the bits are too short.
std::shared_ptr<TBitmap> BitmapOfDib(const TIn& bmi, const TIn& bits);

// Advances of each UTF-16 unit of the text drawn with the state's font, including the
// character extra (the second unit of a pair gets 0).
std::vector<int> Advances(const TMetaState& s, const std::u16string& text);
std::u16string Utf16Of(const String& s);
String Utf8Of(const std::u16string& s);
// Code page 1252; characters outside it become '?'.
std::string Cp1252Of(const String& s);
String Utf8OfCp1252(const std::string& s);

// The text record both readers make: clipped text draws within its rectangle, filled behind
// only when the record was opaque; the text is drawn in the text colour.
void AddTextRecord(TMetafileData& d, TMetaState s, String text, uint32_t options, const TRect& rc, int x, int y);

}  // namespace metafile_detail
