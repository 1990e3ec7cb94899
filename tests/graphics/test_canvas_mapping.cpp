// Mapping modes: logical units scaled onto pixels, as printing a chart uses them.
#include <gtest/gtest.h>

#include "PixelHelpers.h"
#include "platform/graphics/Metafile.h"

namespace {

// Draws through canvases whose logical units are scaled to pixels and compares the pixels that
// come out. A point passes through the window origin, the ratio of viewport to window extent and
// the viewport origin, in that order. Map sets up such a canvas, mode first, because extents given
// in MM_TEXT are ignored. Clip regions bypass the scaling, and a metafile canvas records what
// comes out of it.
void Map(TCanvas& c, TSize window, TSize viewport, TPoint windowOrg = {}, int mode = MM_ANISOTROPIC) {
    c.SetMapMode(mode);
    c.SetWindowExt(window);
    c.SetViewportExt(viewport);
    c.SetWindowOrg(windowOrg);
}

TEST(CanvasMapping, AnisotropicScalesEachAxisOnItsOwn) {
    TBitmap b(8, 6);
    TCanvas& c = *b.Canvas();
    Map(c, {40, 20}, {4, 4});  // x / 10, y / 5
    c.Brush()->SetColor(clRed);
    // The box ends at pixel 20 / 10 = 2 and 10 / 5 = 2, both left out; the line below runs in row
    // 25 / 5 = 5 and stops before pixel 7.
    c.FillRect({0, 0, 20, 10});
    c.Pen()->SetColor(clBlue);
    c.MoveTo(0, 25);
    c.LineTo(70, 25);
    EXPECT_EQ(Picture(b), Rows({"RR......", "RR......", "........", "........", "........", "BBBBBBB."}));
    EXPECT_EQ(c.LPtoDP({70, 25}), (TPoint{7, 5}));
    EXPECT_EQ(c.DPtoLP({7, 5}), (TPoint{70, 25}));
}

TEST(CanvasMapping, OriginsShiftBeforeAndAfterScaling) {
    TBitmap b(6, 4);
    TCanvas& c = *b.Canvas();
    Map(c, {2, 2}, {1, 1}, {10, 4});
    c.SetViewportOrg({1, 1});
    c.SetPixel(10, 4, clRed);   // the window origin lands on the viewport origin
    c.SetPixel(16, 8, clBlue);  // (16 - 10) / 2 + 1, (8 - 4) / 2 + 1
    EXPECT_EQ(Picture(b), Rows({"......", ".R....", "......", "....B."}));
}

TEST(CanvasMapping, PenWidthsScaleWidthZeroStaysOnePixelAndTheCallersStateIsKept) {
    TBitmap b(10, 10);
    TCanvas& c = *b.Canvas();
    Map(c, {1, 1}, {2, 2});
    c.Pen()->SetWidth(2);
    c.Pen()->SetColor(clBlack);
    c.MoveTo(0, 2);
    c.LineTo(5, 2);
    EXPECT_EQ(c.Pen()->GetWidth(), 2);  // scaled only while drawing
    int rows = 0;
    // Column 5 lies inside the line, so its black pixels give the thickness: 2 units * 2 = 4 rows.
    for (int y = 0; y < 10; ++y) rows += b.PixelColor(5, y) == clBlack;
    EXPECT_EQ(rows, 4);
    // Width 1 is a logical unit too; width 0 is one pixel whatever the scale.
    for (int width : {1, 0}) {
        b.Canvas()->Brush()->SetColor(clWhite);
        // Going to MM_TEXT lets the wipe count in pixels, but it also resets the extents, so the
        // mapping is set up again below.
        b.Canvas()->SetMapMode(MM_TEXT);
        b.Canvas()->FillRect({0, 0, 10, 10});
        Map(c, {1, 1}, {2, 2});
        c.Pen()->SetWidth(width);
        c.MoveTo(0, 2);
        c.LineTo(5, 2);
        int thick = 0;
        for (int y = 0; y < 10; ++y) thick += b.PixelColor(2, y) == clBlack;
        EXPECT_EQ(thick, width == 1 ? 2 : 1) << width;
    }
}

TEST(CanvasMapping, ClipRectanglesAreLogicalRegionsArePixels) {
    TBitmap b(6, 2);
    TCanvas& c = *b.Canvas();
    Map(c, {2, 2}, {1, 1});
    c.IntersectClipRect({2, 0, 6, 4});  // pixels 1..2
    c.Brush()->SetColor(clRed);
    c.FillRect({0, 0, 12, 4});
    // The region is in pixels: it picks column 4, where a logical rectangle would pick column 2.
    // It also replaces the earlier clip, which would have hidden that column.
    const TRegion r = TRegion::FromRect({4, 0, 5, 2});
    c.SelectClipRgn(&r);
    c.Brush()->SetColor(clBlue);
    c.FillRect({0, 0, 12, 4});
    EXPECT_EQ(Picture(b), Rows({".RR.B.", ".RR.B."}));
}

TEST(CanvasMapping, IsotropicKeepsTheSmallerScaleAndTextGoesBack) {
    TBitmap b(4, 4);
    TCanvas& c = *b.Canvas();
    Map(c, {4, 4}, {2, 4}, {}, MM_ISOTROPIC);  // x / 2, y would be / 1: both / 2
    EXPECT_EQ(c.LPtoDP({4, 4}), (TPoint{2, 2}));
    EXPECT_EQ(c.SetMapMode(MM_TEXT), MM_ISOTROPIC);
    EXPECT_EQ(c.GetWindowExt(), (TSize{1, 1}));
    c.SetPixel(3, 3, clRed);
    EXPECT_EQ(b.PixelColor(3, 3), clRed);
    // Extents cannot be set in MM_TEXT, nor to zero.
    c.SetWindowExt({5, 5});
    EXPECT_EQ(c.GetWindowExt(), (TSize{1, 1}));
    c.SetMapMode(MM_ANISOTROPIC);
    c.SetWindowExt({0, 5});
    EXPECT_EQ(c.GetWindowExt(), (TSize{1, 1}));
}

TEST(CanvasMapping, AMappedMetafileCanvasRecordsPixelCoordinates) {
    TMetafile mf;
    mf.SetWidth(4);
    mf.SetHeight(4);
    {
        // The inner block ends the recording canvas before the metafile is drawn.
        TMetafileCanvas mc(&mf);
        Map(mc, {40, 40}, {4, 4});
        mc.Brush()->SetColor(clRed);
        mc.FillRect({0, 0, 20, 20});
    }
    TBitmap b(4, 4);
    b.Canvas()->Draw(0, 0, &mf);
    EXPECT_EQ(Picture(b), Rows({"RR..", "RR..", "....", "...."}));
}

}  // namespace
