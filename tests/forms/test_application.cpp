#include <clocale>
#include <cstring>

#include "FormsTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

TEST_F(FormsTest, NumericLocaleStaysC) {
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_FALSE(Application->ExeName().empty());
}

TEST_F(FormsTest, PresetMessageBoxAnswersAreTakenInOrder) {
    Application->PresetMessageBoxAnswer(IDRETRY);
    Application->PresetMessageBoxAnswer(IDIGNORE);
    EXPECT_EQ(Application->MessageBox("Please, delete", "Warning:", MB_ABORTRETRYIGNORE), IDRETRY);
    EXPECT_EQ(Application->MessageBox("Please, delete", "Warning:", MB_ABORTRETRYIGNORE), IDIGNORE);
    // Headless and without a preset: the first button, never a hang.
    EXPECT_EQ(Application->MessageBox("x", "y", MB_ABORTRETRYIGNORE), IDABORT);
    ASSERT_EQ(Application->MessageBoxLog.size(), 3u);
    EXPECT_EQ(Application->MessageBoxLog[0].Caption, "Warning:");
    EXPECT_EQ(Application->MessageBoxLog[0].Text, "Please, delete");
}

namespace {
String WithoutBlanks(const String& s) {
    String out;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\r') out += c;
    return out;
}
}  // namespace

// A box keeps to the screen whatever its text: lines break at blanks, a word wider than the
// room breaks anywhere, a text taller than the screen scrolls, and no character is lost.
TEST_F(FormsTest, MessageBoxesWrapTheirTextAndStayOnTheScreen) {
    const String digits(5000, '7');
    String sentence;
    for (int i = 0; i < 60; ++i) sentence += "the picture could not be written ";
    struct Case {
        const char* Name;
        String Text;
        size_t MinLines, MaxLines;
    };
    const Case cases[] = {
        {"short", "Cannot create file \"out.bmp\".", 1, 1},
        {"many words", sentence, 3, 40},
        {"one long number", "lambda: '" + digits + "' is not usable.", 20, 5000},
        {"taller than the screen", String(30000, '8'), 100, 30000},
    };
    ASSERT_GT(Screen->Width(), 0);
    for (const Case& c : cases) {
        Application->MessageBoxLog.clear();
        EXPECT_EQ(Application->MessageBox(c.Text, "Wavetrellis", MB_OK | MB_ICONSTOP), IDOK) << c.Name;
        ASSERT_EQ(Application->MessageBoxLog.size(), 1u) << c.Name;
        const TMessageBoxLayout& box = Application->MessageBoxLog[0].Layout;
        EXPECT_GE(box.Left, 0) << c.Name;
        EXPECT_GE(box.Top, 0) << c.Name;
        EXPECT_LE(box.Left + box.Width, Screen->Width()) << c.Name;
        EXPECT_LE(box.Top + box.Height, Screen->Height()) << c.Name;
        EXPECT_GT(box.Width, 0) << c.Name;
        EXPECT_LE(box.WidestLine, box.TextRoom) << c.Name;
        EXPECT_GE(box.Lines.size(), c.MinLines) << c.Name;
        EXPECT_LE(box.Lines.size(), c.MaxLines) << c.Name;
        String shown;
        for (const String& line : box.Lines) shown += line;
        EXPECT_TRUE(WithoutBlanks(shown) == WithoutBlanks(c.Text)) << c.Name;
    }
    // The text's own line breaks stay, an empty line included.
    Application->MessageBox("first\nsecond\r\n\nfourth", "Wavetrellis");
    EXPECT_EQ(Application->MessageBoxLog.back().Layout.Lines, (std::vector<String>{"first", "second", "", "fourth"}));
}

// An exception escaping a handler run from the loop reaches the exception display (with a
// full stop added), an abort is silent, and the loop goes on.
TEST_F(FormsTest, HandlerExceptionsGoToShowException) {
    auto* b = new TButton(Form);
    b->SetParent(Form);
    b->OnClick = [](TObject*) { throw EConvertError("'abc' is not a valid floating point value"); };
    auto* quiet = new TButton(Form);
    quiet->SetParent(Form);
    quiet->OnClick = [](TObject*) { Abort(); };
    PostMessage(quiet, BM_CLICK);
    PostMessage(b, BM_CLICK);
    Application->PresetMessageBoxAnswer(IDOK);
    EXPECT_TRUE(PumpUntil([] { return !Application->MessageBoxLog.empty(); }));
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    EXPECT_EQ(Application->MessageBoxLog[0].Text, "'abc' is not a valid floating point value.");
    EXPECT_EQ(Application->HandlerDepth(), 0);
}

TEST_F(FormsTest, PostedClickRunsLaterAndRespectsDisabledParents) {
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    auto* button = new TButton(Form);
    button->SetParent(panel);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };

    ASSERT_TRUE(PostMessage(button, BM_CLICK));
    EXPECT_EQ(clicks, 0);  // posted, not sent
    PumpUntil([&] { return clicks > 0; });
    EXPECT_EQ(clicks, 1);

    panel->SetEnabled(false);
    EXPECT_TRUE(button->GetEnabled());
    EXPECT_FALSE(button->EnabledInTree());
    PostMessage(button, BM_CLICK);
    PumpFor(50);
    EXPECT_EQ(clicks, 1);

    // Disabled when posted but enabled again before the loop delivers it: it runs.
    PostMessage(button, BM_CLICK);
    panel->SetEnabled(true);
    PumpUntil([&] { return clicks > 1; });
    EXPECT_EQ(clicks, 2);

    // The button is gone by the time the message arrives: nothing happens.
    PostMessage(button, BM_CLICK);
    button->Free();
    PumpFor(50);
    EXPECT_EQ(clicks, 2);
}

namespace {
bool gHandlerFinished = false;
bool gDestroyedAfterHandler = false;

struct TTestForm : TForm {
    explicit TTestForm(TComponent* owner) : TForm(owner) {
        Go = new TButton(this);
        Go->SetParent(this);
        Go->OnClick = [this](TObject*) {
            while (!AbortFlag) Application->ProcessMessages();
            // Still alive and usable here.
            Go->SetCaption("done");
            gHandlerFinished = true;
        };
        OnCloseQuery = [this](TObject*, bool& canClose) {
            AbortFlag = true;
            canClose = true;
        };
        OnDestroy = [](TObject*) { gDestroyedAfterHandler = gHandlerFinished; };
    }
    TButton* Go = nullptr;
    bool AbortFlag = false;
};
}  // namespace

// A close request that arrives while a handler lets the loop run: the close query runs at
// once, but the form lives until the handler has returned; Run then frees it.
TEST(ApplicationTest, CloseDuringProcessMessagesWaitsForTheHandler) {
    Application->Initialize();
    TTestForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    PostMessage(form->Go, BM_CLICK);
    Application->Post([&] { form->Close(); });  // the window system's close request
    Application->Run();
    EXPECT_TRUE(gHandlerFinished);
    EXPECT_TRUE(gDestroyedAfterHandler);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_FALSE(Application->Terminated());
}

TEST(ApplicationTest, CloseQueryCanRefuse) {
    Application->Initialize();
    TForm* form = nullptr;
    Application->CreateForm(form);
    int asked = 0;
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        ++asked;
        canClose = asked > 1;
    };
    form->Show();
    form->Close();
    EXPECT_FALSE(Application->Terminated());
    form->Close();
    EXPECT_TRUE(Application->Terminated());
    Application->Run();  // returns at once and frees the form
    EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST_F(FormsTest, OwnerFreesOwnedComponentsAndControlsLeaveTheirParent) {
    auto* owner = new TPanel(Form);
    owner->SetParent(Form);
    auto* child = new TLabel(owner);
    child->SetParent(Form);
    auto* timer = new TTimer(owner);
    (void)timer;
    EXPECT_EQ(owner->ComponentCount(), 2);
    const int before = Form->ControlCount();
    owner->Free();
    EXPECT_EQ(Form->ControlCount(), before - 2);
}

// A form released by the last handler before the loop ends is freed by Run all the same (the
// loop stops before its posted free would run).
TEST(ApplicationTest, RunFreesFormsReleasedOnTheWayOut) {
    Application->Initialize();
    TForm* mainForm = nullptr;
    Application->CreateForm(mainForm);
    auto* other = new TForm(nullptr);
    const std::weak_ptr<int> token = other->AliveToken();
    Application->Post([&] {
        other->Release();
        mainForm->Close();
    });
    Application->Run();
    EXPECT_TRUE(token.expired());
    EXPECT_EQ(Application->ComponentCount(), 0);
}
