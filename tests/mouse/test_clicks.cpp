// Presses reach the tools first, then the part under the mouse; a handler that keeps the press
// (leaves CancelMouse set) stops the zoom or scroll it would start.
#include "platform/forms/Menus.h"
#include "tests/mouse/MouseTestSupport.h"

TEST_F(MouseTest, ToolCancellingThePressStopsEverythingAfterIt) {
    std::vector<std::string> log;
    auto* first = new TRecordingTool(Form, "a", &log);
    auto* second = new TRecordingTool(Form, "b", &log);
    first->SetParentChart(Chart);
    second->SetParentChart(Chart);
    first->CancelDown = true;
    int clicks = 0;
    Chart->OnClickBackground = [&](TCustomChart*, TMouseButton, TShiftState, int, int) { ++clicks; };
    Series->Area = {100, 100, 200, 200};
    Series->OnClick = [&](TChartSeries*, int, TMouseButton, TShiftState, int, int) { ++clicks; };
    for (TPoint p : {TPoint{150, 150}, TPoint{300, 100}}) {
        log.clear();
        Press(mbLeft, p.X, p.Y);
        EXPECT_EQ(log, (std::vector<std::string>{"a:down"}));
        EXPECT_FALSE(Chart->GetZoom()->Active);
        Release(mbLeft, p.X, p.Y);
        EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up", "b:up"}));
    }
    EXPECT_EQ(clicks, 0);
    // An inactive tool hears nothing and stops nothing.
    first->SetActive(false);
    log.clear();
    Press(mbLeft, 300, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"b:down"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Chart->GetZoom()->Active);  // the background kept the press
    Release(mbLeft, 300, 100);
}

// While a zoom or a scroll runs, another press is not looked at.
TEST_F(MouseTest, PressDuringADragIsIgnored) {
    std::vector<std::string> log;
    auto* tool = new TRecordingTool(Form, "t", &log);
    tool->SetParentChart(Chart);
    Press(mbLeft, 100, 100);
    ASSERT_TRUE(Chart->GetZoom()->Active);
    Press(mbRight, 150, 150, {ssLeft});
    EXPECT_FALSE(Chart->ZoomPanning()->Active);
    EXPECT_EQ(Chart->GetZoom()->X0, 100);
    Release(mbRight, 150, 150, {ssLeft});
    EXPECT_TRUE(Chart->GetZoom()->Active);  // the other button does not end the zoom
    Release(mbLeft, 250, 250);
    EXPECT_TRUE(Chart->Zoomed);

    Chart->UndoZoom();
    Paint();
    Press(mbRight, 200, 150);
    ASSERT_TRUE(Chart->ZoomPanning()->Active);
    Press(mbLeft, 100, 100, {ssRight});
    EXPECT_FALSE(Chart->GetZoom()->Active);
    Release(mbLeft, 100, 100, {ssRight});
    Release(mbRight, 200, 150);
    EXPECT_EQ(std::count(log.begin(), log.end(), "t:down"), 2);
}

// The click events in turn: each keeps the press unless its handler clears CancelMouse, and a
// press nobody keeps starts the zoom.
TEST_F(MouseTest, ClickEventsKeepThePressUnlessCleared) {
    TChartAxis* bottom = Chart->BottomAxis();
    const TRect axisRect = bottom->AxisRect();
    const TPoint onAxis{200, axisRect.Top + 1};
    Chart->GetTitle()->SetCaption("title");
    Chart->GetTitle()->ShapeBounds = {150, 0, 250, 10};
    Series->Area = {100, 100, 200, 200};
    std::vector<std::string> log;
    bool keep = true;
    Chart->OnClickAxis = [&](TCustomChart*, TChartAxis* axis, TMouseButton, TShiftState, int, int) {
        log.push_back(axis == bottom ? "bottom axis" : "other axis");
        if (!keep) Chart->CancelMouse = false;
    };
    Chart->OnClickTitle = [&](TCustomChart*, TChartTitle* title, TMouseButton, TShiftState, int, int) {
        log.push_back(title == Chart->GetTitle() ? "title" : "other title");
        if (!keep) Chart->CancelMouse = false;
    };
    Chart->OnClickSeries = [&](TCustomChart*, TChartSeries* s, int index, TMouseButton, TShiftState, int, int) {
        log.push_back("series " + std::to_string(index));
        EXPECT_EQ(s, Series);
        if (!keep) Chart->CancelMouse = false;
    };
    Chart->OnClickBackground = [&](TCustomChart*, TMouseButton, TShiftState, int, int) {
        log.push_back("background");
        if (!keep) Chart->CancelMouse = false;
    };
    struct Case {
        TPoint at;
        const char* heard;
    };
    const Case cases[] = {{onAxis, "bottom axis"}, {{200, 5}, "title"}, {{130, 150}, "series 30"},
                          {{300, 100}, "background"}};
    for (bool k : {true, false}) {
        keep = k;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.heard) + (k ? " kept" : " passed on"));
            log.clear();
            Press(mbLeft, c.at.X, c.at.Y);
            EXPECT_EQ(log, (std::vector<std::string>{c.heard}));
            EXPECT_EQ(Chart->GetZoom()->Active, !k);
            Release(mbLeft, c.at.X, c.at.Y);
        }
    }
    // A press on nothing at all goes to the background only.
    log.clear();
    keep = false;
    Press(mbLeft, 395, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"background"}));
    EXPECT_FALSE(Chart->GetZoom()->Active);
    Release(mbLeft, 395, 5);
}

// A press with a button that neither zooms nor scrolls: a background handler that passes it on
// is still called once only.
TEST_F(MouseTest, BackgroundHearsAPressOnce) {
    int clicks = 0;
    Chart->OnClickBackground = [&](TCustomChart*, TMouseButton, TShiftState, int, int) {
        ++clicks;
        Chart->CancelMouse = false;
    };
    Press(mbMiddle, 300, 100);
    Release(mbMiddle, 300, 100);
    EXPECT_EQ(clicks, 1);
}

// The series' own click events: the second press of a double click is a double click.
TEST_F(MouseTest, DoubleClickOnASeries) {
    Series->Area = {100, 100, 200, 200};
    std::vector<std::string> log;
    Series->OnClick = [&](TChartSeries*, int index, TMouseButton, TShiftState, int, int) {
        log.push_back("click " + std::to_string(index));
    };
    Series->OnDblClick = [&](TChartSeries*, int index, TMouseButton, TShiftState shift, int, int) {
        log.push_back("double " + std::to_string(index));
        EXPECT_TRUE(shift.Contains(ssDouble));
        Chart->CancelMouse = true;  // kept: no zoom
    };
    Chart->SimulateMouse(nmkDown, mbLeft, {}, 140, 150);
    Chart->SimulateMouse(nmkUp, mbLeft, {}, 140, 150);
    Chart->SimulateMouse(nmkDoubleClick, mbLeft, {}, 140, 150);
    EXPECT_FALSE(Chart->GetZoom()->Active);
    Chart->SimulateMouse(nmkUp, mbLeft, {}, 140, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"click 40", "double 40"}));
}

// The zoom needs its keys held, the scroll the global scroll keys.
TEST_F(MouseTest, DragKeysAndButtons) {
    Chart->GetZoom()->KeyShift = {ssCtrl};
    Press(mbLeft, 100, 100);
    EXPECT_FALSE(Chart->GetZoom()->Active);
    Release(mbLeft, 100, 100);
    Press(mbLeft, 100, 100, {ssCtrl, ssShift});
    EXPECT_TRUE(Chart->GetZoom()->Active);
    Release(mbLeft, 100, 100, {ssCtrl, ssShift});

    TeeScrollKeyShift = {ssShift};
    Press(mbRight, 100, 100);
    EXPECT_FALSE(Chart->ZoomPanning()->Active);
    Release(mbRight, 100, 100);
    Press(mbRight, 100, 100, {ssShift});
    EXPECT_TRUE(Chart->ZoomPanning()->Active);
    Release(mbRight, 100, 100, {ssShift});
    TeeScrollKeyShift = {};

    Chart->SetScrollMouseButton(mbMiddle);
    Press(mbMiddle, 100, 100);
    EXPECT_TRUE(Chart->ZoomPanning()->Active);
    Release(mbMiddle, 100, 100);
    Chart->GetZoom()->Allow = false;
    Chart->GetZoom()->KeyShift = {};
    Press(mbLeft, 100, 100);
    EXPECT_FALSE(Chart->GetZoom()->Active);
    Release(mbLeft, 100, 100);
}

// Over a series with a cursor of its own the chart shows it; elsewhere its own cursor.
TEST_F(MouseTest, CursorFollowsTheSeriesUnderTheMouse) {
    Series->Area = {100, 100, 200, 200};
    Series->Cursor = crHandPoint;
    Move(150, 150);
    EXPECT_EQ(Chart->GetCursor(), crHandPoint);
    Move(300, 100);
    EXPECT_EQ(Chart->GetCursor(), Chart->OriginalCursor);
    // A drag starts with the chart's own cursor.
    Move(150, 150);
    Press(mbLeft, 150, 150);
    EXPECT_EQ(Chart->GetCursor(), Chart->OriginalCursor);
    Release(mbLeft, 150, 150);
}

// The chart's menu opens when the right button comes up, after the chart has seen the
// release, and only after a click: a right-button drag that scrolled ends there instead.
TEST_F(MouseTest, PopupMenuOpensOnTheReleaseOfAClickNotOfAScroll) {
    auto* menu = new TPopupMenu(Form);
    auto* item = new TMenuItem(menu);
    item->SetCaption("Item");
    menu->Items()->Add(item);
    int opened = 0;
    bool scrollingWhenOpened = true;
    menu->OnPopup = [&](TObject*) {
        ++opened;
        scrollingWhenOpened = Chart->ZoomPanning()->Active;
    };
    Chart->SetPopupMenu(menu);
    Press(mbRight, 200, 150);
    Chart->SimulateMouse(nmkContextMenu, mbRight, {}, 200, 150);  // the window system's request
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(Chart->ZoomPanning()->Active);
    Move(220, 160, {ssRight});
    Release(mbRight, 220, 160);
    EXPECT_EQ(opened, 0) << "the drag scrolled";
    // A click, also right after that drag and also when the window system asks at the press.
    Press(mbRight, 220, 160);
    Chart->SimulateMouse(nmkContextMenu, mbRight, {}, 220, 160);
    Release(mbRight, 220, 160);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(scrollingWhenOpened);
    menu->CloseMenu();
    // The left button opens nothing.
    Press(mbLeft, 200, 150);
    Release(mbLeft, 200, 150);
    EXPECT_EQ(opened, 1);
}

// The mouse position in the values of the series' own axes: the right axis for a series drawn
// against it; nothing but zeros without a chart.
TEST_F(MouseTest, CursorValuesAreThoseOfTheSeriesAxes) {
    Series->SetVertAxis(aRightAxis);
    Chart->RightAxis()->SetVisible(true);
    Chart->RightAxis()->SetMinMax(-50, 50);
    Paint();
    const TPoint at{150, 120};
    const TPoint screen = Chart->ClientToScreen(at);
    if (!SetCursorPos(screen.X, screen.Y)) GTEST_SKIP() << "the window system does not move the pointer";
    double x = -1, y = -1;
    Series->GetCursorValues(x, y);
    EXPECT_DOUBLE_EQ(x, XValue(at.X));
    EXPECT_DOUBLE_EQ(y, Chart->RightAxis()->CalcPosPoint(at.Y));
    EXPECT_NE(y, YValue(at.Y));

    auto* loose = new THitSeries(Form);
    loose->GetCursorValues(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}
