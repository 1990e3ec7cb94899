// The cursor tool on the shared flat chart: placement on the first paint, snapping, the hit
// test, dragging and following the mouse, and the XOR lines and scope figures on screen.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

// One OnChange call as the handler logs it. The sender and the series are dropped, and the field
// order has to match the braced list pushed in AddCursor.
struct TChangeCall {
    int X, Y;
    double XValue, YValue;
    int Index;
};

// Tests share two logs, which the handlers set in AddCursor append to. Positions are compared in
// two units: axis values as stored by the tool, and screen pixels obtained through the axes.
class CursorToolTest : public ToolsFixture {
protected:
    // A cursor attached to the chart, its changes logged; not painted yet.
    TCursorTool* AddCursor(TColor colour = clRed) {
        auto* tool = new TCursorTool(Form);
        tool->GetPen()->SetColor(colour);
        // Both handlers are in place before the tool joins the chart, so a report made on joining
        // or on the first paint ends up in the logs.
        tool->OnChange = [this](TCursorTool*, int x, int y, double xv, double yv, TChartSeries*, int index) {
            Changes.push_back({x, y, xv, yv, index});
        };
        tool->OnSnapChange = [this](TCursorTool*, int, int, double, double, TChartSeries*, int index) {
            Snaps.push_back(index);
        };
        Chart->Tools()->Add(tool);
        return tool;
    }
    // A painted cursor at (x, y) in axis values, without snapping; the log starts empty.
    TCursorTool* PlacedCursor(double x, double y, TCursorToolStyle style = cssBoth) {
        // The first Settle lets the first paint centre the cursor, so the values set afterwards
        // move a cursor that already has a place. The second Settle uses up the repaint those
        // setters ask for; without it a test that counts paints would start with one pending.
        TCursorTool* tool = AddCursor();
        tool->SetStyle(style);
        Settle();
        tool->SetXValue(x);
        tool->SetYValue(y);
        Settle();
        // Centring and the two setters have all reported by now. Snaps needs no clearing, as
        // snapping is still off.
        Changes.clear();
        return tool;
    }
    TChartAxis* H() const { return Chart->BottomAxis(); }
    TChartAxis* V() const { return Chart->LeftAxis(); }

    // Every OnChange report since the last clear, oldest first.
    std::vector<TChangeCall> Changes;
    // The point index of each OnSnapChange report, oldest first.
    std::vector<int> Snaps;
};

TEST_F(CursorToolTest, FirstPaintCentresOnTheAxesAndReportsOnce) {
    TCursorTool* tool = AddCursor();
    // -1 stands for a cursor that has no place on the screen yet.
    EXPECT_EQ(tool->ScreenX(), -1);
    Settle();
    // Whole-number halving gives the same pixel the tool has to choose. The values expected below
    // are read back from that pixel, so they can differ slightly from the exact middle of the axis
    // range.
    const int cx = (H()->StartPixel + H()->EndPixel) / 2, cy = (V()->StartPixel + V()->EndPixel) / 2;
    EXPECT_EQ(tool->ScreenX(), cx);
    EXPECT_EQ(tool->ScreenY(), cy);
    EXPECT_DOUBLE_EQ(tool->GetXValue(), H()->CalcPosPoint(cx));
    EXPECT_DOUBLE_EQ(tool->GetYValue(), V()->CalcPosPoint(cy));
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].X, cx);
    // Index -1 means that no series point was involved.
    EXPECT_EQ(Changes[0].Index, -1);
    // Later paints recompute the position from the values and report nothing.
    Settle();
    EXPECT_EQ(Changes.size(), 1u);
}

TEST_F(CursorToolTest, FirstPaintSnapsTheCentreToTheNearestPoint) {
    // Seen from (50, 50), the point (50, 80) is 30 away, (90, 40) about 41 and (10, 20) is 50
    // away, so a centre a pixel or so off still picks point 1.
    TCursorTool* tool = AddCursor();
    tool->SetSnap(true);
    tool->SetSeries(Series);
    Settle();
    // The centre (about 50, 50) is nearest to (50, 80).
    EXPECT_EQ(tool->GetXValue(), 50);
    EXPECT_EQ(tool->GetYValue(), 80);
    EXPECT_EQ(tool->ScreenY(), YPos(80));
    // Centring and snapping make up one report, which already carries the index of the point.
    // Neither setter above reported anything of its own.
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].Index, 1);
}

TEST_F(CursorToolTest, AValueSetBeforeTheFirstPaintStays) {
    TCursorTool* tool = AddCursor();
    tool->SetXValue(30);
    // Stored and reported, though nothing could be placed yet.
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].Index, -1);
    EXPECT_EQ(tool->ScreenX(), -1);
    Settle();
    EXPECT_EQ(tool->GetXValue(), 30);
    EXPECT_EQ(tool->ScreenX(), XPos(30));
    // Only the coordinate never set is centred.
    EXPECT_EQ(tool->ScreenY(), (V()->StartPixel + V()->EndPixel) / 2);
    // One report came from the setter and one from the first paint, which had to place Y.
    EXPECT_EQ(Changes.size(), 2u);
}

TEST_F(CursorToolTest, SettingTheSameValueDoesNothing) {
    TCursorTool* tool = PlacedCursor(47, 53);
    int paints = 0;
    // Counts finished paints, so a setter that asks for a needless repaint is noticed even if the
    // picture stays the same.
    Chart->OnAfterDraw = [&](TObject*) { ++paints; };
    tool->SetXValue(47);
    tool->SetYValue(53);
    // A repaint waits in the message queue, so the queue has to be emptied before the count of
    // zero means anything.
    Application->ProcessMessages();
    EXPECT_TRUE(Changes.empty());
    EXPECT_EQ(paints, 0);
    tool->SetXValue(48);
    Application->ProcessMessages();
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].X, XPos(48));
    EXPECT_EQ(paints, 1);
}

TEST_F(CursorToolTest, NearestPointAndSnapByStyleAndSnapStyle) {
    using enum TSnapStyle;
    // One row: the cursor at (x, y), the index and difference NearestPoint has to give, and where
    // the cursor stands after SnapToPoint.
    struct Case {
        TCursorToolStyle style;
        TSnapStyle snap;
        double x, y;
        int index;
        double difference;
        double snappedX, snappedY;
    };
    // The series holds (10, 20), (50, 80) and (90, 40). Take the row with cssHorizontal and
    // ssVertical at (12, 70): the search goes by X and finds point 0 at a distance of 2, but a
    // horizontal line can move only in Y, so the cursor ends at (12, 20).
    const Case cases[] = {
        // Euclidean in axis values: (50, 80) is 40.05 away, (90, 40) 42.
        {cssBoth, ssDefault, 48, 40, 1, std::hypot(2, 40), 50, 80},
        {cssScope, ssDefault, 48, 40, 1, std::hypot(2, 40), 50, 80},
        {cssHorizontal, ssDefault, 48, 40, 2, 0, 48, 40},
        {cssVertical, ssDefault, 48, 40, 1, 2, 50, 40},
        // The snap style chooses by one axis, the cursor style what jumps.
        {cssBoth, ssHorizontal, 48, 21, 0, 1, 10, 20},
        {cssBoth, ssVertical, 88, 20, 2, 2, 90, 40},
        {cssHorizontal, ssVertical, 12, 70, 0, 2, 12, 20},
        {cssVertical, ssHorizontal, 12, 70, 1, 10, 50, 70},
        // A tie keeps the lower index.
        {cssVertical, ssDefault, 30, 0, 0, 20, 10, 0},
        {cssBoth, ssHorizontal, 0, 30, 0, 10, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.style) << "/" << int(c.snap) << " at " << c.x << "," << c.y);
        TCursorTool* tool = PlacedCursor(c.x, c.y, c.style);
        tool->SetSnapStyle(c.snap);
        tool->SetSeries(Series);  // Snap is off: nothing moves yet
        EXPECT_EQ(tool->GetXValue(), c.x);
        double d = 0;
        // The search works while Snap is off and leaves the cursor where it is; SnapToPoint below
        // is what moves it.
        EXPECT_EQ(tool->NearestPoint(c.style, d), c.index);
        EXPECT_DOUBLE_EQ(d, c.difference);
        tool->SetSnap(true);
        EXPECT_EQ(tool->SnapToPoint(), c.index);
        EXPECT_EQ(tool->GetXValue(), c.snappedX);
        EXPECT_EQ(tool->GetYValue(), c.snappedY);
        // Each row has a cursor of its own, freed here so that it neither draws nor takes part in
        // the next row.
        tool->Free();
    }
}

TEST_F(CursorToolTest, NoSeriesOrNoPointsNeverSnaps) {
    TCursorTool* tool = PlacedCursor(47, 53);
    // Two ways of having nothing to snap to are tried with Snap on: no series at all, then a
    // series without points.
    tool->SetSnap(true);
    double d = 0;
    EXPECT_EQ(tool->SnapToPoint(), -1);
    EXPECT_EQ(tool->NearestPoint(cssBoth, d), -1);
    Series->Clear();
    tool->SetSeries(Series);
    EXPECT_EQ(tool->SnapToPoint(), -1);
    EXPECT_EQ(tool->NearestPoint(cssBoth, d), -1);
    // A difference of -1 cannot be mistaken for a real distance, which is zero or more.
    EXPECT_EQ(d, -1);
    // A drag reports the unsnapped position.
    Down(tool->ScreenX(), tool->ScreenY());
    // With Snap on and nothing found, the drag must still move the cursor and report once, instead
    // of being dropped.
    Drag(tool->ScreenX() + 20, tool->ScreenY());
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].Index, -1);
    EXPECT_TRUE(Snaps.empty());
}

TEST_F(CursorToolTest, NaNValuesNeverWinTheSearch) {
    // The cursor at (12, 21) would be nearest to point 0 at (10, 20). With its Y not a number the
    // distance is not a number either, and comparisons with it are false. Point 1, about 70 away,
    // then wins over point 2, about 80 away.
    Series->YValues()->SetValue(0, std::nan(""));
    TCursorTool* tool = PlacedCursor(12, 21);
    tool->SetSeries(Series);
    double d = 0;
    EXPECT_EQ(tool->NearestPoint(cssBoth, d), 1);
    EXPECT_EQ(tool->NearestPoint(cssVertical, d), 0);  // by X alone point 0 still counts
}

TEST_F(CursorToolTest, HitTestByStyleToleranceAndSize) {
    // One row: the settings, a press given as a pixel offset from the crossing, and the part of
    // the cursor it must hit.
    struct Case {
        TCursorToolStyle style;
        int tolerance, horizSize;
        int dx, dy;
        TCursorClicked expected;
    };
    // The tolerance is inclusive: 3 pixels off still hits, 4 misses. An offset of (4, 0) is too
    // far from the vertical line but still at the height of the horizontal one, hence
    // ccHorizontal. The styles with one line can answer only with that line or ccNone.
    const Case cases[] = {
        {cssBoth, 3, 0, 0, 0, ccBoth},
        {cssBoth, 3, 0, 3, -3, ccBoth},
        {cssBoth, 3, 0, 4, 0, ccHorizontal},
        {cssBoth, 3, 0, 0, 4, ccVertical},
        {cssBoth, 3, 0, 4, 4, ccNone},
        {cssBoth, 0, 0, 1, 0, ccHorizontal},
        {cssHorizontal, 3, 0, 0, 0, ccHorizontal},
        {cssHorizontal, 3, 0, 0, 4, ccNone},
        {cssVertical, 3, 0, 0, 0, ccVertical},
        {cssVertical, 3, 0, 4, 0, ccNone},
        {cssScope, 3, 0, 2, 2, ccBoth},
        {cssScopeOnly, 3, 0, 2, 2, ccBoth},
        {cssScopeOnly, 3, 0, 60, 0, ccHorizontal},
        // The narrowed hit rectangle goes with the mouse: a press at the line's height grabs it
        // far from the short line drawn.
        {cssHorizontal, 3, 5, 100, 1, ccHorizontal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.style) << " tolerance " << c.tolerance << " at +" << c.dx << ",+"
                                        << c.dy);
        TCursorTool* tool = PlacedCursor(47, 53, c.style);
        tool->SetClickTolerance(c.tolerance);
        tool->SetHorizSize(c.horizSize);
        EXPECT_EQ(tool->Clicked(tool->ScreenX() + c.dx, tool->ScreenY() + c.dy), c.expected);
        tool->Free();
    }
}

TEST_F(CursorToolTest, APressOutsideTheAxesHitsNothing) {
    TCursorTool* tool = PlacedCursor(47, 53);
    // Both presses are exactly on one of the lines' coordinates but 2 pixels beyond the axes, so
    // it is the rectangle that rules them out, not the tolerance.
    EXPECT_EQ(tool->Clicked(tool->ScreenX(), V()->EndPixel + 2), ccNone);
    EXPECT_EQ(tool->Clicked(H()->StartPixel - 2, tool->ScreenY()), ccNone);
    tool->SetUseChartRect(true);
    // The handler hands back an empty rectangle, which contains no point. Whether a press at the
    // crossing hits then shows if the handler was asked.
    tool->OnGetAxisRect = [](TCursorTool*, TRect& r) { r = TRect{0, 0, 0, 0}; };
    // The chart rectangle ignores the handler.
    EXPECT_EQ(tool->Clicked(tool->ScreenX(), tool->ScreenY()), ccBoth);
    tool->SetUseChartRect(false);
    EXPECT_EQ(tool->Clicked(tool->ScreenX(), tool->ScreenY()), ccNone);
}

TEST_F(CursorToolTest, DraggingALineMovesOnlyItsCoordinate) {
    TCursorTool* tool = PlacedCursor(47, 53);
    // Counts the mouse events the cursor lets through. It is added after the cursor, so it stands
    // behind it in the list and misses a press the cursor has taken.
    auto* later = new TMouseCountTool(Form);
    Chart->Tools()->Add(later);
    const int x = tool->ScreenX(), y = tool->ScreenY();

    Down(x, y + 40);  // on the vertical line only
    EXPECT_EQ(tool->Dragging(), ccVertical);
    EXPECT_EQ(later->Events[cmeDown], 0);
    // The mouse moves in both directions, so an unchanged Y shows that the vertical line follows X
    // alone.
    Drag(XPos(70), YPos(20));
    // A drag works in whole pixels, so the value is the one belonging to the pixel of 70 and not
    // necessarily 70 itself.
    EXPECT_DOUBLE_EQ(tool->GetXValue(), H()->CalcPosPoint(XPos(70)));
    EXPECT_EQ(tool->GetYValue(), 53);
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].X, XPos(70));
    Up(XPos(70), YPos(20));
    EXPECT_EQ(tool->Dragging(), ccNone);

    // Released, a move only hovers.
    Move(XPos(30), YPos(20));
    EXPECT_EQ(Changes.size(), 1u);

    // The crossing drags both.
    Down(tool->ScreenX() + 1, tool->ScreenY() - 1);
    // One pixel off in each direction is within the tolerance of both lines.
    EXPECT_EQ(tool->Dragging(), ccBoth);
    Drag(XPos(30), YPos(30));
    EXPECT_EQ(tool->ScreenX(), XPos(30));
    EXPECT_EQ(tool->ScreenY(), YPos(30));
    Up(XPos(30), YPos(30));

    // A press off the lines reaches the next tool.
    Down(XPos(80), YPos(90));
    EXPECT_EQ(tool->Dragging(), ccNone);
    // A total of 1 shows that the press on the crossing was kept from the later tool as well.
    EXPECT_EQ(later->Events[cmeDown], 1);
}

TEST_F(CursorToolTest, DragOutsideTheAxesIsIgnored) {
    TCursorTool* tool = PlacedCursor(47, 53);
    Down(tool->ScreenX(), tool->ScreenY());
    // The move is dropped as a whole, not clamped to the edge of the axis: X stays exactly 47.
    Drag(H()->EndPixel + 5, tool->ScreenY());
    EXPECT_TRUE(Changes.empty());
    EXPECT_EQ(tool->GetXValue(), 47);
}

TEST_F(CursorToolTest, SnapChangeFiresOnANewIndexOnly) {
    TCursorTool* tool = PlacedCursor(47, 53, cssVertical);
    tool->SetSeries(Series);
    // The series was set while Snap was off, and turning Snap on reports nothing, so the logs
    // below hold what the drags produce.
    tool->SetSnap(true);
    Down(tool->ScreenX(), tool->ScreenY());
    // Points 0 and 1 are at X 10 and 50, so the choice flips at 30: 25 is 15 from the first and 25
    // from the second, while 40 is 30 and 10 away.
    for (double x : {12.0, 20.0, 25.0, 40.0, 60.0})
        Drag(XPos(x), YPos(50));
    // 12, 20 and 25 snap to point 0, 40 and 60 to point 1.
    EXPECT_EQ(Snaps, (std::vector<int>{0, 1}));
    // OnChange reports each of the five drags, even those that snap to the same place as the one
    // before. The third, at 25, is reported with the snapped 10.
    ASSERT_EQ(Changes.size(), 5u);
    EXPECT_EQ(Changes[2].Index, 0);
    EXPECT_EQ(Changes[2].XValue, 10);
    EXPECT_EQ(Changes[2].X, XPos(10));
    EXPECT_EQ(tool->GetXValue(), 50);
}

TEST_F(CursorToolTest, FollowMouseMovesWithoutAPress) {
    TCursorTool* tool = PlacedCursor(47, 53);
    tool->SetFollowMouse(true);
    auto* later = new TMouseCountTool(Form);
    Chart->Tools()->Add(later);
    // A cursor that follows the mouse has no use for a press, so even one right on the crossing is
    // passed on to the next tool.
    Down(tool->ScreenX(), tool->ScreenY());
    EXPECT_EQ(tool->Dragging(), ccNone);
    EXPECT_EQ(later->Events[cmeDown], 1);
    Up(tool->ScreenX(), tool->ScreenY());
    Move(XPos(20), YPos(70));
    EXPECT_EQ(tool->ScreenX(), XPos(20));
    EXPECT_EQ(tool->ScreenY(), YPos(70));
    Move(2, 2);  // outside the axes
    EXPECT_EQ(tool->ScreenX(), XPos(20));
    // The press, the release and the move outside the axes add no report; the one entry is the
    // move to (20, 70).
    EXPECT_EQ(Changes.size(), 1u);
}

TEST_F(CursorToolTest, HoverShowsTheLineCursor) {
    TCursorTool* tool = PlacedCursor(47, 53);
    const int x = tool->ScreenX(), y = tool->ScreenY();
    // The pointer shows which way the part can go: the horizontal line up and down, the vertical
    // line sideways, the crossing both ways. The 30 pixels are well beyond the tolerance of the
    // other line.
    const std::pair<TPoint, TCursor> cases[] = {
        {{x + 30, y}, crVSplit}, {{x, y + 30}, crHSplit}, {{x + 1, y + 1}, crSizeAll}};
    for (auto [p, cursor] : cases) {
        Move(p.X, p.Y);
        EXPECT_EQ(Chart->GetCursor(), cursor);
        EXPECT_TRUE(Chart->CancelMouse);
    }
    Move(x + 30, y + 30);
    // The flag was still true from the last row, so false here means that a move off the lines
    // resets it.
    EXPECT_FALSE(Chart->CancelMouse);
}

TEST_F(CursorToolTest, RedLinesOnWhiteGoneAfterAMove) {
    TCursorTool* tool = PlacedCursor(47, 53);
    const int x = tool->ScreenX(), y = tool->ScreenY();
    auto image = Image();
    // Each sample is 25 pixels from the crossing, so it lies on one line alone, and the third
    // shows the plain background.
    EXPECT_EQ(PixelOf(*image, x, y + 25), clRed);
    EXPECT_EQ(PixelOf(*image, x + 25, y), clRed);
    EXPECT_EQ(PixelOf(*image, x + 25, y + 25), clWhite);

    tool->SetFollowMouse(true);
    // There is no Settle after this move: following the mouse must itself remove the old lines as
    // well as draw the new ones.
    Move(XPos(27), YPos(67));
    image = Image();
    EXPECT_EQ(PixelOf(*image, x, y + 25), clWhite);
    EXPECT_EQ(PixelOf(*image, x + 25, y), clWhite);
    const int nx = tool->ScreenX(), ny = tool->ScreenY();
    EXPECT_EQ(PixelOf(*image, nx, ny + 25), clRed);
    EXPECT_EQ(PixelOf(*image, nx + 25, ny), clRed);

    // A full repaint draws it in the same place.
    Settle();
    // Exclusive-or lines drawn twice in one place cancel out, so red here also means that the
    // repaint did not draw over lines already there.
    image = Image();
    EXPECT_EQ(PixelOf(*image, nx + 25, ny), clRed);
    EXPECT_EQ(PixelOf(*image, x + 25, y), clWhite);
}

TEST_F(CursorToolTest, HorizSizeShortensTheDrawnLine) {
    TCursorTool* tool = PlacedCursor(47, 53, cssHorizontal);
    // The size is counted from the crossing to each side, so 9 pixels away is still on the line
    // and 12 is past its end.
    tool->SetHorizSize(10);
    Settle();
    const auto image = Image();
    const int x = tool->ScreenX(), y = tool->ScreenY();
    EXPECT_EQ(PixelOf(*image, x - 9, y), clRed);
    EXPECT_EQ(PixelOf(*image, x - 12, y), clWhite);
    EXPECT_EQ(PixelOf(*image, x, y + 10), clWhite);  // no vertical line
}

TEST_F(CursorToolTest, ScopeFigures) {
    // One row: the figure, its extra width, and the pixels that must be drawn or left as
    // background.
    struct Case {
        TScopeCursorStyle scope;
        int horizSize;
        std::vector<std::pair<int, int>> red, white;  // offsets from the centre
    };
    // The plain square runs from -4 to 3 in both directions. A size of 6 widens the camera to -10
    // and 9 but leaves its height alone. The diamond's slanted edges pass through (-2, -2) and (2,
    // 2), halfway between its tips, and leave the square's corners empty.
    const Case cases[] = {
        {scsRectangle, 0, {{-4, -4}, {3, -4}, {-4, 3}, {3, 3}}, {{-2, -2}, {-6, -6}}},
        {scsCamera, 0, {{-4, -4}, {3, 3}, {-2, 0}, {0, 2}}, {{-2, -2}}},
        {scsCamera, 6, {{-10, -4}, {9, 3}}, {{-4, -5}}},
        {scsDiamond, 0, {{-2, -2}, {2, 2}}, {{-4, -4}, {0, 0}}},
        {scsEmpty, 0, {}, {{-4, -4}, {-2, -2}, {0, 0}}},
        // Stubs reach HorizSize beyond the square.
        {scsEmpty, 6, {{-8, 0}, {8, 0}}, {{-12, 0}, {-2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scope " << int(c.scope) << " size " << c.horizSize);
        // With the scope alone no full lines cross the figure, so a white sample tells about the
        // figure itself.
        TCursorTool* tool = PlacedCursor(47, 53, cssScopeOnly);
        tool->SetScopeStyle(c.scope);
        tool->SetHorizSize(c.horizSize);
        Settle();
        const auto image = Image();
        const int x = tool->ScreenX(), y = tool->ScreenY();
        for (auto [dx, dy] : c.red) EXPECT_EQ(PixelOf(*image, x + dx, y + dy), clRed) << dx << "," << dy;
        for (auto [dx, dy] : c.white) EXPECT_EQ(PixelOf(*image, x + dx, y + dy), clWhite) << dx << "," << dy;
        tool->Free();
    }
}

TEST_F(CursorToolTest, AtTheSeriesDepthInThreeDimensions) {
    Chart->SetView3D(true);
    // A second series puts the first one behind it.
    Chart->AddSeries(new TSquaresSeries(Form));
    TChartSeries* back = Series;
    TCursorTool* tool = PlacedCursor(47, 53);
    tool->SetSeries(back);
    tool->SetUseSeriesZ(true);
    Settle();
    // At depth 0 the checks below would pass even if the tool ignored the series.
    ASSERT_GT(back->StartZ, 0);
    EXPECT_EQ(tool->Z(), back->StartZ);
    TCanvas3D* canvas = Chart->Canvas();
    // Clicked takes mouse coordinates as seen on the screen, while ScreenX and ScreenY are on the
    // flat chart, so the crossing has to be projected at the tool's depth first.
    const TPoint crossing = canvas->Calculate3DPosition(tool->ScreenX(), tool->ScreenY(), tool->Z());
    const TPoint flat = canvas->Calculate3DPosition(tool->ScreenX(), tool->ScreenY(), 0);
    // The depth must really shift the crossing, otherwise a hit would not show which depth the
    // tool used.
    ASSERT_NE(crossing.X, flat.X);
    // The lines are drawn at the series' depth, and a press there grabs them.
    const TPoint below = canvas->Calculate3DPosition(tool->ScreenX(), tool->ScreenY() + 25, tool->Z());
    EXPECT_EQ(PixelOf(*Image(), below.X, below.Y), clRed);
    EXPECT_EQ(tool->Clicked(crossing.X, crossing.Y), ccBoth);
    EXPECT_EQ(tool->Clicked(below.X, below.Y), ccVertical);
}

TEST_F(CursorToolTest, AFailingDrawingLeavesThePenModeAsItWas) {
    TCursorTool* tool = PlacedCursor(47, 53);
    // The drawing asks this handler for its rectangle, so the exception leaves RedrawCursor
    // halfway through.
    tool->OnGetAxisRect = [](TCursorTool*, TRect&) { throw std::runtime_error("no rectangle"); };
    EXPECT_THROW(tool->RedrawCursor(), std::runtime_error);
    // The canvas is shared with the chart, so a mode left at exclusive-or would spoil whatever is
    // drawn next.
    EXPECT_EQ(Chart->Canvas()->Pen()->GetMode(), pmCopy);
    // A later paint would call the handler again and throw once more.
    tool->OnGetAxisRect = nullptr;
}

// The colour an exclusive-or drawing is given shows as the wanted colour over the back colour,
// through the canvas' own raster operations.
TEST(ToolXorPenColor, ShowsTheWantedColourOverTheBack) {
    TBitmap bitmap;
    bitmap.SetSize(4, 1);
    TCanvas* canvas = bitmap.Canvas();
    // clBtnFace is a system colour and not a plain RGB value, hence ColorToRGB in the comparison.
    // Pairs in which both colours are equal are covered too.
    const TColor colours[] = {clRed, clWhite, clBlack, TColor(0x123456), TColor(0xFEDCBA), clBtnFace};
    for (const TPenMode mode : {pmXor, pmNotXor})
        for (const TColor back : colours)
            for (const TColor wanted : colours) {
                // The previous round left the pen in an exclusive-or mode; it is put back before
                // the background is laid.
                canvas->Pen()->SetMode(pmCopy);
                canvas->Brush()->SetColor(back);
                canvas->FillRect(TRect{0, 0, 4, 1});
                // For red 0x0000FF on white 0xFFFFFF, pmXor needs the pen 0xFFFF00, since that
                // combined with white gives 0x0000FF. pmNotXor inverts the result, so it needs the
                // inverse pen, 0x0000FF.
                canvas->Pen()->SetColor(TeeToolXorPenColor(wanted, back, mode));
                canvas->Pen()->SetMode(mode);
                canvas->MoveTo(0, 0);
                canvas->LineTo(3, 0);
                // LineTo leaves out its end point, so the line covers pixels 0 to 2 and pixel 1 is
                // well inside it.
                EXPECT_EQ(canvas->GetPixel(1, 0), ColorToRGB(wanted))
                    << "mode " << int(mode) << " back " << back << " wanted " << wanted;
            }
}

TEST_F(CursorToolTest, ReadFromAStreamWithoutItsPositionAndCentredOnItsFirstPaint) {
    Chart = new TChart(Form);
    Chart->SetName("Chart1");
    auto* tool = new TCursorTool(Form);
    tool->SetName("Cursor1");
    Chart->Tools()->Add(tool);
    tool->SetClickTolerance(7);
    tool->SetStyle(cssVertical);
    // 30 is far from the centre, so it would show below if the position were written to the
    // stream.
    tool->SetXValue(30);
    TChart* copy = ReadBack(Chart);
    ASSERT_EQ(copy->Tools()->Count(), 1);
    auto* back = dynamic_cast<TCursorTool*>(copy->Tools()->Get(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetClickTolerance(), 7);
    EXPECT_EQ(back->GetStyle(), cssVertical);
    std::vector<int> reported;
    // The handler is set after reading but before the form is shown, in time for the first paint.
    back->OnChange = [&](TCursorTool*, int x, int, double, double, TChartSeries*, int) { reported.push_back(x); };
    copy->SetBounds(0, 0, 400, 300);
    StreamForm->Show();
    Application->ProcessMessages();
    // Taken from the axes of the chart read back, whose size differs from the one written.
    const int centre = (copy->BottomAxis()->StartPixel + copy->BottomAxis()->EndPixel) / 2;
    EXPECT_EQ(back->ScreenX(), centre);
    EXPECT_EQ(reported, std::vector<int>{centre});
}

TEST_F(CursorToolTest, AssignCopiesPositionAndSettingsThenSnaps) {
    TCursorTool* source = PlacedCursor(47, 53, cssVertical);
    source->SetSnap(true);
    source->SetClickTolerance(7);
    source->SetUseChartRect(true);
    // Snap is already on, so setting the series moves the cursor at once. The vertical style
    // leaves Y at 53.
    source->SetSeries(Series);  // snaps X to 50
    auto* copy = new TCursorTool(Form);
    // The copy belongs to no chart and has not been painted, so its values below come from Assign
    // alone.
    copy->Assign(source);
    EXPECT_EQ(copy->GetSeries(), Series);
    EXPECT_EQ(copy->GetStyle(), cssVertical);
    EXPECT_EQ(copy->GetClickTolerance(), 7);
    EXPECT_TRUE(copy->GetUseChartRect());
    EXPECT_EQ(copy->GetXValue(), 50);
    EXPECT_EQ(copy->GetYValue(), 53);
    // A copy of a cursor never placed is centred on its own first paint.
    auto* fresh = new TCursorTool(Form);
    auto* copyOfFresh = new TCursorTool(Form);
    // Not having been placed is copied too. If the source's values counted as set, the first paint
    // would keep them instead of centring.
    copyOfFresh->Assign(fresh);
    Chart->Tools()->Add(copyOfFresh);
    Settle();
    EXPECT_EQ(copyOfFresh->ScreenX(), (H()->StartPixel + H()->EndPixel) / 2);
}

}  // namespace
