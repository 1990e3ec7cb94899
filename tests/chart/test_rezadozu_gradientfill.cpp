#include <gtest/gtest.h>

#include <vector>

#include "Sources/ReZadozu.h"

namespace {

struct Surface {
    TBitmap Bmp;
    TTeeCanvas3D Canvas;
    Surface(int w, int h) : Bmp(w, h) {
        Canvas.SetUseBuffer(false);  // draw straight into the bitmap under test
        Canvas.InitWindow(Bmp.Canvas(), nullptr, clWhite, false, {0, 0, w, h});
        Canvas.ResetState();
    }
    TColor At(int x, int y) { return Bmp.PixelColor(x, y); }
    bool AllWhite() {
        for (int y = 0; y < Bmp.GetHeight(); ++y)
            for (int x = 0; x < Bmp.GetWidth(); ++x)
                if (At(x, y) != clWhite) return false;
        return true;
    }
};

TColor Grey(int v) { return RGB(uint8_t(v), uint8_t(v), uint8_t(v)); }

TEST(GradientFill, TopBottomPutsTheStartColourAtTheBottom) {
    // Ten rows, ten one-pixel bands; row 9 - i holds step i of 9.
    const int balance50[10] = {255, 226, 198, 170, 141, 113, 85, 56, 28, 0};
    const int balance49[10] = {255, 224, 194, 164, 136, 108, 82, 58, 35, 15};  // ((1+i)/10)^1.235
    struct Case { TGradientDirection direction; int balance; const int* rows; bool reversed; };
    const Case cases[] = {
        {gdTopBottom, 50, balance50, false},
        {gdTopBottom, 49, balance49, false},
        {gdBottomTop, 50, balance50, true},  // colours swapped: the start colour at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " balance " << c.balance);
        Surface s(4, 12);
        s.Canvas.GradientFill({0, 1, 4, 11}, clBlack, clWhite, c.direction, c.balance, 0, 0);
        for (int row = 0; row < 10; ++row) {
            const int v = c.reversed ? 255 - c.rows[row] : c.rows[row];
            EXPECT_EQ(s.At(0, row + 1), Grey(v)) << "row " << row;
            EXPECT_EQ(s.At(3, row + 1), Grey(v)) << "row " << row;
        }
        EXPECT_EQ(s.At(0, 0), clWhite);
        EXPECT_EQ(s.At(0, 11), clWhite);
    }
}

TEST(GradientFill, LeftRightOver600PixelsUses256Bands) {
    Surface s(600, 2);
    s.Canvas.GradientFill({0, 0, 600, 2}, clBlack, clWhite, gdLeftRight, 50, 0, 0);
    // Start colour at the right edge; band i is grey i.
    EXPECT_EQ(s.At(599, 0), Grey(0));
    EXPECT_EQ(s.At(0, 1), Grey(255));
    EXPECT_EQ(s.At(300, 0), Grey(127));  // band 127 covers columns 300..302
    EXPECT_EQ(s.At(299, 0), Grey(128));
    std::vector<int> runs;
    int run = 1;
    for (int x = 598; x >= 0; --x) {
        const TColor here = s.At(x, 0), before = s.At(x + 1, 0);
        if (here == before) { ++run; continue; }
        EXPECT_EQ(GetRValue(here), GetRValue(before) + 1) << x;  // one grey level per band
        runs.push_back(run);
        run = 1;
    }
    runs.push_back(run);
    EXPECT_EQ(runs.size(), 256u);
    for (int r : runs) EXPECT_TRUE(r == 2 || r == 3) << r;
}

TEST(GradientFill, CentreAndCornerForms) {
    // Colours are swapped for these forms: the end colour argument (black) starts them.
    struct Case { TGradientDirection direction; TRect r; std::vector<std::vector<int>> greys; };
    const Case cases[] = {
        // Frames from the border inwards, steps 0, 2, 4 of 5.
        {gdFromCenter, {0, 0, 6, 4}, {{0, 0, 0, 0, 0, 0}, {0, 102, 204, 204, 102, 0},
                                      {0, 102, 204, 204, 102, 0}, {0, 0, 0, 0, 0, 0}}},
        // Odd both ways: the centre pixel gets the last step.
        {gdFromCenter, {0, 0, 5, 5}, {{0, 0, 0, 0, 0}, {0, 127, 127, 127, 0}, {0, 127, 255, 127, 0},
                                      {0, 127, 127, 127, 0}, {0, 0, 0, 0, 0}}},
        {gdFromTopLeft, {0, 0, 3, 2}, {{0, 102, 204}, {102, 102, 204}}},
        {gdFromBottomLeft, {0, 0, 3, 2}, {{102, 102, 204}, {0, 102, 204}}},
        // Taller than wide: one column, steps 0, 2, 3 of 4.
        {gdFromTopLeft, {0, 0, 1, 3}, {{0}, {127}, {191}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.r.Right << "x" << c.r.Bottom);
        Surface s(c.r.Right + 2, c.r.Bottom + 2);
        s.Bmp.Canvas()->Brush()->SetColor(clRed);  // shows what is left unpainted
        s.Bmp.Canvas()->FillRect({0, 0, c.r.Right + 2, c.r.Bottom + 2});
        s.Canvas.GradientFill(c.r, clWhite, clBlack, c.direction, 50, 0, 0);
        for (int y = 0; y < c.r.Bottom; ++y)
            for (int x = 0; x < c.r.Right; ++x) EXPECT_EQ(s.At(x, y), Grey(c.greys[y][x])) << x << "," << y;
        for (int y = 0; y < c.r.Bottom + 2; ++y) EXPECT_EQ(s.At(c.r.Right, y), clRed) << "right of it, row " << y;
        for (int x = 0; x < c.r.Right + 2; ++x) EXPECT_EQ(s.At(x, c.r.Bottom), clRed) << "below it, column " << x;
    }
}

TEST(GradientFill, DiagonalLines) {
    // Black to white; -1 is an unpainted (white) pixel.
    struct Case { TGradientDirection direction; std::vector<std::vector<int>> greys; };
    const Case cases[] = {
        // Up, 3 x 2: lines of steps 0..3 of 4 at n * i div 5.
        {gdDiagonalUp, {{63, 127, 191}, {0, 63, 127}}},
        // Down leaves its top row unpainted; 3 x 1 below it, steps 0..2 of 3.
        {gdDiagonalDown, {{-1, -1, -1}, {0, 85, 170}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        Surface s(5, 4);
        s.Canvas.Pen()->SetColor(clRed);
        s.Canvas.Pen()->SetWidth(3);
        s.Canvas.GradientFill({0, 0, 3, 2}, clBlack, clWhite, c.direction, 50, 0, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(s.At(x, y), c.greys[y][x] < 0 ? clWhite : Grey(c.greys[y][x])) << x << "," << y;
        for (int y = 0; y < 4; ++y) EXPECT_EQ(s.At(3, y), clWhite);
        EXPECT_EQ(s.At(0, 2), clWhite);
        EXPECT_EQ(s.Canvas.Pen()->GetColor(), clRed);  // the pen is put back
        EXPECT_EQ(s.Canvas.Pen()->GetWidth(), 3);
    }
}

TEST(GradientFill, EmptyOrOnePixelDeepDrawsNothing) {
    struct Case { TRect r; TGradientDirection direction; };
    const Case cases[] = {
        {{2, 2, 8, 3}, gdTopBottom},   // one pixel deep: no second band
        {{2, 2, 3, 8}, gdLeftRight},
        {{2, 2, 8, 2}, gdFromCenter},  // empty
        {{2, 2, 2, 8}, gdFromTopLeft},
        {{2, 2, 8, 2}, gdFromBottomLeft},
        {{2, 2, 2, 8}, gdDiagonalUp},
        {{2, 2, 8, 2}, gdDiagonalDown},
        {{2, 2, 2, 8}, gdRadial},
        {{2, 2, 8, 2}, gdRadial},
        {{-(1 << 30), 2, 1 << 30, 8}, gdDiagonalUp},  // beyond the coordinate range
        {{2, -(1 << 30), 8, 1 << 30}, gdFromTopLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        Surface s(10, 10);
        s.Canvas.GradientFill(c.r, clBlack, clBlue, c.direction, 50, 0, 0);
        EXPECT_TRUE(s.AllWhite());
    }
}

TEST(GradientFill, ReversedRectangleFillsLikeItsNormalForm) {
    for (TGradientDirection d : {gdTopBottom, gdRightLeft, gdFromCenter, gdFromBottomLeft, gdDiagonalUp, gdRadial}) {
        SCOPED_TRACE(int(d));
        Surface a(12, 12), b(12, 12);
        a.Canvas.GradientFill({1, 2, 9, 11}, clRed, clBlue, d, 50, 0, 0);
        b.Canvas.GradientFill({9, 11, 1, 2}, clRed, clBlue, d, 50, 0, 0);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
    }
}

TEST(GradientFill, ChannelsStayInRangeForAnyBalance) {
    // Balance -100 bends the curve above 1: every channel saturates instead of wrapping.
    Surface s(2, 10);
    s.Canvas.GradientFill({0, 0, 2, 10}, clBlack, clYellow, gdTopBottom, -100, 0, 0);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(s.At(0, y), clYellow) << y;
    Surface t(2, 10);
    t.Canvas.GradientFill({0, 0, 2, 10}, clWhite, clBlack, gdTopBottom, -100, 0, 0);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(t.At(0, y), clBlack) << y;
}

TEST(GradientFill, SteepBalanceSaturatesLinearAndRadialFills) {
    // Balance -100000 makes the curve infinite below the last step; with a start colour above
    // 0 the offset must saturate at the end colour, not wrap round to black.
    for (TGradientDirection d : {gdTopBottom, gdRadial}) {
        SCOPED_TRACE(int(d));
        Surface s(8, 8);
        s.Canvas.GradientFill({0, 0, 8, 8}, Grey(1), clWhite, d, -100000, 0, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(s.At(x, y), clWhite) << x << "," << y;
    }
}

TEST(GradientFill, LeavesTheBrushAsItWas) {
    Surface s(10, 10);
    s.Canvas.Brush()->SetColor(clLime);
    s.Canvas.Brush()->SetStyle(bsCross);
    s.Canvas.SetBackMode(cbmTransparent);
    s.Canvas.GradientFill({0, 0, 10, 10}, clBlack, clWhite, gdFromCenter, 50, 0, 0);
    EXPECT_EQ(s.Canvas.Brush()->GetColor(), clLime);
    EXPECT_EQ(s.Canvas.Brush()->GetStyle(), bsCross);
    EXPECT_EQ(s.Canvas.GetBackMode(), cbmTransparent);
}

TEST(GradientFill, ColourHelpers) {
    EXPECT_EQ(RGBValue(0x00345678), (TRGB{0x34, 0x56, 0x78}));
    uint8_t r = 0, g = 0, b = 0;
    RGBValue(0x00345678, r, g, b);
    EXPECT_EQ(r, 0x78);
    EXPECT_EQ(g, 0x56);
    EXPECT_EQ(b, 0x34);
    EXPECT_EQ(ApplyDark(Grey(64), DarkColorQuantity), clBlack);
    EXPECT_EQ(ApplyBright(Grey(240), DarkColorQuantity), clWhite);
    EXPECT_EQ(ApplyDark(RGB(200, 30, 128), DarkerColorQuantity), RGB(72, 0, 0));
}

}  // namespace
