// The axis-scroll tool: dragging an axis scrolls it, the view following the mouse.
#include "tests/tools/ToolsFixture.h"

#include "Sources/TeeTools.h"

#include <cmath>

namespace {
class AxisScrollTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Tool = new TAxisScrollTool(Form);
        Tool->SetParentChart(Chart);
    }
    // A point on the axis (its labels' band), found by asking the axis.
    TPoint On(TChartAxis* axis) const {
        const bool h = axis->GetHorizontal();
        const int along = (axis->StartPixel + axis->EndPixel) / 2;
        for (int across = 0; across < (h ? Chart->GetHeight() : Chart->GetWidth()); ++across) {
            const TPoint p = h ? TPoint{along, across} : TPoint{across, along};
            if (axis->Clicked(p.X, p.Y)) return p;
        }
        ADD_FAILURE() << "axis not found";
        return {};
    }
    // Presses on the axis, drags by (dx, dy) and releases.
    void DragAxis(TChartAxis* axis, int dx, int dy) {
        const TPoint p = On(axis);
        Down(p.X, p.Y);
        Drag(p.X + dx, p.Y + dy);
        Up(p.X + dx, p.Y + dy);
    }
    TAxisScrollTool* Tool = nullptr;
};
}  // namespace

TEST_F(AxisScrollTest, DraggingAnAxisScrollsItByTheDraggedShareOfItsRange) {
    struct Case {
        const char* Name;
        bool Vertical, AxisInverted, ScrollInverted;
        int Drag;       // pixels, right or down
        double Sign;    // of the scroll, per pixel dragged
    };
    const Case cases[] = {
        {"bottom, right", false, false, false, 10, -1},  {"bottom, scroll inverted", false, false, true, 10, +1},
        {"bottom, axis inverted", false, true, false, 10, +1}, {"left, down", true, false, false, 10, +1},
        {"left, scroll inverted", true, false, true, 10, -1},  {"left, up", true, false, false, -4, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TChartAxis* axis = c.Vertical ? Chart->LeftAxis() : Chart->BottomAxis();
        axis->SetMinMax(0, 100);
        axis->SetInverted(c.AxisInverted);
        Tool->SetScrollInverted(c.ScrollInverted);
        Settle();
        const double expected = c.Sign * 100.0 * c.Drag / axis->AxisLength;
        DragAxis(axis, c.Vertical ? 0 : c.Drag, c.Vertical ? c.Drag : 0);
        EXPECT_DOUBLE_EQ(axis->GetMinimum(), expected);
        EXPECT_DOUBLE_EQ(axis->GetMaximum(), 100 + expected);
        EXPECT_EQ(Tool->Dragged(), nullptr);
        axis->SetInverted(false);
    }
}

// A range wider than the doubles hold scrolls by its share per pixel and comes back; a drag
// that would carry an end past the largest double leaves the range as it is.
TEST_F(AxisScrollTest, ARangeWiderThanTheDoublesScrollsAndComesBack) {
    TChartAxis* axis = Chart->BottomAxis();
    axis->SetMinMax(-1e308, 1e308);
    Settle();
    DragAxis(axis, 10, 0);
    EXPECT_TRUE(std::isfinite(axis->GetMinimum()));
    EXPECT_TRUE(std::isfinite(axis->GetMaximum()));
    EXPECT_LT(axis->GetMinimum(), -1e308);
    EXPECT_LT(axis->GetMaximum(), 1e308);
    DragAxis(axis, -10, 0);
    EXPECT_NEAR(axis->GetMinimum() / 1e308, -1, 1e-9);
    EXPECT_NEAR(axis->GetMaximum() / 1e308, 1, 1e-9);
    axis->SetMinMax(-1e308, 1.7e308);
    Settle();
    DragAxis(axis, -100, 0);  // towards higher values, past the largest double
    EXPECT_EQ(axis->GetMinimum(), -1e308);
    EXPECT_EQ(axis->GetMaximum(), 1.7e308);
}

TEST_F(AxisScrollTest, TenPixelsOfFiveHundredScrollARangeOfHundredByTwo) {
    // 0..100 over 500 pixels: 10 pixels to the right scroll by -2, inverted by +2.
    for (int i = 0; i < 4 && Chart->BottomAxis()->AxisLength != 500; ++i) {
        Chart->SetWidth(Chart->GetWidth() + 500 - Chart->BottomAxis()->AxisLength);
        Settle();
    }
    ASSERT_EQ(Chart->BottomAxis()->AxisLength, 500);
    DragAxis(Chart->BottomAxis(), 10, 0);
    EXPECT_DOUBLE_EQ(Chart->BottomAxis()->GetMinimum(), -2);
    Tool->SetScrollInverted(true);
    Settle();
    DragAxis(Chart->BottomAxis(), 10, 0);
    EXPECT_DOUBLE_EQ(Chart->BottomAxis()->GetMinimum(), 0);
}

TEST_F(AxisScrollTest, AnAxisSharingASeriesWithTheDraggedOneScrollsAlong) {
    Chart->TopAxis()->SetVisible(true);
    Chart->TopAxis()->SetMinMax(0, 200);
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared);
        Series->SetHorizAxis(shared ? aBothHorizAxis : aBottomAxis);
        Chart->BottomAxis()->SetMinMax(0, 100);
        Chart->TopAxis()->SetMinMax(0, 200);
        Settle();
        DragAxis(Chart->BottomAxis(), 10, 0);
        const double expected = shared ? -200.0 * 10 / Chart->TopAxis()->AxisLength : 0.0;
        EXPECT_DOUBLE_EQ(Chart->TopAxis()->GetMinimum(), expected);
        // The left axis, of the other direction, never moves.
        EXPECT_DOUBLE_EQ(Chart->LeftAxis()->GetMinimum(), 0);
    }
}

TEST_F(AxisScrollTest, OnlyTheToolsAxisScrollsWhenItHasOne) {
    Tool->SetAxis(Chart->LeftAxis());
    DragAxis(Chart->BottomAxis(), 10, 0);
    EXPECT_DOUBLE_EQ(Chart->BottomAxis()->GetMinimum(), 0);
    DragAxis(Chart->LeftAxis(), 0, 10);
    EXPECT_GT(Chart->LeftAxis()->GetMinimum(), 0);
    // A hidden axis takes no drag.
    Chart->LeftAxis()->SetVisible(false);
    Chart->LeftAxis()->SetMinMax(0, 100);
    const TPoint p = On(Chart->BottomAxis());
    Down(XPos(0) - 10, p.Y);
    EXPECT_EQ(Tool->Dragged(), nullptr);
}

TEST_F(AxisScrollTest, HoveringAnAxisShowsTheHandAndKeepsTheMouse) {
    const TPoint p = On(Chart->BottomAxis());
    Move(p.X, p.Y);
    EXPECT_EQ(Chart->GetCursor(), crHandPoint);
    EXPECT_TRUE(Chart->CancelMouse);
    Move(XPos(50), YPos(50));
    EXPECT_FALSE(Chart->CancelMouse);
    EXPECT_NE(Chart->GetCursor(), crHandPoint);
}

TEST_F(AxisScrollTest, AFreedAxisIsNoLongerDragged) {
    auto* custom = new TChartAxis(Chart->CustomAxes());
    custom->SetHorizontal(true);
    custom->SetPositionPercent(50);
    custom->SetMinMax(0, 10);
    Series->SetCustomHorizAxis(custom);
    Settle();
    const TPoint p = On(custom);
    Down(p.X, p.Y);
    ASSERT_EQ(Tool->Dragged(), custom);
    custom->Free();
    EXPECT_EQ(Tool->Dragged(), nullptr);
    Drag(p.X + 10, p.Y);  // nothing to scroll, no fault
    Up(p.X + 10, p.Y);
}
