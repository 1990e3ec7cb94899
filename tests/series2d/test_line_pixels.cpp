// Pictures of the line family at key pixels: lines and the pointers over them, stairs corners,
// areas down to the origin or down from one above them, one gradient ramp, blending, the outline
// and the shadow.
#include "Series2DTestSupport.h"

#include <climits>

namespace {

TColor PixelAt(const std::unique_ptr<TBitmap>& b, const TPoint& p) { return b->Canvas()->GetPixel(p.X, p.Y); }

// The colour at p or one of its eight neighbours (a slanted line's rounding).
bool Near(const std::unique_ptr<TBitmap>& b, const TPoint& p, TColor colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (PixelAt(b, {p.X + dx, p.Y + dy}) == colour) return true;
    return false;
}

int Channel(TColor c, int shift) { return int((unsigned(c) >> shift) & 0xFF); }

class PixelTest : public LineTest {
protected:
    template <class S = TLineSeries> S* Add(std::initializer_list<std::pair<double, double>> points, TColor colour) {
        auto* s = NewSeries<S>();
        s->SetSeriesColor(colour);
        for (const auto& [x, y] : points) s->AddXY(x, y);
        return s;
    }
};

TEST_F(PixelTest, SegmentsAndThePointersOverThem) {
    auto* s = Add({{2, 20}, {5, 50}, {8, 50}}, clRed);
    auto picture = Paint();
    const TPoint a = At(s, 0), b = At(s, 1), c = At(s, 2);
    EXPECT_EQ(PixelAt(picture, {(b.X + c.X) / 2, b.Y}), clRed);
    EXPECT_TRUE(Near(picture, {(a.X + b.X) / 2, (a.Y + b.Y) / 2}, clRed));
    // A pointer's frame lies over the line that ends at it and the one that leaves it.
    s->GetPointer()->Show();
    s->GetPointer()->GetPen()->SetColor(clBlack);
    picture = Paint();
    const int h = s->GetPointer()->GetHorizSize();
    EXPECT_EQ(PixelAt(picture, {b.X + h, b.Y}), clBlack);
    EXPECT_EQ(PixelAt(picture, {c.X - h, c.Y}), clBlack);
    EXPECT_EQ(PixelAt(picture, {(b.X + c.X) / 2, b.Y}), clRed);
}

// A pointer as large as an integer allows, in the chart's middle or by a corner, covers the whole
// chart rectangle and nothing outside it: its corners do not wrap round to an inside-out square.
TEST_F(PixelTest, APointerOfTheLargestSizeCoversTheChartAndStaysInside) {
    for (const auto& [x, y] : {std::pair(5.0, 50.0), std::pair(0.1, 99.0), std::pair(9.9, 1.0)}) {
        for (const bool inflate : {false, true}) {
            SCOPED_TRACE(testing::Message() << x << ", " << y << (inflate ? ", margins inflated" : ""));
            auto* s = Add<TPointSeries>({{x, y}}, clRed);
            s->GetPointer()->GetPen()->Hide();
            s->GetPointer()->SetInflate(inflate);
            s->GetPointer()->SetSize(INT_MAX);
            const auto picture = Paint();
            const TRect r = Chart->ChartRect;
            ASSERT_GT(r.Left, 1);
            ASSERT_GT(r.Top, 1);
            EXPECT_EQ(PixelAt(picture, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}), clRed);
            EXPECT_EQ(PixelAt(picture, {r.Left + 1, r.Top + 1}), clRed);
            EXPECT_EQ(PixelAt(picture, {r.Right - 2, r.Bottom - 2}), clRed);
            EXPECT_EQ(PixelAt(picture, {r.Left - 2, r.Top - 2}), clWhite);
            s->Free();
        }
    }
}

TEST_F(PixelTest, StairsCornersBothWays) {
    auto* s = Add({{2, 20}, {8, 80}}, clRed);
    s->SetStairs(true);
    auto picture = Paint();
    const TPoint a = At(s, 0), b = At(s, 1);
    EXPECT_EQ(PixelAt(picture, {b.X, a.Y}), clRed);
    EXPECT_EQ(PixelAt(picture, {a.X, b.Y}), clWhite);
    EXPECT_EQ(PixelAt(picture, {(a.X + b.X) / 2, a.Y}), clRed);
    s->SetInvertedStairs(true);
    picture = Paint();
    EXPECT_EQ(PixelAt(picture, {a.X, b.Y}), clRed);
    EXPECT_EQ(PixelAt(picture, {b.X, a.Y}), clWhite);
    EXPECT_EQ(PixelAt(picture, {(a.X + b.X) / 2, b.Y}), clRed);
}

TEST_F(PixelTest, AreaFillsDownToTheOriginOrDownFromOneAboveIt) {
    auto* s = Add<TAreaSeries>({{2, 40}, {8, 40}}, clBlue);
    auto picture = Paint();
    const int x = (At(s, 0).X + At(s, 1).X) / 2;
    const int line = At(s, 0).Y;
    EXPECT_EQ(PixelAt(picture, {x, s->CalcYPosValue(20)}), clBlue);
    EXPECT_EQ(PixelAt(picture, {x, s->CalcYPosValue(60)}), clWhite);
    s->SetYOrigin(90);
    s->SetUseYOrigin(true);
    picture = Paint();
    EXPECT_EQ(PixelAt(picture, {x, s->CalcYPosValue(60)}), clBlue);
    EXPECT_EQ(PixelAt(picture, {x, s->CalcYPosValue(20)}), clWhite);
    EXPECT_EQ(PixelAt(picture, {x, line}), clBlack);  // the area's top line in the line pen
}

TEST_F(PixelTest, OneGradientRampOverEverySegment) {
    auto* s = Add<TAreaSeries>({{2, 80}, {5, 40}, {8, 40}}, clBlue);
    s->GetAreaLinesPen()->Hide();
    s->GetLinePen()->Hide();
    TTeeGradient* g = s->GetGradient();
    g->SetStartColor(clRed);
    g->SetEndColor(clBlue);
    g->SetVisible(true);
    auto picture = Paint();
    const int y = s->CalcYPosValue(30);
    const TColor first = PixelAt(picture, {(At(s, 0).X * 1 + At(s, 1).X * 3) / 4, y});
    const TColor second = PixelAt(picture, {(At(s, 1).X + At(s, 2).X) / 2, y});
    EXPECT_EQ(first, second);
    // A ramp, not a flat colour: higher up is another colour.
    EXPECT_NE(PixelAt(picture, {(At(s, 1).X + At(s, 2).X) / 2, s->CalcYPosValue(5)}), second);
}

TEST_F(PixelTest, HalfTransparentAreaMixesWithWhatLiesUnder) {
    auto* s = Add<TAreaSeries>({{2, 60}, {8, 60}}, clRed);
    s->SetTransparency(50);
    auto picture = Paint();
    const TColor mixed = PixelAt(picture, {(At(s, 0).X + At(s, 1).X) / 2, s->CalcYPosValue(30)});
    EXPECT_EQ(Channel(mixed, 0), 255);
    EXPECT_NEAR(Channel(mixed, 8), 128, 2);
    EXPECT_NEAR(Channel(mixed, 16), 128, 2);
}

TEST_F(PixelTest, OutlineBehindTheLineAndShadowOffset) {
    auto* s = Add({{2, 50}, {8, 50}}, clRed);
    s->GetOutLine()->Show();
    s->GetOutLine()->SetColor(clLime);
    s->GetOutLine()->SetWidth(2);
    auto picture = Paint();
    const int x = (At(s, 0).X + At(s, 1).X) / 2, y = At(s, 0).Y;
    EXPECT_EQ(PixelAt(picture, {x, y}), clRed);
    EXPECT_EQ(PixelAt(picture, {x, y - 2}), clLime);
    EXPECT_EQ(PixelAt(picture, {x, y + 2}), clLime);
    EXPECT_EQ(PixelAt(picture, {x, y - 5}), clWhite);
    // The passes change nothing that is stored.
    EXPECT_EQ(s->GetSeriesColor(), clRed);
    EXPECT_EQ(s->GetLinePen()->GetWidth(), 1);
    EXPECT_EQ(s->GetOutLine()->GetWidth(), 2);

    s->GetOutLine()->Hide();
    s->GetShadow()->SetColor(clGray);
    s->GetShadow()->SetHorizSize(6);
    s->GetShadow()->SetVertSize(6);
    picture = Paint();
    EXPECT_EQ(PixelAt(picture, {x + 6, y + 6}), clGray);
    EXPECT_EQ(PixelAt(picture, {x, y}), clRed);
    EXPECT_EQ(Chart->BottomAxis()->StartPixel, Chart->ChartRect.Left);
}

}  // namespace
