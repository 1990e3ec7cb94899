#include "FormsTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace {
class ComboCloseUpTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Panel = new TPanel(Form);
        Panel->SetParent(Form);
        Combo = new TComboBox(Form);
        Combo->SetParent(Panel);
        for (const char* s : {"9.1095E-31", "1.674927E-27", "1.204E-24"}) Combo->Items().Add(s);
        Combo->SetText("9.1095E-31");
        Combo->OnCloseUp = [this](TObject*) {
            ++CloseUps;
            IndexAtCloseUp = Combo->GetItemIndex();
        };
        Application->ProcessMessages();
    }
    TPanel* Panel = nullptr;
    TComboBox* Combo = nullptr;
    int CloseUps = 0;
    int IndexAtCloseUp = -2;
};
}  // namespace

// The toolkit asks a box to hide its list whenever the box is disabled or hidden; a list that
// was never open does not close.
TEST_F(ComboCloseUpTest, DisablingOrHidingAClosedBoxIsNoCloseUp) {
    Combo->SetEnabled(false);
    Combo->SetEnabled(true);
    Panel->SetEnabled(false);   // the busy state disables the whole panel
    Panel->SetEnabled(true);
    Combo->SetVisible(false);
    Combo->SetVisible(true);
    PumpFor(50);
    EXPECT_EQ(CloseUps, 0);
    EXPECT_FALSE(Combo->GetDroppedDown());
}

TEST_F(ComboCloseUpTest, AListThatWasOpenClosesUpOnce) {
    Combo->SetDroppedDown(true);
    ASSERT_TRUE(Combo->GetDroppedDown());
    Combo->SetDroppedDown(false);
    PumpFor(50);
    EXPECT_EQ(CloseUps, 1);
    EXPECT_FALSE(Combo->GetDroppedDown());

    // Open while the panel goes busy: the list closes, once.
    Combo->SetDroppedDown(true);
    Panel->SetEnabled(false);
    Panel->SetEnabled(true);
    Panel->SetEnabled(false);
    PumpFor(50);
    EXPECT_EQ(CloseUps, 2);
    EXPECT_FALSE(Combo->GetDroppedDown());
}

TEST_F(ComboCloseUpTest, ChoosingAnItemClosesUpWithTheChoiceApplied) {
    Combo->ChooseItemAsUser(1);   // the list is closed: nothing happens
    PumpFor(20);
    EXPECT_EQ(CloseUps, 0);
    EXPECT_EQ(Combo->GetItemIndex(), 0);

    Combo->SetDroppedDown(true);
    Combo->ChooseItemAsUser(1);
    PumpFor(50);
    EXPECT_EQ(CloseUps, 1);
    EXPECT_EQ(IndexAtCloseUp, 1);
    EXPECT_EQ(Combo->GetText(), "1.674927E-27");
    EXPECT_FALSE(Combo->GetDroppedDown());
}
