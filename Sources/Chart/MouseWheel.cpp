// The mouse wheel over the chart: the tools hear every turn, and each notch scrolls the
// vertical axes when the chart allows it.
#include "Sources/Chart/CustomChart.h"

// Tools get the turn in the chart's own coordinates, because mousePos arrives in screen
// coordinates. The result is the inherited one, whatever the tools do.
bool TCustomChart::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    const bool handled = TCustomAxisPanel::DoMouseWheel(shift, delta, mousePos);
    const TPoint p = ScreenToClient(mousePos);
    BroadcastWheelEvent(wmeMove, delta, p.X, p.Y);
    return handled;
}

bool TCustomChart::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    const bool handled = TCustomAxisPanel::DoMouseWheelDown(shift, mousePos);
    // Scrolling comes before the broadcast, so a tool that reads the axes in its wheel event sees
    // them already moved.
    if (CanWheelScroll()) ScrollVerticalAxes(true);
    const TPoint p = ScreenToClient(mousePos);
    BroadcastWheelEvent(wmeDown, 0, p.X, p.Y);
    return handled;
}

bool TCustomChart::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    const bool handled = TCustomAxisPanel::DoMouseWheelUp(shift, mousePos);
    if (CanWheelScroll()) ScrollVerticalAxes(false);
    const TPoint p = ScreenToClient(mousePos);
    BroadcastWheelEvent(wmeUp, 0, p.X, p.Y);
    return handled;
}

bool TCustomChart::CanWheelScroll() const {
    return TeeUseMouseWheel && (AllowPanning == pmVertical || AllowPanning == pmBoth);
}

void TCustomChart::ScrollVerticalAxes(bool up) {
    for (int i = 0; i < AxesList()->Count(); ++i) {
        TChartAxis* axis = AxesList()->Get(i);
        if (axis->GetHorizontal()) continue;
        // One notch moves an axis by 3 percent of its visible range: 0 to 200 gives 6, so up shows
        // 6 to 206 and down -6 to 194. Both ends shift alike, so the zoom stays.
        double delta = (axis->GetMaximum() - axis->GetMinimum()) * 3 * 0.01;
        if (!up) delta = -delta;
        bool allow = true;
        // The handler sees the limits the axis would get, and its allow answer decides for this
        // axis alone. Without a handler the axis scrolls.
        if (OnAllowScroll) {
            double newMin = axis->GetMinimum() + delta;
            double newMax = axis->GetMaximum() + delta;
            OnAllowScroll(this, axis, newMin, newMax, allow);
        }
        if (allow) axis->Scroll(delta, false);
    }
}
