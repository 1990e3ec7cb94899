// Inputs the settings accept but that make one percent of the work take minutes: the window
// still handles what is posted to it and closing still ends the work soon.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "AppTestSupport.h"

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Ends the test program when the work never gives the loop a chance: a hang is a failure.
class Watchdog {
public:
    explicit Watchdog(int seconds) {
        FThread = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(FMutex);
            if (!FDone.wait_for(lock, std::chrono::seconds(seconds), [this] { return FReleased; })) {
                std::fprintf(stderr, "The window did not answer for %d s: the work never let its loop run.\n", seconds);
                std::_Exit(1);
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FReleased = true;
        }
        FDone.notify_all();
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FReleased = false;
    std::thread FThread;
};

// Posts one event after the other while the work runs and keeps how long each waited; after
// probing for a while it closes the window from inside the work.
struct Probe {
    Clock::duration ProbeFor = std::chrono::milliseconds(1500);
    // Probes on after ProbeFor until the computation's grid is done.
    bool UntilFieldReady = false;
    Clock::time_point Started;
    Clock::time_point PostedAt;
    Clock::duration Longest{};
    int Handled = 0;
    bool BusyAtClose = false;
    bool FieldReadyAtClose = false;
    int PositionAtClose = -1;
    Clock::time_point ClosedAt;
    Clock::time_point WorkEnded;
    bool Closed = false;

    void Post() {
        PostedAt = Clock::now();
        Application->Post([this] { Handle(); });
    }
    void Handle() {
        const Clock::time_point now = Clock::now();
        Longest = std::max(Longest, now - PostedAt);
        ++Handled;
        if (now - Started < ProbeFor || (UntilFieldReady && !Form5->FieldReady())) {
            Post();
            return;
        }
        BusyAtClose = !Form5->Panel1->GetEnabled() && Form5->Label16->GetVisible();
        FieldReadyAtClose = Form5->FieldReady();
        PositionAtClose = Form5->ProgressBar1->GetPosition();
        ClosedAt = Clock::now();
        Closed = true;
        Form5->Close();
    }
};
}  // namespace

class LongWorkTest : public MainWindowTest {
protected:
    // Starts button's work from the loop, probes it, closes the window and runs the loop
    // until the window is gone.
    void ProbeWorkOf(TButton* button) {
        auto original = button->OnClick;
        button->OnClick = [this, original](TObject* s) {
            original(s);
            probe.WorkEnded = Clock::now();
        };
        Watchdog watchdog(120);
        probe.Started = Clock::now();
        PostMessage(button, BM_CLICK);
        probe.Post();
        Application->Run();
    }
    void ExpectAnsweredAndClosedSoon() {
        EXPECT_EQ(Form5, nullptr);
        EXPECT_EQ(AbortFlag, 1);
        ASSERT_TRUE(probe.Closed);
        // The work was still going when the close came: the probes ran inside it.
        EXPECT_TRUE(probe.BusyAtClose);
        EXPECT_LT(probe.PositionAtClose, 99);
        EXPECT_GE(probe.Handled, 4);
        EXPECT_LT(Seconds(probe.Longest), 0.5) << "a posted event waited that long";
        EXPECT_LT(Seconds(probe.WorkEnded - probe.ClosedAt), 1.0) << "the work went on that long after the close";
        std::printf("%d events handled during the work, the longest after %.3f s; the work ended %.3f s after the "
                    "close, at %d%%\n",
                    probe.Handled, Seconds(probe.Longest), Seconds(probe.WorkEnded - probe.ClosedAt),
                    probe.PositionAtClose);
    }
    Probe probe;
};

// Ten thousand million terms per cell behind G2; G2 close to G1 so the probes meet that region.
TEST_F(LongWorkTest, ManySlitsComputation) {
    const String settings = "[PARAMETERS]\nL=0.02\nslits=100000\nslits1=100000\n";
    WriteSettings(settings);
    Create();
    PSI.Zero();
    ProbeWorkOf(Form5->Button4);
    ExpectAnsweredAndClosedSoon();
    // Only whole columns hold new values: the ones in front of G2 and none behind it.
    EXPECT_GT(PSI[nx / 2][0], 0);
    for (int ix = 0; ix < nx; ++ix) EXPECT_EQ(PSI[ix][nz - 1], 0) << ix;
    EXPECT_EQ(Settings(), settings) << "the cut-short computation rewrote the settings";
}

// The 3-D trajectories of so many slits take as long: a close during the grid ends their
// tracing as well, instead of the window waiting for every course without a look at its events.
TEST_F(LongWorkTest, ManySlitsComputationWithTrajectories) {
    WriteSettings("[PARAMETERS]\nL=0.02\nslits=100000\nslits1=100000\n");
    Create();
    Form5->CheckBox1->SetChecked(true);
    Form5->Timer1->SetEnabled(false);
    ProbeWorkOf(Form5->Button4);
    ExpectAnsweredAndClosedSoon();
    EXPECT_FALSE(probe.FieldReadyAtClose);
}

// A small grid done at once, and thousands of trajectory starts across slits so many that every
// step of a course takes a while: the close comes while the window waits for the courses.
TEST_F(LongWorkTest, ClosingWhileTheTrajectoriesAreTraced) {
    // Wide Gaussians: every step of a course sums the waves of all the slits.
    WriteSettings("[PARAMETERS]\nslits=20000\nslits1=1\nsigma0=1E-3\n[2D]\nnx=40\nnz=40\nnxb=20\ndxb=0.002\n");
    Create();
    Form5->CheckBox1->SetChecked(true);
    Form5->Timer1->SetEnabled(false);
    probe.UntilFieldReady = true;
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
    ProbeWorkOf(Form5->Button4);
    ExpectAnsweredAndClosedSoon();
    EXPECT_EQ(Settings(), ended);

    AbortFlag = 0;   // the next start is a new process
    Create();
    EXPECT_EQ(Form5->Edit1->GetText(), "7");
    EXPECT_EQ(Form5->Edit10->GetText(), "7");
    EXPECT_EQ(Form5->Edit14->GetText(), "0.5");
}

// The 2-D picture after a computation at the default grid, its build started from the loop.
class LongPictureTest : public LongWorkTest {
protected:
    void ComputeThenProbePicture() {
        Form5->Button4->Click();
        ASSERT_TRUE(Form5->FieldReady());
        Form5->ProgressBar1->SetPosition(0);   // the computation left it at its end
        ProbeWorkOf(Form5->Button1);
        ExpectAnsweredAndClosedSoon();
        // The picture is still written.
        EXPECT_TRUE(std::filesystem::exists(Dir / "out.bmp"));
    }
};

// The smallest step the settings accept on this grid, over slits so many that every step
// takes a while: one trace takes longer than the probing.
TEST_F(LongPictureTest, TinyStepTrajectories) {
    WriteSettings(String(kSmallGrid) + "step=0.00062\n[PARAMETERS]\nslits=2000\n");
    Create();
    ComputeThenProbePicture();
}

TEST_F(LongPictureTest, DataFileOfManyStarts) {
    String lines;
    for (int i = 0; i < 200000; ++i) lines += i % 2 ? "0.25 r\n" : "-1.5\n";
    WriteText(Dir / "wavetrellis.dat", lines);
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
