// The fast line: pixel columns skipped, nulls, stairs, a column's lines folded on the plain
// canvas, live drawing of added points, margins, one colour for series and line, and the hit test.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "Series2DTestSupport.h"
#include "Sources/Series/PointMapper.h"
#include "Sources/TeeAntiAlias.h"

namespace {

using Log = std::vector<String>;

class FastLineTest : public LineTest {
protected:
    TFastLineSeries* NewFast() {
        auto* s = NewSeries<TFastLineSeries>();
        LogDrawing(s);
        return s;
    }
    // The X value of the middle of pixel column n of the bottom axis.
    double Column(int n) { return Chart->BottomAxis()->CalcPosPoint(Chart->BottomAxis()->StartPixel + n); }
    static String To(TChartSeries* s, int i) { return "to " + Pt(At(s, i)); }
    static String Move(TChartSeries* s, int i) { return "move " + Pt(At(s, i)); }
};

TEST_F(FastLineTest, PointsOnTheDrawnColumnAreSkipped) {
    auto* s = NewFast();
    Paint();
    // Pairs in one column, an exact duplicate, then a new column.
    const std::pair<int, double> points[] = {{10, 50}, {10, 60}, {10, 60}, {15, 60}, {15, 70}, {20, 70}};
    for (const auto& [column, y] : points) s->AddXY(Column(column), y);
    struct Case {
        bool DrawAll;
        std::vector<int> Targets;
    } cases[] = {{true, {1, 3, 4, 5}}, {false, {3, 5}}};
    for (const Case& c : cases) {
        s->SetDrawAllPoints(c.DrawAll);
        Canvas->LineTos = 0;
        Paint();
        Log expected{Move(s, 0)};
        for (int i : c.Targets) expected.push_back(To(s, i));
        EXPECT_EQ(Canvas->Log, expected) << c.DrawAll;
        EXPECT_EQ(Canvas->LineTos, int(c.Targets.size()));
    }
}

TEST_F(FastLineTest, NullsPerIgnoreNullsAndTreatNulls) {
    auto* s = NewFast();
    const double ys[] = {20, 60, 40, 80, 30};
    for (int i = 0; i < 5; ++i) {
        if (i == 2) s->AddNullXY(i + 1, ys[i]);
        else s->AddXY(i + 1, ys[i]);
    }
    struct Case {
        bool Ignore;
        TTreatNullsStyle Style;
        std::vector<std::pair<char, int>> Calls;
    } cases[] = {
        // Ignored: joined at its stored value, whatever TreatNulls says.
        {true, tnDontPaint, {{'t', 1}, {'t', 2}, {'t', 3}, {'t', 4}}},
        {false, tnIgnore, {{'t', 1}, {'t', 2}, {'t', 3}, {'t', 4}}},
        // Skipped: the pen stays at point 1 and goes on from there.
        {false, tnSkip, {{'t', 1}, {'t', 3}, {'t', 4}}},
        // A gap: no segment into the null point, none out of it.
        {false, tnDontPaint, {{'t', 1}, {'m', 2}, {'m', 3}, {'t', 4}}},
    };
    for (const Case& c : cases) {
        s->SetIgnoreNulls(c.Ignore);
        s->SetTreatNulls(c.Style);
        Paint();
        Log expected{Move(s, 0)};
        for (const auto& [kind, i] : c.Calls) expected.push_back(kind == 't' ? To(s, i) : Move(s, i));
        EXPECT_EQ(Canvas->Log, expected) << c.Ignore << " " << int(c.Style);
    }
}

TEST_F(FastLineTest, StairsCorners) {
    auto* s = NewFast();
    s->AddXY(2, 20);
    s->AddXY(6, 80);
    s->SetStairs(true);
    Paint();
    const TPoint a = At(s, 0), b = At(s, 1);
    EXPECT_EQ(Canvas->Log, (Log{Move(s, 0), "to " + Pt(b.X, a.Y), To(s, 1)}));
    s->SetInvertedStairs(true);
    Paint();
    EXPECT_EQ(Canvas->Log, (Log{Move(s, 0), "to " + Pt(a.X, b.Y), To(s, 1)}));
    // In 3-D at the series' middle depth.
    Chart->SetView3D(true);
    s->SetStairs(false);
    Paint();
    const String z = "," + IntToStr(s->MiddleZ);
    EXPECT_EQ(Canvas->Log, (Log{"move3d " + Pt(At(s, 0)) + z, "to3d " + Pt(At(s, 1)) + z}));
}

// A pass draws what DrawValue point by point draws: dense runs on one column (several batches
// of lines), X going back, values on a pixel's edge, far values, inverted and checked axes.
TEST_F(FastLineTest, PassDrawsWhatDrawValueDraws) {
    auto* s = NewFast();
    Paint();
    // Ten thousand points over some 300 columns, a few stepping back or landing on a column's edge.
    const double columnEdge = Column(40) + (Column(41) - Column(40)) / 2;
    for (int i = 0; i < 10000; ++i) {
        double x = 0.05 + 9.9 * i / 10000;
        if (i % 997 == 0) x -= 0.4;
        if (i % 1499 == 0) x = columnEdge;
        const double y = i % 3001 == 0 ? 1e12 : 50 + 45 * std::sin(i * 0.37) * std::cos(i * 1e-3);
        s->AddXY(x, y);
    }
    struct Case {
        bool DrawAll, Stairs, Inverted, InvertedAxis, Fast;
    } cases[] = {
        {true, false, false, false, false}, {false, false, false, false, false}, {true, true, false, false, true},
        {true, true, true, true, false},    {false, false, false, true, true},
    };
    for (const Case& c : cases) {
        s->SetDrawAllPoints(c.DrawAll);
        s->SetStairs(c.Stairs);
        s->SetInvertedStairs(c.Inverted);
        Chart->BottomAxis()->SetInverted(c.InvertedAxis);
        Chart->AxesList()->SetFastCalc(c.Fast);
        Paint();
        const Log pass = Canvas->Log;
        ASSERT_GT(pass.size(), 300u);
        Canvas->Log.clear();
        Canvas->Logging = true;
        s->CalcPosition(0, s->PrevX, s->PrevY);
        s->DoMove(s->PrevX, s->PrevY);
        for (int i = 1; i < s->Count(); ++i) s->DrawValue(i);
        Canvas->Logging = false;
        EXPECT_EQ(pass, Canvas->Log) << c.DrawAll << c.Stairs << c.Inverted << c.InvertedAxis << c.Fast;
    }
}

// On the plain canvas a pass folds the lines of each pixel column into a few; the pixels must be
// those of drawing line by line. Random walks steep and flat, nulls, values far off the plot or
// beyond the clip, X going back and forth (many batches), series ending on a column's extreme
// reached before or only at the last point, a visible range starting mid-series; stairs and
// inverted, checked or logarithmic axes.
TEST_F(FastLineTest, FoldedColumnsSetThePixelsOfLineByLine) {
    auto* s = NewSeries<TFastLineSeries>();
    std::mt19937 random(40);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    struct Data {
        const char* Name;
        std::function<void()> Fill;
    };
    // Points on one column after a point on another: the series ends within the column.
    auto ending = [&](std::vector<double> ys) {
        return [s, ys] {
            s->AddXY(3.7, 50);
            for (double y : ys) s->AddXY(5, y);
        };
    };
    const Data data[] = {
        {"random walk",
         [&] {
             double y = 50;
             for (int i = 0; i < 20000; ++i) {
                 // Mostly small steps, now and then a jump: flat and steep lines.
                 y += i % 50 == 0 ? uniform(-40, 40) : uniform(-0.6, 0.6);
                 y = std::clamp(y, -20.0, 120.0);
                 s->AddXY(10.0 * i / 20000, y);
                 if (i % 777 == 0) s->AddNullXY(10.0 * (i + 0.5) / 20000, uniform(0, 100));
             }
         }},
        {"far values",
         [&] {
             const double far[] = {1e300, -1e300, HUGE_VAL, -HUGE_VAL, NAN, 1e9, -1e9, 150, -50};
             for (int i = 0; i < 5000; ++i) {
                 const double y = i % 13 == 0 ? far[(i / 13) % 9] : 50 + 30 * std::sin(i * 0.01) + uniform(-3, 3);
                 s->AddXY(10.0 * i / 5000, y);
             }
         }},
        {"back and forth",
         [&] {
             s->XValues()->SetOrder(loNone);
             for (int i = 0; i < 20000; ++i) {
                 const double x = i % 3 == 0 ? uniform(-1, 11) : 5 + 5 * std::sin(i * 1e-3);
                 s->AddXY(x, uniform(0, 100));
             }
         }},
        {"ends on the top reached before", ending({50, 60, 40, 60})},
        {"ends on the top reached last", ending({50, 40, 60})},
        {"ends on the top reached last, twice on its pixel", ending({50, 40, 60, 60.1})},
        {"ends on the bottom reached before", ending({50, 40, 60, 40})},
        {"ends on the bottom reached last", ending({50, 60, 40})},
        {"ends inside", ending({50, 60, 40, 55})},
        {"ends on the entry", ending({50, 60, 50})},
        {"ends on the top reached before, after a NaN", ending({50, NAN, 60, 40, 60})},
    };
    // Logarithmic axes map each point through the axis, and values up to 0 out of their order:
    // seen only without the clip. A dotted or exclusive-or pen is drawn line by line.
    struct Options {
        bool DrawAll = true, Stairs = false, Inverted = false, InvertedX = false, InvertedY = false, FastCalc = true,
             IgnoreNulls = true, LogX = false, LogY = false;
        double FromX = 0;
        TPenStyle Style = psSolid;
        TPenMode Mode = pmCopy;
    } options[] = {
        {},
        {.InvertedX = true, .FastCalc = false},
        {.InvertedY = true, .IgnoreNulls = false},
        {.Stairs = true},
        {.Stairs = true, .Inverted = true, .InvertedX = true, .InvertedY = true, .FastCalc = false},
        {.DrawAll = false, .Stairs = true, .Inverted = true},
        {.FromX = 4.3},
        {.LogY = true},
        {.LogX = true, .FromX = 0.5},
        {.Style = psDot},
        {.Mode = pmXor},
    };
    for (const Data& d : data) {
        s->Clear();
        s->XValues()->SetOrder(loAscending);
        d.Fill();
        for (const Options& o : options) {
            s->SetDrawAllPoints(o.DrawAll);
            s->SetStairs(o.Stairs);
            s->SetInvertedStairs(o.Inverted);
            s->SetIgnoreNulls(o.IgnoreNulls);
            s->GetLinePen()->SetStyle(o.Style);
            s->GetLinePen()->SetMode(o.Mode);
            Chart->BottomAxis()->SetInverted(o.InvertedX);
            Chart->LeftAxis()->SetInverted(o.InvertedY);
            Chart->BottomAxis()->SetLogarithmic(o.LogX);
            Chart->LeftAxis()->SetLogarithmic(o.LogY);
            Chart->BottomAxis()->SetMinMax(o.FromX, 10);
            Chart->LeftAxis()->SetMinMax(o.LogY ? 1 : 0, 100);
            Chart->SetClipPoints(!o.LogY);
            Chart->AxesList()->SetFastCalc(o.FastCalc);
            Chart->SetInternalCanvas(new TTeeCanvas3D);
            const auto folded = Paint();
            Chart->SetInternalCanvas(new TLineByLineCanvas);
            const auto lineByLine = Paint();
            const String where = String(d.Name) + ", options row " + IntToStr(int(&o - options));
            TPoint first;
            EXPECT_EQ(CountDifferentPixels(*folded, *lineByLine, &first), 0) << where << ": first at " << Pt(first);
            // Something to compare: the series drew.
            s->SetActive(false);
            EXPECT_GT(CountDifferentPixels(*folded, *Paint(), &first), 0) << where;
            s->SetActive(true);
        }
    }
}

// A line of many points per pixel column, each step below a pixel: the plain canvas draws it
// as runs on the columns; the anti-alias canvas shades the run ends' staircase, between the
// line's colour and what lies behind, on both edges of the line.
TEST_F(FastLineTest, ADenseLineIsSmoothedOnTheAntiAliasCanvas) {
    auto* s = NewSeries<TFastLineSeries>();
    s->SetSeriesColor(clBlack);
    constexpr int n = 200000;
    for (int i = 0; i < n; ++i) s->AddXY(10.0 * i / n, 50 + 40 * std::sin(6 * std::numbers::pi * i / n));
    Chart->BottomAxis()->SetMinMax(0, 10);
    Chart->LeftAxis()->SetMinMax(0, 100);
    // The screen's picture: the canvas smooths only into its buffer.
    auto screen = [this] {
        Chart->Invalidate();
        Chart->Repaint();
        return Chart->GrabImage();
    };
    Chart->SetInternalCanvas(new TTeeCanvas3D);
    const auto plain = screen();
    Chart->SetInternalCanvas(new TAntiAliasCanvas);
    const auto smooth = screen();
    // Shades: pixels where the plain picture shows the background, and the smooth one a colour
    // between it and black.
    int above = 0, below = 0;
    const TRect r = Chart->ChartRect;
    for (int x = r.Left + 2; x < r.Right - 2; ++x) {
        bool inLine = false;
        for (int y = r.Top + 2; y < r.Bottom - 2; ++y) {
            const TColor p = plain->PixelColor(x, y), q = smooth->PixelColor(x, y);
            if (p == clBlack) inLine = true;
            if (p == clBlack || q == p || q == clBlack) continue;
            const int grey = GetRValue(q), behind = GetRValue(p);
            if (grey < behind && GetGValue(q) < GetGValue(p)) ++(inLine ? below : above);
        }
    }
    EXPECT_GT(above, 100);
    EXPECT_GT(below, 100);
}

TEST_F(FastLineTest, MarginsGrowWithThePen) {
    auto* s = NewFast();
    const int expected[] = {1, 2, 3, 3, 4};
    for (int w = 1; w <= 5; ++w) {
        s->GetLinePen()->SetWidth(w);
        int l = 0, r = 0, t = 0, b = 0;
        s->CalcHorizMargins(l, r);
        s->CalcVerticalMargins(t, b);
        EXPECT_EQ((std::vector<int>{l, r, t, b}), std::vector<int>(4, expected[w - 1])) << w;
    }
}

TEST_F(FastLineTest, SeriesAndLineShareOneColour) {
    auto* s = NewFast();
    s->SetSeriesColor(clRed);
    EXPECT_EQ(s->GetLinePen()->GetColor(), clRed);
    TChartPen pen;
    pen.SetColor(clGreen);
    s->SetPen(&pen);
    EXPECT_EQ(s->GetSeriesColor(), clGreen);
    EXPECT_EQ(s->GetLinePen()->GetColor(), clGreen);
    // No settable stock pen here: FastPen stays off.
    s->SetFastPen(true);
    EXPECT_FALSE(s->GetFastPen());
}

TEST_F(FastLineTest, ClickedOnSegmentsAndTheNormalStepShape) {
    auto* s = NewFast();
    s->AddXY(2, 20);
    s->AddXY(4, 80);
    s->AddXY(8, 40);
    Paint();
    const TPoint a = At(s, 0), b = At(s, 1), c = At(s, 2);
    EXPECT_EQ(s->Clicked(a), 0);
    EXPECT_EQ(s->Clicked((b.X + c.X) / 2, (b.Y + c.Y) / 2), 1);
    EXPECT_EQ(s->Clicked(a.X, b.Y), -1);
    s->SetStairs(true);
    // Tested as the normal step (run at the old height, rise at the new X), also inverted.
    for (bool inverted : {false, true}) {
        s->SetInvertedStairs(inverted);
        EXPECT_EQ(s->Clicked(b.X, (a.Y + b.Y) / 2), 0) << inverted;
        EXPECT_EQ(s->Clicked((a.X + b.X) / 2, a.Y), 0) << inverted;
        EXPECT_EQ(s->Clicked(a.X, (a.Y + b.Y) / 2), -1) << inverted;
    }
}

TEST_F(FastLineTest, LiveAddsGoOntoTheControlAndStayAfterAnExpose) {
    Form->Show();
    Application->ProcessMessages();
    auto* s = NewFast();
    s->AutoRepaint = false;
    s->GetLinePen()->SetWidth(3);
    s->SetSeriesColor(clRed);
    int added = 0;
    s->OnAfterAdd = [&](TChartSeries*, int) { ++added; };
    // Before the first paint nothing is laid out: nothing is drawn.
    s->AddXY(1, 50);
    EXPECT_EQ(Canvas->LineTos, 0);
    Chart->Repaint();
    const int draws = Lines->Draws;
    ASSERT_GE(draws, 1);
    s->AddXY(9, 50);
    EXPECT_EQ(Lines->Draws, draws);
    EXPECT_EQ(added, 0);
    const TPoint a = At(s, 0), b = At(s, 1);
    const TPoint mid{(a.X + b.X) / 2, a.Y};
    EXPECT_EQ(Chart->GrabImage()->PixelColor(mid.X, mid.Y), clRed);
    // An expose draws the series afresh: the segment stays.
    Chart->Repaint();
    EXPECT_GT(Lines->Draws, draws);
    EXPECT_EQ(Chart->GrabImage()->PixelColor(mid.X, mid.Y), clRed);
    // With AutoRepaint the chart repaints and the event fires.
    s->AutoRepaint = true;
    s->AddXY(5, 90);
    EXPECT_EQ(added, 1);
}

// The point mapper any line-like series may walk its values with, through the maps of the axes
// as a pass has them: a column's further points each a line, skipped, or folded into the walk
// from its entry to its extremes and its last point; stairs corners before each line.
TEST_F(FastLineTest, ThePointMapperWalksAColumnEachSkippedOrFolded) {
    auto* s = NewFast();
    s->AddXY(Column(0), 0);
    s->AddXY(Column(30), 100);
    Paint();
    const TChartAxis* bottom = Chart->BottomAxis();
    const TChartAxis* left = Chart->LeftAxis();
    // From column 10 at 40: 80 and 60 on that column, then 20 on column 20.
    const double xs[] = {Column(10), Column(10), Column(10), Column(20)};
    const double ys[] = {40, 80, 60, 20};
    const int c10 = bottom->CalcXPosValue(xs[0]), c20 = bottom->CalcXPosValue(xs[3]);
    auto y = [left](double v) { return left->CalcYPosValue(v); };
    using TColumn = TPointMapper::TColumn;
    const struct {
        TColumn Column;
        bool Stairs;
        std::vector<TPoint> Lines;
    } cases[] = {
        {TColumn::Each, false, {{c10, y(80)}, {c10, y(60)}, {c20, y(20)}}},
        {TColumn::Skip, false, {{c20, y(20)}}},
        {TColumn::Skip, true, {{c20, y(40)}, {c20, y(20)}}},
        // The entry at 40, the extremes 80 (above the entry) and 40, then 60, which a line set.
        {TColumn::Fold, false, {{c10, y(80)}, {c10, y(40)}, {c10, y(60)}, {c20, y(20)}}},
    };
    for (const auto& c : cases) {
        TPointMapper mapper(bottom->XMap(), left->YMap(), {c10, y(ys[0])});
        TPointMapper::TStyle style;
        style.Column = c.Column;
        style.Stairs = c.Stairs;
        std::vector<TPoint> lines(16);
        TPoint* out = lines.data();
        int points = 0;
        auto lineTo = [&](TPoint p) {
            if (c.Column == TColumn::Fold) mapper.Fold().LineTo(p, out);
            else *out++ = p;
        };
        mapper.Walk(xs, ys, 1, 3, style, lineTo, [&] { ++points; });
        if (c.Column == TColumn::Fold) mapper.Fold().Flush(out);
        lines.resize(size_t(out - lines.data()));
        EXPECT_EQ(lines, c.Lines) << int(c.Column) << c.Stairs;
        EXPECT_EQ(mapper.Pen(), (TPoint{c20, y(20)}));
        EXPECT_EQ(points, c.Column == TColumn::Each ? 3 : 1);
    }
}

}  // namespace
