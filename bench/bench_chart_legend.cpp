// The legend of the program's main road: a 15-line title over 50 value items, laid out and
// drawn on a chart of the main window's size (goal: at most 0.3 ms per drawing on one core).
// Variants: 0 as set up, 1 without symbol shadows, 2 without the box shadow, 3 with the
// fixed-metric test font (text cost of the platform left out), 4 without the title.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BenchChart.h"
#include "Sources/Chart.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Fonts.h"

namespace {

class TLegendBenchChart : public TBareAxisPanel {
public:
    explicit TLegendBenchChart(TComponent* owner)
        : TBareAxisPanel(owner), Legend(std::make_unique<TChartLegend>(this)) {}
    String FormattedValueLegend(TChartSeries* series, int valueIndex) override {
        return series ? Legend->FormattedValue(series, valueIndex) : String();
    }
    // Only the legend's own work is timed.
    void InternalDraw(const TRect&) override {
        const auto start = std::chrono::steady_clock::now();
        Legend->DrawLegend();
        LegendSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::unique_ptr<TChartLegend> Legend;
    double LegendSeconds = 0;
};

void BM_LegendDraw15LineTitle50Items(benchmark::State& state) {
    Application->Initialize();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* chart = new TLegendBenchChart(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, 1032, 948);
    chart->ControlCanvas()->GetBitmap()->SetSize(1032, 948);
    chart->SetView3D(false);
    auto* s = new TChartSeries(form.get());
    s->SetParentChart(chart);
    for (int i = 0; i < 50; ++i) s->Add(i * 1.25, "point " + IntToStr(i));
    TStringList* title = chart->Legend->GetTitle()->GetText();
    for (int i = 0; i < 15; ++i) title->Add("parameter" + IntToStr(i) + " = " + IntToStr(i * 1000 + 7));
    if (state.range(0) == 1) chart->Legend->GetSymbol()->GetShadow()->SetVisible(false);
    if (state.range(0) == 2) chart->Legend->GetShadow()->SetVisible(false);
    std::unique_ptr<TTestFontScope> testFont;
    if (state.range(0) == 3) testFont = std::make_unique<TTestFontScope>();
    if (state.range(0) == 4) title->Clear();
    for (auto _ : state) {
        chart->Invalidate();
        chart->Paint();
        state.SetIterationTime(chart->LegendSeconds);
    }
    state.counters["shown"] = chart->Legend->LastShownValue + 1;
}
BENCHMARK(BM_LegendDraw15LineTitle50Items)->ArgName("variant")->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
