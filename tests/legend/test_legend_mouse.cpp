// The item under a point and what pressing an item's box does.
#include "LegendTestSupport.h"

// Clicked works on the layout of the latest drawing, so the tests take a Snapshot after each
// change before asking for a hit. DoMouseDown is handed the item index directly.
class LegendMouseTest : public LegendTest {
protected:
    void ThreeSeries() {
        A = AddSeries("a", clRed);
        B = AddSeries("bb", clGreen);
        C = AddSeries("ccc", clBlue);
    }
    // Null until ThreeSeries runs; tests that add their own series leave them so.
    TChartSeries *A = nullptr, *B = nullptr, *C = nullptr;
};

// Box 341, 30, 383, 69; rows of 11 pixels from y 31 (31..42, 42..53, 53..64).
TEST_F(LegendMouseTest, VerticalRowsAndTheirEdges) {
    ThreeSeries();
    Snapshot();
    EXPECT_EQ(Legend->Clicked(350, 30), -1);  // one pixel above the first row
    EXPECT_EQ(Legend->Clicked(350, 31), 0);
    EXPECT_EQ(Legend->Clicked(350, 43), 1);
    // The lower edge still belongs to the last row: 31 + 3 * 11 = 64 gives 2, where a plain
    // division by 11 would give 3.
    EXPECT_EQ(Legend->Clicked(350, 64), 2);
    EXPECT_EQ(Legend->Clicked(350, 65), -1);  // below the last row, still inside the box
    EXPECT_EQ(Legend->Clicked(340, 35), -1);  // left of the box
    Legend->SetInverted(true);
    Snapshot();
    // Inversion mirrors the row, 3 - 1 - row, so the top row answers with the last series.
    EXPECT_EQ(Legend->Clicked(350, 31), 2);
    EXPECT_EQ(Legend->Clicked(350, 64), 0);
}

TEST_F(LegendMouseTest, FirstValueOffsetsTheIndex) {
    AddValues(20);
    Legend->SetFirstValue(5);
    Snapshot();
    // The hit is in row 0, one pixel below its top edge, yet the answer is the index of the value:
    // 0 + 5.
    EXPECT_EQ(Legend->Clicked(Legend->ShapeBounds.Left + 5, Legend->FirstItemTop() + 2), 5);
}

// Five series in two columns on a 60-pixel chart: box 10 .. 54, columns from x 11 and 33.
TEST_F(LegendMouseTest, InvertedHorizontalWithAShortLastRow) {
    for (const char* t : {"a", "b", "c", "d", "e"}) AddSeries(t);
    Legend->SetAlignment(laBottom);
    Legend->SetInverted(true);
    Chart->SetBounds(0, 0, 60, 300);
    Snapshot();
    // The hits below mean something only in this grid, so a different one ends the test here.
    ASSERT_EQ(Legend->ColumnCount, 2);
    ASSERT_EQ(Legend->RowCount, 3);
    ASSERT_EQ(Legend->ShapeBounds.Left, 10);
    const int h = 11;
    // Two pixels inside row r; the 1 is the gap between FirstItemTop and the first row.
    auto rowY = [&](int r) { return Legend->FirstItemTop() + 1 + h * r + 2; };
    struct Hit { int Row, X, Expected; };
    // Expected is 4 - (row * 2 + column): row 1 at x 40 is cell 3 and gives 1. The sixth cell has
    // no series and must give -1.
    for (const Hit& c : {Hit{0, 15, 4}, Hit{0, 40, 3}, Hit{1, 15, 2}, Hit{1, 40, 1}, Hit{2, 15, 0}, Hit{2, 40, -1}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.Row << " x " << c.X);
        EXPECT_EQ(Legend->Clicked(c.X, rowY(c.Row)), c.Expected);
    }
    // The drawn order agrees: the first cell holds the last series.
    EXPECT_EQ(Legend->Item()->Find(0)->GetText(), "e");
    EXPECT_EQ(Legend->Item()->Find(4)->GetText(), "a");
}

TEST_F(LegendMouseTest, CheckBoxPressTogglesTheSeries) {
    ThreeSeries();
    EXPECT_FALSE(Legend->DoMouseDown(0, 0, 1));  // no check boxes
    Legend->SetCheckBoxes(true);
    Snapshot();
    // An index of -1 means no item was hit, so the press is not consumed.
    EXPECT_FALSE(Legend->DoMouseDown(0, 0, -1));
    // The index alone picks the series: the point 0, 0 lies outside the box, and B is toggled.
    EXPECT_TRUE(Legend->DoMouseDown(0, 0, 1));
    EXPECT_FALSE(B->GetActive());
    EXPECT_TRUE(A->GetActive());
    EXPECT_TRUE(Legend->DoMouseDown(0, 0, 1));
    EXPECT_TRUE(B->GetActive());
}

TEST_F(LegendMouseTest, RadioPressLeavesOnlyTheClickedSeriesActive) {
    ThreeSeries();
    Legend->SetCheckBoxes(true);
    // Changing the style acts at once, with no press or drawing: the first series stays active and
    // the others are switched off.
    Legend->SetCheckBoxesStyle(cbsRadio);
    EXPECT_TRUE(A->GetActive());
    EXPECT_FALSE(B->GetActive());
    EXPECT_FALSE(C->GetActive());
    Snapshot();
    EXPECT_TRUE(Legend->DoMouseDown(0, 0, 2));
    EXPECT_FALSE(A->GetActive());
    EXPECT_FALSE(B->GetActive());
    EXPECT_TRUE(C->GetActive());
}

TEST_F(LegendMouseTest, RadioSwitchSkipsSeriesHiddenFromTheLegend) {
    ThreeSeries();
    A->SetShowInLegend(false);
    Legend->SetCheckBoxesStyle(cbsRadio);
    // A is not listed, so the switch leaves it alone and keeps B as the first listed series; only
    // C goes off.
    EXPECT_TRUE(A->GetActive());
    EXPECT_TRUE(B->GetActive());
    EXPECT_FALSE(C->GetActive());
}

TEST_F(LegendMouseTest, GroupPresses) {
    ThreeSeries();
    TSeriesGroup* g1 = Chart->SeriesList()->AddGroup("one");
    g1->Add(A);
    g1->Add(B);
    TSeriesGroup* g2 = Chart->SeriesList()->AddGroup("two");
    g2->Add(C);
    B->SetActive(false);
    // A is active and B is not, which is the mixed state the first press starts from.
    ASSERT_EQ(g1->GetActive(), gaSome);
    Legend->SetLegendStyle(lsSeriesGroups);
    Legend->SetCheckBoxes(true);
    // Indices now count groups. A partly active group is switched off first; the next press
    // switches on all of it, B included.
    EXPECT_TRUE(Legend->DoMouseDown(0, 0, 0));
    EXPECT_EQ(g1->GetActive(), gaNo);
    EXPECT_TRUE(Legend->DoMouseDown(0, 0, 0));
    EXPECT_EQ(g1->GetActive(), gaYes);
    Legend->SetCheckBoxesStyle(cbsRadio);
    // Both groups are active before this press, and choosing the second turns the first off.
    EXPECT_TRUE(Legend->DoMouseDown(0, 0, 1));
    EXPECT_EQ(g1->GetActive(), gaNo);
    EXPECT_EQ(g2->GetActive(), gaYes);
    EXPECT_EQ(Legend->FormattedLegend(1), "two");
}

TEST_F(LegendMouseTest, PressConsumedEvenWithoutSeries) {
    Legend->SetCheckBoxes(true);
    Legend->SetLegendStyle(lsSeries);
    // Index 0 has no series behind it, but with check boxes on the press is still reported as
    // handled.
    EXPECT_TRUE(Legend->DoMouseDown(0, 0, 0));
}
