/*
 * Holds a picture as 32-bit pixels whatever its format, and reads and writes it as BMP data. Each
 * pixel has blue, green and red in its first three bytes, and rows follow each other from the top
 * without padding. The pixel format and the monochrome flag limit the colours: ReducePixels rounds
 * the stored pixels to them, and SaveToWriter packs the pixels to the matching depth.
 * LoadFromBytes decodes into a temporary bitmap and takes over its buffer at the end, so bad data
 * leaves the old picture in place.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/BitmapLimits.h"
#include "platform/graphics/CanvasInternal.h"

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { Resize(width, height); }

TBitmap::~TBitmap() = default;

// The canvas is made at first use and belongs to the bitmap; later calls return the same one.
TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        FCanvas->BindBitmap(this);
    }
    return FCanvas.get();
}

// Room for a huge picture is refused rather than attempted.
static constexpr int64_t kMaxPixels = kMaxBitmapPixels;

void TBitmap::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size keeps the pixels and raises no change.
    if (width == FWidth && height == FHeight) return;
    // The product is taken in 64 bits, as 65536 by 65536 would overflow an int. The limit on each
    // side is needed too: with a height of 0 the product is 0 for any width, yet the row stride
    // must still fit an int.
    if (static_cast<int64_t>(width) * height > kMaxPixels || width > (1 << 27) || height > (1 << 27))
        throw EOutOfResources(Format("Bitmap of %d x %d pixels is too large", width, height));
    // The new buffer starts white and the common top left part is copied in. From 4 by 4 to 6 by
    // 2, two rows of four pixels are kept and each gets two white ones at its end. The fields
    // change only after the allocation has succeeded.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, PixelWord(0xFFFFFF));
    const int keepW = std::min(width, FWidth), keepH = std::min(height, FHeight);
    // A zero-width old bitmap has no pixel buffer at all (memcpy from null is undefined).
    for (int y = 0; keepW > 0 && y < keepH; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * width, FPixels.data() + static_cast<size_t>(y) * FWidth,
                    static_cast<size_t>(keepW) * kPixelBytes);
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
    FStride = width * kPixelBytes;
    Changed();
}

void TBitmap::SetWidth(int v) { Resize(v, FHeight); }
void TBitmap::SetHeight(int v) { Resize(FWidth, v); }
void TBitmap::SetSize(int width, int height) { Resize(width, height); }

uint8_t* TBitmap::ScanLine(int row) {
    // Row 0 is the top row. The pointer goes straight into the pixel buffer, so it is no longer
    // valid once a resize, a load or an assignment has replaced that buffer.
    if (row < 0 || row >= FHeight || FWidth == 0) throw EInvalidArgument("Scan line index out of range");
    return Bits() + static_cast<size_t>(row) * FStride;
}

const uint8_t* TBitmap::ScanLine(int row) const { return const_cast<TBitmap*>(this)->ScanLine(row); }

TColor TBitmap::PixelColor(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return CLR_INVALID;
    return WordColor(FPixels[static_cast<size_t>(y) * FWidth + x]);
}

// A fixed colour wins; otherwise the bottom left pixel decides, so in automatic mode the answer
// changes with the picture. An empty bitmap has no such pixel and gives clDefault.
TColor TBitmap::GetTransparentColor() const {
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor & 0xFFFFFF;
    if (GetEmpty()) return clDefault;
    return PixelColor(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor c) {
    FTransparentColor = c;
    // Colour and mode are set together: clDefault means going back to the automatic choice.
    FTransparentMode = c == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode m) {
    if (m == FTransparentMode) return;
    // The mode must be stored first. With tmFixed set and the colour still clDefault,
    // GetTransparentColor falls through to the bottom left pixel, and that colour is then frozen
    // as the fixed one.
    FTransparentMode = m;
    if (m == tmAuto) FTransparentColor = clDefault;
    else if (FTransparentColor == clDefault) FTransparentColor = GetTransparentColor();
    Changed();
}

namespace {

// The order here is red, green, blue, the reverse of the bytes in a stored pixel, so copies
// between the two go field by field.
struct RGB8 {
    uint8_t R, G, B;
};

constexpr RGB8 kVga16[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                             {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                             {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                             {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// Picks the entry with the smallest squared distance, and the lower index on a tie. The largest
// distance is 3 * 255 * 255 = 195075, well within an int. An empty palette gives 0, so callers
// must check for that before they index.
int Nearest(const std::vector<RGB8>& pal, uint8_t r, uint8_t g, uint8_t b) {
    int best = 0;
    int bestD = INT32_MAX;
    for (size_t i = 0; i < pal.size(); ++i) {
        int dr = pal[i].R - r, dg = pal[i].G - g, db = pal[i].B - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// An empty result means that the format has no palette and its pixels hold their colours directly.
std::vector<RGB8> PaletteFor(TPixelFormat pf, bool mono) {
    if (mono || pf == pf1bit) return {{0, 0, 0}, {255, 255, 255}};
    if (pf == pf4bit) return {std::begin(kVga16), std::end(kVga16)};
    if (pf == pf8bit) {
        // The sixteen standard colours, a 6x6x6 colour cube, and 24 greys between the cube's
        // own: the full 256 entries.
        std::vector<RGB8> p(std::begin(kVga16), std::end(kVga16));
        // Steps of 51 take each channel from 0 to 255 in six levels, with blue changing fastest.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.push_back({static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)});
        for (int i = 0; i < 24; ++i) {
            // The greys run from 15 to 245 in steps of 10.
            const auto v = static_cast<uint8_t>(15 + 10 * i);
            p.push_back({v, v, v});
        }
        return p;
    }
    return {};
}

}  // namespace

// The rounding cannot be undone: the pixels are overwritten, so a later return to a richer format
// does not bring the lost colours back.
void TBitmap::ReducePixels() {
    if (GetEmpty()) return;
    auto pal = PaletteFor(FPixelFormat, FMonochrome);
    // True colour keeps every pixel: no pass over them (the anti-alias buffer asks at each paint).
    if (!FMonochrome && pal.empty() && FPixelFormat != pf15bit && FPixelFormat != pf16bit) return;
    for (int y = 0; y < FHeight; ++y) {
        uint8_t* p = ScanLine(y);
        for (int x = 0; x < FWidth; ++x, p += kPixelBytes) {
            if (FMonochrome) {
                // The weights add up to 1000, so the brightness stays within 0 to 255. Pure green
                // gives 149 and turns white; pure red gives 76 and turns black.
                int lum = (p[2] * 299 + p[1] * 587 + p[0] * 114) / 1000;
                uint8_t v = lum >= 128 ? 255 : 0;
                p[0] = p[1] = p[2] = v;
            } else if (!pal.empty()) {
                const RGB8& c = pal[static_cast<size_t>(Nearest(pal, p[2], p[1], p[0]))];
                p[0] = c.B;
                p[1] = c.G;
                p[2] = c.R;
            } else if (FPixelFormat == pf15bit || FPixelFormat == pf16bit) {
                // The low bits that the 16-bit layouts cannot hold are cleared: five bits stay for
                // each channel, and six for green in pf16bit. A full 255 becomes 248, or 252 for
                // that green.
                p[0] &= 0xF8;
                p[2] &= 0xF8;
                p[1] &= FPixelFormat == pf16bit ? 0xFC : 0xF8;
            }
        }
    }
}

void TBitmap::SetPixelFormat(TPixelFormat v) {
    if (v == FPixelFormat) return;
    FPixelFormat = v;
    ReducePixels();
    Changed();
}

void TBitmap::SetMonochrome(bool v) {
    if (v == FMonochrome) return;
    FMonochrome = v;
    ReducePixels();
    Changed();
}

void TBitmap::Assign(TPersistent* source) {
    if (source == this) return;
    if (auto* b = dynamic_cast<TBitmap*>(source)) {
        // Pixels, format and transparency settings are copied, but not the canvas, which stays
        // bound to the bitmap it was made for.
        FPixels = b->FPixels;
        FWidth = b->FWidth;
        FHeight = b->FHeight;
        FStride = b->FStride;
        FPixelFormat = b->FPixelFormat;
        FMonochrome = b->FMonochrome;
        FTransparent = b->FTransparent;
        FTransparentColor = b->FTransparentColor;
        FTransparentMode = b->FTransparentMode;
        Changed();
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(source)) {
        // Another kind of graphic is first turned into a bitmap, and the second call then takes
        // the branch above.
        auto bmp = g->ToBitmap();
        Assign(bmp.get());
        return;
    }
    TGraphic::Assign(source);
}

std::unique_ptr<TBitmap> TBitmap::ToBitmap() const {
    auto b = std::make_unique<TBitmap>();
    b->Assign(const_cast<TBitmap*>(this));
    return b;
}

void TBitmap::Draw(TCanvas* canvas, const TRect& r) const {
    if (!canvas || GetEmpty()) return;
    TCanvasAccess::StretchBitmap(*canvas, r, *this, {0, 0, FWidth, FHeight}, cmSrcCopy, FTransparent,
                                 GetTransparentColor());
}

// ---- BMP files ----------------------------------------------------------------------------

namespace {

// The file stores numbers with the low byte first: 0x1234 is written as 34 12.
void Put16(TBytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(TBytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Does not check the length; the caller must know that four bytes are there.
uint32_t Get32(const TBytes& d, size_t at) {
    return static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
           (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}
uint16_t Get16(const TBytes& d, size_t at) { return static_cast<uint16_t>(d[at] | (d[at + 1] << 8)); }

[[noreturn]] void Bad(const char* why) { throw EInvalidGraphic(Format("Bitmap image is not valid (%s)", why)); }

int BitsFor(TPixelFormat pf, bool mono) {
    // The monochrome flag overrides the pixel format, here as in PaletteFor, so depth and palette
    // agree.
    if (mono) return 1;
    switch (pf) {
        case pf1bit: return 1;
        case pf4bit: return 4;
        case pf8bit: return 8;
        case pf15bit:
        case pf16bit: return 16;
        case pf32bit: return 32;
        default: return 24;
    }
}

}  // namespace

// The writer gets the headers and palette as one block and then each row as one, from the bottom
// of the picture upwards. Nothing is gathered into a complete file here; SaveToBytes does that
// with a writer that appends.
void TBitmap::SaveToWriter(const TByteWriter& write, const TRowsWritten& rowWritten) const {
    const int bits = BitsFor(FPixelFormat, FMonochrome);
    std::vector<RGB8> pal;
    if (bits <= 8) pal = PaletteFor(FMonochrome ? pf1bit : FPixelFormat, FMonochrome);
    const uint32_t palBytes = static_cast<uint32_t>(pal.size()) * 4;
    // Rows are padded to a multiple of four bytes: three pixels of 24 bits make 72 bits, and (72 +
    // 31) / 32 * 4 gives 12 bytes.
    const int64_t rowBytes = ((static_cast<int64_t>(FWidth) * bits + 31) / 32) * 4;
    const uint32_t imageSize = static_cast<uint32_t>(rowBytes * FHeight);
    // Plain 16-bit pixels mean 5-5-5; the 5-6-5 layout is declared by its bit fields.
    const bool bitFields = bits == 16 && FPixelFormat != pf15bit;
    // Pixels start after the two headers, the masks if present, and the palette: at 54 for 24
    // bits, 66 for 5-6-5 and 54 + 1024 = 1078 for 8 bits.
    const uint32_t offBits = 14 + 40 + (bitFields ? 12 : 0) + palBytes;
    TBytes header;
    header.reserve(offBits);
    header.push_back('B');
    header.push_back('M');
    Put32(header, offBits + imageSize);
    Put32(header, 0);
    Put32(header, offBits);
    Put32(header, 40);
    Put32(header, static_cast<uint32_t>(FWidth));
    Put32(header, static_cast<uint32_t>(FHeight));
    Put16(header, 1);
    Put16(header, static_cast<uint16_t>(bits));
    Put32(header, bitFields ? 3 : 0);  // BI_BITFIELDS or BI_RGB
    Put32(header, imageSize);
    Put32(header, 0);
    Put32(header, 0);
    Put32(header, static_cast<uint32_t>(pal.size()));
    Put32(header, 0);
    if (bitFields) {
        Put32(header, 0xF800);
        Put32(header, 0x07E0);
        Put32(header, 0x001F);
    }
    for (const auto& c : pal) {
        header.push_back(c.B);
        header.push_back(c.G);
        header.push_back(c.R);
        header.push_back(0);
    }
    const bool is555 = FPixelFormat == pf15bit;
    write(header.data(), header.size());
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    // The height was written as a positive number, which in a BMP means that the bottom row comes
    // first.
    for (int y = FHeight - 1; y >= 0; --y) {
        // The row buffer is used again, and the palette case below adds its bits with OR, so old
        // bits must go. The padding and the fourth byte of 32-bit pixels also stay 0 this way.
        std::fill(row.begin(), row.end(), 0);
        const uint8_t* p = ScanLine(y);
        for (int x = 0; x < FWidth; ++x, p += kPixelBytes) {
            switch (bits) {
                case 24: std::memcpy(&row[static_cast<size_t>(x) * 3], p, 3); break;
                case 32:
                    std::memcpy(&row[static_cast<size_t>(x) * 4], p, 3);
                    break;
                case 16: {
                    // White packs to 0x7FFF in 5-5-5 and to 0xFFFF in 5-6-5, where green keeps one
                    // bit more.
                    uint16_t v = is555 ? static_cast<uint16_t>(((p[2] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[0] >> 3))
                                       : static_cast<uint16_t>(((p[2] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[0] >> 3));
                    row[static_cast<size_t>(x) * 2] = static_cast<uint8_t>(v);
                    row[static_cast<size_t>(x) * 2 + 1] = static_cast<uint8_t>(v >> 8);
                    break;
                }
                default: {
                    // Drawing may have added other colours since the last reduction, so each pixel
                    // is matched to the palette again.
                    const int idx = Nearest(pal, p[2], p[1], p[0]);
                    const int64_t bitPos = static_cast<int64_t>(x) * bits;
                    // The leftmost pixel takes the highest bits of a byte. With 4 bits, pixel 0 is
                    // shifted by 4 and pixel 1 by 0; with 1 bit, pixel 9 goes into byte 1 with a
                    // shift of 6.
                    const int shift = 8 - bits - static_cast<int>(bitPos % 8);
                    row[static_cast<size_t>(bitPos / 8)] |= static_cast<uint8_t>(idx << shift);
                }
            }
        }
        write(row.data(), row.size());
        // Reports the number of rows done so far: 1 after the bottom row and FHeight after the
        // last.
        if (rowWritten) rowWritten(FHeight - y);
    }
}

TBytes TBitmap::SaveToBytes() const {
    TBytes out;
    SaveToWriter([&](const uint8_t* data, size_t size) { out.insert(out.end(), data, data + size); });
    return out;
}

void TBitmap::LoadFromBytes(const TBytes& d) {
    // 26 bytes are the file header and the smallest info header, which keeps the two reads that
    // follow inside the data.
    if (d.size() < 14 + 12 || d[0] != 'B' || d[1] != 'M') Bad("no bitmap signature");
    const uint32_t offBits = Get32(d, 10);
    const uint32_t hdrSize = Get32(d, 14);
    // The sum is taken in 64 bits, because a header size near the top of 32 bits would wrap round
    // and pass the test.
    if (hdrSize < 12 || 14 + static_cast<uint64_t>(hdrSize) > d.size()) Bad("truncated header");
    int64_t width, height;
    int bits;
    uint32_t compression = 0, clrUsed = 0;
    uint32_t masks[3] = {0, 0, 0};
    int palEntry = 4;
    // The 12-byte header has 16-bit sizes and palette entries of three bytes instead of four.
    if (hdrSize == 12) {
        width = Get16(d, 18);
        height = static_cast<int16_t>(Get16(d, 20));
        bits = Get16(d, 24);
        palEntry = 3;
    } else {
        if (hdrSize < 40) Bad("unknown header");
        width = static_cast<int32_t>(Get32(d, 18));
        height = static_cast<int32_t>(Get32(d, 22));
        bits = Get16(d, 28);
        compression = Get32(d, 30);
        clrUsed = Get32(d, 46);
        if (compression == 3) {  // bit fields follow the header (or sit inside a larger one)
            if (14 + 40 + 12 > d.size()) Bad("truncated header");
            // The masks are at offset 54 whether they follow a 40-byte header or are part of a
            // longer one.
            for (int i = 0; i < 3; ++i) masks[i] = Get32(d, 14 + 40 + 4 * i);
        }
    }
    if (compression != 0 && compression != 3) Bad("compressed bitmaps are not supported");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) Bad("unsupported bit depth");
    if (compression == 3 && bits != 16 && bits != 32) Bad("bit fields need 16 or 32 bits");
    // A negative height marks rows stored from the top down. The 64-bit variable can also hold the
    // positive form of the lowest 32-bit value.
    const bool topDown = height < 0;
    if (topDown) height = -height;
    // Both sides are limited before they are multiplied, so the product stays at 2^54 at most and
    // cannot overflow.
    if (width <= 0 || height <= 0 || width > (1 << 27) || height > (1 << 27) || width * height > kMaxPixels)
        Bad("bad size");
    std::vector<RGB8> pal;
    if (bits <= 8) {
        // A count of 0 stands for the full palette of the depth, such as 16 entries for 4 bits.
        size_t n = clrUsed ? clrUsed : (size_t{1} << bits);
        if (n > 256) Bad("bad palette");
        size_t at = 14 + hdrSize + (compression == 3 && hdrSize == 40 ? 12 : 0);
        if (at + n * palEntry > d.size()) Bad("truncated palette");
        for (size_t i = 0; i < n; ++i) pal.push_back({d[at + i * palEntry + 2], d[at + i * palEntry + 1], d[at + i * palEntry]});
    }
    const int64_t rowBytes = ((width * bits + 31) / 32) * 4;
    // The offset is tested first, since the unsigned subtraction after it would wrap if the offset
    // lay past the end.
    if (offBits > d.size() || static_cast<uint64_t>(rowBytes) * height > d.size() - offBits) Bad("truncated pixels");
    if (bits == 16 && compression != 3) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    if (bits == 32 && compression != 3) {
        masks[0] = 0xFF0000;
        masks[1] = 0xFF00;
        masks[2] = 0xFF;
    }
    // Moves the masked bits down and scales them to 0 to 255, rounding to the nearest value. With
    // the mask 0x7C00, a red of 16 out of 31 gives (4080 + 15) / 31 = 132. A mask of 0 must return
    // early, or the search for its lowest bit would not end.
    auto channel = [](uint32_t v, uint32_t mask) -> uint8_t {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        uint32_t m = mask >> shift;
        uint32_t c = (v >> shift) & m;
        return static_cast<uint8_t>(m ? (c * 255 + m / 2) / m : 0);
    };
    TBitmap tmp(static_cast<int>(width), static_cast<int>(height));
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = d.data() + offBits + row * rowBytes;
        // Row 0 of the data is the bottom row of the picture unless the height was negative.
        uint8_t* dst = tmp.ScanLine(static_cast<int>(topDown ? row : height - 1 - row));
        for (int64_t x = 0; x < width; ++x, dst += kPixelBytes) {
            RGB8 c{0, 0, 0};
            if (bits <= 8) {
                const int64_t bitPos = x * bits;
                const int shift = 8 - bits - static_cast<int>(bitPos % 8);
                const size_t idx = (src[bitPos / 8] >> shift) & ((1u << bits) - 1);
                // An index past the end of a short palette leaves the pixel black.
                if (idx < pal.size()) c = pal[idx];
            } else if (bits == 24) {
                c = {src[x * 3 + 2], src[x * 3 + 1], src[x * 3]};
            } else {
                uint32_t v = bits == 16 ? static_cast<uint32_t>(src[x * 2] | (src[x * 2 + 1] << 8))
                                        : static_cast<uint32_t>(src[x * 4] | (src[x * 4 + 1] << 8) |
                                                                (src[x * 4 + 2] << 16) | (static_cast<uint32_t>(src[x * 4 + 3]) << 24));
                c = {channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2])};
            }
            dst[0] = c.B;
            dst[1] = c.G;
            dst[2] = c.R;
        }
    }
    FPixels = std::move(tmp.FPixels);
    FWidth = tmp.FWidth;
    FHeight = tmp.FHeight;
    FStride = tmp.FStride;
    // Only a palette of black followed by white counts as monochrome. A 1-bit picture with two
    // other colours keeps them in its pixels, since no reduction runs here.
    FMonochrome = bits == 1 && pal.size() == 2 && pal[0].R == 0 && pal[0].G == 0 && pal[0].B == 0 &&
                  pal[1].R == 255 && pal[1].G == 255 && pal[1].B == 255;
    switch (bits) {
        case 1: FPixelFormat = pf1bit; break;
        case 4: FPixelFormat = pf4bit; break;
        case 8: FPixelFormat = pf8bit; break;
        // The green mask tells the 16-bit layouts apart: the six-bit one means 5-6-5, and other
        // masks are treated as pf15bit.
        case 16: FPixelFormat = masks[1] == 0x07E0 ? pf16bit : pf15bit; break;
        case 32: FPixelFormat = pf32bit; break;
        default: FPixelFormat = pf24bit;
    }
    // The transparency settings are not touched by a load, so a fixed colour goes on to apply to
    // the new picture.
    Changed();
}
