#include "FormsTestSupport.h"
#include "tests/support/PixelDifferences.h"
#include "platform/forms/Focus.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

// A disabled parent blocks the mouse input of its children (the busy parameter panel must not
// react), and enabling it again gives the input back.
TEST_F(FormsTest, DisabledParentBlocksMouseInput) {
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 200, 200);
    auto* image = new TImage(Form);
    image->SetParent(panel);
    image->SetBounds(10, 10, 100, 100);
    std::vector<String> log;
    image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down"); };
    image->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    image->OnMouseMove = [&](TObject*, TShiftState, int, int) { log.push_back("move"); };
    image->OnClick = [&](TObject*) { log.push_back("click"); };
    image->OnDblClick = [&](TObject*) { log.push_back("dblclick"); };
    image->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) {
        log.push_back("wheel");
        handled = true;
    };
    auto gesture = [&] {
        image->SimulateMouse(nmkMove, mbLeft, {}, 6, 5);
        image->SimulateMouse(nmkDown, mbLeft, {}, 5, 5);
        image->SimulateMouse(nmkUp, mbLeft, {}, 5, 5);
        image->SimulateMouse(nmkDoubleClick, mbLeft, {}, 5, 5);
        image->SimulateMouse(nmkUp, mbLeft, {}, 5, 5);
        image->SimulateMouse(nmkWheel, mbLeft, {}, 5, 5, 120);
    };
    panel->SetEnabled(false);
    gesture();
    EXPECT_TRUE(log.empty());
    image->SetEnabled(false);
    panel->SetEnabled(true);
    gesture();
    EXPECT_TRUE(log.empty());

    image->SetEnabled(true);
    gesture();
    const std::vector<String> expected = {"move", "down", "up", "click", "dblclick", "down", "up", "wheel"};
    EXPECT_EQ(log, expected);
}

// A disabled container leaves its controls looking as they are: the window goes on showing
// the same pixels for them. Hidden, shown, resized or moved meanwhile, it is painted where it is (and
// not where it was), and once enabled it shows its controls as they are.
TEST_F(FormsTest, ADisabledContainerKeepsTheLookOfItsControls) {
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 200, 120);
    panel->SetColor(clYellow);
    auto* edit = new TEdit(Form);
    edit->SetParent(panel);
    edit->SetBounds(8, 8, 80, 21);
    edit->SetText("1.5");
    auto* box = new TCheckBox(Form);
    box->SetParent(panel);
    box->SetBounds(8, 36, 100, 17);
    box->SetCaption("Show");
    auto* button = new TButton(Form);
    button->SetParent(panel);
    button->SetBounds(8, 60, 75, 25);
    button->SetCaption("Apply");
    auto showsItself = [&] { return CountDifferentPixels(*panel->ShownImage(), *panel->GrabImage()) == 0; };
    ASSERT_TRUE(PumpUntil(showsItself));
    const std::unique_ptr<TBitmap> editBefore = edit->ShownImage(), boxBefore = box->ShownImage();

    // A control disabled on its own just before (as "Apply" when its work starts) shows so.
    button->SetEnabled(false);
    panel->SetEnabled(false);
    PumpFor(50);
    EXPECT_EQ(CountDifferentPixels(*editBefore, *edit->ShownImage()), 0);
    EXPECT_EQ(CountDifferentPixels(*boxBefore, *box->ShownImage()), 0);
    EXPECT_EQ(CountDifferentPixels(*button->GrabImage(), *button->ShownImage()), 0);
    button->SetEnabled(true);

    auto yellowAt = [&](int x, int y) { return panel->ShownImage()->PixelColor(x, y) == clYellow; };
    auto disabledAgain = [&] {
        panel->SetEnabled(true);
        panel->SetEnabled(false);
    };
    panel->SetVisible(false);
    ASSERT_TRUE(PumpUntil([&] { return !yellowAt(100, 100); }));
    disabledAgain();
    panel->SetVisible(true);
    EXPECT_TRUE(PumpUntil([&] { return yellowAt(100, 100); }));

    disabledAgain();
    panel->SetHeight(200);
    EXPECT_TRUE(PumpUntil([&] { return yellowAt(100, 180); }));
    disabledAgain();
    panel->SetLeft(150);
    EXPECT_TRUE(PumpUntil([&] { return yellowAt(100, 100); }));

    panel->SetEnabled(true);
    EXPECT_TRUE(PumpUntil(showsItself));
}

// A press while enabled and its release after the parent was disabled make no click.
TEST_F(FormsTest, ReleaseAfterDisablingIsNoClick) {
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    auto* label = new TLabel(Form);
    label->SetParent(panel);
    int clicks = 0;
    label->OnClick = [&](TObject*) { ++clicks; };
    label->SimulateMouse(nmkDown, mbLeft, {}, 1, 1);
    panel->SetEnabled(false);
    label->SimulateMouse(nmkUp, mbLeft, {}, 1, 1);
    panel->SetEnabled(true);
    label->SimulateMouse(nmkUp, mbLeft, {}, 1, 1);
    EXPECT_EQ(clicks, 0);
}

// Disabling the control that holds the focus, or a parent of it, leaves the focus with the
// window, kept for that control: no control takes it on the way, and none hears an enter or an
// exit (the focus has not left where the user put it).
TEST_F(FormsTest, DisablingTheFocusedControlLeavesTheFocusWithTheWindow) {
    Form->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Form->Focused(); })) << "the test window cannot take the focus";
    struct TCase {
        const char* Name;
        bool DisableButton, DisablePanel;
    };
    for (const TCase& c : {TCase{"button", true, false}, TCase{"panel", false, true}, TCase{"button, then panel", true, true}}) {
        SCOPED_TRACE(c.Name);
        auto* panel = new TPanel(Form);
        panel->SetParent(Form);
        panel->SetBounds(0, 0, 300, 100);
        auto* button = new TButton(Form);
        auto* next = new TEdit(Form);  // next in tab order
        button->SetParent(panel);
        next->SetParent(panel);
        next->SetTop(40);
        std::vector<String> log;
        button->OnExit = [&](TObject*) { log.push_back("button exit"); };
        next->OnEnter = [&](TObject*) { log.push_back("edit enter"); };
        next->OnExit = [&](TObject*) { log.push_back("edit exit"); };
        button->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return button->Focused(); }));
        if (c.DisableButton) button->SetEnabled(false);
        if (c.DisablePanel) panel->SetEnabled(false);
        Application->ProcessMessages();
        EXPECT_EQ(log, std::vector<String>{});
        EXPECT_TRUE(Form->Focused());
        EXPECT_FALSE(next->Focused());
        EXPECT_TRUE(HoldsFocus(button));
        panel->Free();  // and the two inside it
        Form->SetFocus();
    }
}

// A control disabled while it has the focus, alone or with its parent, for a piece of work:
// the keys typed meanwhile wait and reach it, in order, once it is enabled again, and the
// focus is back with it without an enter or an exit. A control still disabled once no work
// runs gives the window its keys back.
TEST_F(FormsTest, KeysTypedWhileTheFocusedControlIsDisabledReachItAfterwards) {
    Form->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Form->Focused(); })) << "the test window cannot take the focus";
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 300, 100);
    auto* edit = new TEdit(Form);
    auto* next = new TEdit(Form);
    edit->SetParent(panel);
    next->SetParent(panel);
    next->SetTop(40);
    std::vector<String> log;
    edit->OnEnter = [&](TObject*) { log.push_back("enter"); };
    edit->OnExit = [&](TObject*) { log.push_back("exit"); };
    struct TCase {
        const char* Name;
        TWinControl* Disabled;
    };
    for (const TCase& c : {TCase{"the edit", edit}, TCase{"its parent", panel}}) {
        SCOPED_TRACE(c.Name);
        edit->SetText("");
        edit->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return edit->Focused(); }));
        log.clear();
        bool worked = false;
        Application->Post([&] {
            c.Disabled->SetEnabled(false);
            // Typed during the work: the loop runs between its steps.
            Form->SimulateKey('2');
            Application->ProcessMessages();
            Form->SimulateKey('3');
            Form->SimulateKey(VK_TAB);
            Form->SimulateKey('4');
            c.Disabled->SetEnabled(true);
            Form->SimulateKey('5');   // after the work, before the focus is back
            worked = true;
        });
        ASSERT_TRUE(PumpUntil([&] { return worked && next->GetText() == "45"; })) << edit->GetText() << "|" << next->GetText();
        EXPECT_EQ(edit->GetText(), "23");
        EXPECT_TRUE(next->Focused());
        // Only the Tab moved the focus.
        EXPECT_EQ(log, std::vector<String>{"exit"});
        next->SetText("");
    }

    // Left disabled: the window's keys are its own again once the work is over.
    edit->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return edit->Focused(); }));
    Application->Post([&] { panel->SetEnabled(false); });
    Application->ProcessMessages();
    int formKeys = 0;
    Form->KeyPreview = true;
    Form->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++formKeys; };
    Form->SimulateKey('7');
    EXPECT_EQ(formKeys, 1);
    EXPECT_FALSE(HoldsFocus(edit));
    Form->KeyPreview = false;
    Form->OnKeyDown = nullptr;
    panel->Free();
}

// Resize handlers run by the window system's resize are handlers like any other: their
// exceptions go to the display instead of through the toolkit, and the layout keeps working.
TEST_F(FormsTest, NativeResizeHandlerExceptionsGoToTheDisplay) {
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetAlign(alClient);
    int resizes = 0;
    panel->OnResize = [&](TObject*) {
        ++resizes;
        throw Exception("resize failed");
    };
    Form->SetWindowState(wsMaximized);
    EXPECT_NO_THROW(PumpUntil([&] { return Form->GetWidth() != 400; }));
    ASSERT_NE(Form->GetWidth(), 400);
    EXPECT_EQ(panel->GetWidth(), Form->ClientWidth());
    ASSERT_GE(resizes, 1);
    ASSERT_FALSE(Application->MessageBoxLog.empty());
    EXPECT_EQ(Application->MessageBoxLog[0].Text, "resize failed.");

    Form->SetWindowState(wsNormal);
    EXPECT_NO_THROW(PumpUntil([&] { return Form->GetWidth() == 400; }));
    EXPECT_EQ(panel->BoundsRect(), Form->ClientRect());
    EXPECT_EQ(Application->HandlerDepth(), 0);
}

namespace {
class TFailingImage : public TImage {
public:
    using TImage::TImage;
    bool Fail = false;
protected:
    std::unique_ptr<TBitmap> DisplayBitmap() const override {
        if (Fail) throw Exception("filter failed");
        return nullptr;
    }
};
}  // namespace

// The posted refresh after drawing on an image runs descendant code (its display bitmap): an
// exception there reaches the display, and the image shows the drawing once it works again.
TEST_F(FormsTest, ImageRefreshExceptionsGoToTheDisplay) {
    auto* img = new TFailingImage(Form);
    img->SetParent(Form);
    img->Picture()->Bitmap()->SetSize(20, 10);
    img->Fail = true;
    img->Canvas()->SetPixel(2, 3, clRed);
    EXPECT_NO_THROW(PumpUntil([] { return !Application->MessageBoxLog.empty(); }));
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    EXPECT_EQ(Application->MessageBoxLog[0].Text, "filter failed.");
    img->Fail = false;
    img->Canvas()->SetPixel(4, 3, clRed);
    EXPECT_TRUE(PumpUntil([&] { return img->GrabImage()->PixelColor(4, 3) == clRed; }));
    EXPECT_EQ(img->GrabImage()->PixelColor(2, 3), clRed);
}

// A released form's destroy handler runs from the loop; its exception reaches the display and
// the form is gone all the same.
TEST_F(FormsTest, DestroyHandlerExceptionOfAReleasedForm) {
    auto* other = new TForm(nullptr);
    const std::weak_ptr<int> token = other->AliveToken();
    other->OnDestroy = [](TObject*) { throw Exception("destroy failed"); };
    other->Release();
    EXPECT_NO_THROW(PumpUntil([&] { return token.expired(); }));
    EXPECT_TRUE(token.expired());
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    EXPECT_EQ(Application->MessageBoxLog[0].Text, "destroy failed.");
}
