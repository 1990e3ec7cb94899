// How bar series share the category axis: the counting before a drawing pass, the thickness
// of the bars, their slots in the six modes, the stacking origins, the axis ranges and
// margins they ask for, the depth and the mode a new series takes.
#include "BarTestSupport.h"

namespace {

struct Counted {
    int MaxBarPoints, NumBars, BarOrder;
    friend bool operator==(const Counted&, const Counted&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Counted& c) {
        return o << "{" << c.MaxBarPoints << ", " << c.NumBars << ", " << c.BarOrder << "}";
    }
};

Counted CountOf(TCustomBarSeries* s) { return {s->MaxBarPoints, s->NumBars, s->BarOrder}; }

}  // namespace

TEST_F(BarTest, CountingBeforeTheDrawingPass) {
    // A lone series of ten points: one more category position for the side margins.
    auto* a = NewBar({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Paint();
    EXPECT_EQ(CountOf(a), (Counted{11, 1, 1}));
    a->SetSideMargins(false);
    Paint();
    EXPECT_EQ(CountOf(a), (Counted{10, 1, 1}));
    a->SetSideMargins(true);

    // Side by side: slots in list order.
    auto* b = NewBar({5, 5, 5});
    Paint();
    EXPECT_EQ(CountOf(a), (Counted{11, 2, 1}));
    EXPECT_EQ(CountOf(b), (Counted{11, 2, 2}));
    EXPECT_EQ(b->PreviousCount, 10);
    // An inactive series takes no slot.
    a->SetActive(false);
    Paint();
    EXPECT_EQ(CountOf(b), (Counted{4, 1, 1}));
    a->SetActive(true);

    // Stacked: one slot per stack group, in order of first appearance.
    auto* c = NewBar({1, 1});
    a->SetMultiBar(mbStacked);
    b->SetStackGroup(7);
    Paint();
    EXPECT_EQ(CountOf(a), (Counted{11, 2, 1}));
    EXPECT_EQ(CountOf(b), (Counted{11, 2, 2}));
    EXPECT_EQ(CountOf(c), (Counted{11, 2, 1}));

    // Each series stacked onto itself: one slot, the category positions are the series (and
    // the side margins' one more), so that the three bars stand apart.
    a->SetMultiBar(mbSelfStack);
    Chart->BottomAxis()->SetAutomatic(true);
    Paint();
    EXPECT_EQ(CountOf(c), (Counted{4, 1, 1}));
    for (TCustomBarSeries* s : {static_cast<TCustomBarSeries*>(a), static_cast<TCustomBarSeries*>(b)}) {
        const TRect r = s->CalcBarBounds(0), next = (s == a ? b : c)->CalcBarBounds(0);
        EXPECT_LT(r.Right, next.Left);
    }
    // A page of points decides the positions in the other modes too.
    Chart->BottomAxis()->SetMinMax(0, 10);
    Chart->SetPointsPerPage(4);
    a->SetMultiBar(mbSide);
    Paint();
    EXPECT_EQ(c->MaxBarPoints, 4);
}

TEST_F(BarTest, ThicknessFromTheAxisAndTheSlots) {
    Chart->BottomAxis()->SetAutomatic(true);
    auto* a = NewBar({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Paint();
    TChartAxis* axis = Chart->BottomAxis();
    // An automatic axis shares its length out over the category positions.
    const int space = axis->AxisLength / 11;
    const int alone = RoundNearest(70 * 0.01 * space);
    EXPECT_EQ(a->BarWidth, alone % 2 ? alone + 1 : alone);
    // Two series side by side: each half of it, made even.
    auto* b = NewBar({1, 2});
    Paint();
    const int half = RoundNearest(70 * 0.01 * space) / 2;
    EXPECT_EQ(a->BarWidth, half % 2 ? half + 1 : half);
    EXPECT_EQ(b->BarWidth, a->BarWidth);
    // A custom size wins over everything.
    b->SetCustomBarSize(12);
    a->SetCustomBarSize(12);
    Paint();
    EXPECT_EQ(a->BarWidth, 12);
    // Without points there is nothing to share out.
    a->Clear();
    b->Clear();
    a->SetCustomBarSize(0);
    Paint();
    EXPECT_EQ(a->MaxBarPoints, 0);
    EXPECT_EQ(a->BarWidth, 0);
}

TEST_F(BarTest, AnOddComputedWidthIsMadeEven) {
    // AutoBarSize: the axis length over its range plus two, so the fixed axis 0 .. 10 gives
    // twelfths; a percent that rounds to 7 pixels gives 8.
    auto* s = NewBar({1, 2, 3});
    s->SetAutoBarSize(true);
    Paint();
    const int space = RoundNearest(Chart->BottomAxis()->AxisLength / 12.0);
    int percent = 1;
    while (percent < 100 && RoundNearest(percent * 0.01 * space) != 7) ++percent;
    ASSERT_EQ(RoundNearest(percent * 0.01 * space), 7) << "space " << space;
    s->SetBarWidthPercent(percent);
    Paint();
    EXPECT_EQ(s->BarWidth, 8);
}

TEST_F(BarTest, AFixedAxisSizesBarsByTheSpanOfTheirCategories) {
    // Categories 2, 4, 6, 8 on the axis 0 .. 10: the span 6 plus one step of 6 / 4, over the
    // five category positions.
    auto* s = NewBar();
    for (double x : {2.0, 4.0, 6.0, 8.0}) s->AddXY(x, 50);
    Paint();
    const int span = std::abs(s->CalcXPosValue(8 + 1.5) - s->CalcXPosValue(2));
    const int w = RoundNearest(70 * 0.01 * (span / 5));
    EXPECT_EQ(s->BarWidth, w % 2 ? w + 1 : w);
    // A single category spans one axis unit, over its two positions.
    s->Clear();
    s->AddXY(5, 50);
    Paint();
    const int one = RoundNearest(70 * 0.01 * (std::abs(s->CalcXPosValue(6) - s->CalcXPosValue(5)) / 2));
    EXPECT_EQ(s->BarWidth, one % 2 ? one + 1 : one);
    ASSERT_GT(s->BarWidth, 0);
    // Self-stacked, the categories are the series: three of them over four positions.
    s->SetMultiBar(mbSelfStack);
    TBarSeries* others[] = {NewBar({1}), NewBar({1})};
    Paint();
    const int self = RoundNearest(70 * 0.01 * (std::abs(s->CalcXPosValue(2 + 2.0 / 3) - s->CalcXPosValue(0)) / 4));
    EXPECT_EQ(s->BarWidth, self % 2 ? self + 1 : self);
    for (TBarSeries* o : others) o->Free();
    s->SetMultiBar(mbSide);
    s->Clear();
    for (double x : {2.0, 4.0, 6.0, 8.0}) s->AddXY(x, 50);
    // The same points on an automatic axis use the axis length instead.
    Chart->BottomAxis()->SetAutomatic(true);
    Paint();
    const int a = RoundNearest(70 * 0.01 * (Chart->BottomAxis()->AxisLength / 5));
    EXPECT_EQ(s->BarWidth, a % 2 ? a + 1 : a);
}

TEST_F(BarTest, SlotsAcrossTheCategoryInEachMode) {
    auto* a = NewBar({10, 20, 30});
    auto* b = NewBar({5, 5});
    a->SetCustomBarSize(10);
    b->SetCustomBarSize(10);
    struct Case {
        TMultiBar Mode;
        int Offset;
        // Left edge of point 1 of each series, from the pixel of X = 1.
        int A, B;
    };
    // sideAll and selfStack stand elsewhere: see below.
    const Case cases[] = {
        {mbNone, 0, -5, -5},     {mbSide, 0, -10, 0},     {mbStacked, 0, -5, -5},
        {mbStacked100, 0, -5, -5}, {mbNone, 50, 0, 0},    {mbSide, 50, -5, 5},
        {mbSide, -30, -13, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.Mode) << ", offset " << c.Offset);
        a->SetMultiBar(c.Mode);
        a->SetOffsetPercent(c.Offset);
        b->SetOffsetPercent(c.Offset);
        Paint();
        const int x1 = a->CalcXPosValue(1);
        EXPECT_EQ(a->CalcXPos(1) - x1, c.A);
        EXPECT_EQ(b->CalcXPos(1) - x1, c.B);
    }
    a->SetOffsetPercent(0);
    b->SetOffsetPercent(0);
    // Side by side over all points: the second series' points follow the first one's.
    a->SetMultiBar(mbSideAll);
    Paint();
    EXPECT_EQ(b->CalcXPos(0), a->CalcXPosValue(3) - 5);
    EXPECT_EQ(b->MaxXValue(), 4);
    // Self-stacked: every point of a series at the category of its place in the chart.
    a->SetMultiBar(mbSelfStack);
    Paint();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a->CalcXPos(i), a->CalcXPosValue(0) - 5);
    EXPECT_EQ(b->CalcXPos(1), b->CalcXPosValue(1) - 5);
    EXPECT_EQ(b->MinXValue(), 1);
    EXPECT_EQ(b->MaxXValue(), 1);
}

TEST_F(BarTest, StacksSumPositiveAndNegativeValuesApart) {
    Chart->LeftAxis()->SetMinMax(-50, 50);
    auto* a = NewBar({10, -5, 20});
    auto* b = NewBar({5, -10, -3});
    a->SetMultiBar(mbStacked);
    Paint();
    struct Case {
        int Index;
        double Origin, End;
    };
    // Point 2 of b is negative: a's positive 20 is not under it.
    const Case cases[] = {{0, 10, 15}, {1, -5, -15}, {2, 0, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(b->PointOrigin(c.Index, false), c.Origin);
        EXPECT_EQ(b->GetOriginPos(c.Index), b->CalcYPosValue(c.Origin));
        EXPECT_EQ(b->CalcYPos(c.Index), b->CalcYPosValue(c.End));
    }
    // The first series stands on the origin; with all series the sums of one sign.
    EXPECT_EQ(a->PointOrigin(0, false), 0);
    EXPECT_EQ(a->PointOrigin(0, true), 15);
    EXPECT_EQ(a->PointOrigin(1, true), -15);
    // Another stack group does not stack on this one.
    b->SetStackGroup(1);
    EXPECT_EQ(b->PointOrigin(0, false), 0);
}

TEST_F(BarTest, StackedToAHundredWithATotalOfZeroSitsAtZero) {
    auto* a = NewBar({30, 0});
    auto* b = NewBar({10, 0});
    a->SetMultiBar(mbStacked100);
    Paint();
    // 30 of 40 is 75 %.
    EXPECT_EQ(a->CalcYPos(0), a->CalcYPosValue(75));
    EXPECT_EQ(b->GetOriginPos(0), b->CalcYPosValue(75));
    EXPECT_EQ(b->CalcYPos(0), b->CalcYPosValue(100));
    // Nothing to share out: both ends at the pixel of 0, not on the panel's top row.
    for (TCustomBarSeries* s : {static_cast<TCustomBarSeries*>(a), static_cast<TCustomBarSeries*>(b)}) {
        EXPECT_EQ(s->CalcYPos(1), s->CalcYPosValue(0));
        EXPECT_EQ(s->GetOriginPos(1), s->CalcYPosValue(0));
    }
    // A click on the top row at that category hits nothing.
    const int x = a->CalcXPos(1) + a->BarWidth / 2;
    EXPECT_EQ(a->Clicked(x, Chart->ChartRect.Top), -1);
    EXPECT_EQ(b->Clicked(x, Chart->ChartRect.Top), -1);
}

TEST_F(BarTest, SelfStackedPointsStandOnTheirPredecessors) {
    auto* a = NewBar({10, 20, 30});
    a->SetMultiBar(mbSelfStack);
    Paint();
    EXPECT_EQ(a->PointOrigin(2, false), 30);
    EXPECT_EQ(a->GetOriginPos(2), a->CalcYPosValue(30));
    EXPECT_EQ(a->CalcYPos(2), a->CalcYPosValue(60));
    EXPECT_EQ(a->MaxYValue(), 60);
    EXPECT_EQ(a->MinYValue(), 0);
}

TEST_F(BarTest, ValueRangesPerMode) {
    struct Case {
        TMultiBar Mode;
        bool UseOrigin;
        double Origin;
        double Min, Max;  // of the second series
    };
    // The second series holds 10 and 40, the first 5 twice.
    const Case cases[] = {
        {mbSide, true, 0, 0, 40},        {mbSide, true, 50, 10, 50},     {mbSide, false, 50, 10, 40},
        {mbSide, true, -20, -20, 40},    {mbStacked, true, 0, 0, 45},    {mbStacked, false, 0, 10, 45},
        {mbStacked100, true, 70, 0, 100}, {mbSelfStack, true, 0, 0, 50}, {mbSelfStack, false, 0, 10, 50},
    };
    NewBar({5, 5});
    auto* b = NewBar({10, 40});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.Mode) << ", origin " << c.UseOrigin << " " << c.Origin);
        b->SetMultiBar(c.Mode);
        b->SetUseYOrigin(c.UseOrigin);
        b->SetYOrigin(c.Origin);
        EXPECT_EQ(b->MinYValue(), c.Min);
        EXPECT_EQ(b->MaxYValue(), c.Max);
    }
    // The horizontal class asks the same of its X axis.
    auto* h = NewBar<THorizBarSeries>({10, 40});
    h->SetYOrigin(50);
    EXPECT_EQ(h->MinXValue(), 10);
    EXPECT_EQ(h->MaxXValue(), 50);
    EXPECT_EQ(h->MaxYValue(), 1);
}

TEST_F(BarTest, MarginsMakeRoomForBarsAndMarks) {
    Chart->BottomAxis()->SetAutomatic(true);
    auto* s = NewBar({10, 20});
    s->Marks()->GetFrame()->SetWidth(2);
    Paint();
    int left = -1, right = -1;
    s->CalcHorizMargins(left, right);
    EXPECT_EQ(left, s->BarWidth);
    EXPECT_EQ(right, s->BarWidth);
    s->SetSideMargins(false);
    s->CalcHorizMargins(left, right);
    EXPECT_EQ(left, s->BarWidth / 2);

    // The marks' font height, the callout and the frame on both sides, and one pixel.
    Chart->Canvas()->AssignFont(s->Marks()->GetFont());
    TChartPen* frame = s->Marks()->GetFrame();
    const int m = Chart->Canvas()->GetFontHeight() + 20 + (frame->GetVisible() ? 2 * 2 : 0) + 1;
    struct Case {
        double First;
        bool Inverted;
        int Top, Bottom;
    };
    const Case cases[] = {{10, false, m, 0}, {-10, false, m, m}, {10, true, 0, m}, {-10, true, m, m}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.First << (c.Inverted ? " inverted" : ""));
        s->SetYValue(0, c.First);
        Chart->LeftAxis()->SetInverted(c.Inverted);
        int top = -1, bottom = -1;
        s->CalcVerticalMargins(top, bottom);
        EXPECT_EQ(top, c.Top);
        EXPECT_EQ(bottom, c.Bottom);
    }
    // All bars below their origin: the marks go below only.
    Chart->LeftAxis()->SetInverted(false);
    s->SetYValue(0, -10);
    s->SetYValue(1, -20);
    int top = -1, bottom = -1;
    s->CalcVerticalMargins(top, bottom);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, m);
    // Hidden marks need no room.
    s->Marks()->Hide();
    s->CalcVerticalMargins(top, bottom);
    EXPECT_EQ(bottom, 0);
}

TEST_F(BarTest, HorizontalMarksTakeTheWidestTextBesideTheBars) {
    auto* s = NewBar<THorizBarSeries>({100, 5});
    Paint();
    TChartPen* frame = s->Marks()->GetFrame();
    const int m = Chart->MaxMarkWidth() + 20 + (frame->GetVisible() ? 2 * frame->GetWidth() : 0) + 1;
    int left = -1, right = -1;
    s->CalcHorizMargins(left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, m);
    Chart->BottomAxis()->SetInverted(true);
    s->CalcHorizMargins(left, right);
    EXPECT_EQ(left, m);
    EXPECT_EQ(right, 0);
}

TEST_F(BarTest, DepthPercentNarrowsTheBarsAboutTheirMiddle) {
    Chart->SetView3D(true);
    auto* s = NewBar({10, 20});
    Paint();
    const int start = s->StartZ, end = s->EndZ;
    ASSERT_GT(end - start, 8);
    s->SetDepthPercent(50);
    Paint();
    const int d = RoundNearest((end - start) * 0.25);
    EXPECT_EQ(s->StartZ, start + d);
    EXPECT_EQ(s->EndZ, end - d);
}

TEST_F(BarTest, BarsOfOneClassShareOneDepthRow) {
    Chart->SetView3D(true);
    auto* a = NewBar({10});
    auto* b = NewBar({20});
    auto* line = NewSeries<TLineSeries>();
    line->Add(5);
    Paint();
    EXPECT_EQ(a->StartZ, b->StartZ);
    EXPECT_NE(line->StartZ, a->StartZ);
    // Without sharing every series has a row of its own.
    a->SetMultiBar(mbNone);
    Paint();
    EXPECT_NE(a->StartZ, b->StartZ);
}

TEST_F(BarTest, ANewSeriesTakesTheModeOfTheFirstOneOfItsClass) {
    auto* a = NewBar({1});
    a->SetMultiBar(mbStacked100);
    a->SetSideMargins(false);
    auto* horizontal = NewBar<THorizBarSeries>({1});
    auto* b = NewBar({1});
    EXPECT_EQ(b->GetMultiBar(), mbStacked100);
    EXPECT_FALSE(b->GetSideMargins());
    // Another class keeps its own.
    EXPECT_EQ(horizontal->GetMultiBar(), mbSide);
    // A change on any of them reaches all of the class.
    b->SetMultiBar(mbSelfStack);
    EXPECT_EQ(a->GetMultiBar(), mbSelfStack);
    EXPECT_EQ(horizontal->GetMultiBar(), mbSide);
}

TEST_F(BarTest, VisiblePointsIncludeBarsReachingIntoTheChart) {
    // X 0 .. 10 fixed: the bar at -0.2 stands outside the range but reaches into the chart.
    auto* s = NewBar();
    s->SetCustomBarSize(40);
    for (double x : {-3.0, -0.2, 5.0, 10.2, 14.0}) s->AddXY(x, 50);
    Paint();
    EXPECT_EQ(s->VisibleFirst, 1);
    EXPECT_EQ(s->VisibleLast, 3);
    // One point a page: that page's point alone, none beyond the last.
    Chart->SetPointsPerPage(1);
    Chart->SetPage(3);
    Paint();
    EXPECT_EQ(s->VisibleFirst, 2);
    EXPECT_EQ(s->VisibleLast, 2);
    // Self-stacked: every point, whatever the axis.
    Chart->SetPointsPerPage(0);
    s->SetMultiBar(mbSelfStack);
    Paint();
    EXPECT_EQ(s->VisibleFirst, 0);
    EXPECT_EQ(s->VisibleLast, 4);
}

TEST_F(BarTest, DrawingDirectionAndSelectionPoint) {
    auto* v = NewBar({10, 20});
    auto* h = NewBar<THorizBarSeries>({10, 20});
    Chart->LeftAxis()->SetInverted(true);
    struct Case {
        TMultiBar Mode;
        bool Vertical, Horizontal;
    };
    // Stacks are drawn from the origin outwards; horizontal bars side by side backwards.
    const Case cases[] = {{mbSide, true, false}, {mbSideAll, true, false}, {mbNone, true, true},
                          {mbStacked, false, true}, {mbSelfStack, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        v->SetMultiBar(c.Mode);
        h->SetMultiBar(c.Mode);
        EXPECT_EQ(v->DrawSeriesForward(0), c.Vertical);
        EXPECT_EQ(h->DrawSeriesForward(0), c.Horizontal);
    }
    v->SetMultiBar(mbSide);
    Paint();
    int x = 0, y = 0;
    v->CalcSelectionPos(1, x, y);
    EXPECT_EQ(x, v->CalcXPos(1) + v->BarWidth / 2);
    EXPECT_EQ(y, v->CalcYPos(1));
}
