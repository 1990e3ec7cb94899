// The real program on an X display of its own that goes away under it: idle and while it
// computes. It must end with an ordinary exit status, its settings file whole and unchanged
// by the loss, and nothing else left in its folder.
#include "DisplaySupport.h"

namespace {
using namespace wt_display;
using namespace std::chrono_literals;

class LostDisplay : public ProgramOnDisplay {
protected:
    // The display goes away; the program must end on its own with an ordinary status.
    void LoseDisplayAndExpectCleanEnd() {
        ::kill(FServer->Pid(), SIGTERM);
        int status = 0;
        ASSERT_TRUE(FProgram->Ended(kEndAfterLoss, status)) << "the program went on without its display";
        ASSERT_FALSE(WIFSIGNALED(status)) << "the program died of signal " << WTERMSIG(status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_LT(WEXITSTATUS(status), 128);
        std::set<std::string> left;
        for (auto& e : fs::directory_iterator(FBin)) left.insert(e.path().filename().string());
        EXPECT_EQ(left, (std::set<std::string>{"wavetrellis", "wavetrellis.ini"}));
    }

    fs::path Ini() const { return FBin / "wavetrellis.ini"; }
};

TEST_F(LostDisplay, WhileIdleTheProgramEndsAndKeepsItsSettings) {
    StartProgram();
    // The start-up computation shows the surface, then writes the settings file, and the
    // program waits.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(Ini()); }, kStartUp)) << "no start-up computation";
    ASSERT_TRUE(WaitFor([&] { return Shows(SurfaceShown); }, kStartUp)) << "the chart never showed the surface";
    const std::string before = ReadFile(Ini());
    LoseDisplayAndExpectCleanEnd();
    EXPECT_EQ(ReadFile(Ini()), before);
}

TEST_F(LostDisplay, DuringAComputationTheProgramEndsAndKeepsItsSettings) {
    // Ten thousand million terms for every cell behind G2, which stands close to G1: the
    // first columns report progress at once, the rest takes days on any machine.
    const std::string settings = Settings(300, 300, "0.02", 100000, 100000);
    std::ofstream(Ini()) << settings;
    StartProgram();
    ASSERT_TRUE(WaitFor([&] { return Shows(StatusLineShowsText); }, kStartUp)) << "no progress reported";
    LoseDisplayAndExpectCleanEnd();
    EXPECT_EQ(ReadFile(Ini()), settings);
}
}  // namespace
