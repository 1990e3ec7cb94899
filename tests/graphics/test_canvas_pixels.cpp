// The platform's pixel rules, one small bitmap per case.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "PixelHelpers.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"

namespace {

// Draws small scenes on fresh bitmaps and checks the pixels that come out. Many general drawing
// rules sit in a table: the parameterised test takes one entry by index, draws it and compares the
// result with rows of text. The other tests cover pen modes, thin and wide lines, blits and paths,
// often by drawing one scene in two ways, such as a batch call and single calls, or a blit and a
// plain per-pixel loop, and demanding equal pixels. Random scenes come from fixed seeds, so a
// failing round comes back on the next run.
struct PixelCase {
    const char* Name;
    int W, H;
    std::function<void(TCanvas&)> Draw;
    std::string Expected;
};

void BlackPen(TCanvas& c) {
    c.Pen()->SetColor(clBlack);
    c.Pen()->SetWidth(1);
}

// The table is built on the first call and kept, so an index taken from its size and a later
// lookup refer to the same entries.
const std::vector<PixelCase>& Cases() {
    static const std::vector<PixelCase> cases = {
        // Lines along an axis in each direction, and cut by the bitmap's edges.
        {"AxisLinesInEachDirection", 8, 7,
         [](TCanvas& c) {
             // Drawn leftwards, the line lights x = 6 down to 2; the end point 1 stays white. The
             // pixel at x = 7 in this row comes from the vertical line that enters from above.
             c.MoveTo(6, 0);
             c.LineTo(1, 0);
             c.MoveTo(-3, 2);
             c.LineTo(3, 2);
             c.MoveTo(11, 4);
             c.LineTo(4, 4);
             c.MoveTo(0, 6);
             c.LineTo(0, 1);
             c.MoveTo(7, -2);
             c.LineTo(7, 3);
         },
         Rows({"..######", ".......#", "###....#", "#......." , "#....###", "#.......", "#......."})},
        {"LineToLeavesOutEndPoint", 6, 3,
         [](TCanvas& c) {
             c.MoveTo(1, 1);
             c.LineTo(5, 1);
         },
         Rows({"......", ".####.", "......"})},
        {"DiagonalLineLeavesOutEndPoint", 5, 5,
         [](TCanvas& c) {
             c.MoveTo(0, 0);
             c.LineTo(4, 4);
         },
         Rows({"#....", ".#...", "..#..", "...#.", "....."})},
        {"PolylineDrawsSharedVerticesOnceAndLeavesOutLast", 5, 4,
         [](TCanvas& c) { c.Polyline({{0, 0}, {4, 0}, {4, 3}}); },
         Rows({"#####", "....#", "....#", "....."})},
        {"DottedLineTransparentGaps", 9, 1,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psDot);
             c.SetBkMode(TRANSPARENT);
             c.MoveTo(0, 0);
             c.LineTo(9, 0);
         },
         Rows({"###...###"})},
        {"DottedLineOpaqueGapsInBackColour", 8, 1,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psDot);
             c.SetBkMode(OPAQUE);
             c.SetBkColor(clRed);
             c.MoveTo(0, 0);
             // The line stops before x = 7: the gap at 3 to 5 takes the back colour, while pixel
             // 7, past the line, keeps the bitmap's white.
             c.LineTo(7, 0);
         },
         Rows({"###RRR#."})},
        {"DashedXorLineLeavesOutEndPoint", 8, 1,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psDash);
             c.Pen()->SetMode(pmXor);
             // White xor white is 0, so the five pixels drawn, x = 0 to 4, show as black.
             c.Pen()->SetColor(clWhite);
             c.SetBkMode(TRANSPARENT);
             c.MoveTo(0, 0);
             c.LineTo(5, 0);
         },
         Rows({"#####..."})},
        {"AlternatePen", 7, 1,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psAlternate);
             c.SetBkMode(TRANSPARENT);
             c.MoveTo(0, 0);
             c.LineTo(7, 0);
         },
         Rows({"#.#.#.#"})},
        {"ClearPenDrawsNoLine", 4, 1,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psClear);
             c.MoveTo(0, 0);
             c.LineTo(4, 0);
         },
         Rows({"...."})},
        {"ZeroLengthThinLineDrawsNothing", 3, 3,
         [](TCanvas& c) {
             c.MoveTo(1, 1);
             // The start is also the end point, which a thin line leaves out, so nothing is left
             // to light.
             c.LineTo(1, 1);
         },
         Rows({"...", "...", "..."})},
        {"ZeroLengthWidePenDrawsTheRoundTipOfItsWidth", 7, 7,
         [](TCanvas& c) {
             c.Pen()->SetWidth(3);
             c.MoveTo(3, 3);
             // A wide pen has a tip: three pixels across in the middle row and one above and
             // below, five in all.
             c.LineTo(3, 3);
         },
         Rows({".......", ".......", "...#...", "..###..", "...#...", ".......", "......."})},
        {"WidePenRoundCapsAddOnePixelBeyondEachEndOnTheCentreRow", 7, 5,
         [](TCanvas& c) {
             c.Pen()->SetWidth(3);
             c.MoveTo(1, 2);
             // Unlike a thin line, a wide one covers its end point: rows 1 and 3 run from x = 1 to
             // 5, and the round tips add 0 and 6 in the centre row.
             c.LineTo(5, 2);
         },
         Rows({".......", ".#####.", "#######", ".#####.", "......."})},
        {"WidePenFlatCapsStopAtTheEndPoints", 7, 5,
         [](TCanvas& c) {
             c.Pen()->SetWidth(3);
             c.Pen()->SetEndCap(pecFlat);
             c.MoveTo(1, 2);
             // Flat caps add nothing, so x = 5 is left out again and the line covers 1 to 4 in
             // three rows.
             c.LineTo(5, 2);
         },
         Rows({".......", ".####..", ".####..", ".####..", "......."})},
        {"RectangleExcludesRightAndBottom", 7, 5,
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // Columns 1 to 5 and rows 1 to 4 are touched: the outline runs just inside the right
             // edge 6 and the bottom edge 5.
             c.Rectangle(1, 1, 6, 5);
         },
         Rows({".......", ".#####.", ".#RRR#.", ".#RRR#.", ".#####."})},
        {"RectangleWithClearPenIsOnePixelSmaller", 6, 4,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psClear);
             c.Brush()->SetColor(clRed);
             // Without an outline the fill still gives up the last column and row: (1, 1, 5, 4)
             // fills columns 1 to 3 and rows 1 to 2.
             c.Rectangle(1, 1, 5, 4);
         },
         Rows({"......", ".RRR..", ".RRR..", "......"})},
        {"RectangleCornersNormalised", 4, 3,
         [](TCanvas& c) {
             c.Brush()->SetStyle(bsClear);
             c.Rectangle(4, 3, 0, 0);
         },
         Rows({"####", "#..#", "####"})},
        {"FillRectExcludesRightAndBottomAndHasNoOutline", 5, 4,
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.FillRect({1, 1, 4, 3});
         },
         Rows({".....", ".RRR.", ".RRR.", "....."})},
        {"NegativeFillRectDrawsNothing", 4, 3,
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // Reversed corners are not swapped here as Rectangle does; the rectangle counts as
             // empty.
             c.FillRect({3, 2, 1, 0});
             c.FrameRect({3, 2, 1, 0});
         },
         Rows({"....", "....", "...."})},
        {"FrameRectInBrushColour", 5, 4,
         [](TCanvas& c) {
             c.Brush()->SetColor(clBlue);
             c.FrameRect({0, 0, 5, 4});
         },
         Rows({"BBBBB", "B...B", "B...B", "BBBBB"})},
        {"EllipseStaysInsideItsBox", 7, 7,
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Ellipse(0, 0, 7, 7);
         },
         Rows({"..###..", ".#RRR#.", "#RRRRR#", "#RRRRR#", "#RRRRR#", ".#RRR#.", "..###.."})},
        {"PolygonOutlineOverFill", 7, 7,
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Polygon({{1, 1}, {5, 1}, {5, 5}, {1, 5}});
         },
         Rows({".......", ".#####.", ".#RRR#.", ".#RRR#.", ".#RRR#.", ".#####.", "......."})},
        {"PolygonFillWithoutPenStopsBeforeRightAndBottom", 6, 6,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psClear);
             c.Brush()->SetColor(clRed);
             c.Polygon({{1, 1}, {5, 1}, {5, 5}, {1, 5}});
         },
         Rows({"......", ".RRRR.", ".RRRR.", ".RRRR.", ".RRRR.", "......"})},
        {"PolygonEvenOddLeavesTheOverlapEmpty", 7, 7,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psClear);
             c.Brush()->SetColor(clRed);
             // Outer square, then the inner one traced the same way round.
             c.Polygon({{0, 0}, {7, 0}, {7, 7}, {0, 7}, {0, 0}, {2, 2}, {5, 2}, {5, 5}, {2, 5}, {2, 2}});
         },
         Rows({"RRRRRRR", "RRRRRRR", "RR...RR", "RR...RR", "RR...RR", "RRRRRRR", "RRRRRRR"})},
        {"PolygonWindingFillsTheOverlap", 7, 7,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psClear);
             c.Brush()->SetColor(clRed);
             // The polygon is one outline of ten points whose edge from (0, 0) to (2, 2) is walked
             // out and back, adding no area. Both squares turn the same way, so the inner one has
             // winding number 2: the nonzero rule fills it, whereas the even-odd rule of the case
             // above leaves it empty.
             c.SetPolyFillMode(WINDING);
             c.Polygon({{0, 0}, {7, 0}, {7, 7}, {0, 7}, {0, 0}, {2, 2}, {5, 2}, {5, 5}, {2, 5}, {2, 2}});
         },
         Rows({"RRRRRRR", "RRRRRRR", "RRRRRRR", "RRRRRRR", "RRRRRRR", "RRRRRRR", "RRRRRRR"})},
        {"HatchTransparentBackLeavesGaps", 9, 2,
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Brush()->SetStyle(bsVertical);
             c.SetBkMode(TRANSPARENT);
             c.FillRect({0, 0, 9, 2});
         },
         Rows({"....R....", "....R...."})},
        {"HatchOpaqueBackFillsGapsWithBackColour", 9, 5,
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // A horizontal hatch line falls on row 3 of the pattern, while a vertical one falls
             // on column 4, so one cannot be had from the other by swapping x and y.
             c.Brush()->SetStyle(bsHorizontal);
             c.SetBkMode(OPAQUE);
             c.SetBkColor(clBlue);
             c.FillRect({0, 0, 9, 5});
         },
         Rows({"BBBBBBBBB", "BBBBBBBBB", "BBBBBBBBB", "RRRRRRRRR", "BBBBBBBBB"})},
        {"HatchAnchoredAtTheOrigin", 14, 1,
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Brush()->SetStyle(bsVertical);
             c.SetBkMode(TRANSPARENT);
             c.FillRect({5, 0, 14, 1});  // starts mid-pattern: lines stay at x = 4 (mod 8)
         },
         Rows({"............R."})},
        {"PolygonClipRegion", 6, 6,
         [](TCanvas& c) {
             // The slanted edge runs from (6, 0) to (0, 6), so row y keeps 6 - y pixels: six at
             // the top, one in row 5.
             TRegion tri = TRegion::FromPolygon({{0, 0}, {6, 0}, {0, 6}});
             c.SelectClipRgn(&tri);
             c.Brush()->SetColor(clRed);
             c.FillRect({0, 0, 6, 6});
         },
         Rows({"RRRRRR", "RRRRR.", "RRRR..", "RRR...", "RR....", "R....."})},
        {"ClipAppliesToLines", 6, 1,
         [](TCanvas& c) {
             c.IntersectClipRect({2, 0, 4, 1});
             c.MoveTo(0, 0);
             c.LineTo(6, 0);
         },
         Rows({"..##.."})},
        {"LinesWhollyInsideAndPartlyOutsideAClipOfManyBands", 6, 6,
         [](TCanvas& c) {
             TRegion tri = TRegion::FromPolygon({{0, 0}, {6, 0}, {0, 6}});
             c.SelectClipRgn(&tri);
             c.MoveTo(0, 0);
             // This line ends inside the top band, which is six pixels wide; the next one, in row
             // 5, meets a band one pixel wide and loses the rest.
             c.LineTo(4, 0);
             c.MoveTo(0, 5);
             c.LineTo(6, 5);
         },
         Rows({"####..", "......", "......", "......", "......", "#....."})},
        {"PatBltSolidCopyFillsItsBoxWithinTheClip", 8, 3,
         [](TCanvas& c) {
             c.ExcludeClipRect({3, 0, 5, 3});
             c.Brush()->SetColor(clRed);
             // From 7, a width of -6 gives columns 1 to 6; without the excluded 3 and 4 that
             // leaves 1, 2, 5 and 6.
             c.PatBlt(7, 0, -6, 3, cmPatCopy);  // a negative extent counts from the other side
         },
         Rows({".RR..RR.", ".RR..RR.", ".RR..RR."})},
        {"ExcludedRectangleIsNotDrawn", 6, 1,
         [](TCanvas& c) {
             c.ExcludeClipRect({2, 0, 4, 1});
             c.MoveTo(0, 0);
             c.LineTo(6, 0);
         },
         Rows({"##..##"})},
        {"PieQuarterCounterClockwiseFromRightToTop", 9, 9,
         [](TCanvas& c) {
             c.Pen()->SetStyle(psClear);
             c.Brush()->SetColor(clRed);
             // The last four numbers are two points that set directions from the centre: the slice
             // starts towards (8, 4), to the right, and ends towards (4, 0), at the top.
             c.Pie(0, 0, 9, 9, 8, 4, 4, 0);
         },
         // Without a pen the disc is that of (0, 0, 8, 8); the quarter keeps its centre row and column.
         Rows({"....RR...", "....RRR..", "....RRRR.", "....RRRR.", "....RRRR.", ".........", ".........", ".........", "........."})},
        {"SetPixelHonoursClip", 3, 1,
         [](TCanvas& c) {
             c.IntersectClipRect({1, 0, 2, 1});
             c.SetPixel(0, 0, clRed);
             c.SetPixel(1, 0, clRed);
         },
         Rows({".R."})},
        {"HugeCoordinatesAreClampedNotUndefined", 4, 3,
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Pen()->SetStyle(psClear);
             // The width of this box, INT_MAX - INT_MIN, does not fit an int, so a plain
             // subtraction would overflow before any clipping.
             c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
             c.Pen()->SetStyle(psSolid);
             c.MoveTo(INT_MIN, 1);
             c.LineTo(INT_MAX, 1);
         },
         Rows({"RRRR", "####", "RRRR"})},
        {"ViewportOriginShiftsDrawing", 4, 2,
         [](TCanvas& c) {
             c.SetViewportOrg({2, 1});
             c.SetPixel(0, 0, clRed);
         },
         Rows({"....", "..R."})},
    };
    return cases;
}

class PixelRules : public ::testing::TestWithParam<size_t> {};

TEST_P(PixelRules, DrawsExactly) {
    const PixelCase& pc = Cases()[GetParam()];
    TBitmap bmp(pc.W, pc.H);
    // The pen is set before the case draws, so a case may override it; the bitmap starts out
    // white.
    BlackPen(*bmp.Canvas());
    pc.Draw(*bmp.Canvas());
    EXPECT_EQ(Picture(bmp), pc.Expected) << pc.Name;
}

// Test names come from the table, so each Name must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, PixelRules, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return std::string(Cases()[i.param].Name); });

// A bitmap with every pixel different, so raster operations show.
void FillPattern(TBitmap& b) {
    for (int y = 0; y < b.GetHeight(); ++y) {
        // Bytes go straight to the row, past the canvas and its pen, and wrap at 256: the first
        // byte of pixel (2, 1) is 6 * 37 + 91 = 313, stored as 57. Three bytes of a pixel are set;
        // any further one is left as it was.
        uint8_t* p = b.ScanLine(y);
        for (int x = 0; x < b.GetWidth(); ++x)
            for (int k = 0; k < 3; ++k) p[x * kPixelBytes + k] = static_cast<uint8_t>((x * 3 + k) * 37 + y * 91);
    }
}

TEST(PenModes, AllSixteenFollowTheirTruthTables) {
    // The low bytes 0xA5 and 0x0F already pair their bits in all four ways, 0 or 1 over 0 or 1, so
    // one pixel tells the sixteen modes apart.
    const uint32_t P = 0x3C5AA5, D = 0x0FF00F;
    struct M {
        TPenMode Mode;
        uint32_t Want;
    };
    const M modes[] = {
        {pmBlack, 0},          {pmWhite, 0xFFFFFF},       {pmNop, D},              {pmNot, ~D},
        {pmCopy, P},           {pmNotCopy, ~P},           {pmMergePenNot, P | ~D}, {pmMaskPenNot, P & ~D},
        {pmMergeNotPen, ~P | D}, {pmMaskNotPen, ~P & D}, {pmMerge, P | D},        {pmNotMerge, ~(P | D)},
        {pmMask, P & D},       {pmNotMask, ~(P & D)},     {pmXor, P ^ D},          {pmNotXor, ~(P ^ D)},
    };
    for (const M& m : modes) {
        TBitmap b(3, 1);
        TCanvas& c = *b.Canvas();
        c.Brush()->SetColor(D);
        c.FillRect({0, 0, 3, 1});
        c.Pen()->SetColor(P);
        c.Pen()->SetMode(m.Mode);
        c.MoveTo(0, 0);
        c.LineTo(2, 0);
        // Inverting a 24-bit colour also sets the top byte, ~D being 0xFFF00FF0, so the mask
        // brings it back to 0xF00FF0.
        EXPECT_EQ(b.PixelColor(1, 0), m.Want & 0xFFFFFF) << "mode " << m.Mode;
        EXPECT_EQ(b.PixelColor(2, 0), D) << "end point of mode " << m.Mode;
    }
}

TEST(PenModes, XorDrawnTwiceRestoresTheBitmap) {
    TBitmap b(40, 30);
    FillPattern(b);
    const std::string before(reinterpret_cast<const char*>(b.Bits()), static_cast<size_t>(b.RowStride()) * b.GetHeight());
    TCanvas& c = *b.Canvas();
    c.Pen()->SetMode(pmXor);
    c.Pen()->SetColor(0x00FF80);
    c.Brush()->SetColor(0x8000FF);
    // Xor undoes itself when both passes touch the same pixels the same number of times. The scene
    // therefore mixes thin, dashed and wide lines with filled shapes that overlap.
    auto draw = [&] {
        c.MoveTo(0, 0);
        c.LineTo(39, 29);
        c.Pen()->SetStyle(psDash);
        c.Polyline({{3, 20}, {30, 2}, {35, 25}, {3, 20}});
        c.Pen()->SetStyle(psSolid);
        c.Rectangle(2, 2, 20, 15);
        c.Ellipse(10, 5, 35, 28);
        c.Polygon({{0, 29}, {20, 0}, {39, 29}, {5, 10}, {35, 10}});
        c.Pen()->SetWidth(4);
        c.Polyline({{5, 5}, {30, 8}, {12, 25}});
        c.Pie(0, 0, 30, 30, 30, 15, 15, 0);
        // Style and width are back at their starting values here; left at 4, the width would make
        // the second pass draw other pixels than the first.
        c.Pen()->SetWidth(1);
    };
    draw();
    // Without this check the test would pass even if nothing were drawn.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(b.Bits()), before.size()), before);
    draw();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.Bits()), before.size()), before);
}

TEST(PenModes, NotAppliedToFillRectTextOrPictures) {
    TBitmap b(6, 1);
    TCanvas& c = *b.Canvas();
    // Were the mode applied, red over white would come out as aqua and blue as yellow, not as R
    // and B.
    c.Pen()->SetMode(pmXor);
    c.Brush()->SetColor(clRed);
    c.FillRect({0, 0, 2, 1});
    TBitmap blue(2, 1);
    blue.Canvas()->Brush()->SetColor(clBlue);
    blue.Canvas()->FillRect({0, 0, 2, 1});
    c.Draw(2, 0, &blue);
    EXPECT_EQ(Picture(b), Rows({"RRBB.."}));
}

TEST(PenModes, ApplyToShapeFills) {
    TBitmap b(4, 4);
    TCanvas& c = *b.Canvas();
    c.Pen()->SetStyle(psClear);
    // The clear pen draws no outline, yet its mode still decides how the brush fill meets the
    // pixels below.
    c.Pen()->SetMode(pmNot);
    c.Rectangle(0, 0, 4, 4);
    EXPECT_EQ(b.PixelColor(1, 1), clBlack);  // inverted white, whatever the brush
    EXPECT_EQ(b.PixelColor(3, 3), clWhite);  // right and bottom left out
}

TEST(PenModes, WidePolylineInvertsEachPixelOnce) {
    TBitmap b(20, 20);
    TCanvas& c = *b.Canvas();
    // White inverted is black, and inverted again it is white, so a doubly inverted pixel would
    // show up. (15, 4) lies within two pixels of both centre lines, as the corner does.
    c.Pen()->SetMode(pmNot);
    c.Pen()->SetWidth(5);
    c.Polyline({{3, 3}, {16, 3}, {16, 16}});
    // The join is covered by both segments but must be inverted once only.
    EXPECT_EQ(b.PixelColor(16, 3), clBlack);
    EXPECT_EQ(b.PixelColor(15, 4), clBlack);
}

// A thin line lights the same pixels whichever way it is drawn, but for the end points: the
// start is lit, the end is not. Where the line passes exactly between two pixels the one with
// the smaller coordinate is lit, in every direction.
TEST(ThinLines, BothDirectionsLightTheSamePixels) {
    auto lit = [](int x0, int y0, int x1, int y1) {
        TBitmap b(15, 15);
        TCanvas& c = *b.Canvas();
        c.MoveTo(x0, y0);
        c.LineTo(x1, y1);
        return Picture(b);
    };
    auto with = [](std::string pic, int x, int y) {
        // A row of the picture is 15 characters and a newline, so (3, 2) sits at index 2 * 16 + 3
        // = 35.
        pic[static_cast<size_t>(y * 16 + x)] = '#';
        return pic;
    };
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            if (x == 7 && y == 7) continue;
            // Going out leaves (x, y) white and coming back leaves (7, 7) white; once each picture
            // has its end point filled in, the two must be equal.
            EXPECT_EQ(with(lit(7, 7, x, y), x, y), with(lit(x, y, 7, 7), 7, 7)) << "to " << x << "," << y;
        }
    // Halfway, at x = 2, the line is at y = 0.5 and takes row 0; at x = 3 it is at 0.75 and takes
    // row 1. The way back has the same pixels, but leaves out x = 0 instead of x = 4.
    EXPECT_EQ(lit(0, 0, 4, 1).substr(0, 16), "###............\n");
    EXPECT_EQ(lit(4, 1, 0, 0).substr(0, 16), ".##............\n");
    EXPECT_EQ(lit(0, 0, 1, 4).substr(0, 48), "#..............\n#..............\n#..............\n");
    EXPECT_EQ(lit(1, 4, 0, 0).substr(16, 32), "#..............\n#..............\n");
}

// Many vertical lines at once light what each MoveTo and LineTo would, and leave the pen
// where the last LineTo does: random columns in and out of the bitmap, under a plain and a
// rounded clip, ranges up, down, empty and huge, a shifted origin, pens that take the slow path.
TEST(ThinLines, VerticalLinesAtOnceAsOneByOne) {
    const TRegion rect = TRegion::FromRect({3, 4, 33, 25});
    const TRegion rounded = TRegion::Combine(TRegion::FromEllipse({-6, 2, 30, 40}), TRegion::FromRect({20, 0, 26, 20}), RGN_OR);
    const TRegion* clips[] = {nullptr, &rect, &rounded};
    // The end of a range is left out: with a one-pixel solid pen {9, 10} lights row 9 alone, {10,
    // 9} row 10 alone and {9, 9} nothing.
    const TPoint ranges[] = {{2, 27}, {27, 2}, {-5, 40}, {40, -5}, {9, 9}, {9, 10}, {10, 9}, {0, 30},
                             {30, 0}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {-40, -1}, {31, 90}};
    struct PenCase {
        TPenStyle Style;
        TPenMode Mode;
        int Width;
    };
    const PenCase pens[] = {{psSolid, pmCopy, 1}, {psSolid, pmCopy, 0}, {psDot, pmCopy, 1}, {psSolid, pmXor, 1}, {psSolid, pmCopy, 3}};
    uint32_t state = 7;
    auto next = [&state](int lo, int hi) {
        // Unsigned arithmetic wraps, so the sequence is the same everywhere. The low bits of such
        // a generator repeat quickly, hence the shift by 8; next(1, 12) gives 1 to 12, both
        // included.
        state = state * 1664525u + 1013904223u;
        return lo + static_cast<int>((state >> 8) % uint32_t(hi - lo + 1));
    };
    int round = 0;
    for (const TRegion* clip : clips)
        for (const TPoint& range : ranges)
            for (const PenCase& pen : pens)
                for (TPoint origin : {TPoint{0, 0}, TPoint{-3, 5}}) {
                    std::vector<int> xs;
                    // At least one column is drawn, so the pen position compared later comes from
                    // a real LineTo in the one-by-one drawing.
                    for (int n = next(1, 12); n > 0; --n) xs.push_back(next(-3, 43));
                    // Every seventh round adds columns at the limits of int, where an origin of -3
                    // takes INT_MIN out of range, and a repeated column, which an xor pen must
                    // draw twice so that the two cancel.
                    if (round % 7 == 0) xs.insert(xs.end(), {INT_MIN, INT_MAX, 0, 39, 39});
                    TBitmap batch(40, 30), single(40, 30);
                    for (TBitmap* b : {&batch, &single}) {
                        TCanvas& c = *b->Canvas();
                        c.Brush()->SetColor(clBlack);
                        // The fill comes before the clip and the origin are set, so it covers the
                        // whole bitmap.
                        c.FillRect({0, 0, 40, 30});
                        if (clip) c.SelectClipRgn(clip);
                        c.SetViewportOrg(origin);
                        c.Pen()->SetColor(clYellow);
                        c.Pen()->SetStyle(pen.Style);
                        c.Pen()->SetMode(pen.Mode);
                        c.Pen()->SetWidth(pen.Width);
                        c.MoveTo(1, 1);
                        if (b == &batch) c.VertLines(xs.data(), int(xs.size()), range.X, range.Y);
                        else
                            for (int x : xs) {
                                c.MoveTo(x, range.X);
                                c.LineTo(x, range.Y);
                            }
                    }
                    SCOPED_TRACE(testing::Message() << "round " << round);
                    ASSERT_EQ(Picture(batch), Picture(single));
                    // Equal pixels are not enough: code that goes on with LineTo depends on the
                    // pen's place.
                    ASSERT_EQ(batch.Canvas()->GetPenPos(), single.Canvas()->GetPenPos());
                    // A dashed line on from there continues the dashes as far along.
                    for (TBitmap* b : {&batch, &single}) {
                        b->Canvas()->Pen()->SetStyle(psDash);
                        b->Canvas()->LineTo(37, 28);
                    }
                    ASSERT_EQ(Picture(batch), Picture(single));
                    ++round;
                }
}

// A pen as wide as an int can hold (a width read from a file) covers the bitmap without any
// overflow in the shape arithmetic.
TEST(WidePens, HugeWidthCoversTheBitmapWithoutOverflow) {
    for (int width : {INT_MAX, INT_MAX / 2, 1 << 27}) {
        TBitmap b(6, 4);
        TCanvas& c = *b.Canvas();
        c.Pen()->SetColor(clRed);
        c.Pen()->SetWidth(width);
        // Both styles are tried because inside-frame pulls the pen within the shape's box, a
        // separate calculation with the width.
        for (TPenStyle style : {psSolid, psInsideFrame}) {
            c.Pen()->SetStyle(style);
            c.Rectangle(1, 1, 5, 3);
            // With coordinates at INT_MAX, adding half of the pen's width already leaves the range
            // of int.
            c.Ellipse(INT_MAX, INT_MAX, INT_MAX - 2, INT_MAX - 2);
            c.Polygon({{1, 1}, {5, 1}, {INT_MAX, INT_MAX}});
            c.Pie(1, 1, 5, 3, 5, 2, 1, 2);
            c.MoveTo(INT_MAX, 2);
            c.LineTo(INT_MAX, 2);
            c.Polyline({{0, 0}, {INT_MAX, INT_MAX}});
        }
        EXPECT_EQ(Picture(b), Rows({"RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR"})) << width;
    }
}

TEST(RoundRects, CornerSizesOfAnyMagnitudeAreLimitedToTheBox) {
    // A negative corner size counts by its magnitude; INT_MIN is the hard one, since its magnitude
    // does not fit an int.
    for (int corner : {INT_MIN, -40, INT_MAX}) {
        TBitmap b(5, 5);
        TCanvas& c = *b.Canvas();
        c.Brush()->SetColor(clRed);
        c.RoundRect(0, 0, 5, 5, corner, corner);
        EXPECT_EQ(b.PixelColor(0, 0), clWhite) << corner;  // corners as large as the box: an ellipse
        EXPECT_EQ(b.PixelColor(2, 2), clRed) << corner;
    }
}

TEST(Pixels, GetPixelOutsideBitmapOrClipIsInvalid) {
    TBitmap b(3, 3);
    TCanvas& c = *b.Canvas();
    EXPECT_EQ(c.GetPixel(1, 1), clWhite);
    EXPECT_EQ(c.GetPixel(3, 0), CLR_INVALID);
    EXPECT_EQ(c.GetPixel(-1, 0), CLR_INVALID);
    // The clip holds the one pixel (0, 0), so (1, 1) is still on the bitmap but no longer
    // readable.
    c.IntersectClipRect({0, 0, 1, 1});
    EXPECT_EQ(c.GetPixel(1, 1), CLR_INVALID);
    EXPECT_TRUE(c.PtVisible(0, 0));
    EXPECT_FALSE(c.PtVisible(1, 1));
    c.SelectClipRgn(nullptr);
    EXPECT_TRUE(c.PtVisible(1, 1));
}

TEST(Pixels, SystemColoursResolveThroughTheTable) {
    TBitmap b(1, 1);
    b.Canvas()->SetPixel(0, 0, clBtnFace);
    EXPECT_EQ(b.PixelColor(0, 0), ColorToRGB(clBtnFace));
    // A colour has red in its lowest byte, so 0xE1FFFF is full red and green with a little less
    // blue, a pale yellow.
    EXPECT_EQ(ColorToRGB(clInfoBk), 0xE1FFFFu);
}

TEST(Blits, StretchDrawNearestNeighbourAndTransparency) {
    TBitmap src(2, 1);
    src.Canvas()->SetPixel(0, 0, clRed);
    src.Canvas()->SetPixel(1, 0, clBlue);
    TBitmap b(4, 2);
    // Columns 0 to 3 take source pixel (2i + 1) * 2 / 8 = 0, 0, 1, 1, with no blending between
    // them.
    b.Canvas()->StretchDraw({0, 0, 4, 2}, &src);
    EXPECT_EQ(Picture(b), Rows({"RRBB", "RRBB"}));
    TBitmap c(4, 1);
    c.Canvas()->Brush()->SetColor(clLime);
    c.Canvas()->FillRect({0, 0, 4, 1});
    src.SetTransparent(true);
    src.SetTransparentColor(clBlue);
    c.Canvas()->Draw(1, 0, &src);
    EXPECT_EQ(Picture(c), Rows({"GRGG"}));
}

// The stretch as the platform's rule states it, pixel by pixel: destination step i of n takes
// source index (2i + 1) * m / (2n), counted from the far edge of a mirrored rectangle.
void ReferenceCopyRect(TBitmap& dst, const TRect& d, const TBitmap& src, const TRect& s, const TRegion* clip, bool xorCopy) {
    // Negative extents mean a mirrored rectangle. A destination extent of zero leaves the loops
    // below with nothing to do, so the divisions by 2 * adw and 2 * adh do not meet a zero.
    const int dw = d.Right - d.Left, dh = d.Bottom - d.Top, sw = s.Right - s.Left, sh = s.Bottom - s.Top;
    const int adw = std::abs(dw), adh = std::abs(dh), asw = std::abs(sw), ash = std::abs(sh);
    const int ax = std::min(d.Left, d.Right), ay = std::min(d.Top, d.Bottom);
    for (int y = std::max(ay, 0); y < std::min(ay + adh, dst.GetHeight()); ++y)
        for (int x = std::max(ax, 0); x < std::min(ax + adw, dst.GetWidth()); ++x) {
            if (clip && !clip->Contains(x, y)) continue;
            const int ix = dw < 0 ? adw - 1 - (x - ax) : x - ax, iy = dh < 0 ? adh - 1 - (y - ay) : y - ay;
            // From 7 columns down to 3, the steps take 7 / 6 = 1, 21 / 6 = 3 and 35 / 6 = 5, the
            // middle of each third. The products are formed in 64 bits, so large extents do not
            // overflow them.
            const int64_t sxx = (2 * int64_t(ix) + 1) * asw / (2 * int64_t(adw)), syy = (2 * int64_t(iy) + 1) * ash / (2 * int64_t(adh));
            // A mirrored rectangle leaves out its larger edge, so counting starts at s.Left - 1:
            // with Left 6 and Right 1 the columns run from 5 down to 1.
            const int64_t sx = sw < 0 ? s.Left - 1 - sxx : s.Left + sxx, sy = sh < 0 ? s.Top - 1 - syy : s.Top + syy;
            // Where the source has no pixel, the destination keeps its own.
            if (sx < 0 || sy < 0 || sx >= src.GetWidth() || sy >= src.GetHeight()) continue;
            const TColor from = src.PixelColor(int(sx), int(sy));
            dst.Canvas()->SetPixel(x, y, xorCopy ? static_cast<TColor>(from ^ dst.PixelColor(x, y)) : from);
        }
}

// The blit maps columns and rows once; it must land every pixel where the per-pixel rule does,
// on odd sizes, both ways of scaling, mirrored, partly outside source and surface, and clipped.
TEST(Blits, StretchMatchesThePerPixelRule) {
    TBitmap src(7, 5);
    // x * 37 and y * 51 stay below 256 and differ for each column and row, so a pixel taken from
    // the wrong place is noticed.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) src.Canvas()->SetPixel(x, y, static_cast<TColor>(RGB(uint8_t(x * 37), uint8_t(y * 51), uint8_t(x * y + 9))));
    struct Case {
        TRect Dest, Src;
        bool Clipped;
        bool Xor = false;
    } cases[] = {
        {{1, 2, 24, 19}, {0, 0, 7, 5}, false},    // up, odd factors
        {{3, 1, 6, 4}, {0, 0, 7, 5}, false},      // down
        {{2, 1, 13, 10}, {1, 1, 6, 4}, false},    // a part of the source
        {{20, 15, 3, 2}, {0, 0, 7, 5}, false},    // mirrored both ways
        {{18, 1, 2, 12}, {6, 0, 1, 5}, false},    // mirrored destination and source
        {{-5, -3, 30, 9}, {-2, -1, 9, 6}, false}, // beyond surface and source
        {{0, 0, 25, 21}, {0, 0, 7, 5}, true},     // under a clip of two boxes
        {{21, 0, 1, 17}, {0, 0, 7, 5}, true, true},  // a raster operation, mirrored and clipped
        {{5, 2, 40, 30}, {0, 0, 7, 5}, false},    // up, past the surface's right and bottom edges
        {{-9, 1, 17, 20}, {0, 0, 7, 5}, true},    // up, from left of the surface, clipped
        {{3, 4, 10, 9}, {0, 0, 7, 5}, true},      // one to one, clipped
        {{22, 18, 1, 0}, {3, 0, 4, 5}, true},     // one source column, mirrored and clipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Dest.Left << "," << c.Dest.Top << " " << c.Src.Left << "," << c.Src.Top);
        TBitmap got(23, 19), want(23, 19);
        // Both start from the same pattern, so the comparison also catches a blit that writes
        // outside its rectangle or clip.
        for (TBitmap* b : {&got, &want}) FillPattern(*b);
        const TRegion clip = TRegion::Combine(TRegion::FromRect({2, 3, 11, 9}), TRegion::FromRect({14, 6, 20, 17}), RGN_OR);
        if (c.Clipped) got.Canvas()->SelectClipRgn(&clip);
        got.Canvas()->SetCopyMode(c.Xor ? cmSrcInvert : cmSrcCopy);
        got.Canvas()->CopyRect(c.Dest, src.Canvas(), c.Src);
        ReferenceCopyRect(want, c.Dest, src, c.Src, c.Clipped ? &clip : nullptr, c.Xor);
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 23; ++x) ASSERT_EQ(got.PixelColor(x, y), want.PixelColor(x, y)) << x << "," << y;
    }
}

TEST(Blits, CopyRectWithinOneBitmapReadsTheOriginal) {
    TBitmap b(4, 1);
    b.Canvas()->SetPixel(0, 0, clRed);
    b.Canvas()->SetPixel(1, 0, clBlue);
    // Source and destination share column 1. Copying in place from left to right would overwrite
    // its blue before it is read and leave three red pixels.
    b.Canvas()->CopyRect({1, 0, 3, 1}, b.Canvas(), {0, 0, 2, 1});
    EXPECT_EQ(Picture(b), Rows({"RRB."}));
}

TEST(Blits, CopyModeInvertsOnSecondCopy) {
    TBitmap src(2, 1);
    src.Canvas()->SetPixel(0, 0, clRed);
    TBitmap b(2, 1);
    FillPattern(b);
    // The copy must be taken before the first blit; two xors with the same source then bring these
    // values back.
    TBitmap orig;
    orig.Assign(&b);
    b.Canvas()->SetCopyMode(cmSrcInvert);
    b.Canvas()->CopyRect({0, 0, 2, 1}, src.Canvas(), {0, 0, 2, 1});
    b.Canvas()->CopyRect({0, 0, 2, 1}, src.Canvas(), {0, 0, 2, 1});
    EXPECT_EQ(b.PixelColor(0, 0), orig.PixelColor(0, 0));
    EXPECT_EQ(b.PixelColor(1, 0), orig.PixelColor(1, 0));
}

TEST(Paths, FillPathAndClipPath) {
    TBitmap b(6, 4);
    TCanvas& c = *b.Canvas();
    // Between BeginPath and EndPath the calls collect an outline instead of drawing;
    // SelectClipPath then makes its inside, columns 1 to 4, the clip.
    c.BeginPath();
    c.MoveTo(1, 0);
    c.LineTo(5, 0);
    c.LineTo(5, 4);
    c.LineTo(1, 4);
    c.CloseFigure();
    c.EndPath();
    c.SelectClipPath(RGN_AND);
    c.Brush()->SetColor(clRed);
    c.FillRect({0, 0, 6, 4});
    EXPECT_EQ(Picture(b), Rows({".RRRR.", ".RRRR.", ".RRRR.", ".RRRR."}));
    TRegion rgn;
    ASSERT_TRUE(c.GetClipRgn(rgn));
    EXPECT_EQ(rgn.Bounds(), (TRect{1, 0, 5, 4}));
}

TEST(Paths, ShapesInAPathDrawNothingUntilFilled) {
    TBitmap b(5, 3);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clRed);
    c.BeginPath();
    c.Rectangle(1, 0, 4, 3);
    c.EndPath();
    EXPECT_EQ(Picture(b), Rows({".....", ".....", "....."}));
    // FillPath uses the brush and draws no outline, so columns 1 to 3 are red with no black around
    // them.
    c.FillPath();
    EXPECT_EQ(Picture(b), Rows({".RRR.", ".RRR.", ".RRR."}));
}

TEST(OptionalSystemFunctions, AreReportedAbsent) {
    for (const char* name : {"AlphaBlend", "SetDCBrushColor", "SetDCPenColor"}) {
        EXPECT_EQ(GetOptionalSystemFunction("gdi32.dll", name), nullptr);
        EXPECT_FALSE(HasOptionalSystemFunction(name));
    }
}

// Dashed thin lines copied in take their own road; a pixel drawn once must be the same
// as through the general one, shown here by merging the pen into black. The dash carries on
// across segments, starts off the bitmap and runs through a clip.
TEST(PenModes, DashesCopiedInAsMergedIntoBlack) {
    const TRegion clip = TRegion::Combine(TRegion::FromEllipse({-6, 2, 30, 40}), TRegion::FromRect({20, 0, 26, 20}), RGN_OR);
    uint32_t state = 99;
    auto next = [&state](int lo, int hi) {
        state = state * 1664525u + 1013904223u;
        return lo + static_cast<int>((state >> 8) % uint32_t(hi - lo + 1));
    };
    int round = 0;
    for (TPenStyle style : {psDot, psDash, psDashDot, psDashDotDot, psAlternate})
        for (int bk : {TRANSPARENT, OPAQUE})
            for (bool clipped : {false, true})
                for (int k = 0; k < 12; ++k, ++round) {
                    // Left to right and never steeper than 45 degrees, so that no pixel is
                    // drawn twice; in and out of the bitmap at the top and bottom.
                    std::vector<TPoint> line{{next(-9, 3), next(-12, 42)}};
                    // Each step moves at least one pixel right, so the loop ends; it goes on past
                    // the right edge at 40, so lines also leave the bitmap there.
                    while (line.back().X < 48) {
                        const int dx = next(1, 14);
                        line.push_back({line.back().X + dx, line.back().Y + next(-dx, dx)});
                    }
                    TBitmap copied(40, 30), merged(40, 30);
                    for (TBitmap* b : {&copied, &merged}) {
                        TCanvas& c = *b->Canvas();
                        c.Brush()->SetColor(clBlack);
                        c.FillRect({0, 0, 40, 30});
                        if (clipped) c.SelectClipRgn(&clip);
                        c.Pen()->SetStyle(style);
                        c.Pen()->SetColor(clYellow);
                        // Black is 0, and 0 | pen is the pen colour, so merging acts as copying
                        // for a pixel drawn once. Drawn twice, a yellow dash over a blue gap would
                        // merge to white, which is why the line must not meet itself.
                        c.Pen()->SetMode(b == &copied ? pmCopy : pmMerge);
                        c.SetBkMode(bk);
                        c.SetBkColor(clBlue);
                        c.MoveTo(line[0].X, line[0].Y);
                        // PolylineTo starts at the pen position, so the first point goes to MoveTo
                        // and the array is passed from the second on.
                        c.PolylineTo(line.data() + 1, int(line.size()) - 1);
                    }
                    ASSERT_EQ(Picture(copied), Picture(merged)) << "round " << round;
                }
}

}  // namespace
