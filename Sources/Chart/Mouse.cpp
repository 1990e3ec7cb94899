// The chart's mouse handling: presses, moves and releases go to the tools first, then become
// clicks on the chart's parts, a zoom rectangle or a scroll of the axes.
#include <cstdlib>

#include "Sources/Chart/CustomChart.h"

// A press passes from the base class to the tools, then to the part under the mouse, and only a
// press nobody keeps can start a zoom or a scroll. Moves update whichever of the two is active,
// and the release completes the zoom and ends the scroll. CancelMouse carries the answers of tools
// and event handlers through all of this, so its value before and after each call matters. The
// zoom and scroll objects hold the points between events.
double AnimatedZoomFactor = 3.0;
// With no keys required, Holds accepts any shift state.
TShiftState TeeScrollKeyShift;
bool TeeUseMouseWheel = true;

namespace {
// Every key of required is held in shift.
bool Holds(TShiftState shift, TShiftState required) { return (shift.Bits & required.Bits) == required.Bits; }
}  // namespace

void TCustomChart::BroadcastMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    Tools()->BroadcastMouseEvent(event, button, shift, x, y);
}

void TCustomChart::BroadcastWheelEvent(TWheelMouseEvent event, int delta, int x, int y) {
    Tools()->BroadcastWheelEvent(event, delta, x, y);
}

// --- press ------------------------------------------------------------------------------------------

void TCustomChart::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomAxisPanel::MouseDown(button, shift, x, y);
    // A second button pressed during a zoom or scroll is ignored, so it cannot restart the drag.
    if (CancelMouse || GetZoom()->Active || ZoomPanning()->Active) return;
    CancelMouse = false;
    BroadcastMouseEvent(cmeDown, button, shift, x, y);
    // The flag stays set when a tool keeps the press, so MouseMove stops after telling the tools
    // until MouseUp clears it.
    if (CancelMouse) return;
    const TChartClickedPart part = CalcNeedClickedPart({x, y}, true);
    bool backgroundClicked = false;
    const bool handled = ClickPart(part, button, shift, x, y, backgroundClicked);
    // The background hears a press only once, also when it did not keep it.
    if (!handled && !backgroundClicked) ClickBackground(button, shift, x, y);
    // A press that got this far must not block the moves that follow, or a zoom just started would
    // never grow.
    CancelMouse = false;
}

// Before each chart event CancelMouse is set to true, so a press counts as handled unless the
// handler clears it. Clearing it lets the press go on to a zoom or scroll, except on the legend,
// which returns at once.
bool TCustomChart::ClickPart(const TChartClickedPart& part, TMouseButton button, TShiftState shift, int x, int y,
                             bool& backgroundClicked) {
    bool handled = false;
    switch (part.Style) {
    case cpLegend:
        handled = LegendMouseDown(x, y, part.ValueIndex);
        if (OnClickLegend) {
            CancelMouse = true;
            OnClickLegend(this, button, shift, x, y);
            // The handler's answer replaces that of the legend's own check boxes.
            handled = CancelMouse;
        }
        return handled;
    case cpAxis:
        if (OnClickAxis) {
            CancelMouse = true;
            OnClickAxis(this, part.Axis, button, shift, x, y);
            handled = CancelMouse;
        }
        break;
    case cpSeries: {
        TChartSeries* s = part.Series;
        // The series' own event works the other way round: it starts from false, so its handler
        // has to set the flag to keep the press. If the chart's event is assigned too, its answer
        // is the one that counts.
        CancelMouse = false;
        const TSeriesClick& own = shift.Contains(ssDouble) ? s->OnDblClick : s->OnClick;
        if (own) own(s, part.ValueIndex, button, shift, x, y);
        handled = CancelMouse;
        if (OnClickSeries) {
            CancelMouse = true;
            OnClickSeries(this, s, part.ValueIndex, button, shift, x, y);
            handled = CancelMouse;
        }
        break;
    }
    case cpTitle:
    case cpFoot:
    case cpSubTitle:
    case cpSubFoot:
        if (OnClickTitle) {
            TChartTitle* title = part.Style == cpTitle      ? GetTitle()
                                 : part.Style == cpSubTitle ? GetSubTitle()
                                 : part.Style == cpFoot     ? static_cast<TChartTitle*>(GetFoot())
                                                            : GetSubFoot();
            CancelMouse = true;
            OnClickTitle(this, title, button, shift, x, y);
            handled = CancelMouse;
        }
        break;
    case cpChartRect:
        handled = ClickBackground(button, shift, x, y);
        // Tells MouseDown that the background has had its event, even if its handler let the press
        // go on.
        backgroundClicked = true;
        break;
    case cpNone:
    case cpSeriesMarks:
    case cpAxisTitle:
        // These parts have no event of their own here, so MouseDown offers the press to the
        // background, and no zoom or scroll starts.
        return false;
    }
    if (!handled) handled = StartZoomOrScroll(button, shift, x, y);
    return handled;
}

bool TCustomChart::ClickBackground(TMouseButton button, TShiftState shift, int x, int y) {
    if (!OnClickBackground) return false;
    CancelMouse = true;
    OnClickBackground(this, button, shift, x, y);
    return CancelMouse;
}

bool TCustomChart::StartZoomOrScroll(TMouseButton button, TShiftState shift, int x, int y) {
    // Zooming and scrolling change axis ranges, so they need an active series that uses axes.
    if (!ActiveSeriesUseAxis()) return false;
    bool handled = false;
    TTeeZoom* zoom = GetZoom();
    if (zoom->Allow && button == zoom->MouseButton && Holds(shift, zoom->KeyShift)) {
        // A one-way zoom spans the whole plot across its direction.
        const int zx = zoom->Direction == tzdVertical ? ChartRect.Left : x;
        const int zy = zoom->Direction == tzdHorizontal ? ChartRect.Top : y;
        zoom->Activate(zx, zy);
        // The far edge is set before the first band is drawn. With a plot from 50 to 450, a
        // vertical zoom shows a band over that whole width from the start.
        if (zoom->Direction == tzdVertical) zoom->X1 = ChartRect.Right;
        if (zoom->Direction == tzdHorizontal) zoom->Y1 = ChartRect.Bottom;
        DrawZoomRectangle();
        handled = true;
    }
    // This test does not depend on the zoom's. If both use the same button and keys, both become
    // active, and MouseMove then serves the zoom.
    if (AllowPanning != pmNone && button == GetScrollMouseButton() && Holds(shift, TeeScrollKeyShift)) {
        ZoomPanning()->Activate(x, y);
        // Each new scroll starts with no movement recorded, so a plain click still opens the
        // context menu.
        FScrolledByDrag = false;
        handled = true;
    }
    if (handled) SetCursor(OriginalCursor);
    return handled;
}

// --- move -------------------------------------------------------------------------------------------

void TCustomChart::MouseMove(TShiftState shift, int x, int y) {
    TCustomAxisPanel::MouseMove(shift, x, y);
    // The tools hear of moves before the zoom or scroll does and can stop it by setting
    // CancelMouse. At design time they are not told.
    if (!InState(csDesigning)) BroadcastMouseEvent(cmeMove, mbLeft, shift, x, y);
    if (CancelMouse) return;
    TTeeZoom* zoom = GetZoom();
    TZoomPanning* scroll = ZoomPanning();
    if (zoom->Active) {
        // The coordinate across a one-way zoom stays pinned to the plot's edge, so moving that way
        // changes nothing.
        if (zoom->Direction == tzdVertical) x = ChartRect.Right;
        if (zoom->Direction == tzdHorizontal) y = ChartRect.Bottom;
        if (x != zoom->X1 || y != zoom->Y1) {
            DrawZoomRectangle();  // the xor band: drawn again it goes away
            // The old corner may be replaced only after the band has been drawn over it, otherwise
            // the old band would stay on the screen.
            zoom->X1 = x;
            zoom->Y1 = y;
            DrawZoomRectangle();
        }
    } else if (scroll->Active) {
        if (!PointInRect(ChartRect, x, y)) {
            // Leaving the plot ends the scroll for good, and coming back needs a new press.
            scroll->Active = false;
            return;
        }
        if (x == scroll->X1 && y == scroll->Y1) return;
        // This has to come before the steps below, which change the ranges.
        SaveScalesOnce();
        // Both directions are stepped before the results are combined, so a diagonal drag moves
        // horizontal and vertical axes alike.
        const bool movedX = ScrollStep(true, x, scroll->X1);
        const bool movedY = ScrollStep(false, y, scroll->Y1);
        scroll->X1 = x;
        scroll->Y1 = y;
        if (movedX || movedY) {
            FScrolledByDrag = true;
            if (OnScroll) OnScroll(this);
            Invalidate();
        }
    } else if (!CheckMouseSeries(x, y)) {
        SetCursor(OriginalCursor);
    }
}

bool TCustomChart::ScrollStep(bool horizontal, int newPos, int oldPos) {
    if (newPos == oldPos) return false;
    if (AllowPanning != pmBoth && AllowPanning != (horizontal ? pmHorizontal : pmVertical)) return false;
    for (int i = 0; i < AxesList()->Count(); ++i) {
        TChartAxis* axis = AxesList()->Get(i);
        if (axis->IsDepthAxis || axis->GetHorizontal() != horizontal) continue;
        // The range moves against the mouse, so the plotted data follows it.
        const double delta = axis->CalcPosPoint(oldPos) - axis->CalcPosPoint(newPos);
        double newMin = axis->GetMinimum() + delta;
        double newMax = axis->GetMaximum() + delta;
        bool allow = true;
        // The handler is asked for each axis and can change the new range or refuse it.
        if (OnAllowScroll) OnAllowScroll(this, axis, newMin, newMax, allow);
        if (allow) axis->SetMinMax(newMin, newMax);
    }
    return true;
}

void TCustomChart::MouseLeave() {
    if (TTeeZoom* zoom = GetZoom(); zoom->Active) {
        zoom->Active = false;
        DrawZoomRectangle();
        // The pen is returned to normal drawing after the band has been removed.
        Canvas()->Pen()->SetMode(pmCopy);
    }
    TCustomAxisPanel::MouseLeave();
}

// --- release ----------------------------------------------------------------------------------------

void TCustomChart::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    CancelMouse = false;
    TCustomAxisPanel::MouseUp(button, shift, x, y);
    TTeeZoom* zoom = GetZoom();
    if (zoom->Active && button == zoom->MouseButton) {
        zoom->Active = false;
        // The band is removed while X1 and Y1 still hold the corner it was drawn with.
        DrawZoomRectangle();
        Canvas()->Pen()->SetMode(pmCopy);
        if (zoom->Direction != tzdVertical) zoom->X1 = x;
        if (zoom->Direction != tzdHorizontal) zoom->Y1 = y;
        // The distance must exceed the minimum: with MinimumPixels at 16, a drag of 16 does
        // nothing and one of 17 counts. The 64-bit difference cannot overflow.
        const auto larger = [zoom](int a, int b) { return std::llabs(int64_t(a) - b) > zoom->MinimumPixels; };
        // A one-way zoom is tested only along its own direction.
        const bool wide = zoom->Direction == tzdVertical || larger(zoom->X1, zoom->X0);
        const bool tall = zoom->Direction == tzdHorizontal || larger(zoom->Y1, zoom->Y0);
        if (wide && tall) {
            // A drag to the right, or downwards for a vertical zoom, zooms in. The opposite
            // direction undoes the zoom unless UpLeftZooms is set.
            const bool forward = zoom->Direction == tzdVertical ? zoom->Y1 > zoom->Y0 : zoom->X1 > zoom->X0;
            if (zoom->UpLeftZooms || forward) CalcZoomPoints();
            else UndoZoom();
            Invalidate();
        }
    }
    // Releasing any button ends the scroll, whichever one began it.
    ZoomPanning()->Active = false;
    BroadcastMouseEvent(cmeUp, button, shift, x, y);
}

void TCustomChart::DoContextPopup(TPoint mousePos, bool& handled) {
    TCustomAxisPanel::DoContextPopup(mousePos, handled);
    // If the drag used the button that also opens the menu, its release would bring the menu up,
    // so that one request is marked as handled.
    if (FScrolledByDrag) handled = true;
    FScrolledByDrag = false;  // the next menu request is a click of its own
}
