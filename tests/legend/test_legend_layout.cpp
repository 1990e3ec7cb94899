// Legend layout on a 400 x 300 chart (chart rectangle 12, 12, 388, 288 inside the default
// margins): the box, rows, columns, last shown item and the chart rectangle it leaves.
#include "LegendTestSupport.h"

#include <functional>

namespace {

// One line of the table below: Arrange fills the chart and sets the legend up, and the fields
// after it are what a single drawing must then produce.
struct LayoutCase {
    const char* Name;
    int Width, Height;  // of the chart
    // Takes the base fixture because LegendLayoutTest is declared further down. The cases cast the
    // reference back, which is valid as the loop passes its own test object.
    std::function<void(LegendTest&, TChartLegend*)> Arrange;
    TRect Box;
    // LastShown is a zero-based index, so a full grid ends at Rows * Columns - 1: 11 rows in 1
    // column end at 10.
    int Rows, Columns, LastShown;
    // The side facing the legend stops 11 pixels short of the box: 341 - 11 = 330 for a right
    // legend, 31 + 11 = 42 for a top one.
    TRect RectAfter;
};

}  // namespace

// The helpers are public because the table's lambdas call them through a LegendLayoutTest
// reference. TEST_F bodies live in a derived class, from which protected members could not be
// reached that way.
class LegendLayoutTest : public LegendTest {
public:
    void ThreeSeries() {
        AddSeries("a", clRed);
        AddSeries("bb", clGreen);
        AddSeries("ccc", clBlue);
    }
    using LegendTest::AddSeries;
    using LegendTest::AddValues;
};

TEST_F(LegendLayoutTest, TableOfLayouts) {
    const std::vector<LayoutCase> cases = {
        {"right legend of three series", 400, 300,
         [](LegendTest& t, TChartLegend*) { static_cast<LegendLayoutTest&>(t).ThreeSeries(); },
         {341, 30, 383, 69}, 3, 1, 2, {12, 12, 330, 288}},
        {"values that do not all fit", 400, 150,
         [](LegendTest& t, TChartLegend*) { static_cast<LegendLayoutTest&>(t).AddValues(40); },
         {347, 15, 383, 142}, 11, 1, 10, {12, 6, 336, 144}},
        {"bottom legend of 45 items in 4 columns", 120, 300,
         [](LegendTest& t, TChartLegend* l) {
             // 10 rows in 4 columns hold 40 of the 45 values, so the last one shown is 39 and the
             // rest are dropped.
             static_cast<LegendLayoutTest&>(t).AddValues(45);
             l->SetAlignment(laBottom);
         },
         {8, 167, 114, 283}, 10, 4, 39, {3, 12, 117, 156}},
        {"top legend", 400, 300,
         [](LegendTest& t, TChartLegend* l) {
             static_cast<LegendLayoutTest&>(t).ThreeSeries();
             l->SetAlignment(laTop);
         },
         {181, 14, 279, 31}, 1, 3, 2, {12, 42, 388, 288}},
        {"title wider than the items", 400, 300,
         [](LegendTest& t, TChartLegend* l) {
             static_cast<LegendLayoutTest&>(t).ThreeSeries();
             // Sixteen cells of 5 pixels need 80, more than the items do, so the box grows to the
             // left (341 to 298) while its right edge stays at 383.
             l->GetTitle()->GetText()->Add("Parameters of it");
             l->GetTitle()->GetText()->Add("d = 1");
         },
         {298, 30, 383, 95}, 3, 1, 2, {12, 12, 287, 288}},
        {"check boxes", 400, 300,
         [](LegendTest& t, TChartLegend* l) {
             static_cast<LegendLayoutTest&>(t).ThreeSeries();
             // Each row becomes 17 pixels high instead of 11, and the box 15 pixels wider (341 to
             // 326).
             l->SetCheckBoxes(true);
         },
         {326, 30, 383, 88}, 3, 1, 2, {12, 12, 315, 288}},
        {"label and value in two columns", 400, 300,
         [](LegendTest& t, TChartLegend*) {
             // With a single series the legend lists its points, not its title: the one row shows
             // "5" and "name", and "one" appears nowhere.
             static_cast<LegendLayoutTest&>(t).AddSeries("one")->Add(5, "name");
         },
         {324, 30, 383, 47}, 1, 1, 0, {12, 12, 313, 288}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The framework has already run SetUp once, so each case drops that scene and builds a new
        // one; otherwise series and settings would pile up. The last scene is left for the
        // framework's own TearDown.
        TearDown();
        SetUp();
        Chart->SetBounds(0, 0, c.Width, c.Height);
        c.Arrange(*this, Legend);
        // The results below are read only after a drawing, which is when the box, the grid and the
        // remaining rectangle are worked out.
        Snapshot();
        EXPECT_EQ(Legend->ShapeBounds, c.Box);
        EXPECT_EQ(Legend->RowCount, c.Rows);
        EXPECT_EQ(Legend->ColumnCount, c.Columns);
        EXPECT_EQ(Legend->LastShownValue, c.LastShown);
        EXPECT_EQ(Chart->RectAfter, c.RectAfter);
    }
}

TEST_F(LegendLayoutTest, NoItemShownDrawsNothingButTakesTheMargin) {
    TChartSeries* s = AddValues(3);
    s->SetShowInLegend(false);
    auto picture = Snapshot();
    EXPECT_EQ(Legend->ItemCount, 0);
    EXPECT_EQ(Legend->LastShownValue, -1);
    // No box is drawn, yet the 11 pixels that normally separate it from the chart are still taken.
    EXPECT_EQ(Chart->RectAfter, (TRect{12, 12, 388 - 11, 288}));
    // The scan covers x 341 .. 383, where a right legend would stand.
    for (int x = 300; x < 400; ++x)
        for (int y = 0; y < 300; y += 3) ASSERT_EQ(picture->Canvas()->Pixels(x, y), clWhite) << x << "," << y;
}

TEST_F(LegendLayoutTest, NoResizeKeepsTheChartRectangle) {
    ThreeSeries();
    Legend->SetResizeChart(false);
    Snapshot();
    EXPECT_EQ(Chart->RectAfter, Chart->RectBefore);
    // Shows that the legend was still laid out in full, so the unchanged rectangle is not the
    // result of an empty legend.
    EXPECT_EQ(Legend->LastShownValue, 2);
}

TEST_F(LegendLayoutTest, TwoColumnsKeepTheirTextsAndAlignments) {
    AddSeries("one")->Add(5, "name");
    Snapshot();
    // One cell for "5" and four for "name", at 5 pixels a cell.
    EXPECT_EQ(Legend->TextColumnWidths[0], 5);
    EXPECT_EQ(Legend->TextColumnWidths[1], 20);
    TLegendItem* item = Legend->Item()->Find(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetText(), "5");
    EXPECT_EQ(item->GetText2(), "name");
    // Right alignment makes Left the x at which the text ends, not where it starts.
    EXPECT_EQ(item->Align, TA_RIGHT);
    // Text x 348 (symbol 330 .. 339, its shadow 3), drawn from x - 2 at the column's right end.
    EXPECT_EQ(item->Left, 348 - 2 + 5);
    EXPECT_EQ(item->SymbolRect, (TRect{330, 34, 339, 41}));
}

TEST_F(LegendLayoutTest, PlainTextStyleAndSeriesListsAlignLeft) {
    ThreeSeries();
    Snapshot();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Legend->Item()->Find(k)->Align, TA_LEFT);
    EXPECT_EQ(Legend->Item()->Find(2)->GetText(), "ccc");
    // Rows of 11 pixels below the top margin of 1.
    EXPECT_EQ(Legend->Item()->Find(0)->Top, 32);
    EXPECT_EQ(Legend->Item()->Find(2)->Top, 54);
}

TEST_F(LegendLayoutTest, InvertedListsTheItemsBottomUp) {
    ThreeSeries();
    Legend->SetInverted(true);
    Snapshot();
    // Find counts drawn positions, so under inversion position 0 holds the last series.
    EXPECT_EQ(Legend->Item()->Find(0)->GetText(), "ccc");
    EXPECT_EQ(Legend->Item()->Find(2)->GetText(), "a");
}

TEST_F(LegendLayoutTest, TitlePushesTheFirstItemBelowIt) {
    ThreeSeries();
    Legend->GetTitle()->GetText()->Add("Parameters of it");
    Legend->GetTitle()->GetText()->Add("d = 1");
    Snapshot();
    EXPECT_TRUE(Legend->TitleShown);
    // Two lines of 11 pixels give the height of 22 (32 to 54).
    EXPECT_EQ(Legend->GetTitle()->ShapeBounds, (TRect{300, 32, 381, 54}));
    EXPECT_EQ(Legend->FirstItemTop(), 54);
    // Items start 2 pixels below FirstItemTop.
    EXPECT_EQ(Legend->Item()->Find(0)->Top, 56);
}

TEST_F(LegendLayoutTest, PercentPositionPlacesTheBoxAndLeavesTheChart) {
    ThreeSeries();
    // These pixel values would put the box in the corner; the expected 200, 30 shows that the
    // percentages win.
    Legend->SetLeft(0);
    Legend->SetTop(0);
    Legend->SetPositionUnits(muPercent);
    Legend->SetLeftPercent(50);
    Legend->SetTopPercent(10);
    Snapshot();
    // 50 % of the width 400, and below it 10 % of the height 300. The box keeps its width of 42.
    EXPECT_EQ(Legend->ShapeBounds.Left, 200);
    EXPECT_EQ(Legend->ShapeBounds.Top, 30);
    EXPECT_EQ(Legend->ShapeBounds.Right, 242);
    // A legend placed by position takes no room from the chart.
    EXPECT_EQ(Chart->RectAfter, Chart->RectBefore);
}

TEST_F(LegendLayoutTest, PagingShowsThePageOfValues) {
    AddValues(25);
    Chart->SetPointsPerPage(10);
    // Pages count from 1: page 3 starts at value (3 - 1) * 10 = 20, which leaves 5 of the 25.
    Chart->SetPage(3);
    Snapshot();
    EXPECT_EQ(Legend->GetFirstValue(), 20);
    EXPECT_EQ(Legend->ItemCount, 5);
    EXPECT_EQ(Legend->LastShownValue, 24);
    EXPECT_EQ(Legend->Item()->Find(0)->GetText(), "30");
}

TEST_F(LegendLayoutTest, NarrowChartFitsNoColumnAndNoNegativeCount) {
    ThreeSeries();
    Legend->SetAlignment(laTop);
    // A pen 40 pixels wide on a 60-pixel chart leaves no room for even one column; both counts
    // must stop at 0.
    Legend->GetPen()->SetWidth(40);
    Chart->SetBounds(0, 0, 60, 300);
    Snapshot();
    EXPECT_EQ(Legend->ColumnCount, 0);
    EXPECT_EQ(Legend->RowCount, 0);
    EXPECT_EQ(Legend->LastShownValue, -1);
}

TEST_F(LegendLayoutTest, ExtraSpaceWidensAVerticalLegend) {
    ThreeSeries();
    // The handler adds to the amount it is given. The 10 pixels move the left edge from 341 to
    // 331, and the right edge stays.
    Legend->OnExtraSpace = [](TCustomChartLegend*, int& pixels) { pixels += 10; };
    Snapshot();
    EXPECT_EQ(Legend->ShapeBounds, (TRect{331, 30, 383, 69}));
}
