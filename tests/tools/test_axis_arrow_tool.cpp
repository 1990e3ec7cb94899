// The axis arrow tool: where its arrows are hit, how a press scrolls the axis (and its partner),
// what the chart may veto, and what a hidden axis still shows.
#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

class AxisArrowTest : public ToolsFixture {
protected:
    TAxisArrowTool* NewTool(TChartAxis* axis) {
        auto* tool = new TAxisArrowTool(Form);
        tool->SetAxis(axis);
        Settle();
        return tool;
    }
    TChartAxis* Bottom() const { return Chart->BottomAxis(); }
    TChartAxis* Left() const { return Chart->LeftAxis(); }
    // A point on the start arrow of a horizontal axis, halfway along it.
    void PressStartArrow(TChartAxis* axis) { Down(axis->StartPixel + 8, axis->AxisLinePos); }
    void PressEndArrow(TChartAxis* axis) { Down(axis->EndPixel - 8, axis->AxisLinePos); }
};

TEST_F(AxisArrowTest, DefaultsAndTexts) {
    auto* tool = new TAxisArrowTool(Form);
    EXPECT_EQ(tool->GetPosition(), aaBoth);
    EXPECT_EQ(tool->GetHeadWidth(), 8);
    EXPECT_EQ(tool->GetLength(), 16);
    EXPECT_FALSE(tool->GetScrollInverted());
    EXPECT_EQ(tool->GetScrollPercent(), 10);
    EXPECT_EQ(tool->GetSizePercent(), 50);
    EXPECT_EQ(tool->GetAxis(), nullptr);
    EXPECT_EQ(tool->ClickedArrow(0, 0), -1);
    EXPECT_EQ(TAxisArrowTool::Description(), "Axis Arrows");
    EXPECT_EQ(TAxisArrowTool::LongDescription(),
              "Displays clickable arrows at axis start and ending points, to scroll axis.");
    EXPECT_EQ(tool->GetEditorClass(), "TAxisArrowToolEditor");
}

// Along the axis the arrows span an open interval of Length pixels from each end; across it
// a point must be closer than 3 pixels to the axis line, however wide the head is drawn.
TEST_F(AxisArrowTest, ClickedArrowOnBothKindsOfAxis) {
    struct Case {
        TAxisArrowToolPosition position;
        bool fromStart;  // along is measured from the start pixel, else from the end pixel
        int along, across, expected;
    };
    const Case cases[] = {
        {aaBoth, true, 0, 0, -1},  {aaBoth, true, 1, 0, 0},    {aaBoth, true, 15, 0, 0},  {aaBoth, true, 16, 0, -1},
        {aaBoth, true, 8, 2, 0},   {aaBoth, true, 8, -2, 0},   {aaBoth, true, 8, 3, -1},  {aaBoth, true, 8, -3, -1},
        {aaBoth, false, 0, 0, -1}, {aaBoth, false, -1, 0, 1},  {aaBoth, false, -15, 0, 1}, {aaBoth, false, -16, 0, -1},
        {aaBoth, false, -8, 2, 1}, {aaBoth, false, -8, 3, -1}, {aaStart, true, 8, 0, 0},  {aaStart, false, -8, 0, -1},
        {aaEnd, true, 8, 0, -1},   {aaEnd, false, -8, 0, 1},
    };
    auto* tool = NewTool(Bottom());
    tool->SetHeadWidth(40);
    for (TChartAxis* axis : {Bottom(), Left()}) {
        tool->SetAxis(axis);
        Settle();
        for (const Case& c : cases) {
            tool->SetPosition(c.position);
            const int along = (c.fromStart ? axis->StartPixel : axis->EndPixel) + c.along;
            const int across = axis->AxisLinePos + c.across;
            const bool horizontal = axis->GetHorizontal();
            EXPECT_EQ(horizontal ? tool->ClickedArrow(along, across) : tool->ClickedArrow(across, along), c.expected)
                << (horizontal ? "horizontal" : "vertical") << " position " << int(c.position) << " along "
                << c.along << (c.fromStart ? " from the start" : " from the end") << " across " << c.across;
        }
    }
}

// The start arrow moves the range by +ScrollPercent of it, the end arrow by minus that;
// inverted, the other way round. Each press fires OnScroll and OnClick once.
TEST_F(AxisArrowTest, PressesScrollByThePercentOfTheRange) {
    struct Case {
        bool start, inverted;
        int percent;
        double shift;
    };
    for (const Case& c : {Case{true, false, 10, 10}, Case{false, false, 10, -10}, Case{true, true, 10, -10},
                          Case{false, true, 10, 10}, Case{true, false, 25, 25}}) {
        Bottom()->SetMinMax(0, 100);
        auto* tool = NewTool(Bottom());
        tool->SetScrollInverted(c.inverted);
        tool->SetScrollPercent(c.percent);
        int scrolls = 0, clicks = 0;
        bool atStart = !c.start;
        Chart->OnScroll = [&](TObject* sender) {
            EXPECT_EQ(sender, Chart);
            ++scrolls;
        };
        tool->OnClick = [&](TAxisArrowTool* sender, bool s) {
            EXPECT_EQ(sender, tool);
            atStart = s;
            ++clicks;
        };
        if (c.start) PressStartArrow(Bottom());
        else PressEndArrow(Bottom());
        EXPECT_DOUBLE_EQ(Bottom()->GetMinimum(), c.shift);
        EXPECT_DOUBLE_EQ(Bottom()->GetMaximum(), 100 + c.shift);
        EXPECT_FALSE(Bottom()->GetAutomatic());
        EXPECT_EQ(scrolls, 1);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(atStart, c.start);
        tool->Free();
        Chart->OnScroll = nullptr;
    }
}

TEST_F(AxisArrowTest, AVetoStopsTheScrollButNotTheClick) {
    auto* tool = NewTool(Left());
    double askedMin = 0, askedMax = 0;
    Chart->OnAllowScroll = [&](TCustomChart*, TChartAxis* axis, double& newMin, double& newMax, bool& allow) {
        EXPECT_EQ(axis, Left());
        askedMin = newMin;
        askedMax = newMax;
        allow = false;
    };
    int scrolls = 0, clicks = 0;
    Chart->OnScroll = [&](TObject*) { ++scrolls; };
    tool->OnClick = [&](TAxisArrowTool*, bool atStart) {
        EXPECT_FALSE(atStart);
        ++clicks;
    };
    Down(Left()->AxisLinePos, Left()->EndPixel - 5);
    EXPECT_DOUBLE_EQ(askedMin, -10);
    EXPECT_DOUBLE_EQ(askedMax, 90);
    EXPECT_DOUBLE_EQ(Left()->GetMinimum(), 0);
    EXPECT_DOUBLE_EQ(Left()->GetMaximum(), 100);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(clicks, 1);

    // Limits the handler hands back are not used, only its consent.
    Chart->OnAllowScroll = [&](TCustomChart*, TChartAxis*, double& newMin, double& newMax, bool&) {
        newMin = 1000;
        newMax = 2000;
    };
    Down(Left()->AxisLinePos, Left()->EndPixel - 5);
    EXPECT_DOUBLE_EQ(Left()->GetMinimum(), -10);
    EXPECT_DOUBLE_EQ(Left()->GetMaximum(), 90);
    EXPECT_EQ(scrolls, 1);
}

// A series shown on both horizontal axes takes the other one along; a series on one axis only
// does not.
TEST_F(AxisArrowTest, ThePartnerAxisFollowsOnlyForASeriesOnBoth) {
    Chart->TopAxis()->SetMinMax(0, 50);
    Chart->RightAxis()->SetMinMax(0, 50);
    auto* tool = NewTool(Bottom());
    PressStartArrow(Bottom());
    EXPECT_DOUBLE_EQ(Bottom()->GetMinimum(), 10);
    EXPECT_DOUBLE_EQ(Chart->TopAxis()->GetMinimum(), 0);

    Series->SetHorizAxis(aBothHorizAxis);
    Settle();
    PressStartArrow(Bottom());
    EXPECT_DOUBLE_EQ(Bottom()->GetMinimum(), 20);
    EXPECT_DOUBLE_EQ(Chart->TopAxis()->GetMinimum(), 10);
    EXPECT_DOUBLE_EQ(Chart->TopAxis()->GetMaximum(), 60);
    EXPECT_DOUBLE_EQ(Chart->RightAxis()->GetMinimum(), 0);

    // The top axis' own arrows move the bottom one.
    tool->SetAxis(Chart->TopAxis());
    Settle();
    PressEndArrow(Chart->TopAxis());
    EXPECT_DOUBLE_EQ(Chart->TopAxis()->GetMinimum(), 5);
    EXPECT_DOUBLE_EQ(Bottom()->GetMinimum(), 15);
}

TEST_F(AxisArrowTest, ArrowsAreDrawnInTheBrushColourAtTheChosenEnds) {
    auto* tool = NewTool(Bottom());
    tool->GetBrush()->SetColor(clRed);
    tool->SetPosition(aaStart);
    Settle();
    const int line = Bottom()->AxisLinePos;
    // Inside the head, 6 pixels from the tip, on the axis line.
    auto image = Image();
    EXPECT_EQ(PixelOf(*image, Bottom()->StartPixel + 6, line), clRed);
    EXPECT_NE(PixelOf(*image, Bottom()->EndPixel - 6, line), clRed);
    tool->SetPosition(aaEnd);
    Settle();
    image = Image();
    EXPECT_NE(PixelOf(*image, Bottom()->StartPixel + 6, line), clRed);
    EXPECT_EQ(PixelOf(*image, Bottom()->EndPixel - 6, line), clRed);
}

// In 3-D the arrows of an axis on the other side stand at the back, those of the others at the front.
TEST_F(AxisArrowTest, In3DTheOtherSideIsAtTheBack) {
    Chart->SetView3D(true);
    Chart->GetView3DOptions()->SetOrthogonal(true);
    Chart->Set3DPercent(100);
    Series->SetVertAxis(aRightAxis);
    Chart->RightAxis()->SetMinMax(0, 100);
    for (TChartAxis* axis : {Chart->RightAxis(), Bottom()}) NewTool(axis)->GetBrush()->SetColor(clRed);
    Settle();
    ASSERT_TRUE(Chart->RightAxis()->GetOtherSide());
    const auto image = Image();
    TCanvas3D* canvas = Chart->Canvas();
    const TPoint back = canvas->Calculate3DPosition(Chart->RightAxis()->AxisLinePos, Chart->RightAxis()->StartPixel + 6,
                                                    Chart->Width3D);
    EXPECT_EQ(PixelOf(*image, back.X, back.Y), clRed);
    const TPoint front = canvas->Calculate3DPosition(Bottom()->StartPixel + 6, Bottom()->AxisLinePos, 0);
    EXPECT_EQ(PixelOf(*image, front.X, front.Y), clRed);
}

// A hidden axis keeps its arrows at its pixel ends, but they neither scroll nor show the hand.
TEST_F(AxisArrowTest, AHiddenAxisDrawsItsArrowsButIgnoresTheMouse) {
    auto* tool = NewTool(Left());
    tool->GetBrush()->SetColor(clRed);
    Left()->SetVisible(false);
    Settle();
    const auto image = Image();
    EXPECT_EQ(PixelOf(*image, Left()->AxisLinePos, Left()->StartPixel + 6), clRed);
    int clicks = 0;
    tool->OnClick = [&](TAxisArrowTool*, bool) { ++clicks; };
    Chart->SetCursor(crDefault);
    Move(Left()->AxisLinePos, Left()->StartPixel + 8);
    EXPECT_EQ(Chart->GetCursor(), crDefault);
    Down(Left()->AxisLinePos, Left()->StartPixel + 8);
    EXPECT_DOUBLE_EQ(Left()->GetMinimum(), 0);
    EXPECT_EQ(clicks, 0);
}

// ScrollPercent 0 turns presses off; the hand still shows over an arrow and nowhere else.
TEST_F(AxisArrowTest, ScrollPercentZeroStillHovers) {
    auto* tool = NewTool(Bottom());
    tool->SetScrollPercent(0);
    int clicks = 0;
    tool->OnClick = [&](TAxisArrowTool*, bool) { ++clicks; };
    Chart->SetCursor(crDefault);
    Move(Bottom()->StartPixel + 8, Bottom()->AxisLinePos + 1);
    EXPECT_EQ(Chart->GetCursor(), crHandPoint);
    PressStartArrow(Bottom());
    EXPECT_DOUBLE_EQ(Bottom()->GetMinimum(), 0);
    EXPECT_EQ(clicks, 0);
    // Off the arrows the tool leaves the cursor to the chart.
    Chart->SetCursor(crCross);
    Chart->OriginalCursor = crCross;
    Move(Bottom()->StartPixel + 8, Bottom()->AxisLinePos - 3);
    EXPECT_NE(Chart->GetCursor(), crHandPoint);
}

}  // namespace
