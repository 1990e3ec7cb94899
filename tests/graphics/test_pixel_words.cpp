// A bitmap's pixels are the window's own words: blue, green, red and a fourth byte of 255,
// which the screen takes for opaque. Every writer keeps that byte, however it mixes colours:
// one that computed whole words (an inverted word, a copied file row with its alpha) would
// make the pixel see-through on the screen while every colour read back looked right.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Jpeg.h"
#include "platform/graphics/Png.h"
#include "tests/support/OpaquePixels.h"

namespace {

constexpr int W = 29, H = 17;  // odd sizes: no row is a multiple of anything

std::unique_ptr<TBitmap> Source() {
    auto s = std::make_unique<TBitmap>(7, 5);
    FillPattern(*s);
    return s;
}

TEST(PixelWords, EveryWriterKeepsTheFourthByte) {
    const std::vector<TOpaqueCase> cases = {
        {"set pixel", [](TBitmap& b) { b.Canvas()->SetPixel(3, 3, clRed); }},
        {"pen modes", [](TBitmap& b) {
             TCanvas& c = *b.Canvas();
             for (int m = pmBlack; m <= pmNotXor; ++m) {
                 c.Pen()->SetMode(TPenMode(m));
                 c.Pen()->SetColor(TColor(0x3C5AA5));
                 c.MoveTo(0, m);
                 c.LineTo(W, m + 1);
                 c.Rectangle(m, 0, m + 6, H);
             }
         }},
        {"wide dashed pen and shapes", [](TBitmap& b) {
             TCanvas& c = *b.Canvas();
             c.Pen()->SetWidth(3);
             c.Pen()->SetMode(pmNot);
             c.Ellipse(1, 1, 20, 15);
             c.Pen()->SetWidth(1);
             c.Pen()->SetStyle(psDot);
             c.Pen()->SetMode(pmXor);
             c.Polygon({{0, 16}, {14, 0}, {28, 16}, {3, 6}});
             c.Pie(0, 0, 28, 16, 28, 8, 14, 0);
         }},
        {"hatch and pattern brushes", [](TBitmap& b) {
             TCanvas& c = *b.Canvas();
             c.Brush()->SetStyle(bsDiagCross);
             c.Brush()->SetColor(clBlue);
             c.FillRect({0, 0, 15, H});
             auto pattern = Source();
             c.Brush()->SetBitmap(pattern.get());
             c.Pen()->SetMode(pmMask);
             c.Rectangle(10, 2, W, 12);
             c.Brush()->SetBitmap(nullptr);
         }},
        {"inversions", [](TBitmap& b) {
             b.Canvas()->InvertRect({2, 2, 20, 12});
             b.Canvas()->DrawFocusRect({4, 1, 25, 15});
             b.Canvas()->PatBlt(0, 0, W, 4, cmDstInvert);
             b.Canvas()->PatBlt(0, 5, W, 4, cmPatInvert);
         }},
        {"block transfers", [](TBitmap& b) {
             auto s = Source();
             TCanvas& c = *b.Canvas();
             for (TCopyMode rop : {cmSrcCopy, cmNotSrcCopy, cmSrcInvert, cmSrcAnd, cmSrcPaint, cmSrcErase,
                                   cmNotSrcErase, cmMergePaint, cmMergeCopy})
                 c.BitBlt(int(rop % 11), int(rop % 7), 7, 5, s->Canvas(), 0, 0, rop);
             c.StretchDraw({0, 0, W, H}, s.get());
             c.StretchDraw({W, H, 0, 0}, s.get());
             c.CopyRect({3, 3, 10, 8}, &*b.Canvas(), {5, 5, 12, 10});
             s->SetTransparent(true);
             c.Draw(11, 6, s.get());
         }},
        {"text", [](TBitmap& b) {
             b.Canvas()->SetBkMode(OPAQUE);
             b.Canvas()->TextOut(1, 1, "Wg");
         }},
        {"fewer colours", [](TBitmap& b) {
             b.SetPixelFormat(pf4bit);
             b.SetPixelFormat(pf16bit);
             b.SetMonochrome(true);
         }},
        {"resized", [](TBitmap& b) { b.SetSize(W + 5, H + 3); }},
        {"a 32-bit file whose fourth bytes are 0", [](TBitmap& b) {
             TBitmap saved(W, H);
             FillPattern(saved);
             saved.SetPixelFormat(pf32bit);
             b.LoadFromBytes(saved.SaveToBytes());
         }},
        {"16-bit and 1-bit files", [](TBitmap& b) {
             TBitmap saved(W, H);
             FillPattern(saved);
             saved.SetPixelFormat(pf16bit);
             b.LoadFromBytes(saved.SaveToBytes());
             saved.SetMonochrome(true);
             b.LoadFromBytes(saved.SaveToBytes());
         }},
        {"PNG and JPEG decoded over a used bitmap", [](TBitmap& b) {
             TBitmap saved(W, H);
             FillPattern(saved);
             b.Canvas()->PatBlt(0, 0, W, H, cmDstInvert);
             DecodePng(EncodePng(saved), b);
             DecodeJpeg(EncodeJpeg(saved, 80, false, false), b);
             DecodeJpeg(EncodeJpeg(saved, 80, true, true), b);
         }},
        {"assigned", [](TBitmap& b) {
             auto s = Source();
             b.Assign(s.get());
         }},
    };
    ExpectEachKeepsOpaque(cases, W, H);
}

// Files keep the depth the bitmap asks for, whatever the pixels take in memory: a 24-bit
// bitmap still saves three bytes a pixel with padded rows.
TEST(PixelWords, FilesKeepTheirPixelFormat) {
    struct Case {
        TPixelFormat Format;
        int Bits;
        int RowBytes;  // of a row of W pixels in the file
    };
    const Case cases[] = {{pfDevice, 24, 88}, {pf24bit, 24, 88}, {pf32bit, 32, 116}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bits);
        TBitmap b(W, H);
        FillPattern(b);
        b.SetPixelFormat(c.Format);
        const TBytes file = b.SaveToBytes();
        ASSERT_GT(file.size(), 34u);
        EXPECT_EQ(file[28] | file[29] << 8, c.Bits);
        const uint32_t imageSize = file[34] | file[35] << 8 | file[36] << 16 | uint32_t(file[37]) << 24;
        EXPECT_EQ(imageSize, uint32_t(c.RowBytes * H));
        TBitmap back;
        back.LoadFromBytes(file);
        EXPECT_EQ(back.GetPixelFormat(), c.Format == pfDevice ? pf24bit : c.Format);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) ASSERT_EQ(back.PixelColor(x, y), b.PixelColor(x, y)) << x << "," << y;
    }
}

}  // namespace
