// The real program's start-up questions answered as people answer them: after reading the box
// for a while, long past the start timer's second. The window then shows the chart a start
// without the question shows; a close request to the question ends the program.
#include "CloseRequest.h"
#include "DisplaySupport.h"

namespace {
using namespace wt_display;
using namespace std::chrono_literals;

class StartUpQuestions : public WindowOnDisplay {
protected:
    fs::path Ini() const { return FBin / "wavetrellis.ini"; }
    std::string ShownQuestion() { return WindowId("xdotool search --onlyvisible --name '^Warning:$' | tail -1"); }
    // The chart once the surface is drawn and the program has gone idle.
    std::string ChartWhenDrawn() {
        EXPECT_TRUE(WaitFor([&] { return Shows(SurfaceShown); }, kStartUp)) << "no surface shown";
        WaitIdle(1000ms);
        return Shot(Chart());
    }
    void Close() {
        EXPECT_TRUE(SendCloseRequest(FDisplay, MainWindowId()));
        int status = 0;
        EXPECT_TRUE(FProgram->Ended(kEndAfterLoss, status)) << "the close request did not end the program";
        FProgram.reset();
    }
};

TEST_F(StartUpQuestions, AQuestionAnsweredLateLeavesTheChartOfAStartWithoutIt) {
    const struct {
        const char* Name;
        std::string Settings;        // asks a question at start
        std::string WithoutQuestion;  // the same start without it
        const char* Answer;          // the keys that answer it
    } cases[] = {
        // Neither read nor written: the defaults, as without a file.
        {"a settings file too large", Settings(40, 40) + "; " + std::string(900 << 10, 'x') + "\n", "", "Return"},
        // The box's buttons: Abort (with the keyboard), Retry, Ignore.
        {"the obsolete key", Settings(40, 40) + "dzb=3\n", Settings(40, 40), "Tab Tab space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(Ini());
        if (!c.WithoutQuestion.empty()) std::ofstream(Ini()) << c.WithoutQuestion;
        StartProgram();
        const std::string expected = ChartWhenDrawn();
        Close();

        std::ofstream(Ini()) << c.Settings;
        StartProgram();
        std::string box;
        ASSERT_TRUE(WaitFor([&] { return !(box = ShownQuestion()).empty(); }, kStartUp)) << "no question";
        // Read for longer than the start timer's second: whatever it would start has run.
        WaitIdle(1500ms);
        Run("xdotool windowfocus --sync " + box + " key " + c.Answer);
        ASSERT_TRUE(WaitFor([&] { return ShownQuestion().empty(); }, kAnswer)) << "the question stayed";
        const std::string shown = ChartWhenDrawn();
        EXPECT_EQ(DifferentPixels(expected, shown), 0u);
        int status = 0;
        ASSERT_FALSE(FProgram->Ended(0ms, status)) << "the program ended";
        Close();
    }
}

// The obsolete-key question closed from outside (a task bar's "Close") is answered as Abort:
// the program ends with its code 1 at once.
TEST_F(StartUpQuestions, ACloseRequestToTheQuestionEndsTheProgram) {
    std::ofstream(Ini()) << Settings(40, 40) + "dzb=3\n";
    StartProgram();
    std::string box;
    ASSERT_TRUE(WaitFor([&] { return !(box = ShownQuestion()).empty(); }, kStartUp)) << "no question";
    ASSERT_TRUE(SendCloseRequest(FDisplay, box));
    int status = 0;
    ASSERT_TRUE(FProgram->Ended(kEndAfterLoss, status)) << "the close request did not end the program";
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
