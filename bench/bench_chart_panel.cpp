// A panel paint that reuses the clean off-screen picture against a full draw of a 400 x 250
// panel with a gradient background.
#include <benchmark/benchmark.h>

#include "Sources/VezUdivo.h"
#include "platform/forms/Forms.h"

namespace {

// The two benchmarks share one fixture and differ only in whether the panel is invalidated before
// each paint. Invalidating forces InternalDraw to run and draw the gradient again; without it,
// Paint can reuse the off-screen picture left by the previous one.
class TBenchPanel : public TCustomTeePanelExtended {
public:
    using TCustomTeePanelExtended::TCustomTeePanelExtended;
    void InternalDraw(const TRect& bounds) override { PanelPaint(bounds); }
};

struct TPanelFixture {
    TOwnedPtr<TBenchPanel> Panel;
    TPanelFixture() {
        Application->Initialize();
        Panel.reset(new TBenchPanel(nullptr));
        Panel->SetBounds(0, 0, 400, 250);
        Panel->ControlCanvas()->GetBitmap()->SetSize(400, 250);
        Panel->GetGradient()->SetVisible(true);
        Panel->GetGradient()->SetStartColor(clNavy);
        Panel->GetGradient()->SetEndColor(clSilver);
        // Leaves a finished picture behind, so even the first timed clean paint has something to
        // reuse.
        Panel->Paint();
    }
};

void BM_PanelFullDraw(benchmark::State& state) {
    TPanelFixture f;
    for (auto _ : state) {
        f.Panel->Invalidate();
        f.Panel->Paint();
    }
}
BENCHMARK(BM_PanelFullDraw)->Unit(benchmark::kMicrosecond);

void BM_PanelCleanPaint(benchmark::State& state) {
    TPanelFixture f;
    for (auto _ : state) f.Panel->Paint();
}
BENCHMARK(BM_PanelCleanPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
