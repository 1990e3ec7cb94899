// The chart control's legend events reach the legend's layout: the box, the item positions,
// and a throwing handler that must leave a hand-placed box where it was.
#include "LegendTestSupport.h"

// Works on a legend of the fixture's own, built on the chart, so each test decides when it is laid
// out and on which rectangle.
class LegendChartEventsTest : public FormChartTest<> {
protected:
    void SetUp() override {
        StartScene({.Form = {600, 500}, .Chart = {400, 300}, .Shown = true, .Bevel = false, .View3D = false,
                    .TestFont = true});
        for (const char* t : {"a", "bb", "ccc"}) NewSeries()->SetTitle(t);
        Legend = std::make_unique<TChartLegend>(Chart);
        // Taken before a test installs its handler, so this picture is made without one.
        Snapshot();
    }
    void TearDown() override {
        // The legend was built on Chart, so it goes while the base fixture still holds the chart.
        Legend.reset();
        FormChartTest::TearDown();
    }
    // The legend alone, on the chart rectangle of a plain 400 x 300 chart.
    void DrawLegend() {
        // The rectangles are set again on each call because drawing the legend narrows ChartRect;
        // a second draw would otherwise start from what the first one left.
        Chart->ChartBounds = {0, 0, 400, 300};
        Chart->ChartRect = {12, 12, 388, 288};
        Chart->ReCalcWidthHeight();
        Legend->DrawLegend();
    }
    std::unique_ptr<TChartLegend> Legend;
};

TEST_F(LegendChartEventsTest, GetLegendRectMovesTheBoxAndTheRoomTaken) {
    DrawLegend();
    const TRect plain = Legend->ShapeBounds;
    Chart->OnGetLegendRect = [](TCustomChart*, TRect& r) { r.Left -= 20; };
    DrawLegend();
    EXPECT_EQ(Legend->ShapeBounds.Left, plain.Left - 20);
    // The room follows the moved box: the gap is 3 % of the 376 pixel width (388 - 12), 1128 / 100
    // = 11 whole pixels.
    EXPECT_EQ(Chart->ChartRect.Right, plain.Left - 20 - 3 * 376 / 100);
}

TEST_F(LegendChartEventsTest, GetLegendPosMovesOneItem) {
    DrawLegend();
    const int top1 = Legend->Item()->Find(1)->Top;
    const int top2 = Legend->Item()->Find(2)->Top;
    std::vector<int> asked;
    Chart->OnGetLegendPos = [&](TCustomChart*, int index, int&, int& y, int&) {
        asked.push_back(index);
        if (index == 1) y += 100;
    };
    DrawLegend();
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Legend->Item()->Find(1)->Top, top1 + 100);
    // The shift of item 1 must not carry over to the item below it.
    EXPECT_EQ(Legend->Item()->Find(2)->Top, top2);
}

TEST_F(LegendChartEventsTest, ThrowingHandlerLeavesAHandPlacedBoxInPlace) {
    Legend->SetLeft(50);
    Legend->SetTop(60);
    Chart->OnGetLegendRect = [](TCustomChart*, TRect&) { throw Exception("handler"); };
    // Bounds starting at 5, 7 instead of 0, 0 make a leftover offset visible: added and not taken
    // back, it would turn 50, 60 into 55, 67.
    Chart->ChartBounds = {5, 7, 400, 300};
    Chart->ChartRect = {12, 12, 388, 288};
    Chart->ReCalcWidthHeight();
    EXPECT_THROW(Legend->DrawLegend(), Exception);
    EXPECT_EQ(Legend->GetLeft(), 50);
    EXPECT_EQ(Legend->GetTop(), 60);
}
