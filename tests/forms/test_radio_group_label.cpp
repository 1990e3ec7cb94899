// The radio group's index and clicks, and a label's link to the control it focuses.
#include "FormsTestSupport.h"
#include "platform/classes/Lists.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

// Drives a radio group through code and simulated user clicks, counting the click events, then
// frees the control a label points to. The group reports a click when its checked item changes,
// whether code or the user changed it, and -1 stands for no item.
TEST_F(FormsTest, RadioGroupIndexClicksAndItems) {
    auto* group = new TRadioGroup(Form);
    group->SetParent(Form);
    int clicks = 0;
    group->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(group->GetItemIndex(), -1);
    group->Items()->Add("One");
    group->Items()->Add("Two");
    group->SetColumns(0);
    EXPECT_EQ(group->GetColumns(), 1);
    group->SetItemIndex(1);
    EXPECT_EQ(clicks, 1);
    group->SetItemIndex(1);
    EXPECT_EQ(clicks, 1) << "no change, no click";
    group->ClickItemAsUser(1);
    EXPECT_EQ(clicks, 1);
    group->ClickItemAsUser(0);
    EXPECT_EQ(group->GetItemIndex(), 0);
    EXPECT_EQ(clicks, 2);
    // Two items make 0 and 1 the valid indexes; 7 clears the choice instead of raising.
    group->SetItemIndex(7);
    EXPECT_EQ(group->GetItemIndex(), -1);
    group->SetItemIndex(1);
    group->Items()->Delete(1);
    EXPECT_EQ(group->GetItemIndex(), -1) << "the checked item went away";
}

TEST_F(FormsTest, LabelForgetsAFreedFocusControl) {
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    label->SetCaption("&Colors:");
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    label->SetFocusControl(edit);
    EXPECT_EQ(label->GetFocusControl(), edit);
    edit->Free();
    // The label must drop its pointer when the edit dies, or it would keep a dangling one.
    EXPECT_EQ(label->GetFocusControl(), nullptr);
    label->SetCaption("A && B");
    Application->ProcessMessages();
}
