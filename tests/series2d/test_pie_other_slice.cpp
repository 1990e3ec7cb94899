// The "Other" slice: which slices it groups, the total their angles keep, that it is never
// saved and comes back on the next draw with its dragged mark; the two legends' items; the
// legend made on demand.
#include "PieTestSupport.h"

#include "Sources/Chart.h"
#include "platform/classes/Filer.h"

namespace {

TPieSeries* Grouped(TPieSeries* s, TPieOtherStyle style, double value) {
    s->GetOtherSlice()->SetStyle(style);
    s->GetOtherSlice()->SetValue(value);
    return s;
}

TEST_F(PieTest, SmallSlicesGoIntoOneOther) {
    auto* s = Grouped(NewPie({50, 30, 10, 6, 4}), poBelowPercent, 10);
    Paint();
    // 6 and 4 are below 10 %, 10 is not.
    ASSERT_EQ(s->Count(), 6);
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{0, 1, 2, -1, -1, 2147483647.0}));
    EXPECT_EQ(s->YValues()->GetValue(5), 10);
    EXPECT_EQ(s->GetXLabel(5), "Other");
    EXPECT_TRUE(s->BelongsToOtherSlice(3));
    // Angles and percentages keep the total of the points as they came.
    EXPECT_EQ(s->YValues()->TotalABS(), 100);
    const double spans[] = {180, 108, 36, 0, 0, 36};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(Deg(s->Angles[size_t(i)].EndAngle - s->Angles[size_t(i)].StartAngle), spans[i], 1e-9) << i;
    EXPECT_EQ(s->Angles[5].EndAngle, 2 * std::numbers::pi);
    // Grouped points are neither drawn nor marked: five slices drawn.
    EXPECT_EQ(PieCanvas->Log.size(), 4u);
    // The next draw groups afresh: still one "Other".
    Paint();
    EXPECT_EQ(s->Count(), 6);
    // Every point is visible with a grouping style, whatever the page.
    EXPECT_EQ(s->VisibleFirst, 0);
    EXPECT_EQ(s->VisibleLast, 5);
}

TEST_F(PieTest, NothingToGroup) {
    struct Case {
        const char* Name;
        std::vector<double> Values;
        TPieOtherStyle Style;
        double Value;
    };
    const Case cases[] = {
        {"below value 0", {5, 0, 3}, poBelowValue, 0},
        {"all zero", {0, 0, 0}, poBelowPercent, 10},
        {"no style", {50, 1, 1}, poNone, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* s = NewPie();
        for (double v : c.Values) s->Add(v);
        Grouped(s, c.Style, c.Value);
        Paint();
        EXPECT_EQ(s->Count(), int(c.Values.size()));
        EXPECT_EQ(s->XValues()->Locate(TPieSeries::OtherSliceX), -1);
        s->Free();
    }
}

TEST_F(PieTest, OtherTextColourAndValueBelow) {
    auto* s = Grouped(NewPie({50, 30, 2}), poBelowValue, 5);
    TPieOtherSlice* other = s->GetOtherSlice();
    EXPECT_EQ(other->GetText(), "Other");
    other->SetText("Rest");
    other->SetColor(clFuchsia);
    auto picture = Paint();
    ASSERT_EQ(s->Count(), 4);
    EXPECT_EQ(s->GetXLabel(3), "Rest");
    EXPECT_EQ(s->GetValueColor(3), clFuchsia);
    // Drawn like any slice.
    int x, y;
    s->AngleToPos(s->Angles[3].MidAngle, s->XRadius * 0.9, s->YRadius * 0.9, x, y);
    EXPECT_EQ(PixelAt(picture, x, y), clFuchsia);
    EXPECT_EQ(s->CalcXPos(3), 0);
}

TEST_F(PieTest, OtherIsNeverSavedAndComesBack) {
    auto* s = Grouped(NewPie({50, 30, 10, 6, 4}), poBelowPercent, 10);
    Paint();
    ASSERT_EQ(s->Count(), 6);
    TMemoryStream m;
    s->WriteData(&m);
    auto* copy = Grouped(NewPie(), poBelowPercent, 10);
    m.SetPosition(0);
    copy->ReadData(&m);
    EXPECT_EQ(Values(copy->YValues()), (std::vector<double>{50, 30, 10, 6, 4}));
    copy->Free();
    Paint();
    EXPECT_EQ(s->Count(), 6);
    // The empty text is not stored; a set one is.
    EXPECT_EQ(ComponentToText(s).find("OtherSlice.Text"), String::npos);
    s->GetOtherSlice()->SetText("Rest");
    EXPECT_NE(ComponentToText(s).find("OtherSlice.Text = 'Rest'"), String::npos);
}

TEST_F(PieTest, DraggedOtherMarkStaysWhereItWasPut) {
    auto* s = Grouped(NewPie({50, 30, 10, 6, 4}), poBelowPercent, 10);
    s->Marks()->SetVisible(true);
    Paint();
    TSeriesMarkPosition dragged;
    dragged.LeftTop = {20, 30};
    dragged.Width = 40;
    dragged.Height = 15;
    dragged.ArrowTo = {40, 45};
    s->Marks()->Positions()->Put(5, &dragged);
    Paint();
    ASSERT_EQ(s->XValues()->GetValue(5), TPieSeries::OtherSliceX);
    const TSeriesMarkPosition* p = s->Marks()->Positions()->Get(5);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Custom);
    EXPECT_EQ(Pt(p->LeftTop), Pt(20, 30));
}

TEST_F(PieTest, LegendItemsOfTheMainAndTheOtherLegend) {
    auto* s = Grouped(NewPie({50, 30, 10, 6, 4}), poBelowPercent, 10);
    Paint();
    // The main legend: the ungrouped points and "Other".
    EXPECT_EQ(s->CountLegendItems(), 4);
    const int main[] = {0, 1, 2, 5};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s->LegendToValueIndex(k), main[k]);
    EXPECT_EQ(s->LegendToValueIndex(9), 9);
    // The other legend, while it is the one drawn: the grouped points.
    s->CurrentLegend = s->GetOtherSlice()->GetLegend();
    EXPECT_EQ(s->CountLegendItems(), 2);
    EXPECT_EQ(s->LegendToValueIndex(0), 3);
    EXPECT_EQ(s->LegendToValueIndex(1), 4);
    s->CurrentLegend = nullptr;
}

TEST_F(PieTest, OtherLegendIsMadeHiddenOnDemandAndDrawnAfterTheSlices) {
    auto* s = Grouped(NewPie({50, 30, 10, 6, 4}), poBelowPercent, 10);
    TPieOtherSlice* other = s->GetOtherSlice();
    EXPECT_FALSE(other->HasLegend());
    TChartLegend* legend = other->GetLegend();
    EXPECT_FALSE(legend->GetVisible());
    EXPECT_EQ(legend->GetSeries(), s);
    Paint();
    EXPECT_EQ(legend->ItemCount, 0);
    legend->SetVisible(true);
    Paint();
    EXPECT_EQ(legend->ItemCount, 2);
    EXPECT_EQ(s->CurrentLegend, nullptr);
    // Copying a legend keeps the own one bound to the pie; nil frees it.
    TChartLegend source(Chart);
    source.SetInverted(true);
    other->SetLegend(&source);
    EXPECT_EQ(other->GetLegend(), legend);
    EXPECT_TRUE(legend->GetInverted());
    EXPECT_EQ(legend->GetSeries(), s);
    // It follows the pie out of the chart and into another.
    Chart->RemoveSeries(s);
    EXPECT_EQ(legend->GetParent(), nullptr);
    EXPECT_EQ(legend->GetTitle()->GetParent(), nullptr);
    s->SetParentChart(Chart);
    EXPECT_EQ(legend->GetParent(), Chart);
    other->SetLegend(nullptr);
    EXPECT_FALSE(other->HasLegend());
}

}  // namespace
