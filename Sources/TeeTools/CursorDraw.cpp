// The cursor tool's XOR drawing and its mouse: drag, follow and hover.
#include "Sources/TeeTools/CursorTool.h"

#include "Sources/VezUdivo.h"
#include "platform/forms/Controls.h"

// Draws the cursor with an exclusive-or pen and moves it by drawing the same figure twice. After
// each paint ChartEvent works out the pixels and draws; a mouse move erases at the old pixels,
// takes new values from the mouse, snaps them, works out new pixels and draws again. FX and FY
// must therefore keep the last drawn position until the erasing is done. FClicked, set by a press
// and cleared by the release, tells a drag from hovering and selects the values a drag changes.
void TCursorTool::RedrawCursor() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    // XOR with the background: the line shows in the pen's colour where nothing else is drawn.
    canvas->AssignVisiblePenColor(GetPen(), TeeToolXorPenColor(GetPen()->GetColor(), TeeToolBackColor(chart), pmXor));
    canvas->Brush()->SetStyle(bsClear);
    const TPenModeScope xorMode(canvas, pmXor, true);

    // The limited rectangle shortens the lines: with FX at 200 and a HorizSize of 30 the
    // horizontal one runs from 170 to 230, cut at the axes. A size of 0 leaves the full length.
    const TRect r = MouseRectangle(FX, FY, true);
    const bool is3D = chart->GetView3D();
    const int z = Z();
    const auto horizontal = [&] {
        if (is3D) canvas->HorizLine3D(r.Left, r.Right, FY, z);
        else canvas->DoHorizLine(r.Left, r.Right, FY);
    };
    const auto vertical = [&] {
        if (is3D) canvas->VertLine3D(FX, r.Top, r.Bottom, z);
        else canvas->DoVertLine(FX, r.Top, r.Bottom);
    };
    switch (FStyle) {
    case cssHorizontal: horizontal(); break;
    case cssVertical: vertical(); break;
    case cssBoth:
        horizontal();
        vertical();
        break;
    case cssScope:
        DrawScope(canvas, is3D);
        horizontal();
        vertical();
        break;
    case cssScopeOnly: DrawScope(canvas, is3D); break;
    }
}

// ScopeSize is half the width of the inner figure; HorizSize and VertSize are the lengths of the
// arms beyond it.
void TCursorTool::DrawScope(TCanvas3D* canvas, bool is3D) {
    const int x = FX, y = FY, s = FScopeSize, h = FHorizSize, v = FVertSize, z = Z();
    const auto line = [&](int x0, int y0, int x1, int y1) {
        if (is3D) {
            canvas->MoveTo3D(x0, y0, z);
            canvas->LineTo3D(x1, y1, z);
        } else {
            canvas->MoveTo(x0, y0);
            canvas->LineTo(x1, y1);
        }
    };
    const auto rectangle = [&](const TRect& r) {
        if (is3D) canvas->RectangleWithZ(r, z);
        else canvas->Rectangle(r);
    };
    if (FScopeStyle == scsCamera) {
        // At (100, 50) with sizes 4, 10 and 6 the frame spans 86 to 114 across and 40 to 60 down,
        // around a small cross from 96 to 104.
        rectangle(TRect{x - h - s, y - v - s, x + h + s, y + v + s});
        line(x - s, y, x + s, y);
        line(x, y - s, x, y + s);
        return;
    }
    // The four arms stop at the inner box, which stays free for the figure below. With the same
    // sizes the horizontal ones run from 86 to 96 and from 104 to 114.
    line(x - h - s, y, x - s, y);
    line(x + s, y, x + h + s, y);
    line(x, y - v - s, x, y - s);
    line(x, y + s, x, y + v + s);
    const TRect box{x - s, y - s, x + s, y + s};
    switch (FScopeStyle) {
    case scsRectangle: rectangle(box); break;
    case scsCircle:
        if (is3D) canvas->EllipseWithZ(box, z);
        else canvas->Ellipse(box);
        break;
    case scsDiamond: {
        const TPoint p[4] = {{x - s, y}, {x, y - s}, {x + s, y}, {x, y + s}};
        if (is3D) canvas->PolygonWithZ(p, 3, z);
        else canvas->Polygon(p, 3);
        break;
    }
    case scsEmpty:
    case scsCamera: break;
    }
}

void TCursorTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomToolSeries::ChartEvent(event);
    if (event != cteAfterDraw) return;
    // The axes may have changed since the last paint, so the pixels are derived afresh from the
    // values. The first call with both axes present also places the cursor.
    CalcScreenPositions();
    RedrawCursor();
}

void TCursorTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TTeeCustomToolSeries::ChartMouseEvent(event, button, shift, x, y);
    switch (event) {
    case cmeDown:
        // A following cursor takes no press, so FClicked stays ccNone and both values go with the
        // mouse.
        if (FFollowMouse) break;
        FClicked = Clicked(x, y);
        if (FClicked != ccNone && ParentChart()) ParentChart()->CancelMouse = true;
        break;
    case cmeMove:
        if (FClicked != ccNone || FFollowMouse) MouseMove(x, y);
        else Hover(x, y);
        break;
    case cmeUp: FClicked = ccNone; break;
    }
}

void TCursorTool::MouseMove(int x, int y) {
    // Unplaced, nothing is on screen to erase and the axes give no values yet.
    if (!Placed() || !InMouseRectangle(x, y, false)) return;
    RedrawCursor();
    CalcValuePositions(x, y);
    // Snapping changes the values only, so the pixels have to be worked out after it.
    const int index = SnapToPoint();
    CalcScreenPositions();
    RedrawCursor();
    Changed(index);
    // Fires only when the snapped index differs from the last one, not at every move along the
    // same point.
    if (OnSnapChange && index != FOldSnap) OnSnapChange(this, FX, FY, FXValue, FYValue, GetSeries(), index);
    FOldSnap = index;
}

void TCursorTool::Hover(int x, int y) {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    const TCursorClicked c = Clicked(x, y);
    switch (c) {
    // The horizontal line moves up and down, hence the vertical split cursor; the vertical line is
    // the reverse.
    case ccHorizontal: chart->SetCursor(crVSplit); break;
    case ccVertical: chart->SetCursor(crHSplit); break;
    case ccBoth: chart->SetCursor(crSizeAll); break;
    case ccNone: break;
    }
    chart->CancelMouse = c != ccNone;
}
