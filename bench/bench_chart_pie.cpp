// A pie of 12 or 100 slices on a 1000 x 600 chart: the flat pie's DrawAllValues against plain Pie
// calls of the same slices, and the 3-D donut (sorted back to front) against plain Pie3D calls.
// Items are slices.
#include <benchmark/benchmark.h>

#include <chrono>
#include <numbers>

#include "Sources/Series.h"
#include "bench/BenchChart.h"
#include "platform/forms/Forms.h"

namespace {

// Paints a pie once per iteration and times either the series' DrawAllValues or direct canvas
// calls over the same angles. InternalDraw runs the series' preparation itself, outside the clock,
// so that both ways start from the same circle, radii and angles. Run chooses the way through
// Plain before the first paint and passes DrawSeconds on as the iteration's time.
class TPieBenchChart : public TBareAxisPanel {
public:
    using TBareAxisPanel::TBareAxisPanel;
    TPieSeries* Pie = nullptr;
    bool Plain = false;
    double DrawSeconds = 0;
    void InternalDraw(const TRect& bounds) override {
        PlacePlot(bounds);
        // The plot is placed first because the projection takes ChartRect.
        if (GetView3D()) Canvas()->Projection(Width3D, ChartBounds, ChartRect);
        Pie->DoBeforeDrawChart();
        Pie->CalcFirstLastVisibleIndex();
        Pie->DoBeforeDrawValues();
        // The plain branch below walks Angles directly, so the angles have to be settled before
        // the clock starts.
        Pie->CheckAngles();
        TCanvas3D* canvas = Canvas();
        const auto start = std::chrono::steady_clock::now();
        if (!Plain) {
            Pie->DrawAllValues();
        } else {
            const TRect& r = Pie->CircleRect;
            const double rot = Pie->Rotation();
            for (const TPieAngle& a : Pie->Angles) {
                canvas->Brush()->SetColor(clRed);
                if (GetView3D()) {
                    // These calls follow the order of Angles, without the back-to-front sorting
                    // that DrawAllValues does for the donut, so the sorting counts only against
                    // the series.
                    canvas->Pie3D(Pie->CircleXCenter, Pie->CircleYCenter, Pie->XRadius, Pie->YRadius, Pie->StartZ,
                                  Pie->EndZ, a.StartAngle + rot, a.EndAngle + rot, true, false,
                                  Pie->GetDonutPercent(), nullptr);
                } else {
                    int x0, y0, x1, y1;
                    // The flat Pie call takes its slice as two points on the rim rather than as
                    // angles, so this conversion is part of the plain time.
                    Pie->AngleToPos(a.StartAngle, Pie->XRadius, Pie->YRadius, x0, y0);
                    Pie->AngleToPos(a.EndAngle, Pie->XRadius, Pie->YRadius, x1, y1);
                    canvas->Pie(r.Left, r.Top, r.Right, r.Bottom, x0, y0, x1, y1);
                }
            }
        }
        DrawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Closes the series' pass after the time is taken, so its cost is left out.
        Pie->DoAfterDrawValues();
    }
};

struct TPieFixture {
    TOwnedPtr<TForm> Form;
    TPieBenchChart* Chart;
    TPieFixture(bool view3D, int slices) {
        Chart = NewBenchChart<TPieBenchChart>(Form, 1000, 600);
        Chart->SetView3D(view3D);
        auto* s = new TPieSeries(Form.get());
        s->SetParentChart(Chart);
        // Marks and shadow are turned off because the plain calls draw neither.
        s->Marks()->SetVisible(false);
        s->GetShadow()->SetVisible(false);
        if (view3D) s->SetDonutPercent(30);
        // Values repeat 1 to 7, so slices differ in size: 12 of them sum to 43, and the first
        // spans 360 / 43, about 8.4 degrees.
        for (int i = 0; i < slices; ++i) s->Add(1 + i % 7);
        Chart->Pie = s;
    }
};

void Run(benchmark::State& state, bool view3D, bool plain) {
    const int slices = int(state.range(0));
    TPieFixture f(view3D, slices);
    f.Chart->Plain = plain;
    for (auto _ : state) {
        f.Chart->Invalidate();
        f.Chart->Paint();
        // The benchmark library uses this value only because each registration below asks for
        // UseManualTime.
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
    state.SetItemsProcessed(state.iterations() * slices);
}

void BM_PieFlat(benchmark::State& state) { Run(state, false, false); }
void BM_PieFlatPlainPieCalls(benchmark::State& state) { Run(state, false, true); }
void BM_Donut3D(benchmark::State& state) { Run(state, true, false); }
void BM_Donut3DPlainPie3DCalls(benchmark::State& state) { Run(state, true, true); }

}  // namespace

BENCHMARK(BM_PieFlat)->ArgName("slices")->Arg(12)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PieFlatPlainPieCalls)->ArgName("slices")->Arg(12)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Donut3D)->ArgName("slices")->Arg(12)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Donut3DPlainPie3DCalls)->ArgName("slices")->Arg(12)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
