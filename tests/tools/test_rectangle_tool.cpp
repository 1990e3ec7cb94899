// The rectangle tool: which edge a point grabs and the cursor it shows, resizing by each edge
// and corner, dragging, both units, the blended box, the picture under it, and a stream.
#include <vector>

#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

// Records the mouse events that reach it (it sits after the rectangle).
class TRecorderTool : public TTeeCustomTool {
public:
    using TTeeCustomTool::TTeeCustomTool;
    // Events in order of arrival; it stays empty while an earlier tool keeps the mouse to itself.
    std::vector<TChartMouseEvent> Seen;
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton, TShiftState, int, int) override { Seen.push_back(event); }
};

// The box starts at (10, 10) - (59, 59).
class RectangleFixture : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Tool = new TRectangleTool(Form);
        Tool->SetParentChart(Chart);
        Settle();
    }
    // A press, the moves and the release, as the mouse gives them.
    void DragFrom(int x, int y, int toX, int toY) {
        Down(x, y);
        Drag(toX, toY);
        Up(toX, toY);
    }
    TRectangleTool* Tool = nullptr;
};

TEST_F(RectangleFixture, StartsAsAFixedBoxPlacedByHand) {
    Tool->SetText("a text far wider than the box");
    // Right and Bottom are inclusive: 10 to 59 is a width of 50 pixels. With auto size off, the
    // long text leaves the box as it was.
    EXPECT_EQ(Tool->GetBounds(), (TRect{10, 10, 59, 59}));
    EXPECT_FALSE(Tool->GetAutoSize());
    EXPECT_EQ(TRectangleTool::Description(), "Rectangle");
    EXPECT_EQ(Tool->GetEditorClass(), "TAnnotationToolEdit");
}

// An edge is grabbed from inside the box at a distance of 0 to 3 pixels: x = 13 is still on the
// left edge at 10, x = 14 is not. One pixel outside, at x = 9, nothing is hit. Where two edges are
// in reach, the corner wins.
TEST_F(RectangleFixture, EdgesAndCornersWithinFourPixelsAndTheirCursors) {
    struct Case {
        int X, Y;
        TRectangleEdge Edge;
        TCursor Cursor;
    };
    const Case cases[] = {
        {10, 30, reLeft, crSizeWE},         {30, 10, reTop, crSizeNS},
        {59, 30, reRight, crSizeWE},        {30, 59, reBottom, crSizeNS},
        {10, 10, reTopLeft, crSizeNWSE},    {10, 59, reBottomLeft, crSizeNESW},
        {59, 10, reTopRight, crSizeNESW},   {59, 59, reBottomRight, crSizeNWSE},
        {13, 12, reTopLeft, crSizeNWSE},    // 3 right of the left edge, 2 below the top
        {56, 30, reRight, crSizeWE},        {14, 30, reNone, crHandPoint},
        {30, 55, reNone, crHandPoint},      {9, 30, reNone, crDefault},  // outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("%d,%d", c.X, c.Y));
        EXPECT_EQ(Tool->ClickedEdge(c.X, c.Y), c.Edge);
        // Clears the cursor of the case before, so the value checked comes from this move, and the
        // outside case really finds the default.
        Chart->SetCursor(crDefault);
        Move(c.X, c.Y);
        EXPECT_EQ(Chart->GetCursor(), c.Cursor);
    }
}

// The distance between the press and the edge is kept while resizing: pressed at 58 with the right
// edge at 59, a move to 80 puts the edge at 81. The coordinate across a single edge is ignored. An
// edge pushed past its opposite stops at four pixels, counted inclusively: 10 to 13 for the right
// edge, 56 to 59 for the left.
TEST_F(RectangleFixture, EachEdgeAndCornerResizesAndNeverBelowFourPixels) {
    struct Case {
        const char* Name;
        int X, Y, ToX, ToY;
        TRect Expected;
    };
    const Case cases[] = {
        {"left", 11, 30, 21, 30, {20, 10, 59, 59}},
        {"top", 30, 10, 30, 5, {10, 5, 59, 59}},
        {"right", 58, 30, 80, 0, {10, 10, 81, 59}},
        {"bottom", 30, 58, 0, 80, {10, 10, 59, 81}},
        {"top-left", 11, 11, 1, 2, {0, 1, 59, 59}},
        {"bottom-left", 10, 59, 30, 70, {30, 10, 59, 70}},
        {"top-right", 59, 10, 70, 30, {10, 30, 70, 59}},
        {"bottom-right", 58, 58, 100, 90, {10, 10, 101, 91}},
        {"right past the left", 59, 30, 0, 30, {10, 10, 13, 59}},
        {"top past the bottom", 30, 10, 30, 200, {10, 56, 59, 59}},
        {"corner past both", 10, 10, 300, 300, {56, 56, 59, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the same box, since the one before has resized it.
        Tool->SetBounds({10, 10, 59, 59});
        int resizing = 0, resized = 0;
        Tool->OnResizing = [&](TObject*) { ++resizing; };
        Tool->OnResized = [&](TObject*) { ++resized; };
        Down(c.X, c.Y);
        EXPECT_TRUE(Tool->EdgeGrabbed());
        Drag(c.ToX, c.ToY);
        EXPECT_EQ(Tool->GetBounds(), c.Expected);
        // OnResizing comes with the move, OnResized only with the release, so the counts are
        // checked both before and after Up.
        EXPECT_EQ(resizing, 1);
        EXPECT_EQ(resized, 0);
        Up(c.ToX, c.ToY);
        EXPECT_FALSE(Tool->EdgeGrabbed());
        EXPECT_EQ(resized, 1);
        EXPECT_FALSE(Tool->Dragging());
    }
}

TEST_F(RectangleFixture, ResizingTurnsAutoSizeOff) {
    Tool->SetText("ab");
    Tool->SetAutoSize(true);
    const TRect sized = Tool->GetBounds();
    // Proves that auto size has changed the box; with the right edge still at 59 the rest would
    // say nothing about turning it off.
    ASSERT_NE(sized.Right, 59);
    // Half way down, the press stays clear of the corners and takes the right edge alone.
    const int y = (sized.Top + sized.Bottom) / 2;
    DragFrom(sized.Right, y, sized.Right + 20, y);
    EXPECT_FALSE(Tool->GetAutoSize());
    EXPECT_EQ(Tool->GetBounds().Right, sized.Right + 20);
}

TEST_F(RectangleFixture, ADragMovesTheBox) {
    int dragging = 0, dragged = 0;
    Tool->OnDragging = [&](TObject*) { ++dragging; };
    Tool->OnDragged = [&](TObject*) { ++dragged; };
    Down(14, 30);  // 4 right of the left edge is no longer on it
    EXPECT_TRUE(Tool->Dragging());
    EXPECT_FALSE(Tool->EdgeGrabbed());
    Drag(144, 120);
    Drag(154, 130);
    // The press at (14, 30) was 4 right of and 20 below the corner, so the mouse at (154, 130)
    // puts the corner at (150, 110). The size stays 50 by 50.
    EXPECT_EQ(Tool->GetBounds(), (TRect{150, 110, 199, 159}));
    EXPECT_EQ(dragging, 2);
    Up(154, 130);
    EXPECT_EQ(dragged, 1);
    EXPECT_FALSE(Tool->Dragging());
    // The next move only hovers.
    Move(300, 250);
    EXPECT_EQ(Tool->GetBounds().Left, 150);
}

TEST_F(RectangleFixture, WhatAPressInsideDoesWithoutDragOrResize) {
    auto* recorder = new TRecorderTool(Form);
    recorder->SetParentChart(Chart);

    // No drag: a press inside away from the edges leaves the box and reaches the next tool.
    Tool->SetAllowDrag(false);
    DragFrom(30, 30, 100, 100);
    EXPECT_EQ(Tool->GetBounds(), (TRect{10, 10, 59, 59}));
    // The recorder sits after the rectangle, so seeing the press shows that the rectangle did not
    // keep it.
    EXPECT_EQ(recorder->Seen.front(), cmeDown);

    // No resize: an edge shows the tool's cursor, and a press there drags.
    Tool->SetAllowDrag(true);
    Tool->SetAllowResize(false);
    Move(10, 30);
    EXPECT_EQ(Chart->GetCursor(), crHandPoint);
    // Drops the events of the first part and of the hover, so that an empty list below speaks for
    // this press alone.
    recorder->Seen.clear();
    Down(10, 30);
    EXPECT_FALSE(Tool->EdgeGrabbed());
    EXPECT_TRUE(Tool->Dragging());
    EXPECT_TRUE(recorder->Seen.empty());
    Drag(20, 30);
    Up(20, 30);
    EXPECT_EQ(Tool->GetBounds(), (TRect{20, 10, 69, 59}));
}

TEST_F(RectangleFixture, PercentPlacesTheBoxInShareOfTheChart) {
    Tool->SetPositionUnits(muPercent);
    Tool->SetLeft(10);
    Tool->SetTop(10);
    Settle();
    const TRect start = Tool->GetBounds();
    // The chart is 400 by 300, so 10 percent gives 40 across and 30 down.
    EXPECT_EQ(start.Left, 40);
    EXPECT_EQ(start.Top, 30);
    // Dragging the box's corner to (200, 150) stores half the width and height.
    DragFrom(start.Left + 10, start.Top + 10, 210, 160);
    EXPECT_EQ(Tool->GetLeft(), 50);
    EXPECT_EQ(Tool->GetTop(), 50);
    EXPECT_EQ(Tool->GetBounds(), (TRect{200, 150, 249, 199}));
    // Resizing by the top-left corner: the new corner in percent, the new size in pixels.
    DragFrom(200, 150, 100, 75);
    EXPECT_EQ(Tool->GetLeft(), 25);
    EXPECT_EQ(Tool->GetTop(), 25);
    EXPECT_EQ(Tool->GetWidth(), 150);
    EXPECT_EQ(Tool->GetHeight(), 125);
}

TEST_F(RectangleFixture, PercentOnAChartWithoutWidthOrHeightStaysPut) {
    Tool->SetPositionUnits(muPercent);
    Tool->SetLeft(10);
    Tool->SetTop(10);
    Settle();
    const TRect start = Tool->GetBounds();
    // One side is zero at a time, because a pixel position has no percentage of a zero length.
    // Neither the drag nor the resize may then change the stored position or the width, even along
    // the side that still has a length.
    for (auto [w, h] : {std::pair{0, 300}, {400, 0}}) {
        SCOPED_TRACE(Format("%d x %d", w, h));
        Chart->SetBounds(0, 0, w, h);
        // Straight to the tool: the window system sends nothing to an empty control.
        auto mouse = [&](TChartMouseEvent e, int x, int y) { Tool->ChartMouseEvent(e, mbLeft, {}, x, y); };
        mouse(cmeDown, start.Left + 10, start.Top + 10);  // drag
        mouse(cmeMove, 300, 200);
        mouse(cmeUp, 300, 200);
        mouse(cmeDown, start.Right, start.Top + 10);  // resize
        mouse(cmeMove, 300, 200);
        mouse(cmeUp, 300, 200);
        EXPECT_EQ(Tool->GetLeft(), 10);
        EXPECT_EQ(Tool->GetTop(), 10);
        EXPECT_EQ(Tool->GetWidth(), 50);
    }
}

// --- drawing and pictures -------------------------------------------------------------------------

TEST_F(RectangleFixture, TheBoxMixesAQuarterOfItsColourWithTheChart) {
    Tool->SetBounds({150, 100, 199, 149});
    Tool->GetShape()->SetColor(clBlue);
    // With the tool off, the same pixel gives the chart's own colour, which the mix is then
    // computed from.
    Tool->SetActive(false);
    Settle();
    const TColor under = PixelOf(*Image(), 170, 121);
    Tool->SetActive(true);
    Settle();
    const TColor mixed = PixelOf(*Image(), 170, 121);
    // Takes one 8-bit channel out of a colour; shifts 0, 8 and 16 are red, green and blue. Blue
    // over a white pixel would give about 191, 191 and 255, and the tolerance of 1 allows for
    // rounding.
    auto channel = [](TColor c, int shift) { return int((c >> shift) & 0xFF); };
    const TColor blue = clBlue;
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(channel(mixed, shift), 0.25 * channel(blue, shift) + 0.75 * channel(under, shift), 1) << shift;
}

TEST_F(RectangleFixture, BitmapOfTheChartUnderTheBoxWithAndWithoutIt) {
    // Inclusive bounds again: 150 to 199 is 50 pixels wide, 100 to 139 is 40 high, the size
    // expected of the picture.
    Tool->SetBounds({150, 100, 199, 139});
    Tool->GetShape()->SetColor(clBlue);
    Tool->SetText("ab");
    Tool->SetActive(false);
    Settle();
    const auto without = Image();
    Tool->SetActive(true);
    Settle();
    const auto with = Image();
    struct Case {
        bool ChartOnly;
        const TBitmap* Expected;
    };
    for (const Case& c : {Case{true, without.get()}, Case{false, with.get()}}) {
        SCOPED_TRACE(c.ChartOnly);
        // The caller owns the returned bitmap, so the pointer frees it even when an assertion
        // leaves the test early.
        const std::unique_ptr<TBitmap> picture(Tool->Bitmap(c.ChartOnly));
        ASSERT_EQ(picture->GetWidth(), 50);
        ASSERT_EQ(picture->GetHeight(), 40);
        // Counts differing pixels, so a wrong picture gives one failure instead of up to 2000.
        int differ = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                differ += PixelOf(*picture, x, y) != PixelOf(*c.Expected, 150 + x, 100 + y);
        EXPECT_EQ(differ, 0);
        EXPECT_TRUE(Tool->GetActive());
    }
}

TEST_F(RectangleFixture, BitmapGivesTheToolBackItsActiveFlagWhenTheChartFailsToDraw) {
    Chart->OnBeforeDrawSeries = [](TObject*) { throw Exception("no picture"); };
    // Both states are tried, since a tool that simply switched itself on afterwards would pass
    // with true alone.
    for (bool active : {true, false}) {
        Tool->SetActive(active);
        EXPECT_THROW(std::unique_ptr<TBitmap>(Tool->Bitmap(true)), Exception);
        EXPECT_EQ(Tool->GetActive(), active);
    }
    // The handler would throw in any later drawing too, so it goes before the fixture is torn
    // down.
    Chart->OnBeforeDrawSeries = nullptr;
}

TEST_F(RectangleFixture, AMovedAndResizedBoxComesBackFromAStream) {
    Series->Free();  // the fixture's own series class is not registered for streams
    Chart->SetName("Chart1");
    Tool->SetName("Rectangle1");
    Tool->SetText("ab");
    Tool->SetBounds({30, 40, 129, 69});
    auto* percent = new TRectangleTool(Form);
    percent->SetName("Rectangle2");
    percent->SetParentChart(Chart);
    percent->SetPositionUnits(muPercent);
    percent->SetLeft(25);
    percent->SetTop(75);
    percent->SetWidth(20);

    TChart* other = ReadBack(Chart);
    // Stops here on a wrong count, as the lines below fetch tools 0 and 1.
    ASSERT_EQ(other->Tools()->Count(), 2);
    auto* first = dynamic_cast<TRectangleTool*>(other->Tools()->Get(0));
    auto* second = dynamic_cast<TRectangleTool*>(other->Tools()->Get(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetShape()->ShapeBounds, (TRect{30, 40, 129, 69}));
    EXPECT_EQ(first->GetShapeText(), "ab");
    EXPECT_EQ(second->GetPositionUnits(), muPercent);
    // In percent units ShapeBounds holds the position in percent and the size in pixels: 25 + 20 -
    // 1 = 44 on the right, and with the untouched height of 50, 75 + 50 - 1 = 124 at the bottom.
    EXPECT_EQ(second->GetShape()->ShapeBounds, (TRect{25, 75, 44, 124}));
}

}  // namespace
