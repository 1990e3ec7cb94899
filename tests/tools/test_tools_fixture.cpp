// The shared tool fixture draws its three points where the axes put them, and the chart's own
// mouse handlers reach a tool.
#include "tests/tools/ToolsFixture.h"

TEST_F(ToolsFixture, PointsAreDrawnAndHitWhereTheAxesPutThem) {
    const auto image = Image();
    for (auto [x, y] : {std::pair{10.0, 20.0}, {50.0, 80.0}, {90.0, 40.0}}) {
        const int px = XPos(x), py = YPos(y);
        EXPECT_EQ(PixelOf(*image, px, py), clBlack);
        EXPECT_EQ(PixelOf(*image, px + 1, py + 1), clBlack);
        EXPECT_EQ(PixelOf(*image, px + 2, py + 2), clWhite);  // off the grid lines
        EXPECT_GE(Series->Clicked(px + 2, py - 2), 0);
        EXPECT_EQ(Series->Clicked(px + 3, py), -1);
    }
}
