// Zooming by a drag, by a rectangle and by a percentage, animated or not, and undoing it.
#include <cfloat>
#include <cmath>

#include "tests/mouse/MouseTestSupport.h"

namespace {
enum TOutcome { oNothing, oZoom, oUndo };
}

// Drags of the zoom button through the window system: large enough ones zoom in when they go
// right (down for a vertical zoom) and undo otherwise; small ones change nothing.
TEST_F(MouseTest, ZoomDrags) {
    struct Case {
        const char* what;
        TTeeZoomDirection direction;
        bool upLeftZooms;
        bool zoomedBefore;
        int x0, y0, x1, y1;
        TOutcome outcome;
    };
    const Case cases[] = {
        {"16 px each way", tzdBoth, false, false, 100, 100, 116, 116, oNothing},
        {"17 px each way", tzdBoth, false, false, 100, 100, 117, 117, oZoom},
        {"wide but 16 px tall", tzdBoth, false, false, 100, 100, 250, 116, oNothing},
        {"right and down", tzdBoth, false, false, 100, 80, 250, 200, oZoom},
        {"right and up", tzdBoth, false, false, 100, 200, 250, 80, oZoom},
        {"left and up undoes", tzdBoth, false, true, 250, 200, 100, 80, oUndo},
        {"left and up zooms when asked", tzdBoth, true, false, 250, 200, 100, 80, oZoom},
        {"vertical: down", tzdVertical, false, false, 200, 80, 200, 200, oZoom},
        {"vertical: up undoes", tzdVertical, false, true, 200, 200, 200, 80, oUndo},
        {"vertical: 16 px down", tzdVertical, false, false, 200, 80, 300, 96, oNothing},
        {"horizontal: right", tzdHorizontal, false, false, 100, 150, 250, 150, oZoom},
        {"horizontal: 16 px right", tzdHorizontal, false, false, 100, 150, 116, 290, oNothing},
    };
    TChartAxis* bottom = Chart->BottomAxis();
    TChartAxis* left = Chart->LeftAxis();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTeeZoom* zoom = Chart->GetZoom();
        zoom->Direction = c.direction;
        zoom->UpLeftZooms = c.upLeftZooms;
        if (c.zoomedBefore) {
            Chart->ZoomRect({50, 50, 300, 250});
            Paint();
        }
        const double b0 = bottom->GetMinimum(), b1 = bottom->GetMaximum();
        const double l0 = left->GetMinimum(), l1 = left->GetMaximum();
        // What a zoom to the dragged rectangle gives, by the mapping in place when it starts.
        const double zx0 = XValue(std::min(c.x0, c.x1)), zx1 = XValue(std::max(c.x0, c.x1));
        const double zy0 = YValue(std::max(c.y0, c.y1)), zy1 = YValue(std::min(c.y0, c.y1));
        int zooms = 0, undos = 0;
        Chart->OnZoom = [&](TObject*) { ++zooms; };
        Chart->OnUndoZoom = [&](TObject*) { ++undos; };

        Drag(mbLeft, c.x0, c.y0, c.x1, c.y1);

        EXPECT_FALSE(zoom->Active);
        switch (c.outcome) {
        case oNothing:
            EXPECT_EQ(zooms + undos, 0);
            EXPECT_TRUE(RangeIs(bottom, b0, b1));
            EXPECT_TRUE(RangeIs(left, l0, l1));
            break;
        case oZoom:
            EXPECT_EQ(zooms, 1);
            EXPECT_TRUE(Chart->Zoomed);
            EXPECT_FALSE(Chart->NoSavedScales);
            if (c.direction == tzdVertical) EXPECT_TRUE(RangeIs(bottom, b0, b1));
            else EXPECT_TRUE(RangeIs(bottom, zx0, zx1));
            if (c.direction == tzdHorizontal) EXPECT_TRUE(RangeIs(left, l0, l1));
            else EXPECT_TRUE(RangeIs(left, zy0, zy1));
            break;
        case oUndo:
            EXPECT_EQ(undos, 1);
            EXPECT_FALSE(Chart->Zoomed);
            EXPECT_TRUE(Chart->NoSavedScales);
            EXPECT_TRUE(bottom->GetAutomatic());
            Paint();
            EXPECT_TRUE(RangeIs(bottom, 0, 100));
            EXPECT_TRUE(RangeIs(left, 0, 100));
            break;
        }
        Chart->OnZoom = nullptr;
        Chart->OnUndoZoom = nullptr;
        Chart->UndoZoom();
        Paint();
    }
}

// The band follows the mouse while the button is down, and is gone once it is up.
TEST_F(MouseTest, ZoomBandIsShownWhileDragging) {
    Paint();
    auto before = Chart->GrabImage();
    Press(mbLeft, 100, 100);
    Move(200, 180, {ssLeft});
    Chart->FlushCanvas();
    auto during = Chart->GrabImage();
    EXPECT_NE(during->Canvas()->GetPixel(150, 100), before->Canvas()->GetPixel(150, 100));  // top edge
    EXPECT_NE(during->Canvas()->GetPixel(199, 140), before->Canvas()->GetPixel(199, 140));  // right edge
    EXPECT_EQ(during->Canvas()->GetPixel(150, 140), before->Canvas()->GetPixel(150, 140));  // clear inside
    const TTeeZoom* zoom = Chart->GetZoom();
    EXPECT_EQ((TRect{zoom->X0, zoom->Y0, zoom->X1, zoom->Y1}), (TRect{100, 100, 200, 180}));
    // Back to a small rectangle: the release changes nothing and the band goes away.
    Move(105, 105, {ssLeft});
    Release(mbLeft, 105, 105);
    Chart->FlushCanvas();
    auto after = Chart->GrabImage();
    for (int x = 90; x < 220; x += 5)
        for (int y = 90; y < 200; y += 5)
            ASSERT_EQ(after->Canvas()->GetPixel(x, y), before->Canvas()->GetPixel(x, y)) << x << "," << y;
    EXPECT_FALSE(Chart->Zoomed);
}

// Each animated step is painted at once: 8 steps show 7 pictures on the way, each a third of
// the remaining way nearer, before the final ranges.
TEST_F(MouseTest, AnimatedZoomRepaintsEachStep) {
    for (int steps : {8, 2, 1, 0}) {
        SCOPED_TRACE(steps);
        Chart->GetZoom()->Animated = true;
        Chart->GetZoom()->AnimatedSteps = steps;
        Chart->BottomRanges.clear();
        const int passes = Chart->Passes;
        int passesAtZoom = -1;
        Chart->OnZoom = [&](TObject*) { passesAtZoom = Chart->Passes - passes; };
        Chart->DoZoom(0, 1, 40, 60, 10, 20, 0, 1);
        EXPECT_EQ(passesAtZoom, std::max(steps - 1, 0));
        double lo = 0, hi = 100;
        for (int i = 0; i < passesAtZoom; ++i) {
            lo += (40 - lo) / 3;
            hi -= (hi - 60) / 3;
            EXPECT_NEAR(Chart->BottomRanges[size_t(i)].first, lo, 1e-9) << i;
            EXPECT_NEAR(Chart->BottomRanges[size_t(i)].second, hi, 1e-9) << i;
        }
        EXPECT_TRUE(RangeIs(Chart->BottomAxis(), 40, 60));
        EXPECT_TRUE(RangeIs(Chart->LeftAxis(), 10, 20));
        Chart->OnZoom = nullptr;
        Chart->UndoZoom();
        Paint();
    }
}

// The scales are saved by the first zoom only, so undoing several zooms returns to the start.
TEST_F(MouseTest, UndoAfterSeveralZoomsRestoresTheFirstScales) {
    Chart->LeftAxis()->SetMinMax(-5, 50);
    Paint();
    Chart->ZoomRect({50, 50, 300, 250});
    Paint();
    Chart->ZoomRect({100, 100, 200, 200});
    Paint();
    Chart->UndoZoom();
    EXPECT_TRUE(RangeIs(Chart->LeftAxis(), -5, 50));
    EXPECT_FALSE(Chart->LeftAxis()->GetAutomatic());
    EXPECT_TRUE(Chart->BottomAxis()->GetAutomatic());
    // Nothing saved: a second undo keeps what there is and still tells.
    int undos = 0;
    Chart->OnUndoZoom = [&](TObject*) { ++undos; };
    Chart->UndoZoom();
    EXPECT_EQ(undos, 1);
    EXPECT_TRUE(RangeIs(Chart->LeftAxis(), -5, 50));
}

TEST_F(MouseTest, ZoomPercent) {
    struct Case {
        double percent;
        TTeeZoomDirection direction;
        double lo, hi;      // the bottom axis
        double vlo, vhi;    // the left axis
    };
    const Case cases[] = {
        {100, tzdBoth, 0, 100, 0, 100},      {200, tzdBoth, 25, 75, 25, 75},
        {50, tzdBoth, -50, 150, -50, 150},   {400, tzdHorizontal, 37.5, 62.5, 0, 100},
        {200, tzdVertical, 0, 100, 25, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        Chart->GetZoom()->Direction = c.direction;
        int zooms = 0;
        Chart->OnZoom = [&](TObject*) { ++zooms; };
        Chart->ZoomPercent(c.percent);
        EXPECT_EQ(zooms, 1);
        EXPECT_FALSE(Chart->NoSavedScales);
        EXPECT_TRUE(RangeIs(Chart->BottomAxis(), c.lo, c.hi, 1e-6));
        EXPECT_TRUE(RangeIs(Chart->LeftAxis(), c.vlo, c.vhi, 1e-6));
        // 100 too fixes the visible range, of the axes the direction includes.
        EXPECT_EQ(Chart->BottomAxis()->GetAutomatic(), c.direction == tzdVertical);
        Chart->OnZoom = nullptr;
        Chart->UndoZoom();
        Paint();
    }
    // No zoom by nothing, a negative or a non-finite percentage.
    int zooms = 0;
    Chart->OnZoom = [&](TObject*) { ++zooms; };
    for (double p : {0.0, -50.0, std::nan(""), HUGE_VAL}) Chart->ZoomPercent(p);
    EXPECT_EQ(zooms, 0);
    EXPECT_TRUE(Chart->BottomAxis()->GetAutomatic());
}

// A drag over a scale across the doubles zooms it to numbers, by each pixel's share of its ends;
// one that reached infinity has no values under its pixels and stays as it was.
TEST_F(MouseTest, ZoomOverScalesAcrossTheDoubles) {
    struct Case {
        const char* what;
        double lo, hi;
        bool zooms;
    };
    const Case cases[] = {
        {"-1e308..1e308", -1e308, 1e308, true},
        {"the doubles' ends", -DBL_MAX, DBL_MAX, true},
        {"0..inf", 0, HUGE_VAL, false},
        {"-inf..inf", -HUGE_VAL, HUGE_VAL, false},
    };
    TChartAxis* left = Chart->LeftAxis();
    for (const Case& c : cases) {
        for (bool animated : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (animated ? ", animated" : ""));
            Chart->GetZoom()->Animated = animated;
            left->SetMinMax(c.lo, c.hi);
            Paint();
            const double x0 = XValue(100), x1 = XValue(250);
            Drag(mbLeft, 100, 80, 250, 200);
            EXPECT_TRUE(Chart->Zoomed);
            EXPECT_TRUE(RangeIs(Chart->BottomAxis(), x0, x1, 1e-6));
            if (c.zooms) {
                EXPECT_TRUE(std::isfinite(left->GetMinimum()) && std::isfinite(left->GetMaximum()));
                EXPECT_GT(left->GetMinimum(), c.lo);
                EXPECT_LT(left->GetMaximum(), c.hi);
                EXPECT_LT(left->GetMinimum(), left->GetMaximum());
            } else {
                EXPECT_EQ(left->GetMinimum(), c.lo);
                EXPECT_EQ(left->GetMaximum(), c.hi);
            }
            Chart->UndoZoom();
            Chart->ZoomPercent(200);
            // A layout whose margins carried the working range to infinity leaves nothing to zoom.
            EXPECT_FALSE(std::isnan(left->GetMinimum()) || std::isnan(left->GetMaximum()));
            if (!c.zooms) {
                EXPECT_EQ(left->GetMaximum(), c.hi);
            } else if (!animated) {
                EXPECT_TRUE(RangeIs(left, c.lo / 2, c.hi / 2, 1e300));
            }
            Chart->UndoZoom();
            Paint();
        }
    }
}

// Leaving the chart ends a zoom drag: the band goes and the release zooms nothing.
TEST_F(MouseTest, LeavingTheChartEndsTheZoomDrag) {
    Paint();
    auto before = Chart->GrabImage();
    Press(mbLeft, 100, 100);
    Move(200, 180, {ssLeft});
    Chart->SimulateMouse(nmkLeave, mbLeft, {}, 0, 0);
    EXPECT_FALSE(Chart->GetZoom()->Active);
    Chart->FlushCanvas();
    auto after = Chart->GrabImage();
    for (int x = 90; x < 220; x += 5)
        for (int y = 90; y < 200; y += 5)
            ASSERT_EQ(after->Canvas()->GetPixel(x, y), before->Canvas()->GetPixel(x, y)) << x << "," << y;
    Release(mbLeft, 200, 180);
    EXPECT_FALSE(Chart->Zoomed);
    EXPECT_TRUE(Chart->NoSavedScales);
}
