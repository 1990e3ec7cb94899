// The main window with what a user types and picks at its edges: a field still being typed
// when the automatic computation comes due, a number thousands of digits long, the slit
// arrows past their limit, the mouse leaving the chart, and picture saves whose names are
// long or name another format.
#include <algorithm>

#include "Sources/Chart.h"
#include "Sources/TeeSurfaceTool.h"
#include "app/core/SettingsFile.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Focus.h"
#include "tests/app/AppTestSupport.h"

namespace {

class WindowInputTest : public MainWindowTest {
protected:
    TForm5* Computed() {
        WriteSettings(kSmallGrid);
        TForm5* f = Create();
        f->Button4->Click();
        Application->ProcessMessages();   // the settings follow the shown result
        return f;
    }
    // A user's change of a field: the focus in it, then its text.
    static void Type(TWinControl* field, const String& text) {
        field->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return HoldsFocus(field); }));
        field->SetText(text);
    }
    void PaintChart() {
        Form5->Chart1->Invalidate();
        Form5->Chart1->Repaint();
    }
    static size_t Count(const String& text, const String& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != String::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

// The timer comes due while lambda holds "3" of "3E-8": nothing is computed or saved until
// the field is left, and then once, with the whole value. A field only visited, or typed in
// and left, holds nothing back.
TEST_F(WindowInputTest, AnAutomaticApplyWaitsUntilTheTypedFieldIsLeft) {
    WriteSettings(kSmallGrid);
    TForm5* f = Create();
    CountApplies();
    Type(f->Edit2, "3");
    f->CheckBox3->Click();   // Norm arms the timer
    ASSERT_TRUE(f->Timer1->Fire());
    PumpFor(300);
    EXPECT_EQ(Applies, 0);
    EXPECT_FALSE(SettingsWritten() && Settings().find("lambda=3\n") != String::npos) << Settings();
    EXPECT_DOUBLE_EQ(lambda, 1e-8);

    f->Edit2->SetText("3E-8");
    Type(f->Edit14, f->Edit14->GetText());   // on to L, unchanged: lambda is left
    ASSERT_TRUE(PumpUntil([&] { return Applies == 1 && f->FieldReady(); }));
    Application->ProcessMessages();
    EXPECT_DOUBLE_EQ(lambda, 3e-8);
    EXPECT_NE(Settings().find("lambda=3E-8\n"), String::npos) << Settings();
    PumpFor(300);
    EXPECT_EQ(Applies, 1);

    // A press of "Apply" while the computation waits is the one computation.
    Type(f->Edit14, "2");
    f->CheckBox3->Click();
    ASSERT_TRUE(f->Timer1->Fire());
    Application->ProcessMessages();
    EXPECT_EQ(Applies, 1);
    f->Button4->SetFocus();
    f->Button4->Click();
    PumpFor(300);
    EXPECT_EQ(Applies, 2);
    EXPECT_DOUBLE_EQ(L, 2);
}

// An empty field, or one that is no number, is named in the message.
TEST_F(WindowInputTest, ConversionMessagesNameTheField) {
    WriteSettings(kSmallGrid);
    TForm5* f = Create();
    const struct {
        TWinControl* Field;
        const char* Text;
        const char* Message;
    } cases[] = {
        {f->Edit2, "", "lambda: '' is not a valid floating point value"},
        {f->ComboBox1, "", "mass: '' is not a valid floating point value"},
        {f->Edit10, "", "G2 slits: '' is not a valid integer value"},
        {f->Edit13, "2,5E-9", "sigma1: '2,5E-9' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        const String good = c.Field->GetText();
        c.Field->SetText(c.Text);
        Application->MessageBoxLog.clear();
        Application->PresetMessageBoxAnswer(IDOK);
        PostMessage(f->Button4, BM_CLICK);
        ASSERT_TRUE(PumpUntil([] { return !Application->MessageBoxLog.empty(); })) << c.Text;
        EXPECT_EQ(Application->MessageBoxLog[0].Text.rfind(c.Message, 0), 0u) << Application->MessageBoxLog[0].Text;
        c.Field->SetText(good);
    }
    // The picture's contrast as well.
    f->Button4->Click();
    Application->MessageBoxLog.clear();
    Application->PresetMessageBoxAnswer(IDOK);
    f->Edit9->SetText("");
    ASSERT_TRUE(PumpUntil([] { return !Application->MessageBoxLog.empty(); }));
    EXPECT_EQ(Application->MessageBoxLog[0].Text.rfind("Contrast: '' is not a valid integer value", 0), 0u)
        << Application->MessageBoxLog[0].Text;
}

// A lambda typed with thousands of digits is the same number as "1E-8": the legend shows it
// as the program writes numbers, and the chart keeps its room.
TEST_F(WindowInputTest, ALongNumberTakesNoMoreRoomInTheLegend) {
    TForm5* f = Computed();
    PaintChart();
    const TRect plain = f->Chart1->ChartRect;
    const TRect plainLegend = f->Chart1->GetLegend()->GetRectLegend();
    ASSERT_GT(plain.Width(), 0);
    for (const size_t zeros : {size_t(100), size_t(3000)}) {
        SCOPED_TRACE(zeros);
        f->Edit2->SetText("1." + String(zeros, '0') + "E-8");
        f->Button4->Click();
        Application->ProcessMessages();
        EXPECT_DOUBLE_EQ(lambda, 1e-8);
        const String title = f->Chart1->GetLegend()->GetTitle()->GetText()->GetText();
        EXPECT_NE(title.find("lambda=1E-8"), String::npos) << title.substr(0, 300);
        EXPECT_LT(title.size(), 400u);
        PaintChart();
        EXPECT_EQ(f->Chart1->ChartRect.Width(), plain.Width());
        EXPECT_EQ(f->Chart1->GetLegend()->GetRectLegend().Width(), plainLegend.Width());
    }
}

// Typed past the slit arrows' range, a press goes on from the nearest count they allow.
TEST_F(WindowInputTest, SlitArrowsGoOnFromTheNearestCountAllowed) {
    WriteSettings(kSmallGrid);
    TForm5* f = Create();
    const struct {
        const char* Typed;
        TUpDownDirection Arrow;
        const char* Shown;
    } cases[] = {
        {"40000", updUp, "32767"}, {"40000", updDown, "32766"}, {"99999999999", updDown, "32766"},
        {"0", updUp, "2"},         {"-5", updDown, "1"},        {"12", updUp, "13"},
    };
    for (TEdit* edit : {f->Edit1, f->Edit10}) {
        TUpDown* arrows = edit == f->Edit1 ? f->UpDown1 : f->UpDown6;
        for (const auto& c : cases) {
            edit->SetText(c.Typed);
            arrows->PressArrow(c.Arrow);
            EXPECT_EQ(edit->GetText(), c.Shown) << c.Typed;
        }
    }
}

// The mouse over the surface marks a cell and tells it in the status line; leaving the chart
// (for the panel, say) takes both away.
TEST_F(WindowInputTest, LeavingTheChartClearsTheHover) {
    TForm5* f = Computed();
    PaintChart();
    TChart* c = f->Chart1;
    bool found = false;
    for (int y = c->GetHeight() / 4; y < c->GetHeight() * 3 / 4 && !found; y += 4)
        for (int x = c->GetWidth() / 4; x < c->GetWidth() * 3 / 4 && !found; x += 4) {
            c->SimulateMouse(nmkMove, mbLeft, {}, x, y);
            found = f->NearestTool->SelectedIndex() >= 0;
        }
    ASSERT_TRUE(found) << "no cell under the mouse anywhere";
    ASSERT_NE(f->Label1->GetCaption(), "");
    // The marked row is drawn in the tool's row colour, which the surface's palette lacks.
    auto rowMarks = [&] {
        int n = 0;
        for (int i = 0; i < f->Series1->Count(); ++i) n += f->Series1->GetValueColor(i) == f->NearestTool->GetRowColor();
        return n;
    };
    ASSERT_GT(rowMarks(), 0);
    c->SimulateMouse(nmkLeave, mbLeft, {}, 0, 0);
    EXPECT_EQ(f->NearestTool->SelectedIndex(), -1);
    EXPECT_EQ(f->Label1->GetCaption(), "");
    EXPECT_EQ(rowMarks(), 0);
}

// A name that ends in a picture format's extension gets that format from any of the save
// items, in both menus; another name gets the item's format.
TEST_F(WindowInputTest, SavedPicturesAreWhatTheirNamesSay) {
    TForm5* f = Computed();
    PaintChart();
    const String png("\x89PNG", 4), jpeg("\xFF\xD8\xFF", 3), bmp("BM", 2);
    const struct {
        TMenuItem* Item;
        const char* Name;
        String Signature;
    } cases[] = {
        {f->SavetoFileJpg1, "a.png", png},  {f->SavetoFilePng1, "b.jpg", jpeg},  {f->SavetoFileBmp1, "c.JPEG", jpeg},
        {f->SavetoFileJpg1, "d.bmp", bmp},  {f->SavetoFilePng1, "e.txt", png},   {f->SavetoFileJpg1, "f", jpeg},
        {f->N2DtoJPG1, "g.png", png},       {f->N2DtoPNG1, "h.bmp", bmp},        {f->N2DtoBMP1, "i.jpg", jpeg},
    };
    f->PageControl1->SetActivePageIndex(1);
    f->PageControl1Change(nullptr);   // the picture, for its menu
    ASSERT_TRUE(PumpUntil([&] { return !f->Image1->Picture()->Empty(); }));
    TSaveDialog::ClearPresetAnswers();
    for (const auto& c : cases) {
        TSaveDialog::PresetAnswer(true, c.Name);
        c.Item->Click();
        String file = ReadText(Dir / c.Name);
        if (file.empty()) file = ReadText(Dir / (String(c.Name) + ".jpg"));
        EXPECT_EQ(file.substr(0, c.Signature.size()), c.Signature) << c.Name;
    }
    EXPECT_TRUE(Application->MessageBoxLog.empty());
}

// Names as long as the folder takes (up to 255 bytes) are saved; a save that fails names its
// file once.
TEST_F(WindowInputTest, LongNamesAreSavedAndAFailureNamesTheFileOnce) {
    TForm5* f = Computed();
    PaintChart();
    TSaveDialog::ClearPresetAnswers();
    for (const size_t length : {size_t(244), size_t(251), size_t(255)}) {
        const String name = String(length - 4, 'n') + ".png";
        TSaveDialog::PresetAnswer(true, name);
        f->SavetoFilePng1->Click();
        EXPECT_EQ(ReadText(Dir / name).substr(0, 4), String("\x89PNG", 4)) << length;
        EXPECT_TRUE(Application->MessageBoxLog.empty()) << Application->MessageBoxLog[0].Text;
        Application->MessageBoxLog.clear();
    }
    TSaveDialog::PresetAnswer(true, (Dir / "no" / "such" / "picture.png").string());
    f->SavetoFilePng1->Click();
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    const String message = Application->MessageBoxLog[0].Text;
    EXPECT_EQ(Count(message, "picture.png"), 1u) << message;
    EXPECT_NE(message.find("No such file or directory"), String::npos) << message;
}

}  // namespace


namespace {
// Five fields holding valid numbers of 30,000 characters: each Apply computes with them and
// saves, and the next start reads what was saved, no refusal, the same numbers.
TEST_F(WindowInputTest, LongNumbersAreSavedSoThatTheNextStartReadsThem) {
    TForm5* f = Computed();
    const String zeros(30000, '0');
    f->ComboBox1->SetText("9.1095" + zeros + "E-31");
    f->Edit2->SetText("2." + zeros + "E-8");
    f->Edit3->SetText("1." + zeros + "E-8");
    f->Edit11->SetText("1." + zeros + "E-8");
    f->Edit13->SetText("3." + zeros + "E-9");
    for (int apply = 0; apply < 3; ++apply) {
        SCOPED_TRACE(apply);
        f->Button4->Click();
        Application->ProcessMessages();
        EXPECT_EQ(f->Label1->GetCaption().find("not saved"), String::npos) << f->Label1->GetCaption();
        EXPECT_LT(Settings().size(), 1024u);
        EXPECT_NE(Settings().find("\nlambda=2E-8\n"), String::npos) << Settings();
    }
    f->Free();
    Create();
    EXPECT_TRUE(Application->MessageBoxLog.empty());
    EXPECT_EQ(Form5->Edit2->GetText(), "2E-8");
    EXPECT_EQ(Form5->Edit13->GetText(), "3E-9");
    EXPECT_EQ(mass, 9.1095e-31);
}

// A paste that does not fit a field is refused whole: the field keeps its number, never the
// first part of the pasted one. A paste that fits goes in.
TEST_F(WindowInputTest, APasteThatDoesNotFitIsRefusedWhole) {
    TForm5* f = Computed();
    const String tooLong = "1." + String(70000, '0') + "E-8";
    for (TWinControl* field : {static_cast<TWinControl*>(f->Edit2), static_cast<TWinControl*>(f->ComboBox1)}) {
        SCOPED_TRACE(field == f->Edit2 ? "lambda" : "mass");
        const String before = field->GetText();
        Clipboard()->SetAsText("5" + tooLong);
        field->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return HoldsFocus(field); }));
        field->SimulateKey('A', TShiftState{ssCtrl});
        field->SimulateKey('V', TShiftState{ssCtrl});
        EXPECT_EQ(field->GetText(), before);
        Clipboard()->SetAsText("3E-8");
        field->SimulateKey('A', TShiftState{ssCtrl});
        field->SimulateKey('V', TShiftState{ssCtrl});
        EXPECT_EQ(field->GetText(), "3E-8");
        field->SetText(before);
    }
    f->Edit2->SetText("2E-8");
    Clipboard()->SetAsText(tooLong);
    f->Edit2->SetFocus();
    f->Edit2->SimulateKey(VK_END);
    f->Edit2->SimulateKey('V', TShiftState{ssCtrl});
    f->Button4->Click();
    EXPECT_EQ(lambda, 2e-8);
}
}  // namespace
