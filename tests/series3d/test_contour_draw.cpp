// Drawing the contour series in a bitmap: level colours where a cone's circles cross its centre
// row, band colours when filled, marks along the lines (their angle, their density, overlap),
// and clicks on the lines.
#include "Series3DTestSupport.h"

#include <cmath>
#include <set>

namespace {

class TKeptFunction : public TTeeMovingFunction {
    WT_CLASS(TKeptFunction, TTeeMovingFunction)
public:
    using TTeeMovingFunction::TTeeMovingFunction;
};

constexpr TColor LevelColors[] = {0x0000C0, 0x00A000, 0xC00000, 0x00A0A0};

class ContourDrawTest : public Series3DTest {
protected:
    // A cone over X, Z = 1..21 peaking at 10 in (11, 11), flat in 2-D, with four coloured levels.
    TContourSeries* Cone() {
        Surface->SetView3D(false);
        auto* s = NewSurface<TContourSeries>();
        FillGrid(s, 21, 21, [](int x, int z) { return 10 - std::hypot(x - 11.0, z - 11.0); });
        s->SetAutomaticLevels(false);
        for (size_t k = 0; k < 4; ++k) s->Levels()->AddLevel(Levels[k], LevelColors[k]);
        return s;
    }
    // A ramp Y = X over X = 1..11, Z = 1..41: level v is the vertical line X = v.
    TContourSeries* Ramp(const std::vector<double>& levels) {
        Surface->SetView3D(false);
        auto* s = NewSurface<TContourSeries>();
        FillGrid(s, 11, 41, [](int x, int) { return double(x); });
        s->SetAutomaticLevels(false);
        for (double v : levels) s->Levels()->AddLevel(v, clBlack);
        s->Marks()->SetVisible(true);
        s->ContourMarks()->SetAntiOverlap(true);
        return s;
    }
    static constexpr double Levels[] = {1.3, 3.7, 6.1, 8.45};
    // Whether colour is at (x, y) or a pixel beside it along the row.
    static bool Near(const TBitmap& b, int x, int y, TColor color) {
        return b.PixelColor(x - 1, y) == color || b.PixelColor(x, y) == color || b.PixelColor(x + 1, y) == color;
    }
};

TEST_F(ContourDrawTest, ConeInColoursLinesThenBands) {
    auto* s = Cone();
    auto bmp = Paint();
    const int row = s->CalcYPosValue(11);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const double r = 10 - Levels[k];
        EXPECT_TRUE(Near(*bmp, s->CalcXPosValue(11 - r), row, LevelColors[k]));
        EXPECT_TRUE(Near(*bmp, s->CalcXPosValue(11 + r), row, LevelColors[k]));
    }
    EXPECT_EQ(bmp->PixelColor(s->CalcXPosValue(11 + (10 - 2.5)), row), clWhite) << "between the lines";

    // Filled: between two circles the band takes the upper level's colour; outside the lowest
    // circle the lowest level's. The lines are drawn in LinesColor over the bands.
    s->GetBrush()->SetStyle(bsSolid);
    s->SetLinesColor(clFuchsia);
    bmp = Paint();
    const struct {
        double Radius;
        TColor Color;
    } bands[] = {{9.5, LevelColors[0]}, {7.5, LevelColors[1]}, {5, LevelColors[2]}, {2.7, LevelColors[3]}};
    for (const auto& band : bands) {
        SCOPED_TRACE(band.Radius);
        EXPECT_EQ(bmp->PixelColor(s->CalcXPosValue(11 + band.Radius), row), band.Color);
        EXPECT_EQ(bmp->PixelColor(s->CalcXPosValue(11 - band.Radius), row), band.Color);
    }
    EXPECT_TRUE(Near(*bmp, s->CalcXPosValue(11 + (10 - Levels[2])), row, clFuchsia));
}

// A filled paint draws its bands through a copy of the series: the series keeps its function,
// paint after paint, and nothing is left behind in its owner.
TEST_F(ContourDrawTest, FilledPaintLeavesTheSeriesItsFunction) {
    Surface->SetView3D(false);
    auto* s = NewSurface<TContourSeries>();
    auto* f = new TKeptFunction(Form);
    f->SetPeriod(3);
    s->SetFunction(f);
    FillGrid(s, 21, 21, [](int x, int z) { return 10 - std::hypot(x - 11.0, z - 11.0); });
    s->SetAutomaticLevels(false);
    for (size_t k = 0; k < 4; ++k) s->Levels()->AddLevel(Levels[k], LevelColors[k]);
    s->GetBrush()->SetStyle(bsSolid);
    const int formComponents = Form->ComponentCount(), ownComponents = s->ComponentCount();
    for (int paint = 0; paint < 2; ++paint) {
        SCOPED_TRACE(paint);
        const auto bmp = Paint();
        EXPECT_EQ(bmp->PixelColor(s->CalcXPosValue(11 + 7.5), s->CalcYPosValue(11)), LevelColors[1]);
        EXPECT_EQ(s->FunctionType(), f);
        EXPECT_EQ(f->ParentSeries(), s);
        EXPECT_EQ(f->GetPeriod(), 3);
        EXPECT_EQ(Form->ComponentCount(), formComponents);
        EXPECT_EQ(s->ComponentCount(), ownComponents);
    }
}

// In 3-D the lines lie in the plane at YPosition, or each level at its own height; the frame
// outlines the grid in the last plane drawn.
TEST_F(ContourDrawTest, ThreeDPlanes) {
    auto* s = Cone();
    Surface->SetView3D(true);
    s->GetFrame()->SetVisible(true);
    s->SetYPosition(5);
    Paint();
    std::set<int> ys;
    for (const auto& m : Recorder->Moves) ys.insert(m.Y);
    EXPECT_EQ(ys, std::set<int>{s->CalcYPosValue(5)});
    ASSERT_EQ(Recorder->Boxes.size(), 1u);
    EXPECT_EQ(Recorder->Boxes[0].Kind, 'Y');
    EXPECT_EQ(Recorder->Boxes[0].R.Top, s->CalcYPosValue(5));
    EXPECT_EQ(Recorder->Boxes[0].Z0, Surface->DepthAxis()->CalcPosValue(1));
    EXPECT_EQ(Recorder->Boxes[0].Z1, Surface->DepthAxis()->CalcPosValue(21));

    s->SetYPositionLevel(true);
    Recorder->ClearLog();
    Paint();
    ys.clear();
    for (const auto& m : Recorder->Moves) ys.insert(m.Y);
    std::set<int> planes;
    for (double l : Levels) planes.insert(s->CalcYPosValue(l));
    EXPECT_EQ(ys, planes);
    ASSERT_EQ(Recorder->Boxes.size(), 1u);
    EXPECT_EQ(Recorder->Boxes[0].R.Top, s->CalcYPosValue(Levels[3]));
}

// A line is clicked where it runs; the series answers its level.
TEST_F(ContourDrawTest, ClickedAnswersTheLevel) {
    auto* s = Cone();
    Paint();
    for (int k = 0; k < 4; ++k) {
        std::vector<TPoint> points;
        s->Levels()->Get(k)->GetSegmentPoints(0, points);
        ASSERT_GT(points.size(), 4u);
        const TPoint p = points[points.size() / 3];
        EXPECT_EQ(s->Clicked(p.X, p.Y), k);
        int segment = -1, point = -1;
        EXPECT_EQ(s->Levels()->Clicked(p.X, p.Y, segment, point), k);
        EXPECT_EQ(segment, 0);
        EXPECT_GE(point, 0);
    }
    EXPECT_EQ(s->Clicked(s->CalcXPosValue(11), s->CalcYPosValue(11)), -1);
    EXPECT_EQ(s->Clicked(s->CalcXPosValue(11 + 5), s->CalcYPosValue(11)), -1);
}

// Text along a line never reads upside down, whichever way the line runs.
TEST(ContourMarkAngle, NeverUpsideDown) {
    for (int degrees = 0; degrees < 360; degrees += 10) {
        const double a = degrees * std::numbers::pi / 180;
        const TPoint from{200, 200}, to{200 + RoundNearest(100 * std::cos(a)), 200 + RoundNearest(100 * std::sin(a))};
        const int angle = ContourMarkAngle(from, to);
        EXPECT_TRUE((angle >= 0 && angle <= 90) || (angle >= 270 && angle <= 360)) << degrees << " gave " << angle;
        EXPECT_EQ(ContourMarkAngle(to, from) % 180, angle % 180) << "both directions read the same way";
    }
    EXPECT_EQ(ContourMarkAngle({0, 0}, {10, 0}) % 360, 0) << "along a row";
    EXPECT_EQ(ContourMarkAngle({0, 10}, {0, 0}) % 180, 90) << "up a column";
}

// Every stretch longer than the text carries a mark with Density 1, every fourth with Density
// 4; each mark sits on its line.
TEST_F(ContourDrawTest, MarksAlongALineByDensity) {
    auto* s = Ramp({5.5});
    auto count = [&](int density) {
        s->ContourMarks()->SetDensity(density);
        Paint();
        return s->Marks()->Positions()->Count();
    };
    const int every = count(1);
    const int line = s->CalcXPosValue(5.5);
    for (int i = 0; i < every; ++i) EXPECT_LE(std::abs(s->Marks()->Positions()->Get(i)->ArrowTo.X - line), 1) << i;
    EXPECT_GE(every, 4);
    EXPECT_EQ(count(4), every / 4);
    // A wide margin leaves room for fewer marks.
    s->ContourMarks()->SetMargin(60);
    EXPECT_LT(count(1), every);
}

// Two lines close together: with AntiOverlap no mark box covers another, so marks of the
// second line are dropped where the first one's stand.
TEST_F(ContourDrawTest, AntiOverlapDropsCoveredMarks) {
    auto* one = Ramp({5.5});
    one->ContourMarks()->SetDensity(1);
    Paint();
    const int single = one->Marks()->Positions()->Count();
    one->Free();
    auto* two = Ramp({5.5, 5.6});
    two->ContourMarks()->SetDensity(1);
    Paint();
    TSeriesMarksPositions* p = two->Marks()->Positions();
    EXPECT_GE(p->Count(), single);
    EXPECT_LT(p->Count(), 2 * single);
    for (int i = 0; i < p->Count(); ++i)
        for (int j = i + 1; j < p->Count(); ++j) {
            TRect common;
            EXPECT_FALSE(IntersectRect(common, p->Get(i)->Bounds(), p->Get(j)->Bounds())) << i << " " << j;
        }
}

// A first or last level that traces nothing shows the points lying exactly at it when marks or
// pointers are on: a pixel in the level's colour (or a pointer) and a mark each.
TEST_F(ContourDrawTest, EmptyOuterLevelsShowTheirPoints) {
    auto* s = NewSurface<TContourSeries>();
    FillGrid(s, 6, 6, [](int x, int z) { return double(x + z); });
    s->SetAutomaticLevels(false);
    s->Levels()->AddLevel(2, clRed);  // only the corner (1, 1) is at it, its neighbours above
    s->Levels()->AddLevel(7.5, clLime);
    s->Levels()->AddLevel(12, clBlue);  // only (6, 6)
    Paint();
    EXPECT_EQ(s->Levels()->Get(0)->SegmentCount(), 0);
    EXPECT_EQ(s->Levels()->Get(1)->SegmentCount(), 1);
    EXPECT_EQ(s->Levels()->Get(2)->SegmentCount(), 0);
    EXPECT_TRUE(Recorder->Pixels.empty()) << "neither marks nor pointers";

    s->Marks()->SetVisible(true);
    s->ContourMarks()->SetAntiOverlap(true);
    Recorder->ClearLog();
    Paint();
    ASSERT_EQ(Recorder->Pixels.size(), 2u);
    EXPECT_EQ(Recorder->Pixels[0].Color, clRed);
    EXPECT_EQ(Recorder->Pixels[0].X, s->CalcXPosValue(1));
    EXPECT_EQ(Recorder->Pixels[0].Z, Surface->DepthAxis()->CalcPosValue(1));
    EXPECT_EQ(Recorder->Pixels[0].Y, s->CalcYPosValue(s->GetYPosition()));
    EXPECT_EQ(Recorder->Pixels[1].Color, clBlue);
    int atCorners = 0;
    for (int i = 0; i < s->Marks()->Positions()->Count(); ++i) {
        const int x = s->Marks()->Positions()->Get(i)->ArrowTo.X;
        atCorners += x == s->CalcXPosValue(1) || x == s->CalcXPosValue(6);
    }
    EXPECT_EQ(atCorners, 2);

    s->Pointer()->SetVisible(true);
    Recorder->ClearLog();
    Paint();
    EXPECT_TRUE(Recorder->Pixels.empty()) << "pointers instead";
    EXPECT_FALSE(Recorder->Solids.empty());
}

}  // namespace
