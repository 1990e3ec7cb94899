// Inputs the settings accept but that make one percent of the work take minutes: the window
// still handles what is posted to it and closing still ends the work soon. Each test closes
// once the window has shown its work under way, and each work is sized so that no machine
// ends it first.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "AppTestSupport.h"
#include "tests/support/Watchdog.h"

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Processor time of the whole process (all its threads), in seconds.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The busy view: the panel disabled and the progress shown.
bool BusyViewShown() { return !Form5->Panel1->GetEnabled() && Form5->Label16->GetVisible(); }

// Probes handled while the window shows the work under way before the close.
constexpr int kProbesBeforeClose = 4;

// Posts one event after the other while the work runs and keeps how long each waited; once
// the window has shown the work under way for a few probes, it closes the window from inside
// the work.
struct Probe {
    // What the window shows of this work besides the busy view.
    std::function<bool()> UnderWay = [] { return true; };
    Clock::time_point PostedAt;
    Clock::duration Longest{};
    int SeenUnderWay = 0;
    bool WorkEnded = false;   // the work's handler returned
    bool EndedBeforeClose = false;
    bool BusyAtClose = false;
    bool FieldReadyAtClose = false;
    int PositionAtClose = -1;
    Clock::time_point ClosedAt, EndedAt;
    double ProcessSecondsAtClose = 0, ProcessSecondsAtEnd = 0;
    bool Closed = false;

    void Post() {
        PostedAt = Clock::now();
        Application->Post([this] { Handle(); });
    }
    void Handle() {
        Longest = std::max(Longest, Clock::now() - PostedAt);
        if (!WorkEnded && BusyViewShown() && UnderWay()) ++SeenUnderWay;
        if (!WorkEnded && SeenUnderWay < kProbesBeforeClose) {
            Post();
            return;
        }
        // Also when the work ended first: the checks then tell.
        EndedBeforeClose = WorkEnded;
        BusyAtClose = BusyViewShown();
        FieldReadyAtClose = Form5->FieldReady();
        PositionAtClose = Form5->ProgressBar1->GetPosition();
        Closed = true;
        ProcessSecondsAtClose = ProcessSeconds();
        ClosedAt = Clock::now();
        Form5->Close();
    }
};
}  // namespace

class LongWorkTest : public MainWindowTest {
protected:
    // Starts button's work from the loop, probes it from its start on, closes the window and
    // runs the loop until the window is gone.
    void ProbeWorkOf(TButton* button) {
        auto original = button->OnClick;
        button->OnClick = [this, original](TObject* s) {
            probe.Post();
            original(s);
            probe.EndedAt = Clock::now();
            probe.ProcessSecondsAtEnd = ProcessSeconds();
            probe.WorkEnded = true;
        };
        const Watchdog watchdog(std::chrono::seconds(300), "the work never showed its progress or never ended");
        PostMessage(button, BM_CLICK);
        Application->Run();
    }
    void ExpectAnsweredAndClosedSoon() {
        EXPECT_EQ(Form5, nullptr);
        EXPECT_EQ(AbortFlag, 1);
        ASSERT_TRUE(probe.Closed);
        ASSERT_FALSE(probe.EndedBeforeClose) << "the work ended before the window showed it under way";
        ASSERT_TRUE(probe.WorkEnded);
        // The close came while the window showed the work, from inside it.
        EXPECT_TRUE(probe.BusyAtClose);
        EXPECT_LT(probe.PositionAtClose, 100);
        // The program's promises: the window answers while it works, and a close ends the
        // work within a second. The work between two looks at the close is counted in terms
        // of a sum, so that holds on one loaded core too.
        EXPECT_LT(Seconds(probe.Longest), 0.5) << "a posted event waited that long";
        const double afterClose = Seconds(probe.EndedAt - probe.ClosedAt);
        EXPECT_LT(afterClose, 1.0) << "the work went on that long after the close";
        std::printf("%d probes saw the work under way, the longest wait %.3f s; the work ended %.3f s after the "
                    "close (%.3f processor s), at %d%%\n",
                    probe.SeenUnderWay, Seconds(probe.Longest), afterClose,
                    probe.ProcessSecondsAtEnd - probe.ProcessSecondsAtClose, probe.PositionAtClose);
    }
    // The percent the progress stands at once the columns in front of G2 are done.
    static int PercentOfG2() { return static_cast<int>(static_cast<long long>(izG2) * 100 / nz); }
    // The columns in front of G2 done and the first batch behind it running: there one batch
    // is hours of terms.
    void CloseBehindG2() {
        probe.UnderWay = [] { return Form5->ProgressBar1->GetPosition() >= PercentOfG2(); };
    }
    Probe probe;
};

// Ten thousand million terms per cell behind G2, whose first column alone (150 rows) is more
// than a million million terms; G2 at column 6 of 300, so the progress stands at 2% only once
// the columns in front of it are done.
TEST_F(LongWorkTest, ManySlitsComputation) {
    const String settings = "[PARAMETERS]\nL=0.02\nslits=100000\nslits1=100000\n";
    WriteSettings(settings);
    Create();
    PSI.Zero();
    CloseBehindG2();
    ProbeWorkOf(Form5->Button4);
    ExpectAnsweredAndClosedSoon();
    // Only whole columns hold new values: the ones in front of G2 and none behind it.
    const int g2 = static_cast<int>(izG2);
    ASSERT_EQ(g2, 6);
    for (int iz = 0; iz < nz; ++iz) {
        bool touched = false;
        for (int ix = 0; ix < nx; ++ix) touched = touched || PSI[ix][iz] != 0;
        EXPECT_EQ(touched, iz <= g2) << "column " << iz;
    }
    EXPECT_EQ(Settings(), settings) << "the cut-short computation rewrote the settings";
}

// The 3-D trajectories of so many slits take as long: a close during the grid ends their
// tracing as well, instead of the window waiting for every course without a look at its events.
TEST_F(LongWorkTest, ManySlitsComputationWithTrajectories) {
    WriteSettings("[PARAMETERS]\nL=0.02\nslits=100000\nslits1=100000\n");
    Create();
    Form5->CheckBox1->SetChecked(true);
    Form5->Timer1->SetEnabled(false);
    CloseBehindG2();
    ProbeWorkOf(Form5->Button4);
    ExpectAnsweredAndClosedSoon();
    EXPECT_FALSE(probe.FieldReadyAtClose);
}

// A narrow tall grid done at once, and thousands of 3-D courses across it under Gaussians far
// wider than a grating of 200000 slits: every step of a course sums all their waves. The grid
// is 1600 cells of 200000 terms; the courses are 4096 starts of about 400 steps of as many
// terms each, a thousand times the grid's work: the close comes while the window waits for
// them, after the grid's percent has given way to theirs.
TEST_F(LongWorkTest, ClosingWhileTheTrajectoriesAreTraced) {
    WriteSettings("[PARAMETERS]\nslits=200000\nslits1=1\nsigma0=1E-3\n[2D]\nnx=8\nnz=400\nnxb=8\n"
                  "dxb=0.00048828125\n");
    Create();
    Form5->CheckBox1->SetChecked(true);
    Form5->Timer1->SetEnabled(false);
    probe.UnderWay = [] { return Form5->FieldReady() && Form5->ProgressBar1->GetPosition() < 100; };
    ProbeWorkOf(Form5->Button4);
    ExpectAnsweredAndClosedSoon();
    EXPECT_TRUE(probe.FieldReadyAtClose);
}

// Parameters typed for a computation that the close cuts short do not become the next
// start's: that start repeats the last computation that ended, and can be closed at once.
TEST_F(LongWorkTest, ClosingDuringAComputationKeepsTheLastEndedOnesParameters) {
    WriteSettings(kSmallGrid);
    Create();
    Form5->Button4->Click();
    ASSERT_TRUE(Form5->FieldReady());
    Application->ProcessMessages();   // the settings follow the shown result
    const String ended = Settings();
    ASSERT_NE(ended.find("\nslits=7\n"), String::npos) << ended;
    Form5->Edit14->SetText("0.02");
    Form5->Edit1->SetText("100000");
    Form5->Edit10->SetText("100000");
    Form5->ProgressBar1->SetPosition(0);   // the computation left it at its end
    CloseBehindG2();
    ProbeWorkOf(Form5->Button4);
    ExpectAnsweredAndClosedSoon();
    EXPECT_EQ(Settings(), ended);

    AbortFlag = 0;   // the next start is a new process
    Create();
    EXPECT_EQ(Form5->Edit1->GetText(), "7");
    EXPECT_EQ(Form5->Edit10->GetText(), "7");
    EXPECT_EQ(Form5->Edit14->GetText(), "0.5");
}

// The 2-D picture after a computation, its build started from the loop. Its progress moves
// only as traces end, so the busy view with its button held is what shows it under way.
class LongPictureTest : public LongWorkTest {
protected:
    void ComputeThenProbePicture() {
        Form5->Button4->Click();
        ASSERT_TRUE(Form5->FieldReady());
        Form5->ProgressBar1->SetPosition(0);   // the computation left it at its end
        probe.UnderWay = [] { return !Form5->Button1->GetEnabled(); };
        ProbeWorkOf(Form5->Button1);
        ExpectAnsweredAndClosedSoon();
        // The picture is still written.
        EXPECT_TRUE(std::filesystem::exists(Dir / "out.bmp"));
    }
};

// Gaussians far wider than a grating of 200000 slits: every step of a trace sums all their
// waves, and G2 stands behind the grid.
const char* const kEveryStepLong = "[PARAMETERS]\nL=2\nslits=200000\nsigma0=1E-3\n";

// The smallest step the settings accept on this grid: a trace is some 65000 steps of 200000
// terms each, forty of them; minutes a trace at many times this machine's speed.
TEST_F(LongPictureTest, TinyStepTrajectories) {
    WriteSettings(String(kSmallGrid) + "step=0.00062\n" + kEveryStepLong);
    Create();
    ComputeThenProbePicture();
}

// Two hundred thousand starts, each a few dozen steps of 200000 terms.
TEST_F(LongPictureTest, DataFileOfManyStarts) {
    String lines;
    for (int i = 0; i < 200000; ++i) lines += i % 2 ? "0.25 r\n" : "-1.5\n";
    WriteText(Dir / "wavetrellis.dat", lines);
    WriteSettings(String(kSmallGrid) + kEveryStepLong);
    Create();
    Form5->CheckBox4->SetChecked(true);   // no picture yet: nothing is built
    ComputeThenProbePicture();
}

// No trajectory passes G2 through apertures this narrow: the progress still moves with every
// start, to the last one's.
TEST_F(LongWorkTest, PictureProgressMovesWhereNoTrajectoryPassesG2) {
    WriteSettings(String(kSmallGrid) + "[PARAMETERS]\nslite width1=1E-30\n");
    Create();
    Form5->Button4->Click();
    ASSERT_TRUE(Form5->FieldReady());
    Form5->ProgressBar1->SetPosition(0);
    Form5->Button1->Click();
    EXPECT_GE(Form5->ProgressBar1->GetPosition(), 90);
    EXPECT_EQ(Form5->Label16->GetCaption(), "Loading... " + IntToStr(Form5->ProgressBar1->GetPosition()) + "%");
}
