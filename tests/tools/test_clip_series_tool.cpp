// The clip-series tool: a series draws only inside its axes.
#include "tests/tools/ToolsFixture.h"

#include "Sources/TeeTools.h"

TEST_F(ToolsFixture, ClipSeriesKeepsAPointBeyondItsAxisUndrawn) {
    // A custom axis over the upper half of the chart, 0..100; the point at -50 lies below
    // the axis' start, in the lower half.
    auto* half = new TChartAxis(Chart->CustomAxes());
    half->SetStartPosition(0);
    half->SetEndPosition(50);
    half->SetMinMax(0, 100);
    auto* beyond = new TSquaresSeries(Form);
    Chart->AddSeries(beyond);
    beyond->SetCustomVertAxis(half);
    beyond->AddXY(33, -50);  // off the grid lines
    beyond->AddXY(70, 50);
    Settle();
    const int x = beyond->CalcXPos(0), y = beyond->CalcYPos(0);
    ASSERT_GT(y, half->EndPixel);
    ASSERT_LT(y, Chart->ChartRect.Bottom);
    EXPECT_EQ(PixelOf(*Image(), x, y), clBlack);

    auto* tool = new TClipSeriesTool(Form);
    tool->SetParentChart(Chart);
    tool->SetSeries(beyond);
    Settle();
    const auto clipped = Image();
    EXPECT_EQ(PixelOf(*clipped, x, y), clWhite);
    // Inside the axis the series still draws, and other series are not clipped.
    EXPECT_EQ(PixelOf(*clipped, beyond->CalcXPos(1), beyond->CalcYPos(1)), clBlack);
    EXPECT_EQ(PixelOf(*clipped, XPos(10), YPos(20)), clBlack);
}
