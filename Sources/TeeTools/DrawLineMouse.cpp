// The draw line tool's mouse: a press draws a new figure or grabs a line, moves drag it, the
// release ends the drag or adds the figure.
#include "Sources/TeeTools/DrawLineTool.h"

#include "platform/rtl/Rounding.h"

void TDrawLineTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TTeeCustomToolSeries::ChartMouseEvent(event, button, shift, x, y);
    if (!ParentChart()) return;
    switch (event) {
    case cmeDown:
        if (button == FButton) MouseDown(x, y);
        break;
    case cmeMove: MouseMove(x, y); break;
    case cmeUp:
        if (button == FButton) MouseUp();
        break;
    }
}

void TDrawLineTool::MouseDown(int x, int y) {
    TCustomAxisPanel* chart = ParentChart();
    TDrawLine* line = FEnableSelect ? Clicked(x, y) : nullptr;
    if (!line) {
        // The handles of the old selection go with it.
        if (FSelected) {
            FSelected = nullptr;
            Repaint();
        }
        if (FEnableDraw) {
            FDrawing = true;
            FStartPoint = FEndPoint = {x, y};
            if (!Smoothing()) DrawClipped([this] { RedrawLine(nullptr); });
            chart->CancelMouse = true;
        }
        return;
    }
    const auto grab = [&](TDrawLineHandle handle) {
        FStartPoint = AxisPoint(line->StartPos());
        FEndPoint = AxisPoint(line->EndPos());
        FFromPoint = {x, y};
        FHandle = handle;
    };
    if (line == FSelected) {
        const TDrawLineHandle end = SelectedHandleAt(x, y);
        grab(end == chNone ? chSeries : end);
    } else {
        bool allow = true;
        if (OnSelecting) OnSelecting(this, line, allow);
        // A refused line is not grabbed: its moves would land in the line still selected.
        if (allow) {
            const bool hadSelection = FSelected != nullptr;
            FSelected = line;
            grab(chSeries);
            if (hadSelection) Repaint();
            else DrawClipped([line] { line->DrawHandles(); });
            if (OnSelect) OnSelect(this);
        }
    }
    chart->CancelMouse = true;
}

void TDrawLineTool::MouseMove(int x, int y) {
    TCustomAxisPanel* chart = ParentChart();
    if (!FDrawing && FHandle == chNone) {
        if (!FEnableSelect) return;
        if (SelectedHandleAt(x, y) != chNone) chart->SetCursor(crCross);
        else if (Clicked(x, y)) chart->SetCursor(crHandPoint);
        else return;
        chart->CancelMouse = true;
        return;
    }
    const bool smoothing = Smoothing();
    if (!smoothing) DrawClipped([this] { RedrawLine(FSelected); });
    if (FDrawing) {
        FEndPoint = {x, y};
    } else if (FHandle == chStart) {
        FStartPoint = {x, y};
    } else if (FHandle == chEnd) {
        FEndPoint = {x, y};
    } else {
        const int64_t dx = int64_t(x) - FFromPoint.X, dy = int64_t(y) - FFromPoint.Y;
        FStartPoint = {AddSat(FStartPoint.X, dx), AddSat(FStartPoint.Y, dy)};
        FEndPoint = {AddSat(FEndPoint.X, dx), AddSat(FEndPoint.Y, dy)};
        FFromPoint = {x, y};
    }
    if (FSelected) FSelected->SetPoints(ScreenPoint(FStartPoint), ScreenPoint(FEndPoint));
    // The smoothed figure cannot be erased by drawing it again: the chart is drawn anew.
    if (smoothing) Repaint();
    else DrawClipped([this] { RedrawLine(FSelected); });
    chart->CancelMouse = true;
    FDragged = true;
    if (OnDragLine) OnDragLine(this);
}

void TDrawLineTool::MouseUp() {
    if (FHandle == chNone || !FSelected) {
        FHandle = chNone;
        FDragged = false;
        if (!FDrawing) return;
        FDrawing = false;
        if (FStartPoint == FEndPoint) {
            // A click adds nothing; its dot goes.
            if (!Smoothing()) DrawClipped([this] { RedrawLine(nullptr); });
            return;
        }
        auto* line = static_cast<TDrawLine*>(FLines->Add(TeeDrawLineClass));
        line->SetPoints(ScreenPoint(FStartPoint), ScreenPoint(FEndPoint));
        line->SetStyle(FStyle);
        if (FSelectNewLines) FSelected = line;
        Repaint();
        if (OnNewLine) OnNewLine(this);
        return;
    }
    // A click without a move leaves the values as they are, not rounded to the pixel.
    const bool dragged = FDragged;
    if (dragged) {
        const TFloatPoint start = FHandle == chEnd ? FSelected->StartPos() : ScreenPoint(FStartPoint);
        const TFloatPoint end = FHandle == chStart ? FSelected->EndPos() : ScreenPoint(FEndPoint);
        FSelected->SetPoints(start, end);
    }
    FHandle = chNone;
    FDragged = false;
    Repaint();
    if (dragged && OnDraggedLine) OnDraggedLine(this);
}
