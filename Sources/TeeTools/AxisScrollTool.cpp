// The axis-scroll tool.
#include <cmath>

#include "Sources/TeeTools/AxisScrollTool.h"

#include "Sources/Teeproco.h"

// Turns mouse drags on an axis into scrolling. A press stores the axis under the mouse in
// FDragged, each move passes the distance since the last position to DragTo, and the release
// clears FDragged. DragTo converts that pixel distance into axis units separately for the dragged
// axis and for the others it takes along. FDragged is a plain pointer that must not outlive its
// axis or a change of chart, so AxisFreed and SetParentChart clear it as well.
TAxisScrollTool::TAxisScrollTool(TComponent* owner) : TTeeCustomToolAxis(owner) {}

void TAxisScrollTool::DeclareProperties(TPropertyTable<TAxisScrollTool>& t) {
    t.Publish("Active");
    t.Bool("ScrollInverted", &TAxisScrollTool::FScrollInverted, false);
    t.Publish("ShowInEditor");
}

String TAxisScrollTool::Description() { return TeeMsg_AxisScrollTool; }

String TAxisScrollTool::LongDescription() { return TeeMsg_AxisScrollDesc; }

// Without this, an axis freed in the middle of a drag would leave the next move working on a dead
// pointer.
void TAxisScrollTool::AxisFreed(TChartAxis* axis) {
    if (axis == FDragged) FDragged = nullptr;
}

void TAxisScrollTool::SetParentChart(TCustomAxisPanel* chart) {
    // Compared before the base call, while ParentChart() still gives the old chart. Setting the
    // same chart again keeps a drag going.
    if (chart != ParentChart()) FDragged = nullptr;
    TTeeCustomToolAxis::SetParentChart(chart);
}

TChartAxis* TAxisScrollTool::AxisAt(int x, int y) const {
    // When Axis is set, no other axis is tried: a miss or a hidden axis gives nullptr.
    if (TChartAxis* axis = GetAxis()) return axis->GetVisible() && axis->Clicked(x, y) ? axis : nullptr;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return nullptr;
    TChartAxes* axes = chart->AxesList();
    for (int i = 0; i < axes->Count(); ++i)
        if (TChartAxis* axis = axes->Get(i); axis->GetVisible() && axis->Clicked(x, y)) return axis;
    return nullptr;
}

namespace {
// Scrolls axis by delta pixels of its own length.
void ScrollPixels(TChartAxis* axis, int delta) {
    // An axis without length has no units per pixel, and the divisions below would be by zero.
    if (axis->AxisLength == 0) return;
    // With a range of 0 to 100 over 200 pixels, a delta of 10 gives an offset of 5.
    const double mn = axis->GetMinimum(), mx = axis->GetMaximum(), span = mx - mn;
    // A range wider than the doubles gives its share per pixel without the span itself.
    const double offset = std::isfinite(span) ? span * delta / axis->AxisLength
                                              : (mx / axis->AxisLength - mn / axis->AxisLength) * delta;
    // A range that would leave the doubles stays where it is.
    if (!std::isfinite(mn + offset) || !std::isfinite(mx + offset)) return;
    axis->Scroll(offset, false);
}

// Some series of the chart is bound to both axes.
bool SharesSeries(TCustomAxisPanel* chart, TChartAxis* a, TChartAxis* b) {
    for (int i = 0; i < chart->SeriesCount(); ++i)
        if (chart->GetSeries(i)->AssociatedToAxis(a) && chart->GetSeries(i)->AssociatedToAxis(b)) return true;
    return false;
}
}  // namespace

// Needs FDragged and a parent chart; ChartMouseEvent checks both before it calls.
void TAxisScrollTool::DragTo(int x, int y) {
    TChartAxis* dragged = FDragged;
    const bool horizontal = dragged->GetHorizontal();
    // Dragging right by 10 gives -10, so a horizontal range falls and its contents move right.
    // Dragging up by 10 gives +10, which the test below turns into -10 for a vertical axis, so its
    // contents move up. FScrollInverted reverses both cases.
    int delta = horizontal ? FOldX - x : FOldY - y;
    // On an inverted axis the values run the other way along the pixels, so the same drag needs
    // the opposite sign.
    if (dragged->GetInverted()) delta = -delta;
    // The view follows the mouse: a horizontal axis moves against the drag, a vertical one with it.
    if (horizontal == FScrollInverted) delta = -delta;
    ScrollPixels(dragged, delta);
    TCustomAxisPanel* chart = ParentChart();
    TChartAxes* axes = chart->AxesList();
    // The others get the same pixel distance, not the same offset: each converts it with its own
    // range and length.
    for (int i = 0; i < axes->Count(); ++i) {
        TChartAxis* other = axes->Get(i);
        if (other != dragged && other->GetHorizontal() == horizontal && SharesSeries(chart, dragged, other))
            ScrollPixels(other, delta);
    }
    // The next move is measured from here. Keeping the position of the press would apply the whole
    // distance again at every move.
    FOldX = x;
    FOldY = y;
    chart->CancelMouse = true;
}

void TAxisScrollTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TTeeCustomToolAxis::ChartMouseEvent(event, button, shift, x, y);
    TCustomAxisPanel* chart = ParentChart();
    if (!GetActive() || !chart) return;
    switch (event) {
    case cmeDown:
        // A press beside the axes stores nullptr, so the moves that follow only look for an axis
        // to show the hand on.
        FDragged = AxisAt(x, y);
        FOldX = x;
        FOldY = y;
        break;
    case cmeMove:
        // During a drag there is no hit test, so scrolling goes on when the mouse leaves the axis.
        if (FDragged) {
            DragTo(x, y);
        } else if (AxisAt(x, y)) {
            chart->SetCursor(crHandPoint);
            chart->CancelMouse = true;
        }
        break;
    case cmeUp:
        FDragged = nullptr;
        break;
    }
}
