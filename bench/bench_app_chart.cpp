// A full repaint of the main window's chart after a computation at the defaults (300 x 300
// grid, 75 x 75 surface, rotation 334, elevation 304, zoom 80), at 1000 x 900; goal 8 ms on one
// core. Also with the 75 trajectories of "Show trajectories:".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "Sources/Chart.h"
#include "app/Unit5.h"
#include "app/core/Unit5State.h"

namespace {

struct TWindowFixture {
    std::filesystem::path Dir;
    explicit TWindowFixture(bool trajectories) {
        Unit5::Initialize();
        Application->Initialize();
        Dir = std::filesystem::temp_directory_path() / ("wt_bench_app_" + std::to_string(getpid()));
        std::filesystem::create_directories(Dir);
        TForm5::ProgramDirOverride = Dir.string() + "/";
        Application->CreateForm(Form5);
        Form5->Timer1->SetEnabled(false);
        Form5->Show();
        Form5->CheckBox1->SetChecked(trajectories);
        Form5->Timer1->SetEnabled(false);
        Form5->Button4->Click();
        Form5->Chart1->SetAlign(alNone);
        Form5->Chart1->SetBounds(0, 0, 1000, 900);
        Form5->Chart1->ControlCanvas()->GetBitmap()->SetSize(1000, 900);
        Form5->Chart1->Paint();
    }
    ~TWindowFixture() {
        Form5->Free();
        Application->ProcessMessages();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
        Unit5::Finalize();
    }
};

void Repaint(benchmark::State& state, bool trajectories, bool gradient = true) {
    TWindowFixture f(trajectories);
    Form5->Chart1->GetGradient()->SetVisible(gradient);
    // The whole pipeline each time, not the kept picture.
    for (auto _ : state) Form5->Chart1->Draw();
    state.counters["series"] = Form5->Chart1->SeriesCount();
}

void BM_MainChartRepaint(benchmark::State& state) { Repaint(state, false); }
BENCHMARK(BM_MainChartRepaint)->Unit(benchmark::kMillisecond);

void BM_MainChartRepaintWithTrajectories(benchmark::State& state) { Repaint(state, true); }
BENCHMARK(BM_MainChartRepaintWithTrajectories)->Unit(benchmark::kMillisecond);

// The share of the back gradient.
void BM_MainChartRepaintWithoutGradient(benchmark::State& state) { Repaint(state, false, false); }
BENCHMARK(BM_MainChartRepaintWithoutGradient)->Unit(benchmark::kMillisecond);

}  // namespace
