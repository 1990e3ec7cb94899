#include <algorithm>
#include <climits>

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

// The arrows go on from what the user typed into the edit, a number beyond a limit from that
// limit; text that is no number leaves the position where it was.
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
        {"12", updUp, "13"}, {"12", updDown, "11"}, {"abc", updUp, "12"}, {"999", updDown, "49"}, {"50", updUp, "50"},
        {"40000000000", updDown, "49"}, {"-7", updUp, "2"}, {"-40000000000", updDown, "1"}, {" 30 ", updUp, "31"},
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

// The part done fills its share of the inside of the frame, across the whole range an int
// allows and with the ends given either way round.
TEST_F(FormsTest, ProgressBarShowsThePartDone) {
    auto* pb = new TProgressBar(Form);
    pb->SetParent(Form);
    pb->SetBounds(0, 0, 102, 17);   // 100 pixels inside the frame
    struct TCase {
        int Min, Max, Position, Done;
    };
    for (const TCase& c : {TCase{0, 100, 50, 50}, TCase{0, 100, 0, 0}, TCase{0, 100, 100, 100}, TCase{0, 1000, 999, 99},
                           TCase{100, 0, 25, 25}, TCase{7, 7, 7, 0}, TCase{INT_MIN, INT_MAX, 0, 50},
                           TCase{INT_MIN, INT_MAX, INT_MAX, 100}}) {
        SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max << " at " << c.Position);
        pb->SetMin(c.Min);
        pb->SetMax(c.Max);
        pb->SetPosition(c.Position);
        const std::unique_ptr<TBitmap> shown = pb->GrabImage();
        int done = 0;
        for (int x = 0; x < shown->GetWidth(); ++x) done += shown->PixelColor(x, 8) == ColorToRGB(clHighlight);
        EXPECT_EQ(done, c.Done);
    }
}

TEST_F(FormsTest, ScrollBarKeepsItsPositionInRangeAndReportsEveryMove) {
    auto* bar = new TScrollBar(Form);
    bar->SetParent(Form);
    EXPECT_EQ(bar->GetWidth(), 121);
    EXPECT_EQ(bar->GetHeight(), 17);
    EXPECT_EQ(bar->GetMax(), 100);
    std::vector<int> changes;
    bar->OnChange = [&](TObject* s) { changes.push_back(static_cast<TScrollBar*>(s)->GetPosition()); };

    bar->SetPosition(150);  // clamped
    bar->SetPosition(100);  // no move, no event
    bar->SetMax(40);        // the range pulls the position in
    bar->SetParams(-5, -10, 10);
    EXPECT_THROW(bar->SetParams(0, 10, 9), EInvalidOperation);
    EXPECT_EQ(bar->GetMin(), -10);  // a refused range changes nothing
    EXPECT_EQ(changes, (std::vector<int>{100, 40, -5}));

    bar->SetPageSize(30);   // more than the range of 21 values: refused
    EXPECT_EQ(bar->GetPageSize(), 0);
    bar->SetPageSize(5);
    EXPECT_EQ(bar->GetPageSize(), 5);
    EXPECT_THROW(bar->SetMax(4), EInvalidOperation);  // not below the page
    bar->SetSmallChange(0);  // steps are 1..32767
    EXPECT_EQ(bar->GetSmallChange(), 1);
    bar->SetLargeChange(100000);
    EXPECT_EQ(bar->GetLargeChange(), 32767);

    bar->SetKind(sbVertical);  // turned: the sides exchange
    EXPECT_EQ(bar->GetWidth(), 17);
    EXPECT_EQ(bar->GetHeight(), 121);
}

TEST_F(FormsTest, ScrollBarKeysStepAndTheScrollHandlerHasTheLastWord) {
    auto* bar = new TScrollBar(Form);
    bar->SetParent(Form);
    bar->SetParams(50, 0, 100);
    bar->SetSmallChange(3);
    bar->SetLargeChange(20);
    std::vector<std::pair<TScrollCode, int>> scrolls;
    bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
        scrolls.push_back({code, pos});
        if (code == scLineDown && pos > 60) pos = 60;  // the handler may hold the bar back
    };
    struct Key { int vk; int position; TScrollCode code; };
    const Key keys[] = {
        {0x27, 53, scLineDown}, {0x28, 56, scLineDown}, {0x25, 53, scLineUp}, {0x26, 50, scLineUp},
        {0x22, 70, scPageDown}, {0x21, 50, scPageUp},   {0x23, 100, scBottom}, {0x21, 80, scPageUp},
        {0x27, 60, scLineDown}, {0x24, 0, scTop},       {0x21, 0, scPageUp},   {0x41, 0, scEndScroll},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.vk);
        scrolls.clear();
        bar->SimulateKey(k.vk);
        EXPECT_EQ(bar->GetPosition(), k.position);
        if (k.code == scEndScroll) {
            EXPECT_TRUE(scrolls.empty());  // not a key the bar knows
            continue;
        }
        ASSERT_EQ(scrolls.size(), 2u);  // the move, then the end of the scroll
        EXPECT_EQ(scrolls[0].first, k.code);
        EXPECT_EQ(scrolls[1], std::make_pair(scEndScroll, k.position));
    }
    bar->Scroll(scTrack, 33);
    EXPECT_EQ(bar->GetPosition(), 33);
    // The mouse on the right arrow steps as the right key does, through the same handler.
    scrolls.clear();
    bar->SimulateMouse(nmkDown, mbLeft, {}, bar->GetWidth() - 4, bar->GetHeight() / 2);
    bar->SimulateMouse(nmkUp, mbLeft, {ssLeft}, bar->GetWidth() - 4, bar->GetHeight() / 2);
    EXPECT_EQ(bar->GetPosition(), 36);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls[0], std::make_pair(scLineDown, 36));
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
// other must not be left holding it. A watcher hears each one go and looks at the survivors.
TEST_F(FormsTest, FormOwnedMenuItemsLeaveTheirMenuWhenTheFormGoes) {
    struct Watcher : TComponent {
        using TComponent::TComponent;
        TPopupMenu* Menu = nullptr;
        std::vector<String> Seen;
        void Notification(TComponent* c, TOperation op) override {
            TComponent::Notification(c, op);
            if (op != opRemove) return;
            if (c == Menu) {
                Seen.push_back("menu");
                Menu = nullptr;
                return;
            }
            auto* item = static_cast<TMenuItem*>(c);
            String s = item->GetCaption() + (item->GetParent() ? " in a menu" : " alone");
            if (Menu) s += Format(", menu keeps %d", Menu->Items()->Count());
            Seen.push_back(s);
        }
    };
    for (bool itemsFirst : {false, true}) {
        SCOPED_TRACE(itemsFirst);
        auto* form = new TForm(nullptr);
        TOwnedPtr<Watcher> watcher(new Watcher(nullptr));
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
        a->SetCaption("a");
        b->SetCaption("b");
        menu->Items()->Add(a);
        menu->Items()->Add(b);
        watcher->Menu = menu;
        for (TComponent* c : std::initializer_list<TComponent*>{a, b, menu}) c->FreeNotification(watcher.get());
        form->Free();  // the last created goes first
        const std::vector<String> expected = itemsFirst
            ? std::vector<String>{"menu", "b alone", "a alone"}
            : std::vector<String>{"b alone, menu keeps 1", "a alone, menu keeps 0", "menu"};
        EXPECT_EQ(watcher->Seen, expected);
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

// Fields start in the window colour on a grey form (which must not spread its grey into them),
// and turn grey while disabled.
TEST_F(FormsTest, FieldsShowTheWindowColourOnAGreyForm) {
    auto* edit = new TEdit(Form);
    auto* memo = new TMemo(Form);
    auto* list = new TListBox(Form);
    int top = 0;
    for (TControl* c : std::initializer_list<TControl*>{edit, memo, list}) {
        SCOPED_TRACE(c->ClassName());
        c->SetParent(Form);
        c->SetBounds(0, top, 80, 40);
        top += 50;
        EXPECT_EQ(c->GetColor(), clWindow);
        Application->ProcessMessages();
        const auto shown = c->GrabImage();
        EXPECT_EQ(shown->PixelColor(40, 20), ColorToRGB(clWindow));
        c->SetEnabled(false);
        Application->ProcessMessages();
        EXPECT_EQ(c->GrabImage()->PixelColor(40, 20), ColorToRGB(clBtnFace));
    }
    auto* combo = new TComboBox(Form);
    EXPECT_EQ(combo->GetColor(), clWindow);
}
