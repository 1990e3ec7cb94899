// The rotate tool's drag: press, moves with or without the outline, release.
#include "Sources/TeeTools/RotateTool.h"

#include "Sources/VezUdivo.h"
#include "platform/forms/Forms.h"

void TRotateTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TTeeCustomTool::ChartMouseEvent(event, button, shift, x, y);
    switch (event) {
    case cmeDown:
        if (button == FButton) MouseDown(button, x, y);
        break;
    case cmeMove:
        if (FDragging) MouseMove(x, y);
        break;
    case cmeUp:
        if (FDragging) MouseUp();
        break;
    }
}

void TRotateTool::MouseDown(TMouseButton, int x, int y) {
    if (FTimer) FTimer->SetEnabled(false);
    // A press stops a coasting view for good: the release of a click must not resume it.
    FRotationStep = FElevationStep = 0;
    FDragging = true;
    FOldX = x;
    FOldY = y;
    FFirstMove = true;
    // A second press during a drag keeps what the first one saved.
    if (FCursor != crDefault && Screen) {
        if (!FCursorSaved) FOldCursor = Screen->GetCursor();
        FCursorSaved = true;
        Screen->SetCursor(FCursor);
    }
    if (TCustomAxisPanel* chart = ParentChart()) chart->CancelMouse = true;
}

void TRotateTool::MouseMove(int x, int y) {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    const int width = chart->GetWidth(), height = chart->GetHeight();
    if (width > 0 && height > 0) {
        const double factor = 0.01 * (double(FSpeed) - 50) + 1.0;
        // Pixel differences in double: positions far apart must not overflow.
        double rotationStep = (double(x) - FOldX) * 90 / width * factor;
        double elevationStep = (double(FOldY) - y) * 90 / height * factor;
        if (FInverted) {
            rotationStep = -rotationStep;
            elevationStep = -elevationStep;
        }
        FRotationStep = rotationStep;
        FElevationStep = elevationStep;

        const bool outline = GetPen()->GetVisible();
        if (outline) {
            if (FFirstMove) {
                if (!FAutoRepaintSaved) FOldAutoRepaint = chart->GetAutoRepaint();
                FAutoRepaintSaved = true;
                chart->SetAutoRepaint(false);
                FFirstMove = false;
            } else {
                DrawOutline();
            }
        }
        chart->SetView3D(true);
        DoRotation(rotationStep, elevationStep);
        FOldX = x;
        FOldY = y;
        chart->CancelMouse = true;
        if (outline) {
            // No repaint recomputes the projection while AutoRepaint is off.
            chart->Canvas()->SetProjection(
                chart->Canvas()->GetProjection().Turned(chart->GetView3DOptions(), chart->ChartRect));
            DrawOutline();
        }
        if (OnRotate) OnRotate(this);
    } else {
        // A chart without area turns nothing, but the drag still owns the mouse.
        FOldX = x;
        FOldY = y;
        chart->CancelMouse = true;
    }
}

void TRotateTool::MouseUp() {
    EndDrag();
    if (FInertia > 0) StartInertia();
}

void TRotateTool::CancelDrag() {
    if (!FDragging) return;
    FRotationStep = FElevationStep = 0;
    EndDrag();
}

void TRotateTool::EndDrag() {
    FDragging = false;
    if (FAutoRepaintSaved) {
        FAutoRepaintSaved = false;
        if (TCustomAxisPanel* chart = ParentChart()) {
            chart->SetAutoRepaint(FOldAutoRepaint);
            chart->Invalidate();
        }
    }
    if (FCursorSaved) {
        FCursorSaved = false;
        if (Screen) Screen->SetCursor(FOldCursor);
    }
}

void TRotateTool::BeforeDestruction() {
    CancelDrag();
    TTeeCustomTool::BeforeDestruction();
}

void TRotateTool::SetParentChart(TCustomAxisPanel* chart) {
    if (chart != ParentChart()) CancelDrag();
    TTeeCustomTool::SetParentChart(chart);
}

void TRotateTool::DrawOutline() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    // The pen brings its exclusive-or mode; copy mode again afterwards.
    const TPenModeScope mode(canvas, pmCopy);
    canvas->AssignVisiblePen(GetPen());
    const int depth = chart->Width3D;
    const TRect& r = chart->ChartRect;
    canvas->RectangleWithZ(r, 0);
    canvas->RectangleWithZ(r, depth);
    const TPoint corners[4] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Left, r.Bottom}, {r.Right, r.Bottom}};
    for (const TPoint& p : corners) {
        canvas->MoveTo3D(p.X, p.Y, 0);
        canvas->LineTo3D(p.X, p.Y, depth);
    }
}
