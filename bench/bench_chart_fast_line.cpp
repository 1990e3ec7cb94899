// A fast line of 10^6 points on a 1000 x 600 chart, 2-D: DrawAllValues with and without
// DrawAllPoints, against a plain MoveTo / LineTo loop and one Polyline over the same precomputed
// pixels on the same canvas; and DrawAllPoints smoothed by the anti-alias tool, which is to
// stay within twice the plain time. Items are points.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Sources/Series.h"
#include "Sources/TeeAntiAlias.h"
#include "bench/BenchChart.h"
#include "platform/forms/Forms.h"

namespace {

// Times one InternalDraw per iteration and reports DrawSeconds, the seconds measured around the
// drawing alone. The fixture first paints once in Series mode, because the pixels it then reads
// through CalcPosition come from the axes laid out by that paint. Run changes Way only afterwards,
// so all three ways draw over the same layout with the same pen.
enum class TDrawWay { Series, LineToLoop, Polyline };

class TBenchChart : public TBareAxisPanel {
public:
    using TBareAxisPanel::TBareAxisPanel;
    TFastLineSeries* Line = nullptr;
    std::vector<TPoint> Pixels;
    TDrawWay Way = TDrawWay::Series;
    double DrawSeconds = 0;
    // Axes laid out for fixed extents; only the drawing is timed.
    void InternalDraw(const TRect& bounds) override {
        // Bounds of 1000 x 600 leave a plot of 940 x 540 pixels, so about 1,064 of the 10^6 points
        // share a pixel column.
        ChartRect = {bounds.Left + 40, bounds.Top + 20, bounds.Right - 20, bounds.Bottom - 40};
        ChartWidth = ChartRect.Right - ChartRect.Left;
        ChartHeight = ChartRect.Bottom - ChartRect.Top;
        LayOut(BottomAxis(), 0, kPoints - 1);
        // The data stays within -1.01 and 1.01, so this range leaves a margin above and below the
        // line.
        LayOut(LeftAxis(), -1.2, 1.2);
        Line->CalcFirstLastVisibleIndex();
        TCanvas3D* canvas = Canvas();
        // Set before the clock starts, and for every way, so the plain loops draw with the series'
        // own pen.
        canvas->AssignVisiblePen(Line->GetLinePen());
        const auto start = std::chrono::steady_clock::now();
        switch (Way) {
            case TDrawWay::Series: Line->DrawAllValues(); break;
            case TDrawWay::LineToLoop:
                // Needs a filled Pixels; the fixture fills it before Run can select this way.
                canvas->MoveTo(Pixels[0]);
                for (size_t i = 1; i < Pixels.size(); ++i) canvas->LineTo(Pixels[i]);
                break;
            case TDrawWay::Polyline: canvas->Polyline(Pixels); break;
        }
        DrawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    static constexpr int kPoints = 1000000;
};

struct TFastLineFixture {
    TOwnedPtr<TForm> Form;
    TBenchChart* Chart;
    explicit TFastLineFixture(bool drawAll, bool smoothed = false) {
        Chart = NewBenchChart<TBenchChart>(Form, 1000, 600);
        if (smoothed) (new TAntiAliasTool(Form.get()))->SetParentChart(Chart);
        Chart->SetView3D(false);
        Chart->AxesList()->SetFastCalc(true);
        auto* s = new TFastLineSeries(Form.get());
        s->SetParentChart(Chart);
        s->SetDrawAllPoints(drawAll);
        std::vector<double> ys(TBenchChart::kPoints);
        // A slow wave of about 16 periods over the whole line, with a ripple that repeats every 17
        // points or so and gives each column some height.
        for (int i = 0; i < TBenchChart::kPoints; ++i) ys[size_t(i)] = std::sin(i * 1e-4) + 0.01 * std::sin(i * 0.37);
        s->AddArray(ys);
        Chart->Line = s;
        // Line must be set by now, as InternalDraw uses it unchecked, and Way must still be
        // Series, as Pixels is empty.
        Paint();
        // The pixels the series computes, for the plain loops.
        Chart->Pixels.resize(TBenchChart::kPoints);
        for (int i = 0; i < TBenchChart::kPoints; ++i)
            s->CalcPosition(i, Chart->Pixels[size_t(i)].X, Chart->Pixels[size_t(i)].Y);
    }
    // Without Invalidate a paint could reuse the clean picture and leave DrawSeconds at its
    // previous value.
    void Paint() {
        Chart->Invalidate();
        Chart->Paint();
    }
};

void Run(benchmark::State& state, bool drawAll, TDrawWay way, bool smoothed = false) {
    TFastLineFixture f(drawAll, smoothed);
    f.Chart->Way = way;
    for (auto _ : state) {
        f.Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(TBenchChart::kPoints));
}

void BM_FastLineDrawAllPoints(benchmark::State& state) { Run(state, true, TDrawWay::Series); }
void BM_FastLineDrawAllPointsSmoothed(benchmark::State& state) { Run(state, true, TDrawWay::Series, true); }
void BM_FastLineOnePointPerColumn(benchmark::State& state) { Run(state, false, TDrawWay::Series); }
// Way bypasses DrawAllValues here, so drawAll matters only to the setup paint.
void BM_PlainMoveToLineToLoop(benchmark::State& state) { Run(state, true, TDrawWay::LineToLoop); }
void BM_OnePolyline(benchmark::State& state) { Run(state, true, TDrawWay::Polyline); }

BENCHMARK(BM_FastLineDrawAllPoints)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastLineDrawAllPointsSmoothed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastLineOnePointPerColumn)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMoveToLineToLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePolyline)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
