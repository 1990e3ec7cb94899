// The export dialog's test of a dialog without a panel, run in real windows on a display of its
// own: each message box waits for a user, who presses its button here.
#include "DisplaySupport.h"

namespace {
using namespace wt_display;

class ExportDialogOnDisplay : public WindowOnDisplay {
protected:
    // The shown message box: the one window titled as the test program is named.
    std::string ShownBox() {
        const std::string title = fs::path(WT_EDITORS_TESTS).stem().string();
        return WindowId("xdotool search --onlyvisible --name '^" + title + "$' | tail -1");
    }
};

TEST_F(ExportDialogOnDisplay, WithoutAPanelEachButtonShowsItsMessageBox) {
    FProgram = std::make_unique<TChild>();
    FProgram->Start({WT_EDITORS_TESTS, "--gtest_filter=ExportDialogTest.WithoutAPanelEveryPageReportsIt"},
                    ProgramEnvironment(FDisplay, FRoot / "runtime"), FRoot, FRoot / "program.log");
    int boxes = 0, status = 0;
    for (;;) {
        std::string box;
        bool ended = false;
        ASSERT_TRUE(WaitFor([&] {
            box = ShownBox();
            ended = box.empty() && FProgram->Ended(0ms, status);
            return ended || !box.empty();
        }, kAnswer)) << "neither a message box nor the test's end after " << boxes << " boxes";
        if (ended) break;
        ++boxes;
        // Without a window manager nobody gives the box the keyboard; a user's box has it.
        Run("xdotool windowfocus --sync " + box + " key Return");
        ASSERT_TRUE(WaitFor([&] { return ShownBox() != box; }, kAnswer)) << "box " << boxes << " stayed";
    }
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(FRoot / "program.log");
    // The picture and native pages' copy, save, view and send buttons.
    EXPECT_EQ(boxes, 8);
}

}  // namespace
