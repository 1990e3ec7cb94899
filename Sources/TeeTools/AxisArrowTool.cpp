// The axis arrow tool: drawing, hit test and scrolling.
#include <cmath>
#include <cstdlib>

#include "Sources/TeeTools/AxisArrowTool.h"

#include "Sources/Chart.h"
#include "Sources/Teeproco.h"
#include "platform/rtl/Rounding.h"

// Draws an arrow at one or both ends of the axis line after the chart is painted, and turns a
// press on an arrow into a scroll. DrawArrow and ClickedArrow work from the same axis pixels and
// FLength, so the area that reacts follows the area that is drawn. A press runs from
// ChartMouseEvent through ClickedArrow to ScrollAxis, which may ask the chart's handler before
// moving anything, and OnClick comes last.
TAxisArrowTool::TAxisArrowTool(TComponent* owner) : TTeeCustomToolAxis(owner) {}

void TAxisArrowTool::DeclareProperties(TPropertyTable<TAxisArrowTool>& t) {
    using A = TAxisArrowTool;
    t.Publish("Active");
    t.Publish("Brush");
    t.Int("HeadWidth", &A::FHeadWidth, 8);
    t.Int("Length", &A::FLength, 16);
    t.Publish("Pen");
    t.Enum("Position", &A::FPosition, TAxisArrowToolPositionInfo, aaBoth);
    t.Bool("ScrollInverted", &A::FScrollInverted, false).Setter(&A::SetScrollInverted);
    t.Int("ScrollPercent", &A::FScrollPercent, 10).Setter(&A::SetScrollPercent);
    t.Int("SizePercent", &A::FSizePercent, 50);
    t.Event("OnClick");
    t.Publish("ShowInEditor");
}

String TAxisArrowTool::Description() { return TeeMsg_AxisArrowTool; }

String TAxisArrowTool::LongDescription() { return TeeMsg_AxisArrowDesc; }

void TAxisArrowTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomToolAxis::ChartEvent(event);
    TChartAxis* axis = GetAxis();
    TCustomAxisPanel* chart = ParentChart();
    if (event != cteAfterDraw || !axis || !chart) return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignBrush(GetBrush());
    canvas->AssignVisiblePen(GetPen());
    // In a 3D view an axis on the other side has its arrows at the back depth, Width3D; otherwise
    // they are drawn at depth 0.
    const int z = chart->GetView3D() && axis->GetOtherSide() ? chart->Width3D : 0;
    if (FPosition != aaEnd) DrawArrow(axis->StartPixel, FLength, z);
    // The end arrow gets a negated length so that its tail lies back along the axis. With FLength
    // 16, a StartPixel of 50 gives a tip at 50 and a tail at 66, an EndPixel of 400 a tip at 400
    // and a tail at 384. SubSat also covers the smallest int, whose plain negation would overflow.
    if (FPosition != aaStart) DrawArrow(axis->EndPixel, SubSat(0, FLength), z);
}

// pos is the tip and pos + length the tail, so the sign of length decides which way the arrow
// points.
void TAxisArrowTool::DrawArrow(int pos, int length, int z) {
    TChartAxis* axis = GetAxis();
    const int tail = AddSat(pos, length);
    const int line = axis->AxisLinePos;
    const bool horizontal = axis->GetHorizontal();
    const TPoint from = horizontal ? TPoint{tail, line} : TPoint{line, tail};
    const TPoint to = horizontal ? TPoint{pos, line} : TPoint{line, pos};
    ParentChart()->Canvas()->Arrow(true, from, to, FHeadWidth, FHeadWidth, z, FSizePercent);
}

int TAxisArrowTool::ClickedArrow(int x, int y) const {
    const TChartAxis* axis = GetAxis();
    if (!axis) return -1;
    const bool horizontal = axis->GetHorizontal();
    // 64-bit values keep the differences and sums below from overflowing, whatever the mouse
    // position or FLength.
    const int64_t across = horizontal ? y : x, along = horizontal ? x : y;
    if (std::llabs(across - axis->AxisLinePos) >= 3) return -1;
    const int64_t start = axis->StartPixel, end = axis->EndPixel;
    // With a start of 50 and FLength 16, positions 51 to 65 hit while 50 and 66 miss. A zero or
    // negative length leaves no position that hits. Where both arrows cover a point on a short
    // axis, the start arrow wins because it is tested first.
    if (FPosition != aaEnd && start < along && along < start + FLength) return 0;
    if (FPosition != aaStart && end - FLength < along && along < end) return 1;
    return -1;
}

void TAxisArrowTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton, TShiftState, int x, int y) {
    TChartAxis* axis = GetAxis();
    if (!axis || !axis->GetVisible() || !axis->ParentChart()) return;
    TCustomAxisPanel* chart = axis->ParentChart();
    if (event == cmeDown) {
        if (FScrollPercent == 0) return;
        const int arrow = ClickedArrow(x, y);
        if (arrow == -1) return;
        // With a range of 0 to 200 and 10 percent, delta is 20: the start arrow scrolls to 20..220
        // and the end arrow to -20..180. FScrollInverted swaps the two directions.
        double delta = FScrollPercent * (axis->GetMaximum() - axis->GetMinimum()) / 100;
        if (FScrollInverted) delta = -delta;
        ScrollAxis(arrow == 0 ? delta : -delta);
        // The press is claimed and the axis already scrolled when OnClick runs, so the handler
        // sees the new range.
        chart->CancelMouse = true;
        if (OnClick) OnClick(this, arrow == 0);
    } else if (event == cmeMove && ClickedArrow(x, y) != -1) {
        chart->SetCursor(crHandPoint);
        chart->CancelMouse = true;
    }
}

void TAxisArrowTool::ScrollAxis(double offset) {
    TChartAxis* axis = GetAxis();
    TCustomAxisPanel* panel = axis->ParentChart();
    // A range that would leave the doubles stays where it is.
    if (!std::isfinite(axis->GetMinimum() + offset) || !std::isfinite(axis->GetMaximum() + offset)) return;
    // OnAllowScroll is reached through TCustomChart, so a panel of another class scrolls without
    // being asked.
    auto* chart = dynamic_cast<TCustomChart*>(panel);
    bool allow = true;
    if (chart && chart->OnAllowScroll) {
        // Only the veto counts; limits the handler returns are not used.
        double newMin = axis->GetMinimum() + offset, newMax = axis->GetMaximum() + offset;
        chart->OnAllowScroll(chart, axis, newMin, newMax, allow);
    }
    if (!allow) return;
    axis->Scroll(offset, false);
    const bool horizontal = axis->GetHorizontal();
    for (int i = 0; i < panel->SeriesCount(); ++i) {
        TChartSeries* s = panel->GetSeries(i);
        if (!s->AssociatedToAxis(axis)) continue;
        const bool both = horizontal ? s->GetHorizAxisKind() == aBothHorizAxis : s->GetVertAxisKind() == aBothVertAxis;
        if (!both) continue;
        // The partner is the axis on the opposite side: bottom for top, right for left and the
        // reverse.
        TChartAxis* partner = horizontal ? (axis == panel->TopAxis() ? panel->BottomAxis() : panel->TopAxis())
                                         : (axis == panel->LeftAxis() ? panel->RightAxis() : panel->LeftAxis());
        partner->Scroll(offset, false);
        // One series on both axes is enough. Going on would move the partner again for each
        // further such series, and the two axes would drift apart.
        break;
    }
    // Raised once, after the axis and its partner have moved; a veto or a range that is not finite
    // returns before this.
    if (panel->OnScroll) panel->OnScroll(panel);
}
