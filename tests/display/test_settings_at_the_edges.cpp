// The real program with settings files that once made its work endless: values the reader
// now replaces by their defaults, whose work ends on its own, and the longest work the
// accepted values allow, whose progress moves. A close request ends the program either way.
#include "CloseRequest.h"
#include "DisplaySupport.h"

namespace {
using namespace wt_display;
using namespace std::chrono_literals;

// Designed places in the parameter panel, from its top left corner.
constexpr int kShowTrajectories3D[] = {24, 463};
constexpr int kPage2D[] = {119, 432};

enum class TWork { Ends, Long };
enum class TView { Chart, Picture };

struct TCase {
    const char* Name;
    const char* Settings;
    TView View;   // the chart with its trajectories, or the 2-D picture
    TWork Work;
};

class SettingsAtTheEdges : public WindowOnDisplay {
protected:
    fs::path Ini() const { return FBin / "wavetrellis.ini"; }
    void StartWith(const std::string& settings) {
        std::ofstream(Ini()) << settings;
        StartProgram();
        // The start-up computation ends with the settings written back: the last key as "1".
        ASSERT_TRUE(WaitFor([&] { return ReadFile(Ini()).find("\nnzt=1\n") != std::string::npos; }, kStartUp))
            << "no start-up computation";
        Run("xdotool windowfocus --sync " + MainWindowId());
        WaitIdle();
    }
    // Asks for the view's work: 3-D trajectories ticked (their computation follows a second
    // later), or the 2-D page, which builds its picture.
    void AskFor(TView view) {
        const int* at = view == TView::Chart ? kShowTrajectories3D : kPage2D;
        Run("xdotool mousemove " + PanelPoint(at[0], at[1]) + " click 1");
    }
    // The work's end as the program shows it to the disk: the settings written after the
    // trajectories, or the picture's scratch file.
    bool Ended(TView view) {
        if (view == TView::Picture) return fs::exists(FBin / "out.bmp");
        return ReadFile(Ini()).find("\nnzt=1\n") != std::string::npos;
    }
    // Seconds from the close request to the process's end; fails when it does not end.
    double CloseAndTime() {
        const std::string id = MainWindowId();
        const auto sent = std::chrono::steady_clock::now();
        EXPECT_TRUE(SendCloseRequest(FDisplay, id));
        int status = 0;
        EXPECT_TRUE(FProgram->Ended(kEndAfterLoss, status)) << "the close request did not end the program";
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return seconds;
    }
};

TEST_F(SettingsAtTheEdges, WorkEndsOrShowsProgressAndACloseEndsTheProgram) {
    const TCase cases[] = {
        // Starts a few 1e-290 rows apart: a million of them, once.
        {"dxb=1e-290, 3-D trajectories", "[2D]\ndxb=1e-290\n", TView::Chart, TWork::Ends},
        {"dxb=1e-290, 2-D picture", "[2D]\ndxb=1e-290\n", TView::Picture, TWork::Ends},
        {"dxb=1E-9, 2-D picture", "[2D]\ndxb=1E-9\n", TView::Picture, TWork::Ends},
        {"step=1e-300, 2-D picture", "[2D]\nstep=1e-300\n", TView::Picture, TWork::Ends},
        // What the bounds still allow, over slits so many that every step takes a while. The
        // 3-D courses: 4096 starts across a narrow tall grid, each some 400 steps that sum the
        // waves of 200000 slits under Gaussians far wider than the grating, a thousand times
        // the terms of the grid before them: minutes of work at many times this speed.
        {"the most 3-D starts",
         "[PARAMETERS]\nslits=200000\nslits1=1\nsigma0=1E-3\n[2D]\nnx=8\nnz=400\nnxb=8\ndxb=0.00048828125\n",
         TView::Chart, TWork::Long},
        {"the most 2-D starts and steps", "[2D]\nnxb=150\ndxb=0.0092\nstep=0.0046\n", TView::Picture, TWork::Long},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StartWith(c.Settings);
        if (HasFatalFailure()) return;
        // The next computation's write shows as "1" again.
        std::string written = ReadFile(Ini());
        written.replace(written.find("\nnzt=1\n"), 7, "\nnzt=1.0\n");
        std::ofstream(Ini()) << written;
        fs::remove(FBin / "out.bmp");
        AskFor(c.View);
        if (c.Work == TWork::Ends) {
            EXPECT_TRUE(WaitFor([&] { return Ended(c.View); }, kAnswer)) << "the work did not end";
        } else {
            // The busy view shows, and the window changes while the work runs: the percent,
            // the bar, the time in the status line.
            std::string first;
            ASSERT_TRUE(WaitFor([&] { return BusyViewShown(Shot(BusyView())); }, kAnswer)) << "no progress shown";
            first = Shot(Window());
            const bool moved = WaitFor([&] { return DifferentPixels(first, Shot(Window())) > 0; },
                                       kOnePercentOfTheLongestWork);
            EXPECT_TRUE(moved) << "the progress stood still";
            EXPECT_FALSE(Ended(c.View)) << "the work ended before the close";
        }
        const double seconds = CloseAndTime();
        std::printf("%s: the program ended %.3f s after the close request\n", c.Name, seconds);
        FProgram.reset();
    }
}

}  // namespace
