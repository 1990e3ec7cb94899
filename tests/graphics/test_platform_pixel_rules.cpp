// Key pixels of the rules where a naive rasteriser differs from the platform: hatch phases,
// polygon sampling points, round pen tips, arc ends and ellipse corners.
#include <gtest/gtest.h>

#include <functional>

#include "PixelHelpers.h"
#include "platform/graphics/Canvas.h"

namespace {

std::string Draw(int w, int h, const std::function<void(TCanvas&)>& draw) {
    TBitmap bmp(w, h);
    TCanvas& c = *bmp.Canvas();
    c.Pen()->SetColor(clBlack);
    c.Pen()->SetWidth(1);
    draw(c);
    return Picture(bmp);
}

// ---- hatches -------------------------------------------------------------------------------

struct HatchCase {
    TBrushStyle Style;
    std::string Mask;  // one 8 x 8 period, anchored at the device origin
};

const std::vector<HatchCase>& HatchCases() {
    static const std::vector<HatchCase> cases = {
        {bsHorizontal, Rows({"........", "........", "........", "RRRRRRRR", "........", "........", "........", "........"})},
        {bsVertical, Rows({"....R...", "....R...", "....R...", "....R...", "....R...", "....R...", "....R...", "....R..."})},
        {bsFDiagonal, Rows({"R.......", ".R......", "..R.....", "...R....", "....R...", ".....R..", "......R.", ".......R"})},
        {bsBDiagonal, Rows({".......R", "......R.", ".....R..", "....R...", "...R....", "..R.....", ".R......", "R......."})},
        {bsCross, Rows({"....R...", "....R...", "....R...", "RRRRRRRR", "....R...", "....R...", "....R...", "....R..."})},
        {bsDiagCross, Rows({"R......R", ".R....R.", "..R..R..", "...RR...", "...RR...", "..R..R..", ".R....R.", "R......R"})},
    };
    return cases;
}

class HatchRule : public ::testing::TestWithParam<size_t> {};

TEST_P(HatchRule, OnePeriodMatchesTheMask) {
    const HatchCase& hc = HatchCases()[GetParam()];
    const std::string got = Draw(8, 8, [&](TCanvas& c) {
        c.Brush()->SetColor(clRed);
        c.Brush()->SetStyle(hc.Style);
        c.SetBkMode(TRANSPARENT);
        c.FillRect({0, 0, 8, 8});
    });
    EXPECT_EQ(got, hc.Mask);
}

// A shape starting mid-period continues the device's pattern, it does not restart it.
TEST_P(HatchRule, ShapesAwayFromTheOriginKeepTheDevicePhase) {
    const HatchCase& hc = HatchCases()[GetParam()];
    const std::string got = Draw(19, 17, [&](TCanvas& c) {
        c.Brush()->SetColor(clRed);
        c.Brush()->SetStyle(hc.Style);
        c.SetBkMode(TRANSPARENT);
        c.Pen()->SetStyle(psClear);
        c.Rectangle(3, 5, 20, 18);  // without a pen: pixels 3..18 x 5..16
    });
    std::string expected;
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 19; ++x)
            expected += x >= 3 && y >= 5 ? hc.Mask[static_cast<size_t>((y % 8) * 9 + x % 8)] : '.';
        expected += '\n';
    }
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, HatchRule, ::testing::Range<size_t>(0, HatchCases().size()));

// ---- polygon interiors ----------------------------------------------------------------------

// Pixel (x, y) belongs to a polygon when the point (x, y) does; left and top edges are inside.
TEST(PolygonSampling, DiamondAndTriangleSampleCornerPoints) {
    const TPoint diamond[] = {{3, 0}, {6, 3}, {3, 6}, {0, 3}};
    const TPoint triangle[] = {{0, 0}, {6, 0}, {0, 6}};
    auto fill = [](const TPoint* p, int n) {
        return Draw(6, 6, [&](TCanvas& c) {
            c.Pen()->SetStyle(psClear);
            c.Brush()->SetColor(clRed);
            c.Polygon(p, n);
        });
    };
    // Sampling the centres would light (2, 0) of the diamond and leave out its row 3's right end.
    EXPECT_EQ(fill(diamond, 4), Rows({"......", "..RR..", ".RRRR.", "RRRRRR", ".RRRR.", "..RR.."}));
    EXPECT_EQ(fill(triangle, 3), Rows({"RRRRRR", "RRRRR.", "RRRR..", "RRR...", "RR....", "R....."}));
}

// The same polygon through the region, the path and the clip: one pixel set.
TEST(PolygonSampling, RegionsAndPathsAgreeWithPolygon) {
    const TPoint pts[] = {{1, 0}, {8, 2}, {5, 7}, {0, 5}};
    const std::string polygon = Draw(9, 8, [&](TCanvas& c) {
        c.Pen()->SetStyle(psClear);
        c.Brush()->SetColor(clRed);
        c.Polygon(pts, 4);
    });
    const std::string region = Draw(9, 8, [&](TCanvas& c) {
        TRegion r = TRegion::FromPolygon(pts, 4);
        c.SelectClipRgn(&r);
        c.Brush()->SetColor(clRed);
        c.FillRect({0, 0, 9, 8});
    });
    const std::string path = Draw(9, 8, [&](TCanvas& c) {
        c.Pen()->SetStyle(psClear);
        c.Brush()->SetColor(clRed);
        c.BeginPath();
        c.MoveTo(1, 0);
        c.LineTo(8, 2);
        c.LineTo(5, 7);
        c.LineTo(0, 5);
        c.CloseFigure();
        c.EndPath();
        c.FillPath();
    });
    EXPECT_EQ(region, polygon);
    EXPECT_EQ(path, polygon);
    // Key pixels: the top vertex's own pixel and the left vertex's row.
    EXPECT_EQ(polygon.substr(0, 10), ".........\n");  // row 0 meets the polygon only at its vertex
    EXPECT_EQ(polygon[5 * 10 + 0], 'R');            // (0, 5) is the left vertex itself
}

// ---- wide round pens --------------------------------------------------------------------------

// A vertical line's caps add one pixel beyond each end on the centre column only (the
// horizontal line and the lone dot are in the main pixel table).
TEST(WideRoundPen, VerticalLineCapsOfWidthThree) {
    const std::string got = Draw(7, 7, [](TCanvas& c) {
        c.Pen()->SetWidth(3);
        c.MoveTo(3, 1);
        c.LineTo(3, 5);
    });
    EXPECT_EQ(got, Rows({"...#...", "..###..", "..###..", "..###..", "..###..", "..###..", "...#..."}));
}

// ---- arcs and pies ---------------------------------------------------------------------------

// A quarter of the 9 x 9 circle from its right (8, 4) counter-clockwise to its top (4, 0).
TEST(ArcEnds, ArcLeavesOutItsLastPixel) {
    const std::string got = Draw(9, 9, [](TCanvas& c) { c.Arc(0, 0, 9, 9, 8, 4, 4, 0); });
    EXPECT_EQ(got, Rows({".....#...", "......##.", ".......#.", "........#", "........#", ".........", ".........",
                         ".........", "........."}));
    // With its top row above the surface, the pixel left out is still the arc's own last one
    // (off the surface), not the last visible one.
    const std::string shifted = Draw(9, 8, [](TCanvas& c) {
        c.SetViewportOrg({0, -1});
        c.Arc(0, 0, 9, 9, 8, 4, 4, 0);
    });
    EXPECT_EQ(shifted, Rows({"......##.", ".......#.", "........#", "........#", ".........", ".........", ".........",
                             "........."}));
}

TEST(ArcEnds, PieRadiiEndOnTheArcsOwnPixels) {
    // Quarter as above: the radii meet the arc at (8, 4) and (4, 0).
    EXPECT_EQ(Draw(9, 9, [](TCanvas& c) {
                  c.Brush()->SetColor(clRed);
                  c.Pie(0, 0, 9, 9, 8, 4, 4, 0);
              }),
              Rows({"....##...", "....#R##.", "....#RR#.", "....#RRR#", "....#####", ".........", ".........", ".........",
                    "........."}));
    // The start direction (9, 0) points between pixels: the curve there rounds to (7, 2), which
    // lies before the start; the first pixel the arc draws is (7, 1), and the radius runs to it.
    EXPECT_EQ(Draw(9, 9, [](TCanvas& c) {
                  c.Brush()->SetStyle(bsClear);
                  c.Pie(0, 0, 9, 9, 9, 0, 4, 0);
              }),
              Rows({"....##...", "....#.##.", "....#.#..", "....##...", "....#....", ".........", ".........", ".........",
                    "........."}));
}

// ---- ellipses and rounded corners --------------------------------------------------------------

// The midpoint rule: along each row and each column the pixel nearest the curve through pixel
// centres is the outline, a tie going inwards.
TEST(EllipseCorners, SmallEllipsesFollowTheMidpointRule) {
    struct Case {
        int Size;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {3, Rows({".#.", "#R#", ".#."})},
        {4, Rows({".##.", "#RR#", "#RR#", ".##."})},
        {6, Rows({"..##..", ".#RR#.", "#RRRR#", "#RRRR#", ".#RR#.", "..##.."})},
        {9, Rows({"...###...", ".##RRR##.", ".#RRRRR#.", "#RRRRRRR#", "#RRRRRRR#", "#RRRRRRR#", ".#RRRRR#.",
                  ".##RRR##.", "...###..."})},
    };
    for (const auto& k : cases) {
        const std::string got = Draw(k.Size, k.Size, [&](TCanvas& c) {
            c.Brush()->SetColor(clRed);
            c.Ellipse(0, 0, k.Size, k.Size);
        });
        EXPECT_EQ(got, k.Expected) << k.Size;
    }
}

// The outline is the curve's, not the surface's edge where the surface cuts the shape.
TEST(EllipseCorners, ShapesCutByTheSurfaceEdgeHaveNoOutlineAlongIt) {
    EXPECT_EQ(Draw(7, 5, [](TCanvas& c) {
                  c.Brush()->SetColor(clRed);
                  c.Ellipse(0, -2, 7, 5);
              }),
              Rows({"#RRRRR#", "#RRRRR#", "#RRRRR#", ".#RRR#.", "..###.."}));
    EXPECT_EQ(Draw(7, 5, [](TCanvas& c) {
                  c.Brush()->SetColor(clRed);
                  c.Pie(0, 0, 7, 7, 0, 3, 6, 3);  // the lower half, cut below its widest rows
              }),
              Rows({".......", ".......", ".......", "#######", "#RRRRR#"}));
}

TEST(EllipseCorners, RoundRectCornersAreQuartersOfTheCornerBoxEllipse) {
    const std::string got = Draw(14, 10, [](TCanvas& c) {
        c.Brush()->SetColor(clRed);
        c.RoundRect(0, 0, 14, 10, 6, 6);
    });
    EXPECT_EQ(got, Rows({"..##########..", ".#RRRRRRRRRR#.", "#RRRRRRRRRRRR#", "#RRRRRRRRRRRR#", "#RRRRRRRRRRRR#",
                         "#RRRRRRRRRRRR#", "#RRRRRRRRRRRR#", "#RRRRRRRRRRRR#", ".#RRRRRRRRRR#.", "..##########.."}));
    // The region of the same rounded rectangle holds exactly the pixels drawn.
    const TRegion r = TRegion::FromRoundRect({0, 0, 14, 10}, 6, 6);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 14; ++x) EXPECT_EQ(r.Contains(x, y), got[static_cast<size_t>(y * 15 + x)] != '.') << x << "," << y;
}

}  // namespace
