#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/Rounding.h"

// One drawing pass. Property changes made by series, tools or handlers while it runs must not
// ask for another paint, and an exception from any of them must not leave repainting off.
void TCustomAxisPanel::InternalDraw(const TRect& rect) {
    const TAutoRepaintOff repaintOff(this);
    TRect r = rect;
    TCanvas3D* canvas = Canvas();
    CalcInvertedRotation();
    const bool fullRotation = canvas->SupportsFullRotation();
    if (!fullRotation) PanelPaint(r);
    BroadcastToolEvent(cteBeforeDraw);
    DoOnBeforeDrawChart();
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->GetActive()) GetSeries(i)->DoBeforeDrawChart();
    if (!fullRotation) DrawTitlesAndLegend(true);
    CalcSeriesDepthSlots();
    CalcWallsRect();
    r = ChartRect;
    CalcAxisRectangles();
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->GetActive()) GetSeries(i)->CalcDepthPositions();
    if (OnBeforeProjection) OnBeforeProjection(this);
    CalcAxisMarginsAndScales();
    canvas->Projection(Width3D, ChartBounds, ChartRect);
    if (fullRotation) {
        const TRect plot = ChartRect;
        ChartRect = r;
        PanelPaint(rect);
        DrawTitlesAndLegend(true);
        ChartRect = plot;
    }
    DrawWalls();
    if (FAxisBehind) {
        BroadcastToolEvent(cteBeforeDrawAxes);
        DrawAxes();
    }
    BroadcastToolEvent(cteBeforeDrawSeries);
    DoOnBeforeDrawSeries();
    DrawAllSeries();
    BroadcastToolEvent(cteAfterDrawSeries);
    if (!FAxisBehind) {
        BroadcastToolEvent(cteBeforeDrawAxes);
        DrawAxes();
    }
    DrawTitlesAndLegend(false);
    if (GetZoom()->Active) DrawZoomRectangle();
    BroadcastToolEvent(cteAfterDraw);
    canvas->ResetState();
    DoOnAfterDraw();
}

void TCustomAxisPanel::CalcInvertedRotation() {
    InvertedRotation = false;
    if (!GetView3D()) return;
    const TView3DOptions* view = GetView3DOptions();
    InvertedRotation = view->GetOrthogonal() ? view->GetOrthoAngle() > 90 : view->GetRotation() < 180;
}

bool TCustomAxisPanel::DrawBackWallAfter(int z) {
    TCanvas3D* canvas = Canvas();
    if (canvas->SupportsFullRotation()) return false;
    TPoint corners[4];
    canvas->FourPointsFromRect(ChartRect, z, corners);
    return !TeeCull(corners);
}

void TCustomAxisPanel::BroadcastToolEvent(TChartToolEvent event) { FTools->BroadcastToolEvent(event); }

void TCustomAxisPanel::DoOnAfterDraw() {
    if (OnAfterDraw) OnAfterDraw(this);
}

void TCustomAxisPanel::DoOnBeforeDrawAxes() {
    if (OnBeforeDrawAxes) OnBeforeDrawAxes(this);
}

void TCustomAxisPanel::DoOnBeforeDrawChart() {
    if (OnBeforeDrawChart) OnBeforeDrawChart(this);
}

void TCustomAxisPanel::DoOnBeforeDrawSeries() {
    if (OnBeforeDrawSeries) OnBeforeDrawSeries(this);
}

// Automatic series are numbered front to back in list order; unless the depth axis is inverted
// the numbers are then turned around so that the first series stands at the back.
void TCustomAxisPanel::CalcSeriesDepthSlots() {
    MaxZOrder = 0;
    const bool zOrdering = ApplyZOrder && GetView3D();
    if (zOrdering) {
        MaxZOrder = -1;
        for (int i = 0; i < SeriesCount(); ++i)
            if (GetSeries(i)->GetActive()) GetSeries(i)->CalcZOrder();
    }
    // Every slot is set here, whatever the earlier passes left: without Z ordering all series
    // share slot 0 (also on an inverted depth axis), and on an inverted one a series with its
    // own ZOrder stands at that depth.
    const bool inverted = FDepthAxis->GetInverted();
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!s->GetActive()) continue;
        if (!zOrdering) s->DepthSlot = 0;
        else s->DepthSlot = inverted ? s->GetZOrder() : MaxZOrder - s->GetZOrder();
    }
}

void TCustomAxisPanel::CalcAxisRectangles() {
    const int n = FAxesList->Count();
    for (int i = 0; i < n; ++i) {
        TChartAxis* axis = FAxesList->Get(i);
        axis->IsVisible = CalcIsAxisVisible(axis);
        axis->AdjustMaxMin();
    }
    for (int i = 0; i < n; ++i) FAxesList->Get(i)->InternalCalcPositions();
    TRect room = ChartRect;
    for (int i = 0; i < n; ++i) {
        TChartAxis* axis = FAxesList->Get(i);
        if (axis->IsVisible) {
            TRect taken = room;
            // Only the standard axes before the top depth axis make room for themselves.
            axis->CalcRect(taken, i < 5);
            TRect both;
            if (IntersectRect(both, taken, room)) room = both;
        } else if (FAxesList->InvisibleAxisRoom) {
            axis->InflateAxisRect(room, FAxesList->InvisibleAxisRoom(axis, 0));
        }
    }
    SetChartRect(room.Left, room.Top, room.Right, room.Bottom);
    for (int i = 0; i < n; ++i) FAxesList->Get(i)->InternalCalcPositions();
}

void TCustomAxisPanel::CalcAxisMarginsAndScales() {
    for (int i = 0; i < FAxesList->Count(); ++i) {
        TChartAxis* axis = FAxesList->Get(i);
        const bool horizontal = axis->GetHorizontal();
        TRect margins{0, 0, 0, 0};
        for (int t = 0; t < SeriesCount(); ++t) {
            TChartSeries* s = GetSeries(t);
            if (!s->GetActive() || !s->AssociatedToAxis(axis)) continue;
            int a = 0, b = 0;
            if (horizontal) {
                s->CalcHorizMargins(a, b);
                if (axis->GetAutomaticMinimum()) margins.Left = std::max(margins.Left, a);
                if (axis->GetAutomaticMaximum()) margins.Right = std::max(margins.Right, b);
            } else {
                s->CalcVerticalMargins(a, b);
                if (axis->GetAutomaticMaximum()) margins.Top = std::max(margins.Top, a);
                if (axis->GetAutomaticMinimum()) margins.Bottom = std::max(margins.Bottom, b);
            }
        }
        const int minOffset = axis->GetMinimumOffset(), maxOffset = axis->GetMaximumOffset();
        const bool offsets = minOffset != 0 || maxOffset != 0;
        if (offsets) {
            // Each offset goes to the edge that shows its end of the range.
            const bool inverted = axis->GetInverted();
            int& atMinimum = horizontal ? (inverted ? margins.Right : margins.Left)
                                        : (inverted ? margins.Top : margins.Bottom);
            int& atMaximum = horizontal ? (inverted ? margins.Left : margins.Right)
                                        : (inverted ? margins.Bottom : margins.Top);
            atMinimum = AddSat(atMinimum, minOffset);
            atMaximum = AddSat(atMaximum, maxOffset);
        }
        axis->AdjustMaxMinRect(margins);
        axis->CalcRoundScales();
        if (offsets && axis->GetLabels()) axis->AxisLinePos = axis->InflateAxisPos(axis->AxisLinePos, axis->SizeLabels());
    }
}

void TCustomAxisPanel::DrawAxes() {
    if (!FAxisVisible) return;
    TCanvas3D* canvas = Canvas();
    TEntityScope entity(canvas, "axes");
    DoOnBeforeDrawAxes();
    // The bottom axis goes with a back wall drawn after the series.
    const bool bottomLater = DrawBackWallAfter(0);
    for (int i = 0; i < FAxesList->Count(); ++i) {
        TChartAxis* axis = FAxesList->Get(i);
        if (!axis->IsVisible || (axis == FBottomAxis && bottomLater)) continue;
        axis->Draw(true);
    }
    entity.End();
}
