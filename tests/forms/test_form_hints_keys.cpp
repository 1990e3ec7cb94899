// What a form offers a tool that shows the chart alone and one that shows hints: the form's
// preview of key releases, a frameless window, the desktop's rectangle, and the application's
// hint shown at a screen point.
#include "FormsTestSupport.h"
#include "platform/forms/CustomControl.h"
#include "platform/forms/StdCtrls.h"

TEST_F(FormsTest, WithKeyPreviewTheFormHearsAReleaseFirstAndMayConsumeIt) {
    auto* panel = new TCustomPanel(Form);
    auto* edit = new TEdit(Form);
    panel->SetParent(Form);
    edit->SetParent(Form);
    edit->SetTop(40);
    struct Case {
        TWinControl* Focus;
        bool Preview, Consume;
        std::vector<String> Heard;
    };
    const Case cases[] = {
        {panel, true, false, {"form", "control"}},
        {panel, true, true, {"form"}},
        {panel, false, false, {"control"}},
        {edit, true, true, {"form"}},
        {Form, true, false, {"form"}},  // once, though the form is the control too
    };
    std::vector<String> heard;
    bool consume = false;
    Form->OnKeyUp = [&](TObject*, uint16_t& key, TShiftState) {
        heard.push_back("form");
        if (consume) key = 0;
    };
    auto control = [&](TObject*, uint16_t&, TShiftState) { heard.push_back("control"); };
    panel->OnKeyUp = control;
    edit->OnKeyUp = control;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Focus->ClassName() << (c.Preview ? " preview" : "") << (c.Consume ? " consume" : ""));
        Form->KeyPreview = c.Preview;
        consume = c.Consume;
        heard.clear();
        c.Focus->SetFocus();
        Form->SimulateKey(VK_ESCAPE);
        EXPECT_EQ(heard, c.Heard);
    }
}

TEST_F(FormsTest, AFramelessFormStaysShownAndCoversWhatItIsGiven) {
    EXPECT_EQ(Form->GetBorderStyle(), bsSizeable);
    Form->SetBorderStyle(bsNone);
    Application->ProcessMessages();
    EXPECT_EQ(Form->GetBorderStyle(), bsNone);
    EXPECT_TRUE(Form->GetVisible());
    EXPECT_TRUE(Form->Showing());
    const TRect desktop = Screen->DesktopRect();
    EXPECT_GE(desktop.Width(), Screen->Width());
    EXPECT_GE(desktop.Height(), Screen->Height());
    Form->SetBounds(desktop.Left, desktop.Top, desktop.Width(), desktop.Height());
    EXPECT_EQ(Form->BoundsRect(), desktop);
}

TEST_F(FormsTest, TheApplicationShowsTheHintOfTheControlAtAPointWhenItShowsHints) {
    auto* panel = new TCustomPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(50, 50, 100, 80);
    panel->SetHint("panel hint");
    const TPoint inside = panel->ClientToScreen(TPoint{10, 10});
    Application->SetHintPause(0);  // at once
    Application->ActivateHint(inside);
    EXPECT_EQ(Application->ShownHint(), "");  // ShowHint off
    panel->SetShowHint(true);
    Application->ActivateHint(panel->ClientToScreen(TPoint{-20, -20}));  // on the form, which has none
    EXPECT_EQ(Application->ShownHint(), "");
    Application->ActivateHint(inside);
    EXPECT_EQ(Application->ShownHint(), "panel hint");
    Application->CancelHint();
    EXPECT_EQ(Application->ShownHint(), "");

    // With a pause the hint waits for it, and shows the control's hint as it is by then.
    Application->SetHintPause(20);
    Application->ActivateHint(inside);
    EXPECT_EQ(Application->ShownHint(), "");
    panel->SetHint("later hint");
    EXPECT_TRUE(PumpUntil([] { return !Application->ShownHint().empty(); }));
    EXPECT_EQ(Application->ShownHint(), "later hint");
    Application->CancelHint();
    Application->SetHintPause(500);
}
