// Which axes a pass shows, worked out once per pass and kept in the axes.
#include "PipelineTestSupport.h"

namespace {

std::vector<bool> ShownAxes(TCustomAxisPanel* chart) {
    std::vector<bool> shown;
    for (int i = 0; i < chart->AxesList()->Count(); ++i) shown.push_back(chart->IsAxisVisible(chart->AxesList()->Get(i)));
    return shown;
}

// Bottom, top, left, right, depth, top depth.
TEST_F(PipelineTest, AxesShownWithoutSeriesAndBesideSeries) {
    Chart->SetView3D(true);
    DrawPass();
    EXPECT_EQ(ShownAxes(Chart), (std::vector<bool>{true, true, true, true, false, false}));
    Chart->DepthAxis()->SetVisible(true);
    DrawPass();
    EXPECT_EQ(ShownAxes(Chart), (std::vector<bool>{true, true, true, true, true, false}));
    Chart->SetView3D(false);
    DrawPass();
    EXPECT_EQ(ShownAxes(Chart), (std::vector<bool>{true, true, true, true, false, false}));
    // A series on the bottom and left axes leaves the others out.
    AddSeries("S", 2);
    DrawPass();
    EXPECT_EQ(ShownAxes(Chart), (std::vector<bool>{true, false, true, false, false, false}));
    Chart->SetAxisVisible(false);
    DrawPass();
    EXPECT_EQ(ShownAxes(Chart), (std::vector<bool>(6, false)));
}

TEST_F(PipelineTest, SeriesWithoutAxesFirstHidesTheAxes) {
    Chart->SetView3D(true);
    Chart->DepthAxis()->SetVisible(true);
    AddSeries("Pie", 2)->WithoutAxes = true;
    AddSeries("S", 2);
    DrawPass();
    EXPECT_EQ(ShownAxes(Chart), (std::vector<bool>{false, false, false, false, true, false}));
    // After a series with axes it changes nothing for that series' axes.
    Chart->ExchangeSeries(0, 1);
    DrawPass();
    EXPECT_EQ(ShownAxes(Chart), (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(PipelineTest, HasActiveSeriesWalksTheActiveSeries) {
    TChartAxis* bottom = Chart->BottomAxis();
    TChartAxis* top = Chart->TopAxis();
    EXPECT_TRUE(Chart->HasActiveSeries(bottom, true));  // no series: the default
    EXPECT_FALSE(Chart->HasActiveSeries(bottom, false));
    EXPECT_TRUE(Chart->NoActiveSeries(bottom));
    TLogSeries* onTop = AddSeries("T", 1);
    onTop->SetHorizAxis(aTopAxis);
    EXPECT_FALSE(Chart->HasActiveSeries(bottom, true));  // only a series elsewhere
    EXPECT_TRUE(Chart->HasActiveSeries(top, false));
    AddSeries("B", 1);
    EXPECT_TRUE(Chart->HasActiveSeries(bottom, false));  // found after one elsewhere
    EXPECT_FALSE(Chart->NoActiveSeries(bottom));
    onTop->SetActive(false);
    EXPECT_TRUE(Chart->NoActiveSeries(top));
    EXPECT_FALSE(Chart->HasActiveSeries(top, true));
}

TEST_F(PipelineTest, VisibilityIsCachedUntilTheNextPass) {
    Chart->SetView3D(false);
    AddSeries("S", 2);
    DrawPass();
    TChartAxis* left = Chart->LeftAxis();
    ASSERT_TRUE(Chart->IsAxisVisible(left));
    left->SetVisible(false);
    EXPECT_FALSE(Chart->CalcIsAxisVisible(left));
    EXPECT_TRUE(Chart->IsAxisVisible(left));
    DrawPass();
    EXPECT_FALSE(Chart->IsAxisVisible(left));
    EXPECT_TRUE(Only({"begin:axis"}).size() == 1u);
}

TEST_F(PipelineTest, HiddenAxesTakeRoomOnlyThroughTheCallback) {
    Chart->SetView3D(false);
    Chart->SetAxisVisible(false);
    DrawPass();
    const TRect plain = Chart->ChartRect;
    std::vector<TChartAxis*> asked;
    Chart->AxesList()->InvisibleAxisRoom = [&](TChartAxis* axis, int size) {
        asked.push_back(axis);
        EXPECT_EQ(size, 0);
        return axis == Chart->LeftAxis() ? 11 : axis == Chart->BottomAxis() ? 7 : 0;
    };
    DrawPass();
    EXPECT_EQ(asked.size(), 6u);
    EXPECT_EQ(Chart->ChartRect, (TRect{plain.Left + 11, plain.Top, plain.Right, plain.Bottom - 7}));
}

// Visible axes take their room from the plot; custom axes after the first five do not.
TEST_F(PipelineTest, VisibleAxesNarrowThePlot) {
    Chart->SetView3D(false);
    Chart->SetAxisVisible(false);
    AddSeries("S", 3);
    DrawPass();
    const TRect plain = Chart->ChartRect;
    Chart->SetAxisVisible(true);
    DrawPass();
    const TRect withAxes = Chart->ChartRect;
    EXPECT_GT(withAxes.Left, plain.Left);
    EXPECT_LT(withAxes.Bottom, plain.Bottom);
    EXPECT_EQ(withAxes.Top, plain.Top);
    EXPECT_EQ(withAxes.Right, plain.Right);
    auto* custom = new TChartAxis(Chart->CustomAxes());
    custom->SetHorizontal(false);
    Chart->GetSeries(0)->SetCustomVertAxis(custom);
    DrawPass();
    ASSERT_TRUE(Chart->IsAxisVisible(custom));
    EXPECT_EQ(Chart->ChartRect.Left, plain.Left);  // the left axis lost its series, the custom one takes no room
}

// Offsets widen the margins at the edge that shows their end of the range.
TEST_F(PipelineTest, AxisOffsetsMoveTheRangeEnds) {
    struct Case {
        bool Horizontal, Inverted;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "horizontal " << c.Horizontal << " inverted " << c.Inverted);
        Chart->SetView3D(false);
        Chart->FreeAllSeries();
        AddSeries("S", 11);  // 0..10 on both axes
        TChartAxis* axis = c.Horizontal ? Chart->BottomAxis() : Chart->LeftAxis();
        axis->SetInverted(c.Inverted);
        axis->SetMinimumOffset(0);
        axis->SetMaximumOffset(0);
        DrawPass();
        const int at0 = axis->CalcPosValue(0), at10 = axis->CalcPosValue(10);
        axis->SetMinimumOffset(20);
        axis->SetMaximumOffset(5);
        DrawPass();
        // The minimum moves 20 pixels inward, the maximum 5, whichever side each is on.
        const int inward0 = at0 < at10 ? 20 : -20, inward10 = at0 < at10 ? -5 : 5;
        EXPECT_NEAR(axis->CalcPosValue(0), at0 + inward0, 1);
        EXPECT_NEAR(axis->CalcPosValue(10), at10 + inward10, 1);
        axis->SetInverted(false);
        axis->SetMinimumOffset(0);
        axis->SetMaximumOffset(0);
    }
}

}  // namespace
