// Ranges, increments and the value-to-pixel mapping of axes, and the panel's automatic
// limits, 3-D wall sizes and pages.
#include <climits>
#include <cmath>

#include "platform/rtl/Rounding.h"

#include "AxisTestSupport.h"

TEST(AxisSteps, NextIncrementStep) {
    const std::pair<double, double> cases[] = {{1, 2}, {2, 5}, {5, 10}, {10, 20}, {0.3, 0.5}, {0, 1}, {-3, 1}};
    for (auto [from, to] : cases) EXPECT_NEAR(NextIncrementStep(from), to, 1e-12) << from;
    EXPECT_EQ(NextIncrementStep(std::numeric_limits<double>::infinity()), 1.0);
}

TEST_F(AxisTest, LabelIncrements) {
    TChartAxis* a = Chart->BottomAxis();
    struct Case { double mn, mx, increment; bool log; int room; double expected; };
    const Case cases[] = {
        {0, 1000, 5, false, 10, 100},  // a fixed increment is only enlarged: 5, 10, 20, 50, 100
        {1, 1000, 0, true, 2, 1000},   // 333 rounds to the power 1000
        {0, 100, 0, false, 18, 10},    // 5.26 climbs to 10
        {0, 5, 0, false, 0, 1e-12},
    };
    for (const Case& c : cases) {
        a->SetLogarithmic(false);
        a->SetIncrement(c.increment);
        Prepare(a, c.mn, c.mx);
        a->SetLogarithmic(c.log);
        a->AdjustMaxMin();
        EXPECT_DOUBLE_EQ(a->CalcLabelsIncrement(c.room), c.expected) << c.mn << ".." << c.mx;
    }
    a->SetLogarithmic(false);
    a->SetIncrement(0);
    // Few points: a series of 5 points lifts the estimate to 1 (no fitting with separation 0).
    a->SetLabelsSeparation(0);
    Prepare(a, 0, 5);
    EXPECT_NEAR(a->CalcLabelsIncrement(10), 5.0 / 11, 1e-12);
    auto* s = NewSeries();
    for (int i = 0; i < 5; ++i) s->AddXY(i, i);
    EXPECT_DOUBLE_EQ(a->CalcLabelsIncrement(10), 1);
    // 0..0.5 is below 1.1: the few-points rule does not apply.
    Prepare(a, 0, 0.5);
    EXPECT_NEAR(a->CalcLabelsIncrement(10), 0.5 / 11, 1e-12);
}

TEST_F(AxisTest, LabelIncrementsOfHugeCountsAndSizes) {
    // Neither room for INT_MAX labels nor a label of INT_MAX pixels overflows the label count.
    TChartAxis* a = Chart->BottomAxis();
    Prepare(a, 0, 10);
    a->SetLabelsSeparation(0);
    EXPECT_DOUBLE_EQ(a->CalcLabelsIncrement(INT_MAX), 10 / 2147483648.0);
    a->SetLabelsSeparation(10);
    EXPECT_NEAR(a->CalcLabelsIncrement(INT_MAX), 5e-9, 1e-20);
    EXPECT_DOUBLE_EQ(a->CalcXYIncrement(INT_MAX), MinAxisIncrement);
}

TEST_F(AxisTest, IncrementFromTheTestFont) {
    TTestFontScope font;
    TChartAxis* a = Chart->BottomAxis();
    SetRect({0, 0, 400, 300});
    Prepare(a, 0, 100);
    // Labels of the test font are narrow: the automatic increment stays a 1-2-5 value and
    // every label fits its room.
    const double inc = a->CalcIncrement();
    EXPECT_EQ(a->GetIncrement(), 0);
    const int width = a->LabelWidth(100) + a->LabelWidth(100) / 10;
    EXPECT_LE(100 / inc, 400.0 / width + 0.5);
    EXPECT_TRUE(inc == 1 || inc == 2 || inc == 5 || inc == 10 || inc == 20) << inc;
}

TEST_F(AxisTest, DateTimeIncrementClimbsTheCalendar) {
    auto* s = NewSeries();
    s->XValues()->SetDateTime(true);
    s->AddXY(45000, 1);
    s->AddXY(45030, 2);
    TChartAxis* a = Chart->BottomAxis();
    TRect r = Chart->ChartRect;
    a->CalcRect(r, false);  // takes the date-time flag
    a->InternalCalcPositions();
    a->AdjustMaxMin();
    EXPECT_DOUBLE_EQ(a->CalcLabelsIncrement(6), DateTimeStep[dtOneWeek]);
}

TEST_F(AxisTest, SetMinMaxAndRounding) {
    TChartAxis* a = Chart->LeftAxis();
    a->SetMinMax(5, 5);
    EXPECT_DOUBLE_EQ(a->GetMaximum(), 5 + 1e-10);
    a->SetMinMax(10, 2);
    EXPECT_EQ(a->GetMinimum(), 2);
    EXPECT_EQ(a->GetMaximum(), 10);
    EXPECT_FALSE(a->GetAutomatic());

    auto* s = NewSeries();
    s->AddXY(0, 3.7);
    s->AddXY(1, 9);
    a->SetAutomatic(true);
    a->SetIncrement(2);
    a->SetMinimumRound(true);
    a->InternalCalcPositions();
    a->AdjustMaxMin();
    EXPECT_DOUBLE_EQ(a->Minimum(), 2);
    // A quotient far beyond 32 bits rounds without overflow.
    s->AddXY(2, 1.7e12 + 5);
    a->SetMaximumRound(true);
    a->SetLabelsSeparation(0);  // keeps the increment at 10
    a->SetIncrement(10);
    a->AdjustMaxMin();
    EXPECT_DOUBLE_EQ(a->Maximum(), 1.7e12 + 10);
    // Scrolling inside the data's maximum does nothing.
    Chart->BottomAxis()->SetMinMax(0, 5);
    Chart->BottomAxis()->Scroll(5, true);
    EXPECT_EQ(Chart->BottomAxis()->GetMaximum(), 5);
    Chart->BottomAxis()->Scroll(-1, false);
    EXPECT_EQ(Chart->BottomAxis()->GetMaximum(), 4);
}

// The pixel of a value as the axis defines it, written out plainly: X from the start pixel and
// Y from the end one, each from the other end when inverted; the fast map saturates the rounded
// offset, the checked one clamps the position first; a logarithmic map puts a value of zero or
// less at its low end.
int ReferencePixel(const TChartAxis& a, bool horizontal, bool fast, double v) {
    const bool inv = a.GetInverted();
    const int low = horizontal != inv ? a.StartPixel : a.EndPixel;
    if (a.GetLogarithmic()) {
        if (a.LogRange() == 0) return a.CenterPixel;
        if (!(v > 0)) return low;
        const double ppl = a.AxisLength / a.LogRange(), l = std::log(v);
        const double lmin = std::log(a.Minimum()), lmax = std::log(a.Maximum());
        const int d = RoundNearest(inv ? (lmax - l) * ppl : (l - lmin) * ppl);
        return ClampToInt(horizontal ? int64_t(a.StartPixel) + d : int64_t(a.EndPixel) - d);
    }
    if (a.IsZeroRange()) return a.CenterPixel;
    const double offset = (v - a.Minimum()) * a.PixelsPerUnit();
    const bool down = horizontal ? inv : !inv;
    if (fast) {
        const int d = RoundNearest(offset);
        return ClampToInt(down ? int64_t(low) - d : int64_t(low) + d);
    }
    const double p = down ? low - offset : low + offset;
    if (p > TeeAxisCoordinateClamp) return TeeAxisCoordinateClamp;
    if (p < -TeeAxisCoordinateClamp) return -TeeAxisCoordinateClamp;
    return RoundNearest(p);
}

// An axis's map gives the pixels the axis defines, in every mode and for values far
// off, and a pixel's edge found for a run of points lands on that pixel.
TEST_F(AxisTest, PassMapsMatchThePositionFunctions) {
    std::vector<double> values{0, 10, 5, 0.025, 0.0125, 2.5 / 200, -1e12, 1e12, 1e300, -1e300, 1e-300, NAN, INFINITY, -INFINITY};
    uint32_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        values.push_back(-20 + 50.0 * (seed >> 8) / double(1u << 24));
    }
    struct Case { double mn, mx; bool fast, inverted, log; };
    const Case cases[] = {
        {0, 10, true, false, false}, {0, 10, true, true, false}, {0, 10, false, false, false}, {0, 10, false, true, false},
        {-3.7, 1e-9, true, false, false}, {4, 4, true, false, false}, {4, 4, false, true, false}, {0.5, 200, true, false, true},
    };
    for (TChartAxis* a : {Chart->BottomAxis(), Chart->LeftAxis()})
        for (const Case& c : cases) {
            Chart->AxesList()->SetFastCalc(c.fast);
            a->SetInverted(c.inverted);
            a->SetLogarithmic(c.log);
            Prepare(a, c.mn, c.mx);
            for (bool horizontal : {true, false}) {
                const TAxisPixelMap& map = horizontal ? a->XMap() : a->YMap();
                EXPECT_EQ(map.Monotone(), !c.log);
                for (double v : values) {
                    const int pixel = horizontal ? a->CalcXPosValue(v) : a->CalcYPosValue(v);
                    ASSERT_EQ(map(v), pixel) << v << " " << c.mn << ".." << c.mx << " " << c.fast << c.inverted << horizontal;
                    ASSERT_EQ(pixel, ReferencePixel(*a, horizontal, c.fast, v)) << v << " " << c.mn << ".." << c.mx << " " << c.fast << c.inverted << horizontal;
                    for (bool up : {true, false}) {
                        const double edge = map.PixelEdge(v, up);
                        ASSERT_EQ(map(edge), pixel) << v << " " << up;
                        if (std::isnan(v)) continue;
                        ASSERT_TRUE(up ? edge >= v : edge <= v) << v;
                        // Near the plot the edge found is the pixel's (within a hair of a pixel's 0.02).
                        if (!c.log && c.mn < c.mx && std::fabs(v) < 100) {
                            EXPECT_NE(map(edge + (up ? 1e-9 : -1e-9)), pixel) << v << " " << up << " " << c.mn << ".." << c.mx;
                        }
                    }
                }
            }
        }
    Chart->AxesList()->SetFastCalc(false);
}

TEST_F(AxisTest, Mapping) {
    TChartAxis* h = Chart->BottomAxis();
    TChartAxis* v = Chart->LeftAxis();
    Prepare(h, 0, 10);
    Prepare(v, 0, 10);
    struct Case { TChartAxis* axis; bool inverted; double value; int pixel; };
    const Case cases[] = {
        {h, false, 5, 200}, {h, true, 5, 200}, {h, false, 0, 100}, {h, true, 0, 300},
        {v, false, 10, 50}, {v, false, 0, 250}, {v, true, 10, 250},
    };
    for (const Case& c : cases) {
        c.axis->SetInverted(c.inverted);
        EXPECT_EQ(c.axis->CalcPosValue(c.value), c.pixel) << c.value;
        const double back = c.axis->CalcPosPoint(c.pixel);
        EXPECT_NEAR(back, c.value, 0.05);
    }
    h->SetInverted(false);
    EXPECT_EQ(h->CalcSizeValue(2.5), 50);
    // The clamp of the checked mapping, and no wrap in the fast one.
    Prepare(h, 0, 1);
    EXPECT_EQ(h->CalcXPosValue(1e12), 67108863);
    EXPECT_EQ(h->CalcXPosValue(-1e12), -67108863);
    Chart->AxesList()->SetFastCalc(true);
    EXPECT_GT(h->CalcXPosValue(1e12), 300);
    EXPECT_LT(h->CalcXPosValue(-1e12), 100);
    EXPECT_EQ(h->CalcPosValue(1e300), INT_MAX);
    Chart->AxesList()->SetFastCalc(false);
    // Zero range: the centre, and no size.
    Prepare(h, 4, 4);
    h->SetMinMax(4, 4);
    h->SetMaximum(4);
    h->AdjustMaxMin();
    EXPECT_EQ(h->CalcPosValue(123), 200);
    EXPECT_EQ(h->CalcSizeValue(5), 0);
    // An axis of no length has no inverse.
    SetRect({100, 50, 100, 250});
    Prepare(h, 0, 10);
    EXPECT_EQ(h->CalcPosPoint(100), 0);
}

TEST_F(AxisTest, LogarithmicAndDepthMapping) {
    SetRect({0, 0, 300, 300});
    TChartAxis* h = Chart->BottomAxis();
    TChartAxis* v = Chart->LeftAxis();
    h->SetLogarithmic(true);
    v->SetLogarithmic(true);
    Prepare(h, 1, 1000);
    Prepare(v, 1, 1000);
    EXPECT_EQ(h->CalcPosValue(10), 100);
    EXPECT_EQ(h->CalcPosValue(0), 0);
    EXPECT_EQ(h->CalcPosValue(-5), 0);
    EXPECT_EQ(v->CalcPosValue(0), 300);
    EXPECT_NEAR(h->CalcPosPoint(h->CalcPosValue(50)), 50, 2);
    EXPECT_DOUBLE_EQ(h->CalcPosPoint(0), 1);
    EXPECT_DOUBLE_EQ(v->CalcPosPoint(0), 1000);
    TChartAxis* d = Chart->DepthAxis();
    Chart->Width3D = 40;
    Prepare(d, 0, 4);
    EXPECT_EQ(d->StartPixel, 0);
    EXPECT_EQ(d->CalcPosValue(1), 10);
    d->SetInverted(true);
    EXPECT_EQ(d->CalcPosValue(1), 30);
}

TEST_F(AxisTest, ExtentPositionAndRoom) {
    SetRect({10, 0, 510, 400});
    TChartAxis* b = Chart->BottomAxis();
    b->SetStartPosition(20);
    b->SetEndPosition(80);
    b->InternalCalcPositions();
    EXPECT_EQ(b->StartPixel, 110);
    EXPECT_EQ(b->EndPixel, 410);
    TChartAxis* l = Chart->LeftAxis();
    const TRect r{0, 0, 400, 300};
    l->SetPositionPercent(10);
    EXPECT_EQ(l->ApplyPosition(0, r), 40);
    l->SetPositionUnits(muPixels);
    EXPECT_EQ(l->ApplyPosition(0, r), 10);
    EXPECT_EQ(Chart->BottomAxis()->CalcZPos(), 0);

    // The room a bottom axis takes with the test font: labels, line and ticks.
    TTestFontScope font;
    TChartAxis* bottom = Chart->BottomAxis();
    bottom->SetStartPosition(0);
    bottom->SetEndPosition(100);
    Chart->Canvas()->AssignFont(bottom->GetLabelsFont());
    const int fh = Chart->Canvas()->GetFontHeight();
    EXPECT_GT(fh, 0);
    TRect room{0, 0, 400, 300};
    bottom->CalcRect(room, true);
    EXPECT_EQ(room.Bottom, 300 - fh - (2 + 1 + 4));
    EXPECT_EQ(bottom->LabelsPos, 300 - fh);
    bottom->GetTitle()->SetCaption("X");
    bottom->SetTitleSize(12);
    room = {0, 0, 400, 300};
    bottom->CalcRect(room, true);
    EXPECT_EQ(room.Bottom, 300 - 12 - fh - 7);
    EXPECT_EQ(bottom->TitlePos, 288);
    // A hook of the axis list may change the labels' room.
    Chart->AxesList()->CalcPosLabels = [](TChartAxis*, int) { return 30; };
    room = {0, 0, 400, 300};
    bottom->CalcRect(room, true);
    EXPECT_EQ(room.Bottom, 300 - 12 - 30 - 7);
    Chart->AxesList()->CalcPosLabels = nullptr;
    // Placing on the final rectangle.
    bottom->CalcRect(room, false);
    EXPECT_EQ(bottom->AxisLinePos, room.Bottom);
    EXPECT_EQ(bottom->LabelsPos, room.Bottom + 7);
    bottom->InternalCalcPositions();
    bottom->IsVisible = Chart->CalcIsAxisVisible(bottom);  // what a drawing pass leaves
    EXPECT_TRUE(bottom->Clicked(200, room.Bottom + 2));
    EXPECT_FALSE(bottom->Clicked(200, room.Bottom - 10));
}

TEST_F(AxisTest, InternalMinMaxAndPages) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    for (int i = 0; i < 25; ++i) a->AddXY(i, 100 + i);
    b->AddXY(-5, 1);
    b->SetActive(false);
    TChartAxis* bottom = Chart->BottomAxis();
    EXPECT_EQ(Chart->MinXValue(bottom), 0);
    a->SetActive(false);
    // With no active series on the axis the inactive ones count.
    EXPECT_EQ(Chart->MinXValue(bottom), -5);
    a->SetActive(true);
    EXPECT_EQ(Chart->MinXValue(Chart->DepthAxis()), -0.5);

    TChartPage* pages = Chart->Pages();
    EXPECT_EQ(pages->Count(), 1);
    pages->NextPage();
    EXPECT_EQ(pages->GetCurrent(), 1);
    pages->SetPointsPerPage(10);
    EXPECT_EQ(pages->Count(), 3);
    pages->SetCurrent(3);
    int first = 0, last = 0;
    a->CalcFirstLastPage(first, last);
    EXPECT_EQ(first, 20);
    EXPECT_EQ(last, 24);
    EXPECT_EQ(Chart->MinXValue(bottom), 20);
    EXPECT_EQ(Chart->MaxXValue(bottom), 24);
    pages->SetScaleLastPage(false);
    // Five points stretched to the spacing of a full page of ten.
    EXPECT_EQ(Chart->MaxXValue(bottom), 20 + 4 * 10 / 5.0);
    pages->SetCurrent(99);
    EXPECT_EQ(pages->GetCurrent(), 3);
    pages->SetCurrent(-4);
    EXPECT_EQ(pages->GetCurrent(), 1);
    pages->SetCurrent(2);
    pages->SetPointsPerPage(20);
    EXPECT_EQ(pages->GetCurrent(), 2);
    pages->SetPointsPerPage(30);
    EXPECT_EQ(pages->GetCurrent(), 1);
    // AutoScale: the vertical range of the current page only.
    pages->SetPointsPerPage(10);
    pages->SetAutoScale(true);
    pages->SetCurrent(2);
    EXPECT_EQ(Chart->MinYValue(Chart->LeftAxis()), 110);
    EXPECT_EQ(Chart->MaxYValue(Chart->LeftAxis()), 119);
}

TEST_F(AxisTest, Size3DWalls) {
    Chart->ChartWidth = 400;
    Chart->SetView3D(false);
    Chart->CalcSize3DWalls();
    EXPECT_EQ(Chart->Width3D, 0);
    Chart->SetView3D(true);
    Chart->GetView3DOptions()->SetOrthogonal(true);
    Chart->CalcSize3DWalls();
    const double r = Chart->GetView3DOptions()->CalcOrthoRatio();
    int w = RoundNearest(400 * 0.015);
    if (r > 1) w = RoundNearest(w / r);
    EXPECT_EQ(Chart->SeriesWidth3D, w);
    EXPECT_EQ(Chart->SeriesHeight3D, RoundNearest(w * r));
    Chart->MaxZOrder = 2;
    Chart->GetView3DOptions()->SetOrthogonal(false);
    Chart->CalcSize3DWalls();
    EXPECT_EQ(Chart->SeriesWidth3D, 12);
    EXPECT_EQ(Chart->Width3D, 36);
}

TEST_F(AxisTest, CircularSourcesThroughASecondSource) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    auto* c = NewSeries();
    auto* d = NewSeries();
    // c takes d first and a second; a chain back to a through the second source is refused.
    c->InternalAddDataSource(d);
    c->InternalAddDataSource(a);
    EXPECT_THROW(Chart->CheckOtherSeries(a, c), ChartException);
    EXPECT_NO_THROW(Chart->CheckOtherSeries(b, c));
    EXPECT_NO_THROW(Chart->CheckOtherSeries(a, nullptr));
}
