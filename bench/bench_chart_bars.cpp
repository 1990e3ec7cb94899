// 10,000 flat bars on a 1000 x 600 chart: the bar series' DrawAllValues against plain Rectangle
// calls over the same rectangles with the same pen and brush on the same canvas; the whole paint
// of a chart with its axes; 16,000 bars with their marks, kept apart or not. Items are bars.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "bench/BenchChart.h"
#include "platform/forms/Forms.h"

namespace {

constexpr int kBars = 10000;

class TBarBenchChart : public TBareAxisPanel {
public:
    using TBareAxisPanel::TBareAxisPanel;
    TBarSeries* Bars = nullptr;
    std::vector<TRect> Rects;
    bool Plain = false;
    double DrawSeconds = 0;
    void InternalDraw(const TRect& bounds) override {
        PlacePlot(bounds);
        Bars->DoBeforeDrawChart();
        LayOut(BottomAxis(), -1, kBars);
        LayOut(LeftAxis(), 0, 100);
        Bars->CalcFirstLastVisibleIndex();
        TCanvas3D* canvas = Canvas();
        const auto start = std::chrono::steady_clock::now();
        if (Plain) {
            canvas->AssignVisiblePen(Bars->GetBarPen());
            SetBrushCanvas(Bars->GetSeriesColor(), Bars->GetBarBrush(), clWhite);
            for (const TRect& r : Rects) canvas->Rectangle(r);
        } else {
            Bars->DrawAllValues();
        }
        DrawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

struct TBarFixture {
    TOwnedPtr<TForm> Form;
    TBarBenchChart* Chart;
    TBarFixture() {
        Chart = NewBenchChart<TBarBenchChart>(Form, 1000, 600);
        Chart->SetView3D(false);
        Chart->AxesList()->SetFastCalc(true);
        auto* s = new TBarSeries(Form.get());
        s->SetParentChart(Chart);
        s->Marks()->Hide();
        s->SetMultiBar(mbNone);
        // Bars of a visible width, overlapping their neighbours as 10,000 must on 880 pixels.
        s->SetCustomBarWidth(6);
        std::vector<double> ys(kBars);
        // Short bars, so that the cost per call shows rather than the pixels filled.
        for (int i = 0; i < kBars; ++i) ys[size_t(i)] = 5 + 3 * std::sin(i * 0.01);
        s->AddArray(ys);
        Chart->Bars = s;
        Paint();
        Chart->Rects.resize(kBars);
        for (int i = 0; i < kBars; ++i) Chart->Rects[size_t(i)] = s->CalcBarBounds(i);
    }
    void Paint() {
        Chart->Invalidate();
        Chart->Paint();
    }
};

void Run(benchmark::State& state, bool plain) {
    TBarFixture f;
    f.Chart->Plain = plain;
    for (auto _ : state) {
        f.Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kBars));
}

void BM_FlatBarSeries(benchmark::State& state) { Run(state, false); }
void BM_PlainRectangles(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_FlatBarSeries)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRectangles)->UseManualTime()->Unit(benchmark::kMillisecond);

// A chart as a program makes it (axes, labels, grid; no legend), flat, its bars' marks hidden or
// shown; the paint timed whole.
struct TBarChartFixture {
    TOwnedPtr<TForm> Form;
    TChart* Chart;
    TBarSeries* Bars;
    TBarChartFixture(int bars, bool marks) {
        Chart = NewBenchChart<TChart>(Form, 1000, 600);
        Chart->SetView3D(false);
        Chart->GetLegend()->SetVisible(false);
        Chart->AxesList()->SetFastCalc(true);
        Bars = new TBarSeries(Form.get());
        Bars->SetParentChart(Chart);
        Bars->Marks()->SetVisible(marks);
        Bars->SetMultiBar(mbNone);
        Bars->SetCustomBarWidth(6);
        std::vector<double> ys(static_cast<size_t>(bars));
        for (int i = 0; i < bars; ++i) ys[size_t(i)] = 5 + 3 * std::sin(i * 0.01);
        Bars->AddArray(ys);
    }
    void Paint() {
        Chart->Invalidate();
        Chart->Paint();
    }
};

// Argument: 0, the left axis from 0 to 100 (the short bars above); 1, fitted to the values, so
// that the bars fill the plot's height (24 million pixels painted).
void BM_FlatBarChartPaint(benchmark::State& state) {
    TBarChartFixture f(kBars, false);
    if (state.range(0) == 0) f.Chart->LeftAxis()->SetMinMax(0, 100);
    for (auto _ : state) f.Paint();
    state.SetItemsProcessed(state.iterations() * int64_t(kBars));
}
BENCHMARK(BM_FlatBarChartPaint)->ArgName("tall")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Argument: marks kept apart (the bar series' default) or left where they fall.
void BM_BarMarksPaint(benchmark::State& state) {
    constexpr int kMarkedBars = 16000;
    TBarChartFixture f(kMarkedBars, true);
    f.Bars->SetAutoMarkPosition(state.range(0) != 0);
    for (auto _ : state) f.Paint();
    state.SetItemsProcessed(state.iterations() * int64_t(kMarkedBars));
}
BENCHMARK(BM_BarMarksPaint)->ArgName("apart")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
