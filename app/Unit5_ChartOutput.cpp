// The chart's part of a computation: the surface from the grid, the 3-D trajectories and the
// legend title.
#include "Sources/Chart.h"
#include "Sources/TeePoin3.h"
#include "Sources/TeeSurfa.h"
#include "app/Unit5.h"
#include "app/core/Surface3D.h"
#include "app/core/Unit5State.h"
#include "platform/rtl/ScopeExit.h"

void TForm5::FillSurface() {
    Series1->Clear();
    Series1->SetNumXValues(nx);
    Series1->SetNumZValues(nz);
    for (int i = Chart1->SeriesCount() - 1; i >= 1; --i) {
        TChartSeries* s = Chart1->GetSeries(i);
        Chart1->RemoveSeries(s);
        s->Free();
    }
    const double clip = PSI.Max() / Pscale;
    TUpdateScope update(Series1);
    ForEachSurfaceBlock(PSI, nx, nz, bx, bz, clip,
                        [this](const SurfacePoint& point) { Series1->AddXYZ(point.X, point.Y, point.Z); });
    update.End();
    // The legend's levels follow the surface now shown: rebuilt at the next paint.
    Series1->ClearPalette();
}

TTrace3DAhead TForm5::TrajectoriesAhead() const {
    const TraceParams tp = CurrentTraceParams();
    return TTrace3DAhead(tp, bx, bz, TrajectoryStarts3D(tp.Sim, nxb, dxb, bx));
}

void TForm5::ReplaceTrajectories() {
    if (!CheckBox1->GetChecked()) return;
    TTrace3DAhead traces = TrajectoriesAhead();
    ReplaceTrajectories(traces, Trace3DProgress());
}

void TForm5::ReplaceTrajectories(TTrace3DAhead& traces, const WorkProgress& progress) {
    // Traced side by side, then made into series in the order of their starts.
    bool cut = false;
    const std::vector<std::vector<SurfacePoint>> lifted = traces.Lift(PSI, progress, cut);
    KeepAlive keepAlive(progress.OnYield, progress.YieldInterval);
    int shown = -1;
    for (size_t i = 0; i < lifted.size(); ++i) {
        // Thousands of series take a while: the window answers and a close ends the making.
        if (keepAlive.Due()) {
            const int pct = static_cast<int>(100 * i / lifted.size());
            if (pct != shown && progress.OnProgress) progress.OnProgress(pct);
            shown = pct;
            keepAlive.Beat();
            if (progress.Aborted && progress.Aborted()) return;
        }
        const std::vector<SurfacePoint>& trace = lifted[i];
        auto* s = new TPoint3DSeries(this);
        s->GetLinePen()->SetWidth(1);
        s->SetParentChart(Chart1);
        s->Marks()->SetVisible(false);
        s->GetPointer()->SetInflate(true);
        s->GetPointer()->SetStyle(psSmallDot);
        s->GetPointer()->SetVisible(true);
        Chart1->AddSeries(s);
        TUpdateScope update(s);
        for (const SurfacePoint& point : trace) s->AddXYZ(point.X, point.Y, point.Z);
        update.End();
    }
}

void TForm5::ShowLegendTitle(const String& title) {
    TStringList* text = Chart1->GetLegend()->GetTitle()->GetText();
    text->Clear();
    text->SetText(title);
}
