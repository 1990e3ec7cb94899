// The full-screen tool: the chart alone on a frameless form over the desktop, and back.
#include "tests/tools/ToolsFixture.h"

#include "Sources/TeeTools.h"
#include "tests/support/StreamText.h"

namespace {
// Takes a chart that sits at the top of its form to full screen and back, by switching the tool on
// and off, by key, by closing the form, by freeing the tool and by loading it from a stream. SetUp
// records the chart's bounds, and the two Expect helpers compare the whole state on either side of
// the switch, so a test calls them right after each change.
class FullScreenTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Chart->SetAlign(alTop);
        Chart->SetHeight(250);
        Tool = new TFullScreenTool(Form);
        Tool->SetParentChart(Chart);
        // Taken only after the align and height are set, since ExpectBack compares the restored
        // chart with these bounds.
        OldBounds = Chart->BoundsRect();
    }
    void ExpectFullScreen() {
        TForm* full = Tool->FullScreenForm();
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(Chart->GetParent(), full);
        EXPECT_EQ(full->GetBorderStyle(), bsNone);
        EXPECT_TRUE(full->GetVisible());
        EXPECT_EQ(full->BoundsRect(), Screen->DesktopRect());
        // The chart's bounds count from its parent's corner, so they start at 0, 0 wherever the
        // desktop rectangle begins.
        EXPECT_EQ(Chart->BoundsRect(), Rect(0, 0, Screen->DesktopRect().Width(), Screen->DesktopRect().Height()));
        EXPECT_EQ(Chart->GetAlign(), alNone);
    }
    void ExpectBack() {
        EXPECT_FALSE(Tool->GetActive());
        EXPECT_EQ(Tool->FullScreenForm(), nullptr);
        EXPECT_EQ(Chart->GetParent(), Form);
        EXPECT_EQ(Chart->BoundsRect(), OldBounds);
        EXPECT_EQ(Chart->GetAlign(), alTop);
    }
    TFullScreenTool* Tool = nullptr;
    TRect OldBounds;
};
}  // namespace

TEST_F(FullScreenTest, StartsInactiveWithEscapeAsReleaseKey) {
    EXPECT_FALSE(Tool->GetActive());
    EXPECT_EQ(Tool->GetReleaseKey(), VK_ESCAPE);
    EXPECT_EQ(Chart->GetParent(), Form);
    EXPECT_EQ(Tool->FullScreenForm(), nullptr);
}

TEST_F(FullScreenTest, EscapeOrClosingTheFormPutsTheChartBack) {
    // The second pass also shows that the tool can go full screen again after a return.
    for (bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "escape");
        Tool->SetActive(true);
        ExpectFullScreen();
        TForm* full = Tool->FullScreenForm();
        const std::weak_ptr<int> alive = full->AliveToken();
        if (byClose) {
            full->DispatchNativeClose();  // as the window system asks
        } else {
            full->SimulateKey('A');  // another key does nothing
            ASSERT_EQ(Tool->FullScreenForm(), full);
            full->SimulateKey(VK_ESCAPE);
        }
        ExpectBack();
        // The chart is back at once, but the form need only be gone after the pending messages
        // have run.
        Application->ProcessMessages();
        EXPECT_TRUE(alive.expired()) << "the full-screen form is freed";
    }
}

TEST_F(FullScreenTest, ActivatingTwiceOrDeactivatingTwiceChangesNothingMore) {
    Tool->SetActive(true);
    TForm* full = Tool->FullScreenForm();
    Tool->SetActive(true);
    EXPECT_EQ(Tool->FullScreenForm(), full);
    Tool->SetActive(false);
    ExpectBack();
    Tool->SetActive(false);
    ExpectBack();
}

TEST_F(FullScreenTest, FreeingTheToolWhileFullScreenPutsTheChartBack) {
    Tool->SetActive(true);
    Tool->Free();
    // ExpectBack reads the tool, which is freed by now, so the chart is checked directly.
    EXPECT_EQ(Chart->GetParent(), Form);
    EXPECT_EQ(Chart->BoundsRect(), OldBounds);
}

TEST_F(FullScreenTest, ALoadedActiveToolGoesFullScreen) {
    Series->Free();  // a class of the tests', unknown to streams
    Series = nullptr;
    Tool->SetActive(true);
    Tool->SetReleaseKey(VK_F1);
    // Written while the tool is active, so that the stream carries the active state.
    const String text = WriteText(Chart);
    Tool->SetActive(false);

    auto* other = new TForm(nullptr);
    auto* chart = PlaceChart<TChart>(other, {});
    ReadText(chart, text);
    ASSERT_EQ(chart->Tools()->Count(), 1);
    auto* loaded = dynamic_cast<TFullScreenTool*>(chart->Tools()->Get(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->GetActive());
    EXPECT_EQ(loaded->GetReleaseKey(), VK_F1);
    ASSERT_NE(loaded->FullScreenForm(), nullptr);
    EXPECT_EQ(chart->GetParent(), loaded->FullScreenForm());
    // The stored key, not the default Escape, must bring the loaded chart back to its own form.
    loaded->FullScreenForm()->SimulateKey(VK_F1);
    EXPECT_EQ(chart->GetParent(), other);
    other->Free();
}
