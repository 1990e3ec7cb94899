// Stacking, the value range, the hit test, the margins and the visible range of the line family.
#include "Series2DTestSupport.h"

namespace {

TEST_F(LineTest, StackingKeepsSignsApartSkipsZerosAndScalesTo100) {
    std::vector<TLineSeries*> s;
    for (const std::vector<double>& values : {std::vector<double>{10, -5, 0, 0}, {20, 10, 7, 0}, {30, -8, 3, 0}}) {
        s.push_back(NewSeries<TLineSeries>());
        for (size_t i = 0; i < values.size(); ++i) s.back()->AddXY(double(i), values[i]);
    }
    s[0]->SetStacked(cssStack);
    Paint();
    struct Case {
        int Series, Index;
        double Below, All;
    } cases[] = {
        {0, 0, 0, 60},   {1, 0, 10, 60},  {2, 0, 30, 60},
        // A negative value stands on the negative values before it only.
        {1, 1, 0, 10},  {2, 1, -5, -13},
        // Zeros add nothing.
        {2, 2, 7, 10},   {1, 2, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "series " << c.Series << ", index " << c.Index);
        EXPECT_EQ(s[c.Series]->PointOrigin(c.Index, false), c.Below);
        EXPECT_EQ(s[c.Series]->PointOrigin(c.Index, true), c.All);
        const double top = c.Below + s[c.Series]->YValues()->GetValue(c.Index);
        EXPECT_EQ(s[c.Series]->CalcYPos(c.Index), std::min(s[c.Series]->CalcYPosValue(top), Chart->LeftAxis()->EndPixel));
        EXPECT_EQ(s[c.Series]->GetOriginPos(c.Index),
                  std::min(s[c.Series]->CalcYPosValue(c.Below), Chart->LeftAxis()->EndPixel));
    }
    // The stacked range: the highest sum and the lowest one.
    EXPECT_EQ(s[2]->MaxYValue(), 60);
    EXPECT_EQ(s[2]->MinYValue(), -13);

    s[0]->SetStacked(cssStack100);
    EXPECT_EQ(s[1]->CalcYPos(0), s[1]->CalcYPosValue(30.0 * 100 / 60));
    // An index whose values are all 0 puts its points at the axis end.
    for (auto* series : s) EXPECT_EQ(series->CalcYPos(3), Chart->LeftAxis()->EndPixel);
    EXPECT_EQ(s[1]->MinYValue(), 0);
    EXPECT_EQ(s[1]->MaxYValue(), 100);
}

TEST_F(LineTest, StackedSpreadsToTheClassAndSharesTheDepthSlot) {
    auto* a = NewSeries<TLineSeries>();
    auto* b = NewSeries<THorizLineSeries>();
    auto* c = NewSeries<TLineSeries>();
    auto* area = NewSeries<TAreaSeries>();
    for (auto* s : std::initializer_list<TCustomSeries*>{a, b, c, area}) s->AddXY(1, 1);
    const int before = Lines->Invalidations;
    // Every series of whose class the series is an instance; one repaint.
    b->SetStacked(cssStack);
    EXPECT_EQ(a->GetStacked(), cssStack);
    EXPECT_EQ(c->GetStacked(), cssStack);
    EXPECT_EQ(Lines->Invalidations, before + 1);
    a->SetStacked(cssOverlap);
    EXPECT_EQ(a->GetStacked(), cssOverlap);
    EXPECT_EQ(c->GetStacked(), cssOverlap);
    EXPECT_EQ(b->GetStacked(), cssStack);
    EXPECT_EQ(area->GetStacked(), cssNone);
    b->SetStacked(cssOverlap);
    // Assign copies the value alone.
    auto* d = NewSeries<TLineSeries>();
    auto* e = NewSeries<TLineSeries>();
    d->AddXY(1, 1);
    e->Assign(a);
    EXPECT_EQ(e->GetStacked(), cssOverlap);
    EXPECT_EQ(d->GetStacked(), cssNone);

    Chart->SetView3D(true);
    area->SetActive(false);
    d->SetActive(false);
    Paint();
    // Overlapped series share the slot of the one drawn before them.
    EXPECT_EQ(a->StartZ, b->StartZ);
    EXPECT_EQ(b->StartZ, c->StartZ);
}

TEST_F(LineTest, RangeCountsNullsOnlyWhenIgnored) {
    auto* s = NewSeries<TLineSeries>();
    s->AddXY(1, 50);
    s->AddNullXY(2, 90);
    s->AddNullXY(3, -20);
    for (TTreatNullsStyle style : {tnDontPaint, tnSkip, tnIgnore}) {
        s->SetTreatNulls(style);
        EXPECT_EQ(s->MaxYValue(), style == tnIgnore ? 90 : 50) << int(style);
        EXPECT_EQ(s->MinYValue(), style == tnIgnore ? -20 : 50) << int(style);
    }
    auto* nulls = NewSeries<TLineSeries>();
    nulls->AddNullXY(1, 7);
    EXPECT_EQ(nulls->MaxYValue(), 0);
    EXPECT_EQ(nulls->MinYValue(), 0);
}

class ClickTest : public LineTest {
protected:
    TLineSeries* Line() {
        auto* s = NewSeries<TLineSeries>();
        for (int i = 0; i <= 8; ++i) s->AddXY(i + 1, i % 2 ? 70 : 30);
        Paint();
        return s;
    }
    // A point on the segment from a to b, a third of the way.
    static TPoint Between(TChartSeries* s, int a, int b) {
        const TPoint p = At(s, a), q = At(s, b);
        return {p.X + (q.X - p.X) / 3, p.Y + (q.Y - p.Y) / 3};
    }
};

TEST_F(ClickTest, SegmentPointerAndExactHits) {
    auto* s = Line();
    // On the line between 4 and 5: the index where the segment starts.
    const TPoint mid = At(s, 4);
    const TPoint next = At(s, 5);
    const TPoint onLine{(mid.X + next.X) / 2, (mid.Y + next.Y) / 2};
    ASSERT_TRUE(PointInLine(onLine, mid, next));
    EXPECT_EQ(s->Clicked(onLine), 4);
    EXPECT_EQ(s->Clicked(At(s, 6)), 6);
    EXPECT_EQ(s->Clicked(At(s, 6).X, 5), -1);
    s->SetClickableLine(false);
    EXPECT_EQ(s->Clicked(onLine), -1);

    // Pointers: strictly inside the pointer's box; never a psNothing pointer.
    s->GetPointer()->Show();
    int fired = -1;
    s->OnClickPointer = [&](TCustomSeries*, int index, int, int) { fired = index; };
    const TPoint p = At(s, 2);
    struct Case {
        int Dx, Dy;
        int Expected;
    } cases[] = {{0, 3, 2}, {3, -3, 2}, {4, 0, -1}, {0, -4, -1}};
    for (const Case& c : cases) {
        fired = -1;
        const int got = s->Clicked(p.X + c.Dx, p.Y + c.Dy);
        EXPECT_EQ(got, c.Expected) << c.Dx << "," << c.Dy;
        EXPECT_EQ(fired, c.Expected) << c.Dx << "," << c.Dy;
    }
    s->OnGetPointerStyle = [](TChartSeries*, int index) { return index == 2 ? psNothing : psRectangle; };
    EXPECT_EQ(s->Clicked(p.X + 1, p.Y + 2), -1);
    EXPECT_TRUE(s->RaiseClicked());
}

TEST_F(ClickTest, StairsAreaAnd3D) {
    auto* s = Line();
    s->SetStairs(true);
    Paint();
    const TPoint a = At(s, 3), b = At(s, 4);
    // The tread at the old height, then the riser at the new X.
    EXPECT_EQ(s->Clicked((a.X + b.X) / 2, a.Y), 3);
    EXPECT_EQ(s->Clicked(b.X, (a.Y + b.Y) / 2), 3);
    EXPECT_EQ(s->Clicked(Between(s, 3, 4)), -1);
    s->SetInvertedStairs(true);
    EXPECT_EQ(s->Clicked(a.X, (a.Y + b.Y) / 2), 3);
    EXPECT_EQ(s->Clicked((a.X + b.X) / 2, b.Y), 3);

    auto* area = NewSeries<TAreaSeries>();
    area->AddXY(2, 40);
    area->AddXY(4, 60);
    s->SetActive(false);
    Paint();
    const TPoint p = At(area, 0), q = At(area, 1);
    // Under the line, above the origin.
    EXPECT_EQ(area->Clicked((p.X + q.X) / 2, (p.Y + area->GetOriginPos(0)) / 2), 0);
    EXPECT_EQ(area->Clicked((p.X + q.X) / 2, p.Y - 30), -1);

    Chart->SetView3D(true);
    area->SetActive(false);
    s->SetActive(true);
    s->SetStairs(false);
    Paint();
    // The ribbon's face in depth: halfway along the series' depth behind the segment.
    TPoint inside = Between(s, 3, 4);
    inside.X += Chart->SeriesWidth3D / 2;
    inside.Y -= Chart->SeriesHeight3D / 2;
    TPoint projected = Chart->Canvas()->Calculate3DPosition(inside.X, inside.Y, s->StartZ);
    EXPECT_EQ(s->Clicked(projected), 3);
}

TEST_F(LineTest, MarginsForMarksStairsOutlineAndLineHeight) {
    auto* s = NewSeries<TLineSeries>();
    s->AddXY(1, 1);
    auto margins = [&](bool vertical) {
        int a = 0, b = 0;
        if (vertical) s->CalcVerticalMargins(a, b);
        else s->CalcHorizMargins(a, b);
        return std::pair{a, b};
    };
    EXPECT_EQ(margins(true), std::pair(0, 0));
    s->GetLinePen()->SetWidth(3);
    s->SetStairs(true);
    EXPECT_EQ(margins(true), std::pair(3, 3));
    EXPECT_EQ(margins(false), std::pair(3, 3));
    s->GetOutLine()->Show();
    s->GetOutLine()->SetWidth(5);
    EXPECT_EQ(margins(true), std::pair(5, 5));
    // Marks on the top side: at least the bottom margin and the mark length.
    s->Marks()->SetVisible(true);
    s->Marks()->GetCallout()->SetLength(20);
    EXPECT_EQ(margins(true), std::pair(20, 5));
    EXPECT_EQ(margins(false), std::pair(5, 5));
    s->Marks()->GetCallout()->SetLength(1);
    EXPECT_EQ(margins(true).first, 5);
    // The 3-D band needs its height below.
    s->Marks()->SetVisible(false);
    s->SetLineHeight(12);
    EXPECT_EQ(margins(true), std::pair(5, 5));
    Chart->SetView3D(true);
    EXPECT_EQ(margins(true), std::pair(5, 12));
    s->SetDrawArea(true);
    EXPECT_EQ(margins(true), std::pair(5, 5));
}

TEST_F(LineTest, VisibleRangeKeepsCutPointersAndEqualXRuns) {
    auto* s = NewSeries<TPointSeries>();
    Paint();
    // Just beyond each end, so near that the pointer still reaches into the chart.
    const double px = 10.0 / (Chart->ChartRect.Right - Chart->ChartRect.Left);
    // The last two share X; the second of them lies far off the chart.
    const std::pair<double, double> points[] = {{-30, 50}, {-2 * px, 50}, {2, 50},          {5, 50},
                                                {5, 60},   {10 + 2 * px, 50}, {10 + 2 * px, 1000}, {40, 50}};
    for (const auto& [x, y] : points) s->AddXY(x, y);
    Paint();
    s->CalcFirstLastVisibleIndex();
    EXPECT_EQ(s->VisibleFirst, 1);
    EXPECT_EQ(s->VisibleLast, 6);
    s->GetPointer()->SetSize(1);
    Paint();
    s->CalcFirstLastVisibleIndex();
    EXPECT_EQ(s->VisibleFirst, 2);
    EXPECT_EQ(s->VisibleLast, 4);
}

}  // namespace
