// The anti-alias tool's editor: the smoothing box and the filters button, driven headless.
#include <memory>

#include "EditorsTestSupport.h"
#include "Sources/Chart.h"
#include "Sources/TeeAntiAlias.h"
#include "Sources/ZuzAzuvazi.h"
#include "Sources/ZuzAzuvaziEditor.h"

namespace {

class AntiAliasEditorTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        Chart = PlaceChart<TChart>(Owner, {.Chart = {200, 150}});
        Tool = new TAntiAliasTool(Owner);
        Chart->Tools()->Add(Tool);
        Editor = new TAntiAliasEditor(Owner);
        Editor->SetTag(reinterpret_cast<intptr_t>(Tool));
    }
    // The filters dialog the button shows, once it is up.
    TFiltersEditor* Shown() const {
        for (int i = 0; i < Editor->ComponentCount(); ++i)
            if (auto* e = dynamic_cast<TFiltersEditor*>(Editor->Components(i))) return e;
        return nullptr;
    }
    TChart* Chart = nullptr;
    TAntiAliasTool* Tool = nullptr;
    TAntiAliasEditor* Editor = nullptr;
};

TEST_F(AntiAliasEditorTest, TheBoxShowsAndSetsTheToolsSmoothing) {
    EXPECT_EQ(Editor->ClientWidth(), 185);
    EXPECT_EQ(Editor->ClientHeight(), 83);
    Tool->SetAntiAlias(false);
    Editor->Show();
    EXPECT_FALSE(Editor->CBAnti->GetChecked());
    // Checking the box, as the user does, runs its click.
    Editor->CBAnti->SetChecked(true);
    EXPECT_TRUE(Tool->GetAntiAlias());
    EXPECT_EQ(Tool->Canvas()->GetAntiAlias(), aaYes);
    Editor->CBAnti->SetChecked(false);
    EXPECT_FALSE(Tool->GetAntiAlias());
}

// The filters are edited over a picture of the chart; whether the dialog is confirmed or
// cancelled, the tool and the chart's repainting are as before.
TEST_F(AntiAliasEditorTest, TheFiltersButtonRestoresTheToolAndTheChart) {
    struct Case {
        bool active, confirm;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.active << c.confirm);
        Tool->GetFilters()->Clear();
        Tool->SetActive(c.active);
        Editor->Show();
        bool activeDuring = false, repaintDuring = true;
        int pictureWidth = 0;
        WhenShown([&] {
            TFiltersEditor* shown = Shown();
            ASSERT_NE(shown, nullptr);
            activeDuring = Tool->GetActive();
            repaintDuring = Chart->GetAutoRepaint();
            pictureWidth = shown->Graphic ? shown->Graphic->GetWidth() : 0;
            shown->AddFilter(TInvertFilter::StaticClass());
            if (c.confirm) shown->BOk->Click();
            else shown->ModalResult = mrCancel;
        });
        Editor->Button1->Click();
        // The tool is as it was while the dialog is up; the chart repaints only after.
        EXPECT_EQ(activeDuring, c.active);
        EXPECT_FALSE(repaintDuring);
        EXPECT_EQ(pictureWidth, 200);
        EXPECT_EQ(Tool->GetActive(), c.active);
        EXPECT_EQ(Tool->GetAntiAlias(), c.active);
        EXPECT_TRUE(Chart->GetAutoRepaint());
        EXPECT_EQ(Tool->GetFilters()->Count(), 1);  // edited in place either way
        EXPECT_EQ(Chart->Canvas(), Tool->Canvas());
    }
}

}  // namespace
