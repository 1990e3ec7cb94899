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
        ASSERT_TRUE(FProgram->Ended(180s, status)) << "the program went on without its display";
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
    // The start-up computation writes the settings file at its end; then the loop waits.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(Ini()); }, 180s)) << "no start-up computation";
    long long last = -1;
    ASSERT_TRUE(WaitFor([&] {
        const long long now = FProgram->CpuTicks();
        const bool still = now == last;
        last = now;
        if (!still) std::this_thread::sleep_for(250ms);
        return still;
    }, 60s)) << "the program never went idle";
    const std::string before = ReadFile(Ini());
    LoseDisplayAndExpectCleanEnd();
    EXPECT_EQ(ReadFile(Ini()), before);
}

TEST_F(LostDisplay, DuringAComputationTheProgramEndsAndKeepsItsSettings) {
    // A grid that takes minutes, so the display goes while the start-up computation runs.
    const std::string settings = Settings(2048, 8192);
    std::ofstream(Ini()) << settings;
    const ino_t written = Inode(Ini());
    StartProgram();
    const long long computing = 2 * ::sysconf(_SC_CLK_TCK);
    ASSERT_TRUE(WaitFor([&] { return FProgram->CpuTicks() >= computing; }, 180s)) << "no computation";
    ASSERT_EQ(Inode(Ini()), written) << "the computation ended before the display went; grid too small";
    LoseDisplayAndExpectCleanEnd();
    EXPECT_EQ(ReadFile(Ini()), settings);
}
}  // namespace
