// The computation as the window runs it: busy view and progress, the evaluation, the
// settings write and the view of the current page.
#include <chrono>
#include <ctime>
#include <optional>

#include "app/ScaleText.h"
#include "app/Unit5.h"
#include "app/Unit5_Busy.h"
#include "app/core/FieldEvaluation.h"
#include "app/core/KeepAlive.h"
#include "app/core/SettingsFile.h"
#include "app/core/Surface3D.h"
#include "app/core/Unit5State.h"

namespace {
constexpr std::chrono::milliseconds kDisplayFrame{16};

// True at the first call, then once at least a frame has passed since the last true.
class TFrameThrottle {
public:
    explicit TFrameThrottle(std::chrono::steady_clock::duration frame) : FFrame(frame) {}
    bool Due() {
        const auto now = std::chrono::steady_clock::now();
        if (FStarted && now - FLast < FFrame) return false;
        FStarted = true;
        FLast = now;
        return true;
    }

private:
    std::chrono::steady_clock::duration FFrame;
    std::chrono::steady_clock::time_point FLast;
    bool FStarted = false;
};

String ElapsedText(std::time_t t0) {
    const long long seconds = static_cast<long long>(std::time(nullptr) - t0);
    return Format("time = %d sec (%.1f min)", static_cast<int>(seconds),
                  static_cast<double>(seconds * (1.0L / 60)));
}
}  // namespace

void TForm5::CommitSettings() {
    if (!FSettingsWrite) return;
    const std::unique_ptr<TSettingsWrite> write = std::move(FSettingsWrite);
    if (!write->Commit()) SettingsNotSaved(*write);
}

void TForm5::SettingsNotSaved(const TSettingsWrite& write) {
    Label1->SetCaption(Label1->GetCaption() + "  - settings not saved to " + write.Path());
    // The title tells what is shown, not what an older file holds.
    ShowLegendTitle(LegendTitleFromTexts(write.Texts()));
}

void TForm5::ComputeField() {
    // The file gets the computations' settings in the order they ended.
    CommitSettings();
    // The normal end shows the page's view itself first.
    Label1->SetCaption("");
    TBusyScope busy(*this);

    const std::time_t t0 = std::time(nullptr);
    FieldProgress progress;
    progress.Position = ProgressBar1->GetPosition();
    // Percents come faster than the screen shows them: the bar and labels take the newest one
    // at most once a display frame, and the last one at the end.
    TFrameThrottle frames(kDisplayFrame);
    int shownPct = progress.Position, lastPct = progress.Position;
    auto show = [&] {
        shownPct = lastPct;
        ProgressBar1->SetPosition(lastPct);
        Label16->SetCaption(Format("Loading...  %d%%", lastPct));
        Label1->SetCaption(ElapsedText(t0));
        Application->ProcessMessages();
    };
    progress.OnProgress = [&](int pct) {
        lastPct = pct;
        if (frames.Due()) show();
    };
    // A percent can take minutes with many slits: the window answers in between as well. A
    // report held back for the frame does not run the window, so the beat comes a frame sooner,
    // and shows that report: the next one may be minutes away.
    progress.OnYield = [&] {
        if (lastPct != shownPct) show();
        else Application->ProcessMessages();
    };
    progress.YieldInterval = kKeepAliveInterval - kDisplayFrame;
    // The 3-D trajectories' course does not depend on the grid: traced on the other processors
    // while this one fills it.
    SetDerivedOfUnit();
    std::optional<TTrace3DAhead> traces;
    if (CheckBox1->GetChecked()) traces.emplace(TrajectoriesAhead());
    ComputeFieldOfUnit(CheckBox3->GetChecked(), progress);
    if (lastPct != shownPct) show();
    FFieldReady = true;
    FillSurface();
    if (traces) {
        // Courses still being traced, then the series made from them: their own percent.
        Trace3DProgress traceProgress;
        traceProgress.OnProgress = progress.OnProgress;
        // A percent of the courses can take a while: the time shows that the work goes on.
        traceProgress.OnYield = [&] {
            Label1->SetCaption(ElapsedText(t0));
            Application->ProcessMessages();
        };
        traceProgress.YieldInterval = progress.YieldInterval;
        traceProgress.Aborted = [] { return AbortFlag != 0; };
        ReplaceTrajectories(*traces, traceProgress);
        if (lastPct != shownPct) show();
        // Their threads end before the settings and the view.
        traces.reset();
    }

    SettingsTexts texts;
    texts.mass = ComboBox1->GetText();
    texts.lambda = Edit2->GetText();
    texts.L = Edit14->GetText();
    texts.slits = Edit1->GetText();
    texts.d = Edit3->GetText();
    texts.slitWidth = Edit7->GetText();
    texts.sigma0 = Edit6->GetText();
    texts.slits1 = Edit10->GetText();
    texts.d1 = Edit11->GetText();
    texts.slitWidth1 = Edit12->GetText();
    texts.sigma1 = Edit13->GetText();
    // The scales in use, not an edit's text still being typed.
    texts.Xscale = ScaleToText(Xscale);
    texts.Zscale = ScaleToText(Zscale);
    texts.Pscale = ScaleToText(Pscale);
    if (AbortFlag != 0) {
        // Cut short by closing the window: the next start runs the last computation that
        // ended, not this one.
        ShowLegendTitle(LegendTitleFromTexts(texts));
    } else {
        auto write = std::make_unique<TSettingsWrite>(SettingsFilePath(ProgramDir), texts, CurrentSettingsGrid());
        if (write->Writable()) {
            // The disk may keep the write waiting: it follows once the window shows the result,
            // and the title is what the file will hold.
            ShowLegendTitle(write->LegendTitle());
            FSettingsWrite = std::move(write);
            Application->Post([this, alive = AliveToken()] {
                if (alive.expired() || !FSettingsWrite) return;
                Repaint();
                CommitSettings();
            });
        } else {
            SettingsNotSaved(*write);
        }
    }

    Image1->Picture()->SetGraphic(nullptr);
    FScratchFailureReported = false;
    FDatStartsReported = false;
    busy.ViewShown();
    PageControl1Change(nullptr);
}
