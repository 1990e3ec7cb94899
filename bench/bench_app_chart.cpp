// The main window's chart after a computation at the defaults (300 x 300 grid, rotation 334,
// elevation 304, zoom 80), at 1000 x 900: a full repaint with the surface at 75, 150 and 300
// cells per side (the block size changed, the grid kept), also with the 75 trajectories of
// "Show trajectories:"; a rotate-drag step with its repaint; and the road from an edited
// parameter through "Apply" to the repainted chart.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Sources/Chart.h"
#include "Sources/TeeAntiAlias.h"
#include "Sources/TeeSurfa.h"
#include "Sources/TeeTools.h"
#include "bench/BenchRotateDrag.h"
#include "app/Unit5.h"
#include "app/core/SettingsFile.h"
#include "app/core/Unit5State.h"
#include "platform/forms/CustomControl.h"
#include "platform/rtl/FileUtils.h"

namespace {

struct TWindowFixture {
    std::filesystem::path Dir;
    // cellsPerSide 0 keeps the default blocks; `settings`, when given, is the settings file the
    // window starts with.
    TWindowFixture(bool trajectories, int cellsPerSide = 0, const std::string& settings = {}) {
        Unit5::Initialize();
        Application->Initialize();
        Dir = std::filesystem::temp_directory_path() / ("wt_bench_app_" + std::to_string(getpid()));
        std::filesystem::create_directories(Dir);
        if (!settings.empty()) SaveFile((Dir / "wavetrellis.ini").string(), settings);
        TForm5::ProgramDirOverride = Dir.string() + "/";
        Application->CreateForm(Form5);
        Form5->Timer1->SetEnabled(false);
        Form5->Show();
        Form5->CheckBox1->SetChecked(trajectories);
        Form5->Timer1->SetEnabled(false);
        Form5->Button4->Click();
        Form5->Timer1->SetEnabled(false);
        if (cellsPerSide > 0) {
            bx = std::max(1, nx / cellsPerSide);
            bz = std::max(1, nz / cellsPerSide);
            Form5->FillSurface();
            Form5->ReplaceTrajectories();
        }
        // The window grown until its chart, still laid out beside the panel as the window lays
        // it out, is 1000 x 900: a chart placed over the whole window would have every view
        // change repaint the panel's controls beneath it as well.
        TChart* chart = Form5->Chart1;
        Form5->SetBounds(0, 0, Form5->GetWidth() + 1000 - chart->GetWidth(), Form5->GetHeight() + 900 - chart->GetHeight());
        Application->ProcessMessages();
        chart->ControlCanvas()->GetBitmap()->SetSize(1000, 900);
        chart->Paint();
    }
    // False, and the run marked failed, where the window could not give its chart that size.
    bool ChartSized(benchmark::State& state) const {
        if (Form5->Chart1->GetWidth() == 1000 && Form5->Chart1->GetHeight() == 900) return true;
        state.SkipWithError("the chart is not 1000 x 900");
        return false;
    }
    ~TWindowFixture() {
        Form5->Free();
        Application->ProcessMessages();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
        Unit5::Finalize();
    }
    void Mouse(TChartMouseEvent e, int x, int y) {
        Form5->Chart1->Tools()->BroadcastMouseEvent(e, mbLeft, {}, x, y);
    }
};

void Repaint(benchmark::State& state, bool trajectories, int cellsPerSide, bool gradient = true,
             bool antiAlias = false) {
    TWindowFixture f(trajectories, cellsPerSide);
    if (!f.ChartSized(state)) return;
    Form5->Chart1->GetGradient()->SetVisible(gradient);
    if (antiAlias) (new TAntiAliasTool(Form5))->SetParentChart(Form5->Chart1);
    // The whole pipeline each time, not the kept picture.
    for (auto _ : state) Form5->Chart1->Draw();
    state.counters["series"] = Form5->Chart1->SeriesCount();
    state.counters["points"] = Form5->Series1->Count();
}

// Argument: cells per side of the surface.
void BM_MainChartRepaint(benchmark::State& state) { Repaint(state, false, int(state.range(0))); }
BENCHMARK(BM_MainChartRepaint)->ArgName("cells")->Arg(75)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_MainChartRepaintWithTrajectories(benchmark::State& state) { Repaint(state, true, int(state.range(0))); }
BENCHMARK(BM_MainChartRepaintWithTrajectories)->ArgName("cells")->Arg(75)->Unit(benchmark::kMillisecond);

// Drawn through the anti-alias tool's canvas (compare BM_MainChartRepaint and
// BM_MainChartRepaintWithTrajectories).
void BM_MainChartRepaintWithAntiAlias(benchmark::State& state) {
    Repaint(state, state.range(1) != 0, int(state.range(0)), true, true);
}
BENCHMARK(BM_MainChartRepaintWithAntiAlias)
    ->ArgNames({"cells", "trajectories"})
    ->Args({75, 0})
    ->Args({300, 0})
    ->Args({75, 1})
    ->Unit(benchmark::kMillisecond);

// The share of the back gradient.
void BM_MainChartRepaintWithoutGradient(benchmark::State& state) { Repaint(state, false, 75, false); }
BENCHMARK(BM_MainChartRepaintWithoutGradient)->Unit(benchmark::kMillisecond);

// One step of a rotate drag across the chart, then the repaint it asks for.
void BM_MainChartRotateStep(benchmark::State& state) {
    TWindowFixture f(false, int(state.range(0)));
    if (!f.ChartSized(state)) return;
    RotateDragSteps(state, [&](TChartMouseEvent e, int x, int y) { f.Mouse(e, x, y); }, [] { Form5->Chart1->Draw(); });
}
BENCHMARK(BM_MainChartRotateStep)->ArgName("cells")->Arg(75)->Arg(300)->Unit(benchmark::kMillisecond);

// The same step with "Show trajectories:" at the default start spacing (75 courses), and at the
// closest the settings allow, dxb just above nxb / 16384 (about 4,000 courses).
void BM_MainChartRotateStepWithTrajectories(benchmark::State& state) {
    TWindowFixture f(true, 0, state.range(0) != 0 ? "[2D]\nnxb=150\ndxb=0.0092\n" : "");
    if (!f.ChartSized(state)) return;
    RotateDragSteps(state, [&](TChartMouseEvent e, int x, int y) { f.Mouse(e, x, y); }, [] { Form5->Chart1->Draw(); });
    state.counters["courses"] = Form5->Chart1->SeriesCount() - 1;
}
BENCHMARK(BM_MainChartRotateStepWithTrajectories)
    ->ArgName("closest")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void ShownSize(benchmark::State& state, const TBitmap& shown) {
    state.counters["width"] = shown.GetWidth();
    state.counters["height"] = shown.GetHeight();
}

// A rotate-drag step on the chart at 1920 x 1080 shown as the window shows it: the control's
// repaint through the platform's paint path onto the window's backing store (the offscreen
// platform's; on a display the same picture then goes to the server).
void BM_MainChartDragPresented(benchmark::State& state) {
    TWindowFixture f(false);
    Form5->SetBounds(0, 0, 1920, 1080);
    Form5->Chart1->SetAlign(alNone);
    Form5->Chart1->SetBounds(0, 0, 1920, 1080);
    Form5->Chart1->Repaint();
    const int before = Form5->Chart1->PaintCount();
    RotateDragSteps(state, [&](TChartMouseEvent e, int x, int y) { f.Mouse(e, x, y); }, [] { Form5->Chart1->Repaint(); });
    // Each step painted the control, not only the chart's bitmap.
    state.counters["paints"] = benchmark::Counter(Form5->Chart1->PaintCount() - before, benchmark::Counter::kAvgIterations);
    // What was shown: a screen smaller than the window cuts the picture at its edges.
    ShownSize(state, *Form5->Chart1->ControlCanvas()->GetBitmap());
}
BENCHMARK(BM_MainChartDragPresented)->Unit(benchmark::kMillisecond);

// The platform's paint path alone at 1920 x 1080: a control that draws nothing, its picture
// put on the window's backing store. What each frame of a drag pays on top of the chart's
// repaint (compare BM_MainChartDragPresented).
void BM_ControlPresented(benchmark::State& state) {
    Application->Initialize();
    TForm* form = new TForm(nullptr);
    form->SetBounds(0, 0, 1920, 1080);
    auto* control = new TCustomControl(form);
    control->SetParent(form);
    control->SetBounds(0, 0, 1920, 1080);
    form->Show();
    Application->ProcessMessages();
    const int before = control->PaintCount();
    for (auto _ : state) control->Repaint();
    state.counters["paints"] = benchmark::Counter(control->PaintCount() - before, benchmark::Counter::kAvgIterations);
    ShownSize(state, *control->Canvas()->GetBitmap());
    form->Free();
    Application->ProcessMessages();
}
BENCHMARK(BM_ControlPresented)->Unit(benchmark::kMillisecond);

// Each iteration edits sigma0 (between two values, so that every run computes anew), clicks
// "Apply" and repaints. The settings file is written once the window shows the result: after the
// road measured, and timed only with `timeWrite`.
template <class Repaint>
void ApplyEachIteration(benchmark::State& state, Repaint repaint, bool timeWrite) {
    const String sigma[2] = {Form5->Edit6->GetText(), FloatToStr(StrToFloat(Form5->Edit6->GetText()) * 1.01)};
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        Form5->Edit6->SetText(sigma[k]);
        Form5->Button4->Click();
        Form5->Timer1->SetEnabled(false);
        repaint();
        if (!timeWrite) state.PauseTiming();
        Application->ProcessMessages();
        if (!timeWrite) state.ResumeTiming();
    }
    Form5->Edit6->SetText(sigma[0]);
}

// "Apply" on an edited parameter, with its progress display, and the chart repainted. Argument 1: "Show trajectories:".
// Argument 2: 1 counts the settings write that follows the repaint as well.
void BM_ApplyToRepaintedChart(benchmark::State& state) {
    TWindowFixture f(state.range(0) != 0);
    if (!f.ChartSized(state)) return;
    ApplyEachIteration(state, [] { Form5->Chart1->Draw(); }, state.range(1) != 0);
}
BENCHMARK(BM_ApplyToRepaintedChart)
    ->ArgNames({"trajectories", "write"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// The same road with the 2-D picture page shown: "Apply", the grey picture built anew (with the
// grid starts' trajectories of its "Show trajectories:" when argument 1 is 1), written as the
// page's scratch file and repainted.
void BM_ApplyToRepaintedPicture(benchmark::State& state) {
    TWindowFixture f(false);
    // The scratch file goes to the current folder: the fixture's, not the caller's.
    const std::filesystem::path caller = std::filesystem::current_path();
    std::filesystem::current_path(f.Dir);
    Form5->CheckBox2->SetChecked(state.range(0) != 0);
    Form5->PageControl1->SetActivePageIndex(1);
    Form5->PageControl1Change(nullptr);
    ApplyEachIteration(state, [] { Form5->Image1->Repaint(); }, false);
    if (Form5->Image1->Picture()->Empty()) state.SkipWithError("no picture shown");
    std::filesystem::current_path(caller);
}
BENCHMARK(BM_ApplyToRepaintedPicture)->ArgName("trajectories")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Apply" with "Show trajectories:" at the most starts the settings accept on the default
// grid (a start every 150/16384 rows below row 150, four rows a block: about 4100 series),
// then a repaint of the chart.
void BM_ApplyWithTheMostTrajectories(benchmark::State& state) {
    TWindowFixture f(true);
    dxb = nxb / kMaxTrajectoryStarts;
    for (auto _ : state) {
        Form5->Button4->Click();
        Form5->Timer1->SetEnabled(false);
        Form5->Chart1->Draw();
        state.PauseTiming();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
    state.counters["series"] = Form5->Chart1->SeriesCount();
    dxb = 0.5;
}
BENCHMARK(BM_ApplyWithTheMostTrajectories)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
