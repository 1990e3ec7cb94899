// The real program's window as a user drives it: one computation for each request to compute,
// a close request from outside the window after a pick from the mass list, and the chart's
// menu only after a right click that did not scroll.
#include "CloseRequest.h"
#include "DisplaySupport.h"
#include "../support/SurfaceColours.h"

namespace {
using namespace wt_display;
using namespace std::chrono_literals;

// Designed places in the parameter panel, from its top left corner.
constexpr int kApply[] = {135, 278};
constexpr int kXScaleUp[] = {151, 330};
constexpr int kNorm[] = {191, 385};
constexpr int kShowTrajectories[] = {24, 463};
constexpr int kMassArrow[] = {208, 40};
constexpr int kMassSecondItem[] = {119, 70};
constexpr int kLambda[] = {150, 68};
constexpr int kPictureTab[] = {120, 431};
constexpr int kContrast[] = {118, 515};
constexpr int kPictureApply[] = {137, 583};

class WindowFaults : public WindowOnDisplay {
protected:
    fs::path Ini() const { return FBin / "wavetrellis.ini"; }
    // The settings file as a computation leaves it: its last key written.
    bool ComputationWritten() const { return ReadFile(Ini()).find("\nnzt=") != std::string::npos; }

    // A small grid, so that a computation is short; the last key written as 1.0, which the
    // first computation writes back as 1 at the end of its write: that is how its end shows.
    void StartAndWaitForTheFirstComputation() {
        std::string settings = Settings(40, 40);
        settings.replace(settings.find("nzt=1"), 5, "nzt=1.0");
        std::ofstream(Ini()) << settings;
        StartProgram();
        ASSERT_TRUE(WaitFor([&] { return ReadFile(Ini()).ends_with("\nnzt=1\n"); }, 60s)) << "no start-up computation";
        // Without a window manager nobody activates the window; a user's window is active.
        Run("xdotool windowfocus --sync " + MainWindowId());
        WaitIdle();
    }
    std::string At(const int (&point)[2]) { return PanelPoint(point[0], point[1]); }
    // Keys as a user types them, one after the other.
    void Type(const std::string& keys, double pause = 0) {
        Run("xdotool type --delay " + std::to_string(int(pause * 1000) + 30) + " '" + keys + "'");
    }
    // The out.bmp the picture page writes, once the program has gone idle after a change.
    std::string PictureAfterIdle() {
        WaitIdle(1500ms);
        return ReadFile(FBin / "out.bmp");
    }
};

// Each way of asking for a computation runs exactly one. The settings file is taken away after
// the computation wrote it; a second computation would write it again. The program's timer,
// which would run that second one, steps once a second: the program staying idle for longer
// than that shows that nothing more is coming.
TEST_F(WindowFaults, EachRequestRunsOneComputation) {
    StartAndWaitForTheFirstComputation();
    struct TRequest {
        const char* Name;
        std::function<void()> Make;
    };
    const TRequest requests[] = {
        {"a click on Apply", [&] { Run("xdotool mousemove " + At(kApply) + " click 1"); }},
        {"the space key on a focused Apply",
         [&] {
             // Pressed and let go beside the button: the focus stays, no click.
             Run("xdotool mousemove " + At(kApply) + " mousedown 1 mousemove_relative 0 60 mouseup 1");
             Run("xdotool key space");
         }},
        {"the X-scale's up arrow", [&] { Run("xdotool mousemove " + At(kXScaleUp) + " click 1"); }},
        {"Norm", [&] { Run("xdotool mousemove " + At(kNorm) + " click 1"); }},
        {"Show trajectories:", [&] { Run("xdotool mousemove " + At(kShowTrajectories) + " click 1"); }},
    };
    for (const TRequest& r : requests) {
        SCOPED_TRACE(r.Name);
        fs::remove(Ini());
        r.Make();
        ASSERT_TRUE(WaitFor([&] { return ComputationWritten(); }, 60s)) << "no computation";
        fs::remove(Ini());
        WaitIdle(1500ms);
        EXPECT_FALSE(fs::exists(Ini())) << "a second computation followed";
    }
}

// After a pick from the mass list with the mouse, a close request from outside the window
// (what a task bar sends) ends the program as it does without the list.
TEST_F(WindowFaults, ACloseRequestAfterAPickFromTheMassListEndsTheProgram) {
    StartAndWaitForTheFirstComputation();
    Run("xdotool mousemove " + At(kMassArrow) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return VisibleWindows() == 2; }, 30s)) << "the list did not open";
    Run("xdotool mousemove " + At(kMassSecondItem) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return VisibleWindows() == 1; }, 30s)) << "the list did not close";
    WaitIdle();
    const std::string before = ReadFile(Ini());
    ASSERT_TRUE(SendCloseRequest(FDisplay, MainWindowId()));
    int status = 0;
    ASSERT_TRUE(FProgram->Ended(30s, status)) << "the close request was ignored";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(Ini()), before);  // a pick alone computes nothing
}

// A right-button drag scrolls the axes and opens no menu when the button comes up; a right
// click that does not move opens it.
TEST_F(WindowFaults, TheChartMenuOpensOnARightClickButNotAfterAScroll) {
    StartAndWaitForTheFirstComputation();
    const TGeometry c = Chart();
    ASSERT_GT(c.Width, 200);
    ASSERT_GT(c.Height, 200);
    const int cx = c.X + c.Width / 2, cy = c.Y + c.Height / 2;
    const std::string before = Shot(c);

    std::string drag = "xdotool mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " mousedown 3";
    for (int i = 1; i <= 6; ++i)
        drag += " mousemove " + std::to_string(cx + 10 * i) + " " + std::to_string(cy + 6 * i) + " sleep 0.05";
    drag += " mouseup 3";
    Run(drag);
    WaitIdle();
    EXPECT_EQ(VisibleWindows(), 1) << "a menu opened after the scroll";
    EXPECT_GT(DifferentPixels(before, Shot(c)), size_t(c.Width) * c.Height / 20) << "the drag did not scroll";

    Run("xdotool key Escape");
    Run("xdotool click 3");
    EXPECT_TRUE(WaitFor([&] { return VisibleWindows() == 2; }, 30s)) << "no menu after a right click";
    Run("xdotool key Escape");
    EXPECT_TRUE(WaitFor([&] { return VisibleWindows() == 1; }, 30s)) << "the menu stayed";
}

// The automatic computation comes due while lambda is being typed, "3" of "3E-8": nothing is
// computed or saved with the half-typed value; once the field is left the whole value is.
TEST_F(WindowFaults, AnAutomaticComputationWaitsForTheFieldBeingTyped) {
    // On a busy machine the program may see its timer come due before the click into lambda
    // and the key: it then computes, rightly, with the old value, and the case is tried again
    // on a fresh start.
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        StartAndWaitForTheFirstComputation();
        fs::remove(Ini());
        Run("xdotool mousemove " + At(kNorm) + " click 1");   // arms the timer
        Run("xdotool mousemove " + At(kLambda) + " click --repeat 3 1");   // the whole text selected
        Type("3");
        // Past the timer's second, several times over. The caret blinking in the field keeps the
        // program from ever going idle, so this is a plain wait.
        std::this_thread::sleep_for(4s);
        if (!fs::exists(Ini())) break;
        const std::string early = ReadFile(Ini());
        ASSERT_EQ(early.find("\nlambda=3\n"), std::string::npos) << "computed with the half-typed value:\n" << early;
        if (attempt == kTries) GTEST_SKIP() << "in " << kTries << " tries the timer always came before the key";
        FProgram.reset();
    }
    Type("E-8");
    Run("xdotool key Tab");
    ASSERT_TRUE(WaitFor([&] { return ComputationWritten(); }, 60s)) << "nothing computed after the field was left";
    EXPECT_NE(ReadFile(Ini()).find("\nlambda=3E-8\n"), std::string::npos) << ReadFile(Ini());
}

// The keyboard stays where the user put it through a computation: a second press of the space
// bar on "Apply" runs a second computation.
TEST_F(WindowFaults, TheFocusStaysOnApplyThroughAComputation) {
    StartAndWaitForTheFirstComputation();
    Run("xdotool mousemove " + At(kApply) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return ComputationWritten(); }, 60s));
    WaitIdle();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        fs::remove(Ini());
        Run("xdotool key space");
        EXPECT_TRUE(WaitFor([&] { return ComputationWritten(); }, 60s)) << "the key went nowhere";
        WaitIdle();
    }
}

// Each key typed into the contrast rebuilds the picture; the next key still reaches the field,
// typed slowly or while the rebuild runs: "2" then "3" is a contrast of 23, not of 2.
TEST_F(WindowFaults, EveryKeyTypedIntoTheContrastArrives) {
    StartAndWaitForTheFirstComputation();
    Run("xdotool mousemove " + At(kPictureTab) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(FBin / "out.bmp"); }, 60s)) << "no picture";
    Run("xdotool mousemove " + At(kContrast) + " click --repeat 3 1");
    Type("2");
    const std::string two = PictureAfterIdle();
    Type("3", 0.5);
    const std::string twentyThree = PictureAfterIdle();
    EXPECT_NE(twentyThree, two) << "the second key was lost";
    // Quickly now: back to 2 (a rebuild), then 3 while it runs.
    Run("xdotool key BackSpace");
    Type("3");
    EXPECT_EQ(PictureAfterIdle(), twentyThree);
}

// A window far larger than the screen and than any picture the program makes: the program
// keeps running, shows no error and draws what fits.
TEST_F(WindowFaults, AHugeWindowKeepsTheProgramRunning) {
    StartAndWaitForTheFirstComputation();
    const std::string id = MainWindowId();
    Run("xdotool windowsize " + id + " 17000 17000");
    ASSERT_TRUE(WaitFor([&] { return Window().Width > 1280 && Window().Height > 1024; }, kAnswer))
        << "the window was not made larger than the screen";
    WaitIdle(1000ms);
    int status = 0;
    EXPECT_FALSE(FProgram->Ended(2s, status)) << "the program ended";
    EXPECT_EQ(VisibleWindows(), 1) << "a message or another window opened";
    // Back to a usual size it shows its chart again.
    Run("xdotool windowsize " + id + " 1032 948");
    EXPECT_TRUE(WaitFor([&] { return Shows(SurfaceShown); }, kAnswer)) << "no chart drawn";
    EXPECT_FALSE(FProgram->Ended(1s, status)) << "the program ended";
    EXPECT_EQ(VisibleWindows(), 1);
}

// Dragged down to 640 x 480, the window keeps the size it asks the window manager for (done here
// as a window manager does it): every control of the panel can be reached there, the last ones
// of both pages included, and does its work.
TEST_F(WindowFaults, AtItsSmallestSizeTheWindowShowsEveryControl) {
    StartAndWaitForTheFirstComputation();
    const std::string id = MainWindowId();
    int minWidth = 0, minHeight = 0;
    ASSERT_TRUE(WindowMinimumSize(FDisplay, id, minWidth, minHeight));
    const int width = std::max(640, minWidth), height = std::max(480, minHeight);
    Run("xdotool windowmove " + id + " 0 0 windowsize " + id + " " + std::to_string(width) + " " +
        std::to_string(height));
    ASSERT_TRUE(WaitFor([&] { return Window().Width == width && Window().Height == height; }, kAnswer));
    WaitIdle();

    fs::remove(Ini());
    Run("xdotool mousemove " + At(kShowTrajectories) + " click 1");
    EXPECT_TRUE(WaitFor([&] { return ComputationWritten(); }, 60s)) << "the 3-D page's box is out of reach";
    WaitIdle();
    Run("xdotool mousemove " + At(kPictureTab) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(FBin / "out.bmp"); }, 60s)) << "no picture";
    WaitIdle();
    fs::remove(FBin / "out.bmp");
    Run("xdotool mousemove " + At(kPictureApply) + " click 1");
    EXPECT_TRUE(WaitFor([&] { return fs::exists(FBin / "out.bmp"); }, 60s)) << "the 2-D page's Apply is out of reach";
}

// On a wide screen, at the sizes a user gives the window there, the whole surface, its axes and
// labels stay inside the chart: nothing of them on the chart's outer edge, where a surface
// reaching past the chart is cut.
class WindowFaultsOnAWideScreen : public WindowFaults {
protected:
    WindowFaultsOnAWideScreen() { FScreenSize = "1920x1080"; }
    // Pixels of the area's outer two rows and columns in the surface's, the axes' or the labels'
    // colours.
    static int EdgePixels(const TScreenPicture& screen, const TGeometry& a) {
        int n = 0;
        for (int y = a.Y; y < a.Y + a.Height; ++y)
            for (int x = a.X; x < a.X + a.Width; ++x) {
                if (x >= a.X + 2 && x < a.X + a.Width - 2 && y >= a.Y + 2 && y < a.Y + a.Height - 2) continue;
                const uint32_t c = screen.At(x, y);
                n += SurfaceOrDark(int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF));
            }
        return n;
    }
};

TEST_F(WindowFaultsOnAWideScreen, TheSurfaceStaysInsideTheChartAtEverySize) {
    StartAndWaitForTheFirstComputation();
    const std::string id = MainWindowId();
    const struct {
        int Width, Height;
    } sizes[] = {{1920, 1080}, {1280, 1024}, {1032, 948}, {1920, 600}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.Width) + " x " + std::to_string(s.Height));
        Run("xdotool windowmove " + id + " 0 0 windowsize " + id + " " + std::to_string(s.Width) + " " +
            std::to_string(s.Height));
        ASSERT_TRUE(WaitFor([&] { return Window().Width == s.Width && Window().Height == s.Height; }, kAnswer));
        WaitIdle(1000ms);
        const TScreenPicture screen = Screen();
        ASSERT_GT(screen.Width, 0);
        ASSERT_TRUE(SurfaceShown(screen));
        EXPECT_EQ(EdgePixels(screen, Chart()), 0);
    }
}

}  // namespace
