// Scrolling with the scroll button and with the wheel.
#include "tests/mouse/MouseTestSupport.h"

// The plotted data follows the mouse: the ranges move against it, by the values under the
// points it moved between.
TEST_F(MouseTest, ScrollFollowsTheMouse) {
    struct Case {
        const char* what;
        TPanningMode mode;
        bool horizontalMoves, verticalMoves;
    };
    const Case cases[] = {
        {"both", pmBoth, true, true},
        {"horizontal only", pmHorizontal, true, false},
        {"vertical only", pmVertical, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chart->AllowPanning = c.mode;
        const double dx = XValue(260) - XValue(200), dy = YValue(190) - YValue(150);
        int scrolls = 0;
        Chart->OnScroll = [&](TObject*) { ++scrolls; };
        Drag(mbRight, 200, 150, 260, 190);
        EXPECT_EQ(scrolls, 2);  // the steps count even when an axis did not move
        EXPECT_TRUE(c.horizontalMoves ? RangeIs(Chart->BottomAxis(), -dx, 100 - dx, 1e-9)
                                      : RangeIs(Chart->BottomAxis(), 0, 100));
        EXPECT_TRUE(c.verticalMoves ? RangeIs(Chart->LeftAxis(), -dy, 100 - dy, 1e-9)
                                    : RangeIs(Chart->LeftAxis(), 0, 100));
        EXPECT_FALSE(Chart->ZoomPanning()->Active);
        EXPECT_FALSE(Chart->NoSavedScales);
        Chart->OnScroll = nullptr;
        // Undo returns the scales from before the first step.
        Chart->UndoZoom();
        Paint();
        EXPECT_TRUE(Chart->BottomAxis()->GetAutomatic());
        EXPECT_TRUE(RangeIs(Chart->BottomAxis(), 0, 100));
    }
}

TEST_F(MouseTest, AllowScrollSeesAndVetoes) {
    std::vector<std::string> asked;
    Chart->OnAllowScroll = [&](TCustomChart* sender, TChartAxis* axis, double& newMin, double& newMax, bool& allow) {
        EXPECT_EQ(sender, Chart);
        if (axis == Chart->LeftAxis()) allow = false;
        if (axis == Chart->BottomAxis()) {
            asked.push_back(std::to_string(newMin) + ".." + std::to_string(newMax));
            newMax = newMin + 10;  // the handler may change the range too
        }
    };
    const double dx = XValue(260) - XValue(200);
    Drag(mbRight, 200, 150, 260, 190);
    EXPECT_TRUE(RangeIs(Chart->LeftAxis(), 0, 100));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(RangeIs(Chart->BottomAxis(), -dx, -dx + 10, 1e-9));
}

// Leaving the plot ends the scroll; coming back does not resume it.
TEST_F(MouseTest, LeavingThePlotEndsTheScroll) {
    Press(mbRight, 200, 150);
    EXPECT_TRUE(Chart->ZoomPanning()->Active);
    Move(395, 150, {ssRight});
    EXPECT_FALSE(Chart->ZoomPanning()->Active);
    Move(250, 150, {ssRight});
    Release(mbRight, 250, 150);
    EXPECT_TRUE(RangeIs(Chart->BottomAxis(), 0, 100));
    EXPECT_TRUE(Chart->NoSavedScales);
}

// No scroll or zoom starts in a chart whose active series do not use axes.
TEST_F(MouseTest, NoDragWithoutAxes) {
    Series->UsesAxis = false;
    Press(mbRight, 200, 150);
    EXPECT_FALSE(Chart->ZoomPanning()->Active);
    Release(mbRight, 200, 150);
    Press(mbLeft, 200, 150);
    EXPECT_FALSE(Chart->GetZoom()->Active);
    Release(mbLeft, 200, 150);
}

// A wheel notch scrolls every vertical axis by 3 % of its range: down raises the range.
TEST_F(MouseTest, WheelScrollsVerticalAxes) {
    std::vector<std::string> log;
    auto* tool = new TRecordingTool(Form, "t", &log);
    tool->SetParentChart(Chart);
    Chart->SimulateMouse(nmkWheel, mbLeft, {}, 200, 150, -120);
    EXPECT_TRUE(RangeIs(Chart->LeftAxis(), 3, 103, 1e-9));
    EXPECT_TRUE(RangeIs(Chart->BottomAxis(), 0, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"t:wheeldown 0 200,150", "t:wheelmove -120 200,150"}));
    Chart->LeftAxis()->SetMinMax(0, 100);
    log.clear();
    Chart->SimulateMouse(nmkWheel, mbLeft, {}, 210, 160, 120);
    EXPECT_TRUE(RangeIs(Chart->LeftAxis(), -3, 97, 1e-9));
    EXPECT_EQ(log, (std::vector<std::string>{"t:wheelup 0 210,160", "t:wheelmove 120 210,160"}));
    // Half notches add up to one.
    Chart->LeftAxis()->SetMinMax(0, 100);
    Chart->SimulateMouse(nmkWheel, mbLeft, {}, 200, 150, -60);
    EXPECT_TRUE(RangeIs(Chart->LeftAxis(), 0, 100));
    Chart->SimulateMouse(nmkWheel, mbLeft, {}, 200, 150, -60);
    EXPECT_TRUE(RangeIs(Chart->LeftAxis(), 3, 103, 1e-9));
}

TEST_F(MouseTest, WheelScrollNeedsVerticalPanningAndMayBeVetoed) {
    std::vector<std::string> log;
    auto* tool = new TRecordingTool(Form, "t", &log);
    tool->SetParentChart(Chart);
    Chart->LeftAxis()->SetMinMax(0, 100);
    struct Case {
        const char* what;
        TPanningMode mode;
        bool useWheel;
        bool veto;
        bool scrolls;
    };
    const Case cases[] = {
        {"both", pmBoth, true, false, true},           {"vertical", pmVertical, true, false, true},
        {"horizontal", pmHorizontal, true, false, false}, {"none", pmNone, true, false, false},
        {"wheel off", pmBoth, false, false, false},    {"vetoed", pmBoth, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chart->AllowPanning = c.mode;
        TeeUseMouseWheel = c.useWheel;
        double seenMin = 0, seenMax = 0;
        Chart->OnAllowScroll = [&](TCustomChart*, TChartAxis* axis, double& newMin, double& newMax, bool& allow) {
            if (axis != Chart->LeftAxis()) return;
            seenMin = newMin;
            seenMax = newMax;
            allow = !c.veto;
        };
        log.clear();
        Chart->SimulateMouse(nmkWheel, mbLeft, {}, 200, 150, -120);
        TeeUseMouseWheel = true;
        EXPECT_TRUE(c.scrolls ? RangeIs(Chart->LeftAxis(), 3, 103, 1e-9) : RangeIs(Chart->LeftAxis(), 0, 100));
        if (c.veto) {
            EXPECT_DOUBLE_EQ(seenMin, 3);
            EXPECT_DOUBLE_EQ(seenMax, 103);
        }
        EXPECT_EQ(log.size(), 2u);  // the tools hear the wheel either way
        Chart->LeftAxis()->SetMinMax(0, 100);
    }
}
