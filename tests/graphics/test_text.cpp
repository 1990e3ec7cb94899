// Text placement with the fixed-metric test font, so every pixel is known.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "PixelHelpers.h"
#include "platform/graphics/Fonts.h"

namespace {

// Bounding box of the pixels that are not white; empty when there are none.
TRect InkBox(const TBitmap& b, TColor ink = clBlack) {
    TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            if (b.PixelColor(x, y) == ink) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r.Left == INT32_MAX ? TRect{} : r;
}

class TestFontText : public ::testing::Test {
protected:
    TTestFontScope Scope;
    TBitmap Bmp{40, 30};
    TCanvas& C = *Bmp.Canvas();
    void SetUp() override {
        C.Font()->SetHeight(-8);  // cell 8, ascent 6, advance 4, glyph rows 2..5, columns 1..2
        C.Font()->SetColor(clBlack);
        C.SetBkMode(TRANSPARENT);
    }
};

TEST_F(TestFontText, Metrics) {
    EXPECT_EQ(C.TextWidth("abc"), 12);
    EXPECT_EQ(C.TextHeight("abc"), 8);
    EXPECT_EQ(C.TextWidth(""), 0);
    EXPECT_EQ(C.TextWidth("\xC3\xA9t\xC3\xA9"), 12);  // three characters in UTF-8
    C.SetTextCharacterExtra(2);
    EXPECT_EQ(C.TextWidth("abc"), 18);
    const TTextMetric tm = C.GetTextMetrics();
    EXPECT_EQ(tm.tmAscent, 6);
    EXPECT_EQ(tm.tmDescent, 2);
    C.SetTextCharacterExtra(0);
    C.Font()->SetSize(8);  // 8 points at 96 per inch: 11 pixels
    EXPECT_EQ(C.TextHeight("x"), 11);
    EXPECT_EQ(C.TextWidth("x"), 5);
}

TEST_F(TestFontText, AlignmentTable) {
    struct Case {
        int Align;
        TRect Ink;  // of "ab" drawn at (20, 15)
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {21, 17, 27, 21}},
        {TA_RIGHT | TA_TOP, {13, 17, 19, 21}},
        {TA_CENTER | TA_TOP, {17, 17, 23, 21}},
        {TA_LEFT | TA_BOTTOM, {21, 9, 27, 13}},
        {TA_LEFT | TA_BASELINE, {21, 11, 27, 15}},
    };
    for (const Case& k : cases) {
        Bmp.Canvas()->Brush()->SetColor(clWhite);
        C.FillRect({0, 0, 40, 30});
        C.SetBkMode(TRANSPARENT);
        C.SetTextAlign(k.Align);
        C.TextOut(20, 15, "ab");
        EXPECT_EQ(InkBox(Bmp), k.Ink) << "align " << k.Align;
    }
}

TEST_F(TestFontText, GlyphsAreSeparateBoxes) {
    TBitmap b(12, 8);
    b.Canvas()->Font()->SetHeight(-8);
    b.Canvas()->SetBkMode(TRANSPARENT);
    b.Canvas()->TextOut(0, 0, "a b");
    EXPECT_EQ(Picture(b), Rows({"............", "............", ".##......##.", ".##......##.", ".##......##.",
                                ".##......##.", "............", "............"}));
}

TEST_F(TestFontText, OpaqueBackFillsTheCell) {
    C.SetBkMode(OPAQUE);
    C.SetBkColor(clRed);
    C.TextOut(2, 3, "a");
    EXPECT_EQ(InkBox(Bmp, clRed), (TRect{2, 3, 6, 11}));
    EXPECT_EQ(InkBox(Bmp, clBlack), (TRect{3, 5, 5, 9}));
}

TEST_F(TestFontText, BrushStyleSetsTheBackMode) {
    C.Brush()->SetColor(clLime);
    C.TextOut(0, 0, "a");
    EXPECT_EQ(Bmp.PixelColor(0, 0), clLime);  // solid brush: opaque text background
    C.Brush()->SetStyle(bsClear);
    C.TextOut(10, 0, "a");
    EXPECT_EQ(Bmp.PixelColor(10, 0), clWhite);
}

TEST_F(TestFontText, RotatedQuarterTurn) {
    C.Font()->SetOrientation(900);  // counter-clockwise: the text runs upwards
    C.TextOut(10, 20, "a");
    // Text space (u, v) goes to (10 + v, 20 - u): glyph u 1..2, v 2..5.
    EXPECT_EQ(InkBox(Bmp), (TRect{12, 17, 16, 19}));
    Bmp.Canvas()->Brush()->SetColor(clWhite);
    C.FillRect({0, 0, 40, 30});
    C.SetBkMode(TRANSPARENT);
    C.Font()->SetOrientation(2700);
    C.TextOut(10, 5, "ab");
    // (u, v) goes to (10 - v, 5 + u).
    EXPECT_EQ(InkBox(Bmp), (TRect{4, 6, 8, 12}));
}

TEST_F(TestFontText, TextOutMovesThePenAndUpdateCpFollowsIt) {
    C.TextOut(3, 4, "ab");
    EXPECT_EQ(C.GetPenPos(), (TPoint{11, 4}));
    C.SetTextAlign(TA_UPDATECP);
    C.MoveTo(0, 0);
    C.TextOut(100, 100, "a");
    C.TextOut(100, 100, "b");
    EXPECT_EQ(C.GetPenPos(), (TPoint{8, 0}));
    EXPECT_EQ(InkBox(Bmp).Top, 2);
}

TEST_F(TestFontText, TextRectClipsAndFills) {
    C.Brush()->SetColor(clLime);
    C.TextRect({0, 0, 6, 8}, 0, 0, "abc");
    EXPECT_EQ(InkBox(Bmp, clLime).Right, 6 - 0);
    EXPECT_EQ(InkBox(Bmp, clBlack), (TRect{1, 2, 6, 6}));  // "b" cut at the rectangle
}

TEST_F(TestFontText, PenModeDoesNotApplyToText) {
    C.Pen()->SetMode(pmXor);
    C.TextOut(0, 0, "a");
    EXPECT_EQ(InkBox(Bmp), (TRect{1, 2, 3, 6}));
}

TEST(InstalledFontText, DrawsTwoColoursOnlyAndMapsFaces) {
    EXPECT_EQ(MapFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(MapFontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(MapFontFamily("Courier New"), "Liberation Mono");
    TBitmap b(80, 20);
    TCanvas& c = *b.Canvas();
    c.Font()->SetName("Arial");
    c.Font()->SetSize(10);
    c.Font()->SetColor(clBlack);
    c.Brush()->SetStyle(bsClear);
    c.TextOut(2, 2, "Wavetrellis");
    int black = 0, other = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            const TColor p = b.PixelColor(x, y);
            if (p == clBlack) ++black;
            else if (p != clWhite) ++other;
        }
    EXPECT_GT(black, 20);
    EXPECT_EQ(other, 0);  // no antialiasing inside bitmaps
    EXPECT_GT(c.TextWidth("Wavetrellis"), c.TextWidth("W"));
    EXPECT_GT(c.TextHeight("W"), 8);
}

// Qt's glyph cache broke its stack on glyphs of about 2000 pixels and more (a character no
// installed font has, drawn as a box, from 2050 up): such text is drawn from its outline. A
// long line in the largest font renders only the characters the bitmap shows (each of its
// masks takes megabytes: all of them took gigabytes and half a minute).
TEST(InstalledFontText, HugeTextIsDrawn) {
    for (const auto& [height, tail] : {std::pair{-1100, 0}, {-2185, 0}, {-4096, 0}, {-4096, 300}}) {
        SCOPED_TRACE(height);
        TBitmap b(300, 300);
        TCanvas& c = *b.Canvas();
        c.Font()->SetName("Arial");
        c.Font()->SetHeight(height);
        c.Font()->SetColor(clBlack);
        c.Brush()->SetStyle(bsClear);
        c.TextOut(height / 20, height / 2, "l\u0A06" + std::string(tail, 'W'));  // the middle of the l's stem
        EXPECT_NE(InkBox(b), TRect{});
    }
}

// A cell of megapixels renders only the part of its mask the bitmap shows: those pixels are the
// ones the same text has on a bitmap that shows the whole cell. Upright and turned, opaque and
// not, a line with character spacing, and one so wide that it is drawn a character at a time.
TEST(InstalledFontText, APartOfAHugeCellHasTheWholeCellsPixels) {
    struct Case {
        int Height, Orientation, Extra;
        bool Opaque;
    };
    const TPoint at{300, 1200};  // the text's origin on the large bitmap
    for (const Case k : {Case{-700, 0, 0, false}, {-700, 0, 0, true}, {-700, 300, 0, false}, {-700, 450, 0, true},
                         {-700, 0, 40, false}, {-1400, 0, 12000, false}, {-1400, 3300, 12000, true}}) {
        SCOPED_TRACE(testing::Message() << k.Height << " " << k.Orientation << " " << k.Extra << " " << k.Opaque);
        auto draw = [&](TBitmap& b, TPoint origin) {
            TCanvas& c = *b.Canvas();
            c.Font()->SetName("Arial");
            c.Font()->SetHeight(k.Height);
            c.Font()->SetOrientation(k.Orientation);
            c.Font()->SetColor(clBlack);
            c.SetTextCharacterExtra(k.Extra);
            c.Brush()->SetColor(clYellow);
            c.Brush()->SetStyle(k.Opaque ? bsSolid : bsClear);
            c.TextOut(at.X - origin.X, at.Y - origin.Y, "Wave");
        };
        TBitmap whole(2400, 2400), small(160, 120);
        draw(whole, {0, 0});
        // The small bitmap shows the middle of the ink.
        const TRect box = InkBox(whole);
        const TPoint part{(box.Left + box.Right) / 2 - 80, (box.Top + box.Bottom) / 2 - 60};
        draw(small, part);
        int ink = 0;
        for (int y = 0; y < small.GetHeight(); ++y)
            for (int x = 0; x < small.GetWidth(); ++x) {
                ink += small.PixelColor(x, y) == clBlack;
                ASSERT_EQ(small.PixelColor(x, y), whole.PixelColor(part.X + x, part.Y + y)) << x << ", " << y;
            }
        EXPECT_GT(ink, 0);
    }
}

}  // namespace
