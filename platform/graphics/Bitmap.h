#pragma once
// A device-independent bitmap: 32 bits per pixel as B, G, R bytes and a fourth byte kept at
// 255, rows top-down in memory without padding. That is the window's own pixel layout, so a
// bitmap goes to the screen as it is. A new bitmap is white; resizing keeps what fits and
// fills new room with white. Its Canvas draws straight into the pixels.

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"

// Where an encoder streams its bytes, a piece at a time, and what hears after each row how many
// are done. Either may raise to stop the encoder.
using TByteWriter = std::function<void(const uint8_t* data, size_t size)>;
using TRowsWritten = std::function<void(int rows)>;

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic {
    WT_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    bool GetEmpty() const override { return FWidth == 0 || FHeight == 0; }
    int GetWidth() const override { return FWidth; }
    int GetHeight() const override { return FHeight; }
    void SetWidth(int v) override;
    void SetHeight(int v) override;
    void SetSize(int width, int height);

    TCanvas* Canvas();

    // Row `row` (0 = top), kPixelBytes a pixel; EInvalidArgument "Scan line index out of
    // range" otherwise.
    uint8_t* ScanLine(int row);
    const uint8_t* ScanLine(int row) const;
    int RowStride() const { return FStride; }
    // The whole pixel block (nullptr when empty).
    uint8_t* Bits() { return FPixels.empty() ? nullptr : reinterpret_cast<uint8_t*>(FPixels.data()); }
    const uint8_t* Bits() const { return FPixels.empty() ? nullptr : reinterpret_cast<const uint8_t*>(FPixels.data()); }

    // The format files are written in; pixels stay 32-bit in memory, but choosing fewer
    // colours reduces the present pixels to that format's colours (as the platform does).
    TPixelFormat GetPixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat v);
    // Black and white: every pixel becomes black or white (by luminance) and files are 1-bit.
    bool GetMonochrome() const { return FMonochrome; }
    void SetMonochrome(bool v);
    // Accepted for compatibility; there are no palettes to build.
    void SetIgnorePalette(bool) {}
    void Dormant() {}
    void FreeImage() {}

    // Transparent drawing: pixels of the transparent colour are left out by Draw/StretchDraw.
    // tmAuto takes the bottom-left pixel's colour; tmFixed uses TransparentColor.
    TColor GetTransparentColor() const;
    void SetTransparentColor(TColor c);
    TTransparentMode GetTransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode m);

    void Assign(TPersistent* source) override;
    // Uncompressed BMP files: 1, 4, 8, 16, 24 or 32 bits read; written in PixelFormat
    // (24-bit for pfDevice/pfCustom). Errors raise EInvalidGraphic.
    void LoadFromBytes(const TBytes& data) override;
    TBytes SaveToBytes() const override;
    // The same file streamed through write, the bottom row first; rowWritten, when given,
    // hears after each row how many are done. Either may raise to stop the writer.
    void SaveToWriter(const TByteWriter& write, const TRowsWritten& rowWritten = {}) const;
    void Draw(TCanvas* canvas, const TRect& r) const override;
    std::unique_ptr<TBitmap> ToBitmap() const override;
    String DefaultExtension() const override { return "bmp"; }

    // Colour of a pixel (CLR_INVALID outside).
    TColor PixelColor(int x, int y) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    int FStride = 0;
    std::vector<uint32_t> FPixels;  // pixel words (PixelWord)
    std::unique_ptr<TCanvas> FCanvas;
    TPixelFormat FPixelFormat = pfDevice;
    bool FMonochrome = false;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
    void Resize(int width, int height);
    void ReducePixels();
};

// Bytes of one pixel in memory: blue, green, red and 255.
inline constexpr int kPixelBytes = 4;
static_assert(std::endian::native == std::endian::little, "pixel words are read as little-endian B, G, R, 255");

// A pixel as one word, 0xFFRRGGBB, from a colour $00BBGGRR, and back.
constexpr uint32_t PixelWord(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}
constexpr uint32_t WordColor(uint32_t word) { return (word & 0xFFu) << 16 | (word & 0xFF00u) | (word >> 16 & 0xFFu); }
// The colour of the pixel at p ($00BBGGRR), and that pixel set to a colour.
inline uint32_t PixelColorAt(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, kPixelBytes);
    return WordColor(w);
}
inline void SetPixelColorAt(uint8_t* p, uint32_t rgb) {
    const uint32_t w = PixelWord(rgb);
    std::memcpy(p, &w, kPixelBytes);
}
