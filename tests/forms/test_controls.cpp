#include <algorithm>

#include "FormsTestSupport.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"

TEST_F(FormsTest, UpDownReportsDirectionAndStopsAtItsLimits) {
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    auto* ud = new TUpDown(Form);
    ud->SetParent(Form);
    ud->SetMin(-100);
    ud->SetMax(100);
    ud->SetPosition(99);
    ud->SetAssociate(edit);
    EXPECT_EQ(edit->GetText(), "99");
    std::vector<std::pair<TUpDownDirection, int>> seen;
    ud->OnChangingEx = [&](TObject*, bool&, int newValue, TUpDownDirection d) { seen.push_back({d, newValue}); };
    ud->PressArrow(updUp);
    ud->PressArrow(updUp);  // at the limit the handler still hears the press
    ud->PressArrow(updDown);
    ud->PressArrow(updNone);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(updUp, 100));
    EXPECT_EQ(seen[1], std::make_pair(updUp, 101));
    EXPECT_EQ(seen[2], std::make_pair(updDown, 99));
    EXPECT_EQ(ud->GetPosition(), 99);
    EXPECT_EQ(edit->GetText(), "99");

    ud->OnChangingEx = [](TObject*, bool& allow, int, TUpDownDirection) { allow = false; };
    ud->PressArrow(updDown);
    EXPECT_EQ(ud->GetPosition(), 99);
}

// The arrows go on from what the user typed into the edit; text that is no number in range
// leaves the position where it was.
TEST_F(FormsTest, UpDownStartsFromTheTypedNumber) {
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    auto* ud = new TUpDown(Form);
    ud->SetParent(Form);
    ud->SetMin(1);
    ud->SetMax(50);
    ud->SetPosition(7);
    ud->SetAssociate(edit);
    struct Case { const char* Typed; TUpDownDirection Arrow; const char* Shown; };
    const Case cases[] = {
        {"12", updUp, "13"}, {"12", updDown, "11"}, {"abc", updUp, "12"}, {"999", updDown, "11"}, {"50", updUp, "50"},
    };
    for (const Case& c : cases) {
        edit->SetText(c.Typed);
        ud->PressArrow(c.Arrow);
        EXPECT_EQ(edit->GetText(), c.Shown) << c.Typed;
    }
}

TEST_F(FormsTest, PageControlChangeOnlyOnUserChoice) {
    auto* pc = new TPageControl(Form);
    pc->SetParent(Form);
    auto* p3 = new TTabSheet(Form);
    p3->SetPageControl(pc);
    p3->SetCaption("  3D  ");
    auto* p2 = new TTabSheet(Form);
    p2->SetPageControl(pc);
    p2->SetCaption("  2D  ");
    int changes = 0;
    pc->OnChange = [&](TObject*) { ++changes; };
    pc->SetActivePage(p2);
    pc->SetActivePageIndex(0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(pc->GetActivePage(), p3);
    pc->SelectPageAsUser(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pc->GetActivePageIndex(), 1);
    EXPECT_EQ(p2->PageIndex(), 1);
    p3->Free();
    EXPECT_EQ(pc->PageCount(), 1);
    EXPECT_EQ(pc->GetActivePage(), p2);
}

TEST_F(FormsTest, ProgressBarToleratesValuesBeyondItsRange) {
    auto* pb = new TProgressBar(Form);
    pb->SetParent(Form);
    pb->SetPosition(250);
    EXPECT_EQ(pb->GetPosition(), 100);
    pb->SetPosition(-3);
    EXPECT_EQ(pb->GetPosition(), 0);
}

TEST_F(FormsTest, ColorBoxStandardColoursDeleteAndSelect) {
    auto* cb = new TColorBox(Form);
    cb->SetParent(Form);
    ASSERT_EQ(cb->Items().Count(), 16);
    EXPECT_EQ(cb->Colors(7), clGray);
    EXPECT_EQ(cb->Colors(8), clSilver);
    cb->Items().Delete(8);
    cb->Items().Delete(7);
    const std::vector<TColor> expected = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal,
                                          clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
    ASSERT_EQ(cb->Items().Count(), 14);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(cb->Colors(i), expected[static_cast<size_t>(i)]) << i;
    cb->SetSelected(clBlue);
    EXPECT_EQ(cb->GetSelected(), clBlue);
    EXPECT_EQ(cb->GetItemIndex(), 10);
    EXPECT_THROW(cb->Items().Delete(14), EStringListError);
}

TEST_F(FormsTest, ComboEditAndCheckBoxEvents) {
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    for (const char* s : {"9.1095E-31", "1.674927E-27", "1.204E-24"}) combo->Items().Add(s);
    combo->SetText("9.1095E-31");
    EXPECT_EQ(combo->GetItemIndex(), 0);
    combo->SetText("2E-30");
    EXPECT_EQ(combo->GetItemIndex(), -1);
    EXPECT_EQ(combo->GetText(), "2E-30");
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->GetText(), "1.204E-24");

    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    int edits = 0;
    edit->OnChange = [&](TObject*) { ++edits; };
    edit->SetText("1");
    edit->SetText("1");
    EXPECT_EQ(edits, 1);

    auto* check = new TCheckBox(Form);
    check->SetParent(Form);
    int clicks = 0;
    check->OnClick = [&](TObject*) { ++clicks; };
    check->SetChecked(true);
    check->SetChecked(true);
    EXPECT_EQ(clicks, 1);  // a change by code runs OnClick, as on the platform
}

TEST_F(FormsTest, PopupMenuItems) {
    auto* menu = new TPopupMenu(Form);
    auto* view = new TMenuItem(Form);
    view->SetCaption("View Legend");
    view->SetChecked(true);
    auto* line = new TMenuItem(Form);
    line->SetCaption("-");
    auto* save = new TMenuItem(Form);
    save->SetCaption("Save to File (*.bmp)");
    for (auto* i : {view, line, save}) menu->Items()->Add(i);
    int popups = 0, saves = 0;
    menu->OnPopup = [&](TObject*) {
        ++popups;
        save->SetEnabled(false);
    };
    save->OnClick = [&](TObject*) { ++saves; };
    view->OnClick = [&](TObject* s) { static_cast<TMenuItem*>(s)->SetChecked(!static_cast<TMenuItem*>(s)->GetChecked()); };

    Form->SetPopupMenu(menu);
    Form->DispatchContextPopup(10, 10);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(menu->IsShown());
    menu->CloseMenu();
    EXPECT_TRUE(line->IsLine());
    EXPECT_EQ(line->ShownText(), "");   // a line shows no "-" beside it
    EXPECT_EQ(save->ShownText(), "Save to File (*.bmp)");
    save->Click();
    EXPECT_EQ(saves, 0);  // disabled by OnPopup
    view->Click();
    EXPECT_FALSE(view->GetChecked());
    EXPECT_EQ(menu->Items()->Count(), 3);
    menu->Free();
    EXPECT_EQ(Form->GetPopupMenu(), nullptr);
}

// Items owned by the form and added to a menu the form also owns: whichever goes first, the
// other must not be left holding it.
TEST_F(FormsTest, FormOwnedMenuItemsLeaveTheirMenuWhenTheFormGoes) {
    for (bool itemsFirst : {false, true}) {
        auto* form = new TForm(nullptr);
        TMenuItem* a = nullptr;
        TMenuItem* b = nullptr;
        if (itemsFirst) {
            a = new TMenuItem(form);
            b = new TMenuItem(form);
        }
        auto* menu = new TPopupMenu(form);
        if (!itemsFirst) {
            a = new TMenuItem(form);
            b = new TMenuItem(form);
        }
        menu->Items()->Add(a);
        menu->Items()->Add(b);
        form->Free();  // must not crash or touch a freed item
        SUCCEED();
    }
}

// Mouse input from the window system arrives with the platform's button and shift state;
// a double click is a click followed by DblClick and a press carrying ssDouble (its release
// is no second click).
TEST_F(FormsTest, MouseEventsCarryButtonAndShift) {
    auto* image = new TImage(Form);
    image->SetParent(Form);
    image->SetBounds(10, 10, 100, 100);
    std::vector<String> log;
    image->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        log.push_back(Format("down %d %d %d,%d%s", int(b), int(s.Contains(ssShift)), x, y, s.Contains(ssDouble) ? " dbl" : ""));
    };
    image->OnMouseMove = [&](TObject*, TShiftState s, int x, int y) {
        log.push_back(Format("move %d %d,%d", int(s.Contains(ssLeft)), x, y));
    };
    image->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int x, int y) { log.push_back(Format("up %d %d,%d", int(b), x, y)); };
    image->OnClick = [&](TObject*) { log.push_back("click"); };
    image->OnDblClick = [&](TObject*) { log.push_back("dblclick"); };
    image->OnMouseLeave = [&](TObject*) { log.push_back("leave"); };
    image->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        log.push_back(Format("wheel %d", delta));
        handled = true;
    };

    image->SimulateMouse(nmkMove, mbLeft, {}, 5, 6);
    image->SimulateMouse(nmkDown, mbRight, {ssShift}, 7, 8);
    image->SimulateMouse(nmkUp, mbRight, {}, 7, 8);
    image->SimulateMouse(nmkDown, mbLeft, {}, 1, 2);
    image->SimulateMouse(nmkMove, mbLeft, {ssLeft}, 3, 2);
    image->SimulateMouse(nmkUp, mbLeft, {}, 3, 2);
    image->SimulateMouse(nmkDoubleClick, mbLeft, {}, 3, 2);
    image->SimulateMouse(nmkUp, mbLeft, {}, 3, 2);
    image->SimulateMouse(nmkWheel, mbLeft, {}, 3, 2, -120);
    image->SimulateMouse(nmkLeave, mbLeft, {}, 0, 0);
    const std::vector<String> expected = {
        "move 0 5,6", "down 1 1 7,8", "up 1 7,8", "down 0 0 1,2", "move 1 3,2", "up 0 3,2", "click",
        "dblclick", "down 0 0 3,2 dbl", "up 0 3,2", "wheel -120", "leave"};
    EXPECT_EQ(log, expected);
}

namespace {
// The darkest grey level of a control's picture (0 black, 255 white).
int DarkestLevel(const TControl* c) {
    const auto img = c->GrabImage();
    int darkest = 255;
    for (int y = 0; y < img->GetHeight(); ++y)
        for (int x = 0; x < img->GetWidth(); ++x) {
            const TColor p = img->PixelColor(x, y);
            darkest = std::min(darkest, static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3);
        }
    return darkest;
}
}  // namespace

// A control whose font colour was set (every control takes its parent's font) still greys its
// text when disabled, as a disabled panel of edits and buttons must show.
TEST_F(FormsTest, DisabledControlsShowGreyText) {
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 120, 20);
    label->SetCaption("MMMMMMMM");
    label->GetFont()->SetColor(clBlack);
    Application->ProcessMessages();
    const int enabled = DarkestLevel(label);
    label->SetEnabled(false);
    Application->ProcessMessages();
    const int disabled = DarkestLevel(label);
    EXPECT_LT(enabled, 64);
    EXPECT_GT(disabled, enabled + 50);
    label->SetEnabled(true);
    EXPECT_EQ(DarkestLevel(label), enabled);
}
