// The colour line tool: value, drawing, hit test and drag.
#include <cstdlib>
#include <utility>

#include "Sources/TeeTools/ColorLineTool.h"

#include "Sources/Teeproco.h"
#include "platform/rtl/ScopeExit.h"

// Shows one value of an axis as a line across the plot and lets the left button move it. A paint
// reaches DrawColorLine twice through ChartEvent, where CalcValue turns the style into a value and
// the axis turns that into a pixel. A press on the line sets FDragging, each move converts the
// mouse pixel back to a value, and the release clears the flag. FDragging and FDragRepaint
// together decide whether a change repaints the chart or is shown by exclusive-or lines, so
// SetValue, DrawColorLine and MouseMove have to agree on them.
TColorLineTool::TColorLineTool(TComponent* owner) : TTeeCustomToolAxis(owner) {}

void TColorLineTool::DeclareProperties(TPropertyTable<TColorLineTool>& t) {
    using T = TColorLineTool;
    t.Publish("Active");
    // The setters of AllowDrag, DragRepaint and NoLimitDrag only store the flag: none of the three
    // asks for a repaint.
    t.Bool("AllowDrag", &T::FAllowDrag, true).Setter(&T::SetAllowDrag);
    t.Bool("DragRepaint", &T::FDragRepaint, false).Setter(&T::SetDragRepaint);
    t.Bool("Draw3D", &T::FDraw3D, true);
    t.Bool("DrawBehind", &T::FDrawBehind, false);
    t.Bool("NoLimitDrag", &T::FNoLimitDrag, false).Setter(&T::SetNoLimitDrag);
    t.Publish("Pen");
    // Before Value: a stored style survives the value read after it.
    t.Enum("Style", &T::FStyle, TColorLineStyleInfo, clCustom);
    t.Float("Value", &T::FValue, 0.0).Setter(&T::SetValue);
    t.Event("OnBeginDragLine");
    t.Event("OnDragLine");
    t.Event("OnEndDragLine");
    t.Publish("ShowInEditor");
}

String TColorLineTool::Description() { return TeeMsg_ColorLineTool; }

String TColorLineTool::LongDescription() { return TeeMsg_ColorLineDesc; }

void TColorLineTool::PropertyChanged() {
    if (TCustomAxisPanel* chart = Chart()) chart->Invalidate();
}

// The free notification follows the panel: the old one is dropped before the new one is asked for,
// and the same panel again changes nothing. Null detaches the tool, and Chart() falls back to the
// parent chart.
void TColorLineTool::SetParent(TCustomAxisPanel* panel) {
    if (panel == FOwnerPanel) return;
    if (FOwnerPanel) FOwnerPanel->RemoveFreeNotification(this);
    FOwnerPanel = panel;
    if (FOwnerPanel) FOwnerPanel->FreeNotification(this);
}

void TColorLineTool::Notification(TComponent* component, TOperation operation) {
    TTeeCustomToolAxis::Notification(component, operation);
    if (operation == opRemove && component == FOwnerPanel) {
        FOwnerPanel = nullptr;
        // Chart() may now return another panel, so a drag begun on the lost one must not continue
        // there.
        FDragging = false;
    }
}

void TColorLineTool::DoEndDragLine() {
    if (OwnerEndDragLine) OwnerEndDragLine(this);
    if (OnEndDragLine) OnEndDragLine(this);
}

void TColorLineTool::SetValue(double value) {
    bool changed = false;
    // CalcValue ignores FValue under the other styles when there is an axis, so a value set in
    // code needs clCustom to show. The style change counts by itself: setting 5 when FValue is
    // already 5 under clMaximum still moves the line and repaints.
    if (!InState(csLoading) && FStyle != clCustom) {
        FStyle = clCustom;
        changed = true;
    }
    // The exclusive-or drag draws the line itself; a repaint now would leave a copy behind.
    if (FDragging && !FDragRepaint) {
        FValue = value;
        return;
    }
    if (FValue != value) {
        FValue = value;
        changed = true;
    }
    if (changed) PropertyChanged();
}

// --- value --------------------------------------------------------------------------------------

double TColorLineTool::CalcValue() const {
    const TChartAxis* axis = GetAxis();
    if (!axis) return FValue;
    switch (FStyle) {
    case clMaximum: return axis->GetMaximum();
    // Halving before adding keeps two very large limits from overflowing: 10 and 30 give 15 + 5 =
    // 20.
    case clCenter: return 0.5 * axis->GetMaximum() + 0.5 * axis->GetMinimum();
    case clMinimum: return axis->GetMinimum();
    case clCustom: break;
    }
    return FValue;
}

// Finds the limits through pixels, so they are the values at the two ends of the axis as laid out.
// A NaN fails both comparisons and comes back unchanged.
double TColorLineTool::LimitValue(double value) const {
    const TChartAxis* axis = GetAxis();
    if (!axis) return value;
    // The pixels of the axis' smallest and largest visible values.
    int a = axis->EndPixel, b = axis->StartPixel;
    // Pixels grow downwards, so a vertical axis has its smallest value at EndPixel, while a
    // horizontal one has it at StartPixel, on the left. An inverted axis turns either case round,
    // and an inverted horizontal axis is swapped twice, back to the start.
    if (axis->GetHorizontal()) std::swap(a, b);
    if (axis->GetInverted()) std::swap(a, b);
    const double lower = axis->CalcPosPoint(a);
    if (value < lower) return lower;
    const double upper = axis->CalcPosPoint(b);
    if (value > upper) return upper;
    return value;
}

// --- drawing ------------------------------------------------------------------------------------

void TColorLineTool::DrawColorLine(bool back) {
    TChartAxis* axis = GetAxis();
    TCustomAxisPanel* chart = Chart();
    if (!axis || !chart) return;
    // Painting can change the stored value, with no event or further repaint. On an axis showing 0
    // to 100 a Value of 150 becomes 100, and it stays 100 when the axis later shows more.
    if (FAllowDrag && !FNoLimitDrag) FValue = LimitValue(FValue);
    TCanvas3D* canvas = chart->Canvas();
    const int p = axis->CalcPosValue(CalcValue());
    const TRect& r = chart->ChartRect;
    const int depth = chart->Width3D;
    const bool horizontal = axis->GetHorizontal();
    if (back) {
        if (horizontal) {
            if (FDraw3D) canvas->ZLine3D(p, r.Bottom, 0, depth);
            // The line on the back wall belongs to both options. With DrawBehind and Draw3D both
            // off, the back part draws nothing.
            if (FDrawBehind || FDraw3D) canvas->VertLine3D(p, r.Top, r.Bottom, depth);
        } else {
            if (FDraw3D) canvas->ZLine3D(r.Left, p, 0, depth);
            if (FDrawBehind || FDraw3D) canvas->HorizLine3D(r.Left, r.Right, p, depth);
        }
        return;
    }
    // Flat, the front part lies on the back part: an exclusive-or drag would erase one with the other.
    if (!chart->GetView3D() && FDragging && !FDragRepaint) return;
    if (horizontal) {
        if (FDraw3D) canvas->ZLine3D(p, r.Top, 0, depth);
        // DrawBehind drops only the line at depth 0. The depth line along the top (or the right
        // side) still follows Draw3D.
        if (!FDrawBehind) canvas->VertLine3D(p, r.Top, r.Bottom, 0);
    } else {
        if (FDraw3D) canvas->ZLine3D(r.Right, p, 0, depth);
        if (!FDrawBehind) canvas->HorizLine3D(r.Left, r.Right, p, 0);
    }
}

void TColorLineTool::InternalDrawLine(bool back) {
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignVisiblePen(GetPen());
    canvas->SetBackMode(cbmTransparent);
    DrawColorLine(back);
}

// Drawing the same lines a second time with the same pen brings back the pixels beneath them.
// MouseMove therefore calls this in pairs, with the value changed in between.
void TColorLineTool::DrawXorLine(TCanvas3D* canvas) {
    canvas->AssignVisiblePen(GetPen());
    canvas->SetBackMode(cbmTransparent);
    const TPenModeScope notXor(canvas, pmNotXor);
    DrawColorLine(true);
    DrawColorLine(false);
}

void TColorLineTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomToolAxis::ChartEvent(event);
    if (!GetAxis()) return;
    if (event == cteBeforeDrawSeries) InternalDrawLine(true);
    else if (event == cteAfterDraw) InternalDrawLine(false);
}

// --- mouse --------------------------------------------------------------------------------------

bool TColorLineTool::Clicked(int x, int y) const {
    const TChartAxis* axis = GetAxis();
    const TCustomAxisPanel* chart = Chart();
    if (!axis || !chart) return false;
    const bool horizontal = axis->GetHorizontal();
    const int64_t along = horizontal ? x : y;
    // A line at pixel 100 is hit from 98 to 102. The difference is taken in 64 bits because a
    // value far outside the axis can give a pixel position large enough to overflow an int.
    if (std::llabs(along - axis->CalcPosValue(CalcValue())) >= 3) return false;
    const TRect& r = chart->ChartRect;
    return horizontal ? r.Top <= y && y <= r.Bottom : r.Left <= x && x <= r.Right;
}

void TColorLineTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TTeeCustomToolAxis::ChartMouseEvent(event, button, shift, x, y);
    TCustomAxisPanel* chart = Chart();
    if (!FAllowDrag || !GetAxis() || !chart) return;
    switch (event) {
    case cmeDown:
        if (button != mbLeft) break;
        // FDragging is set before OnBeginDragLine fires, so the handler already sees Dragging() as
        // true. A press beside the line sets both flags to false.
        FDragging = Clicked(x, y);
        chart->CancelMouse = FDragging;
        if (FDragging && OnBeginDragLine) OnBeginDragLine(this);
        break;
    case cmeMove:
        // Once a drag runs there is no hit test, so the mouse may leave the line or the plot
        // without losing it.
        if (FDragging) {
            MouseMove(chart, x, y);
        } else if (Clicked(x, y)) {
            chart->SetCursor(GetAxis()->GetHorizontal() ? crHSplit : crVSplit);
            chart->CancelMouse = true;
        } else {
            chart->SetCursor(crDefault);
        }
        break;
    case cmeUp:
        if (FDragging) MouseUp(chart);
        break;
    }
}

void TColorLineTool::MouseMove(TCustomAxisPanel* chart, int x, int y) {
    const TChartAxis* axis = GetAxis();
    double v = axis->CalcPosPoint(axis->GetHorizontal() ? x : y);
    if (!FNoLimitDrag) v = LimitValue(v);
    bool moved = false;
    if (FDragRepaint) {
        SetValue(v);
    } else if (v != CalcValue()) {
        DrawXorLine(chart->Canvas());  // drawn again, the old line goes away
        // Style and value may change only after the old line is erased, since DrawXorLine works
        // out its position from them.
        FStyle = clCustom;
        FValue = v;
        moved = true;
    }
    chart->CancelMouse = true;
    // Fires for every mouse move of the drag, even when the value has stayed the same.
    if (OnDragLine) OnDragLine(this);
    // The handler may have drawn with another pen: the new line takes the tool's again.
    if (moved) DrawXorLine(chart->Canvas());
}

void TColorLineTool::MouseUp(TCustomAxisPanel* chart) {
    // A failing handler still ends the drag.
    const TScopeExit endDrag([this] { FDragging = false; });
    // With DragRepaint on, SetValue has already asked for a repaint at each change. Without it,
    // this is the drag's one request.
    if (!FDragRepaint) chart->Invalidate();
    // FDragging is still true while the handlers run. With DragRepaint off, a SetValue made by one
    // of them stores the value without asking for a repaint.
    DoEndDragLine();
}
