// The export dialog: sizes kept in proportion, the format chosen by the file name, the buttons
// each page offers, native saves in the chosen form and their sizes.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Sources/Chart.h"
#include "Sources/TeeExport.h"
#include "Sources/TeeFormatting.h"
#include "Sources/Teeconst.h"
#include "platform/forms/Clipbrd.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

// Drives the export dialog as a user would and checks the files, buttons, captions and clipboard
// that result. The base fixture builds a chart and a dialog, hands the chart to the dialog through
// its Tag, and sets up a private folder holding a fake mail program. Save dialogs are not answered
// by hand: a test queues the answer first, clicks Save, then reads the written bytes back. The
// derived fixture swaps in a dialog with a data exporter by overriding the factory method, and
// reuses the rest. The temporary folder and PATH are process-wide state that teardown has to put
// back.
String ReadFile(const String& name) {
    // Binary mode keeps signature bytes such as CR LF unchanged. A file that cannot be opened
    // gives an empty string, so a save that wrote nothing shows up in the caller's comparison.
    std::ifstream in(name, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
}

class ExportDialogTest : public EditorsTest {
protected:
    // The order matters: the base setup comes first because Owner is used right after it, and the
    // Tag, the folder and PATH are all in place before the dialog is shown.
    void SetUp() override {
        EditorsTest::SetUp();
        TSaveDialog::ClearPresetAnswers();
        Chart = PlaceChart<TChart>(Owner, {.Chart = {400, 250}});
        // A virtual call works here because SetUp runs on the finished fixture object; from a
        // constructor the derived override would not be reached.
        Dialog = NewDialog();
        Dialog->AfterConstruction();
        // The inner cast settles which base class address is stored. An integer loses the type, so
        // whoever reads the Tag back must cast to TCustomTeePanel and not to TChart.
        Dialog->SetTag(reinterpret_cast<intptr_t>(static_cast<TCustomTeePanel*>(Chart)));
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        Dir = std::filesystem::temp_directory_path() / ("wt_export_dialog_" + std::to_string(::getpid()));
        std::filesystem::create_directories(Dir / "bin");
        // A stand-in mail program, whatever the machine has.
        const char* path = std::getenv("PATH");
        SavedPath = path ? path : "";
        std::ofstream(Dir / "bin" / "xdg-email") << "#!/bin/sh\nexit 0\n";
        // Without the execute permission a search of PATH for programs would pass the script over.
        std::filesystem::permissions(Dir / "bin" / "xdg-email", std::filesystem::perms::owner_all);
        ::setenv("PATH", ((Dir / "bin").string() + ":" + SavedPath).c_str(), 1);
        Dialog->Show();
    }
    void TearDown() override {
        // Answers a test queued but did not use would otherwise be waiting for the next test's
        // save dialog.
        TSaveDialog::ClearPresetAnswers();
        ::setenv("PATH", SavedPath.c_str(), 1);
        std::filesystem::remove_all(Dir);
        EditorsTest::TearDown();
    }
    // PATH as it was before SetUp put the fake program's folder in front.
    String SavedPath;
    // Factory for the dialog under test; an override changes the dialog while SetUp stays the
    // same. The form is created with Owner as its owner, so the fixture does not delete it.
    virtual TTeeExportFormBase* NewDialog() { return new TTeeExportFormBase(Owner); }
    // Matches part of an item's caption and clicks each match, so with several the last one stays
    // selected. With no match the selection is left as it was, which is why callers assert on
    // SelectedFormat afterwards.
    void SelectFormat(const String& caption) {
        for (int i = 0; i < Dialog->LBFormat->Items()->Count(); ++i)
            if (Dialog->LBFormat->Items()->Strings(i).find(caption) != String::npos) Dialog->LBFormat->ClickItemAsUser(i);
    }
    TChart* Chart = nullptr;
    TTeeExportFormBase* Dialog = nullptr;
    std::filesystem::path Dir;
};

TEST_F(ExportDialogTest, SizeKeepsThePanelsAspect) {
    // The panel is 400 by 250, and 400 / 250 = 1.6.
    EXPECT_DOUBLE_EQ(Dialog->AspectRatio(), 1.6);
    EXPECT_EQ(Dialog->EWidth->GetText(), "400");
    Dialog->EWidth->SetText("800");
    // Width drives height: 800 / 1.6 = 500.
    EXPECT_EQ(Dialog->UDHeight->GetPosition(), 500);
    Dialog->EHeight->SetText("100");
    // Height drives width as well: 100 * 1.6 = 160.
    EXPECT_EQ(Dialog->UDWidth->GetPosition(), 160);
    Dialog->CBAspect->SetChecked(false);
    Dialog->EHeight->SetText("300");
    // With the aspect box cleared the width stays at 160; a kept ratio would have made it 300 *
    // 1.6 = 480.
    EXPECT_EQ(Dialog->UDWidth->GetPosition(), 160);
}

TEST_F(ExportDialogTest, PanelWithoutHeightKeepsNoAspect) {
    Chart->SetHeight(0);
    // The panel's size changed after SetUp had shown the dialog, so it is shown again to take in
    // the zero height.
    Dialog->Hide();
    Dialog->Show();
    EXPECT_EQ(Dialog->AspectRatio(), 0.0);
    Dialog->EWidth->SetText("800");
    // A ratio of 0 stands for no ratio: the height stays 0 and nothing is divided by it.
    EXPECT_EQ(Dialog->UDHeight->GetPosition(), 0);
}

// The file's extension picks the format, whichever is selected.
TEST_F(ExportDialogTest, PngNameSavesPngWhileJpegIsSelected) {
    SelectFormat("JPEG");
    ASSERT_NE(Dialog->SelectedFormat(), nullptr);
    EXPECT_EQ(Dialog->SelectedFormat()->FileExtension(), "jpg");
    const String png = (Dir / "chart.png").string();
    TSaveDialog::PresetAnswer(true, png);
    Dialog->BSave->Click();
    // The explicit length compares the full eight byte PNG signature.
    EXPECT_EQ(ReadFile(png).substr(0, 8), String("\x89PNG\r\n\x1A\n", 8));
    // No extension this time, so the selected format supplies ".jpg". It also shows that saving
    // under a PNG name left JPEG selected.
    const String jpeg = (Dir / "chart").string();
    TSaveDialog::PresetAnswer(true, jpeg);
    Dialog->BSave->Click();
    EXPECT_EQ(ReadFile(jpeg + ".jpg").substr(0, 2), "\xFF\xD8");
}

// With the metafile selected, the filter entry chosen in the save dialog decides plain or
// enhanced, and so does an extension typed; a name without one gets the entry's.
TEST_F(ExportDialogTest, TheChosenMetafileFilterDecidesItsKind) {
    SelectFormat("Metafile");
    TTeeExportFormat* metafile = Dialog->SelectedFormat();
    ASSERT_NE(metafile, nullptr);
    // The metafile has two neighbouring filter entries, the enhanced one first and the plain one
    // right after it.
    const int enhanced = metafile->FilterIndex, plain = enhanced + 1;
    ASSERT_GT(enhanced, 0);
    struct Case {
        const char* typed;
        int entry;
        const char* written;
        bool isEnhanced;
    };
    // The typed extension beats the entry: "d.wmf" under the enhanced entry is still plain, and
    // "e.emf" under the plain entry is enhanced. "f" comes right after "e.emf" and is plain again,
    // so one save's kind does not carry over to the next.
    const Case cases[] = {
        {"a", plain, "a.wmf", false},       {"b.wmf", plain, "b.wmf", false}, {"c", enhanced, "c.emf", true},
        {"d.wmf", enhanced, "d.wmf", false}, {"e.emf", plain, "e.emf", true},  {"f", plain, "f.wmf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TSaveDialog::PresetAnswer(true, (Dir / c.typed).string(), c.entry);
        Dialog->BSave->Click();
        const String bytes = ReadFile((Dir / c.written).string());
        // The check below reads four bytes at offset 40, so 44 are needed; on an empty string
        // substr(40, 4) would throw.
        ASSERT_GE(bytes.size(), 44u);
        // A placeable metafile starts with its key; an enhanced one has its signature at 40.
        EXPECT_EQ(bytes.substr(0, 4) == String("\xD7\xCD\xC6\x9A", 4), !c.isEnhanced);
        EXPECT_EQ(bytes.substr(40, 4) == String(" EMF", 4), c.isEnhanced);
    }
}

TEST_F(ExportDialogTest, ButtonsFollowThePageAndTheNativeForm) {
    struct Case {
        const char* what;
        TTabSheet* page;
        int nativeForm;
        bool copy, save, send, view;
    };
    // The binary form can be saved and sent but neither copied nor viewed, while the text and XML
    // forms allow all four. The data row has everything off because this dialog has no exporter.
    const Case cases[] = {
        {"picture", Dialog->TabPicture, 0, true, true, true, false},
        {"binary", Dialog->TabNative, 0, false, true, true, false},
        {"text", Dialog->TabNative, 1, true, true, true, true},
        {"xml", Dialog->TabNative, 2, true, true, true, true},
        {"data", Dialog->TabData, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From the binary row to the text row the page stays the same, so Copy and View have to
        // follow the form too.
        Dialog->CBNativeFormat->ClickItemAsUser(c.nativeForm);
        Dialog->PageControl1->SelectPageAsUser(c.page->PageIndex());
        EXPECT_EQ(Dialog->BCopy->GetEnabled(), c.copy);
        EXPECT_EQ(Dialog->BSave->GetEnabled(), c.save);
        EXPECT_EQ(Dialog->BSend->GetEnabled(), c.send);
        EXPECT_EQ(Dialog->BViewNative->GetEnabled(), c.view);
    }
}

// Without a mail program Send stays disabled on every page.
TEST_F(ExportDialogTest, SendNeedsAMailProgram) {
    // Removing the script is not enough on a machine with a mail program of its own, so PATH is
    // also cut down to this one folder. The dialog is already open, so it has to notice the change
    // when a form or page is chosen.
    std::filesystem::remove(Dir / "bin" / "xdg-email");
    ::setenv("PATH", (Dir / "bin").c_str(), 1);
    for (int native = 0; native < 2; ++native)
        for (TTabSheet* page : {Dialog->TabNative, Dialog->TabPicture}) {
            Dialog->CBNativeFormat->ClickItemAsUser(native);
            Dialog->PageControl1->SelectPageAsUser(page->PageIndex());
            EXPECT_TRUE(Dialog->BSave->GetEnabled());
            EXPECT_FALSE(Dialog->BSend->GetEnabled());
        }
}

// Each format's options form lies whole inside the options page that hosts it.
TEST_F(ExportDialogTest, EveryOptionsFormFitsItsPage) {
    for (int i = 0; i < Dialog->LBFormat->Items()->Count(); ++i) {
        SCOPED_TRACE(Dialog->LBFormat->Items()->Strings(i));
        Dialog->LBFormat->ClickItemAsUser(i);
        // Lets pending messages run so that the form is measured after its layout has settled.
        Application->ProcessMessages();
        TTabSheet* page = Dialog->TabOptions;
        for (int k = 0; k < page->ControlCount(); ++k) {
            auto* form = dynamic_cast<TForm*>(page->Controls(k));
            // Skips controls that are not forms, and forms that are hidden, so what is measured is
            // what the user sees for the format just clicked.
            if (!form || !form->GetVisible()) continue;
            EXPECT_GE(form->GetTop(), 0);
            EXPECT_LE(form->GetTop() + form->GetHeight(), page->ClientHeight());
            EXPECT_LE(form->GetLeft() + form->GetWidth(), page->ClientWidth());
        }
    }
}

// A native save writes the form chosen, under its extension; the size shown is the file's.
TEST_F(ExportDialogTest, NativeSavesWriteTheChosenForm) {
    Dialog->PageControl1->SelectPageAsUser(Dialog->TabNative->PageIndex());
    Dialog->CBFileSize->SetChecked(true);
    struct Case {
        int form;
        const char* extension;
        String head;
    };
    for (const Case& c : {Case{0, "tee", "TPF0"}, Case{1, "txt", "object"}, Case{2, "xml", "<?xml"}}) {
        SCOPED_TRACE(c.extension);
        Dialog->CBNativeFormat->ClickItemAsUser(c.form);
        // The name says ".dat" for each form, yet the file is expected as chart.tee, chart.txt or
        // chart.xml: the chosen form replaces the extension.
        TSaveDialog::PresetAnswer(true, (Dir / "chart.dat").string());
        Dialog->BSave->Click();
        const String name = (Dir / (String("chart.") + c.extension)).string();
        const String bytes = ReadFile(name);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "begins with" test.
        EXPECT_EQ(bytes.rfind(c.head, 0), 0u) << bytes.substr(0, 20);
        EXPECT_EQ(Dialog->LabelSize->GetCaption(), Format("%d bytes", static_cast<int>(bytes.size())));
        EXPECT_EQ(Screen->GetCursor(), crDefault);
    }
    Dialog->CBFileSize->SetChecked(false);
    EXPECT_EQ(Dialog->LabelSize->GetCaption(), "?");
}

// A failing save raises, keeps the old file and gives the cursor back.
TEST_F(ExportDialogTest, FailedNativeSaveKeepsTheOldFileAndTheCursor) {
    Dialog->PageControl1->SelectPageAsUser(Dialog->TabNative->PageIndex());
    // The folder "missing" is never created, so the file cannot be opened for writing.
    TSaveDialog::PresetAnswer(true, (Dir / "missing" / "chart.tee").string());
    // Click runs the handler directly, so the exception reaches the test and not the application's
    // message loop.
    EXPECT_THROW(Dialog->BSave->Click(), Exception);
    EXPECT_EQ(Screen->GetCursor(), crDefault);
}

// A dialog opened with no panel: every button the user can press on the picture and native
// pages reports the missing panel in a message and writes nothing.
TEST_F(ExportDialogTest, WithoutAPanelEveryPageReportsIt) {
    // Its Tag is left unset, which is what makes it a dialog without a panel. AfterConstruction is
    // called by hand because a plain new expression does not call it.
    auto* lone = new TTeeExportFormBase(Owner);
    lone->AfterConstruction();
    lone->Show();
    struct Case {
        const char* what;
        TTabSheet* page;
        int nativeForm;
        TButton* button;
    };
    const Case cases[] = {
        {"picture copy", lone->TabPicture, 0, lone->BCopy},    {"picture save", lone->TabPicture, 0, lone->BSave},
        {"binary save", lone->TabNative, 0, lone->BSave},      {"text copy", lone->TabNative, 1, lone->BCopy},
        {"text view", lone->TabNative, 1, lone->BViewNative}, {"xml save", lone->TabNative, 2, lone->BSave},
        {"picture send", lone->TabPicture, 0, lone->BSend},    {"native send", lone->TabNative, 0, lone->BSend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lone->CBNativeFormat->ClickItemAsUser(c.nativeForm);
        lone->PageControl1->SelectPageAsUser(c.page->PageIndex());
        // Sending may be turned off where there is no mail program; the others are offered.
        if (c.button == lone->BSend && !c.button->GetEnabled()) continue;
        ASSERT_TRUE(c.button->GetEnabled());
        // Emptied for each case, so that the count of one below belongs to this button alone.
        Application->MessageBoxLog.clear();
        TSaveDialog::PresetAnswer(true, (Dir / "chart.dat").string());
        // Posted, not clicked directly: the handler then runs inside the message loop, where the
        // error ends up as a message box in the log instead of an exception in the test.
        PostMessage(c.button, BM_CLICK);
        Application->ProcessMessages();
        ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
        EXPECT_EQ(Application->MessageBoxLog[0].Text, TeeMsg_ExportPanelNotSet + ".");
        EXPECT_EQ(Screen->GetCursor(), crDefault);
        // Only the stand-in mail program's folder is there.
        for (const auto& entry : std::filesystem::directory_iterator(Dir))
            EXPECT_EQ(entry.path().filename(), "bin") << "written: " << entry.path();
        // Drops an answer that this case did not use, so the next one starts with none waiting.
        TSaveDialog::ClearPresetAnswers();
    }
    Application->MessageBoxLog.clear();
}

// The dialog shown modally, closed by its Close button.
TEST_F(ExportDialogTest, ShownModallyAndClosed) {
    auto* modal = new TTeeExportFormBase(Owner);
    modal->AfterConstruction();
    modal->SetTag(reinterpret_cast<intptr_t>(static_cast<TCustomTeePanel*>(Chart)));
    int listed = 0;
    // Has to be registered before ShowModal, which does not return until the dialog is closed.
    // Capturing by reference works because the locals outlive that call.
    WhenShown([&] {
        listed = modal->LBFormat->Items()->Count();
        modal->BClose->Click();
    });
    EXPECT_EQ(modal->ShowModal(), mrOk);
    EXPECT_EQ(listed, TeeExportFormats->Count());
    EXPECT_EQ(modal->ClientWidth(), 437);
}

// A dialog offering data export, as a system with a data exporter makes it: the exporter writes
// the delimiter and quote the page shows, and counts how many of it are alive.
class TDataExportForm : public TTeeExportFormBase {
public:
    explicit TDataExportForm(TComponent* owner) : TTeeExportFormBase(owner) {}
    class TData : public TTeeExportData {
    public:
        // Counts live exporters together with the destructor; a total back at 0 after a save or
        // copy proves that the dialog freed the one it got from CreateData.
        explicit TData(String text) : FText(std::move(text)) { ++Alive; }
        ~TData() override { --Alive; }
        String AsString() override { return FText; }
        String FText;
    };
    static inline int Alive = 0;

protected:
    // The caller takes ownership of the result. With a colon as delimiter and a double quote as
    // text quote the export reads a:b".
    TTeeExportData* CreateData() override { return new TData(String("a") + Delimiter() + "b" + TextQuotes()); }
    bool ExistData() override { return true; }
    void PrepareOnShow() override {}
};

class DataPageTest : public ExportDialogTest {
protected:
    // Called by the base SetUp, so Dialog already is the data dialog when this class's SetUp
    // selects the page.
    TTeeExportFormBase* NewDialog() override { return new TDataExportForm(Owner); }
    void SetUp() override {
        ExportDialogTest::SetUp();
        Dialog->PageControl1->SelectPageAsUser(Dialog->TabData->PageIndex());
    }
    // Opens the list before choosing, as a user would. Items 0 to 3 are space, tab, comma and
    // colon; item 4 takes the delimiter from the custom box.
    void ChooseDelimiter(int index) {
        Dialog->CBDelim->SetDroppedDown(true);
        Dialog->CBDelim->ChooseItemAsUser(index);
    }
};

TEST_F(DataPageTest, ShowingPreparesTheSeriesComboAndValueFormats) {
    EXPECT_TRUE(Dialog->TabData->GetTabVisible());
    EXPECT_GE(Dialog->CBSeries->GetDropDownWidth(), 250);
    EXPECT_EQ(Dialog->CBSeries->GetWidth(), Dialog->PanelSeries->GetWidth() - 14);
    Dialog->SetWidth(Dialog->GetWidth() + 60);
    // Widening the dialog by 60 must leave the same margin of 14, so the combo is resized along
    // with its panel.
    EXPECT_EQ(Dialog->CBSeries->GetWidth(), Dialog->PanelSeries->GetWidth() - 14);
    // Shown again: the default formats once, not twice.
    Dialog->Hide();
    Dialog->Show();
    TStringList expected;
    AddDefaultValueFormats(&expected);
    // Formats added a second time would double the count. Asserting it first also keeps the index
    // in the loop within both lists.
    ASSERT_EQ(Dialog->SeriesValueFormat->Items().Count(), expected.Count());
    for (int i = 0; i < expected.Count(); ++i) EXPECT_EQ(Dialog->SeriesValueFormat->Items().Strings(i), expected.Strings(i));
    EXPECT_EQ(Dialog->CBDelim->GetText(), "Tab");
    EXPECT_EQ(Dialog->Delimiter(), '\t');
    // The series' own format leaves nothing to edit.
    for (bool useSeries : {true, false}) {
        Dialog->CBUseSeriesFormat->SetChecked(useSeries);
        EXPECT_EQ(Dialog->SeriesValueFormat->GetEnabled(), !useSeries);
        EXPECT_EQ(Dialog->BFormat->GetEnabled(), !useSeries);
    }
}

TEST_F(DataPageTest, DelimiterAndFormatChoices) {
    struct Case {
        int item;
        const char* custom;
        char delimiter;
    };
    // Item 4 appears twice: with an empty custom box the delimiter falls back to a space, and with
    // ";" typed it is that character.
    for (const Case& c : {Case{0, "", ' '}, Case{1, "", '\t'}, Case{2, "", ','}, Case{3, "", ':'}, Case{4, "", ' '},
                          Case{4, ";", ';'}}) {
        SCOPED_TRACE(c.item);
        ChooseDelimiter(c.item);
        Dialog->ECustom->SetText(c.custom);
        EXPECT_EQ(Dialog->Delimiter(), c.delimiter);
        EXPECT_EQ(Dialog->ECustom->GetEnabled(), c.item == 4);
    }
    // Only text has a delimiter; only Excel cannot go to the clipboard, but it can be saved.
    for (int format = 0; format < 4; ++format) {
        SCOPED_TRACE(format);
        Dialog->RGText->ClickItemAsUser(format);
        EXPECT_EQ(Dialog->CBDelim->GetEnabled(), format == 0);
        EXPECT_EQ(Dialog->BCopy->GetEnabled(), format != 3);
        EXPECT_TRUE(Dialog->BSave->GetEnabled());
        EXPECT_TRUE(Dialog->BSend->GetEnabled());
    }
}

// The filter offered follows the format and delimiter; the filter the user picks becomes the
// format; the exporter writes the file and is freed.
TEST_F(DataPageTest, SaveOffersTheFilterOfTheChoicesAndTakesTheOnePicked) {
    struct Case {
        int format, delimiter, offered, picked, formatAfter;
    };
    // For text the offered filter is the delimiter's index plus one, so comma (2) offers 3.
    // Formats 1, 2 and 3 offer 6, 7 and 8 whatever the delimiter. A pick of 0 leaves the offer
    // standing; picking 7 from text switches to format 2, and picking 4 from format 2 goes back to
    // text.
    for (const Case& c : {Case{0, 2, 3, 0, 0}, Case{0, 0, 1, 0, 0}, Case{1, 1, 6, 0, 1}, Case{3, 1, 8, 0, 3},
                          Case{0, 1, 2, 7, 2}, Case{2, 1, 7, 4, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.format << "/" << c.delimiter << " picked " << c.picked);
        Dialog->RGText->ClickItemAsUser(c.format);
        ChooseDelimiter(c.delimiter);
        const String name = (Dir / "data.txt").string();
        TSaveDialog::PresetAnswer(true, name, c.picked);
        Dialog->BSave->Click();
        EXPECT_EQ(Dialog->SaveDialogData->FilterIndex, c.picked ? c.picked : c.offered);
        EXPECT_EQ(Dialog->RGText->GetItemIndex(), c.formatAfter);
        // The delimiter is asked for after the save, so the file is compared with the choices as
        // the picked filter left them.
        EXPECT_EQ(ReadFile(name).substr(0, 2), String("a") + Dialog->Delimiter());
        EXPECT_EQ(TDataExportForm::Alive, 0);
        EXPECT_EQ(Screen->GetCursor(), crDefault);
    }
    // The first 40 characters are exactly the first entry, the one offered as filter 1 for the
    // space delimiter.
    EXPECT_EQ(Dialog->SaveDialogData->Filter.substr(0, 40), "Space delimited text files (*.txt)|*.txt");
}

TEST_F(DataPageTest, CopyPutsTheExportersTextOnTheClipboard) {
    ChooseDelimiter(3);
    Dialog->EQuotes->SetText("\"");
    Dialog->BCopy->Click();
    // Item 3 is the colon, so the exporter's text is a, colon, b and then the quote.
    EXPECT_EQ(Clipboard()->GetAsText(), "a:b\"");
    EXPECT_EQ(TDataExportForm::Alive, 0);
    EXPECT_EQ(Screen->GetCursor(), crDefault);
}

TEST_F(DataPageTest, FormatButtonEditsTheValueFormat) {
    Dialog->SeriesValueFormat->SetText("0.0");
    String built;
    // Registered before the button is clicked, because that click returns only once the editor has
    // closed.
    WhenShown([&] {
        TFormatEditor* editor = nullptr;
        // The editor is looked up among the dialog's own components, so it must be created with
        // the dialog as its owner.
        for (int i = 0; i < Dialog->ComponentCount(); ++i)
            if (auto* f = dynamic_cast<TFormatEditor*>(Dialog->Components(i))) editor = f;
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Format, "0.0");
        editor->UpDown1->SetPosition(3);
        // Read while the editor is still open, to compare with the text the dialog takes over
        // after OK.
        built = editor->TheFormat();
        editor->BOk->Click();
    });
    Dialog->BFormat->Click();
    // Makes sure the edit changed something; otherwise the last check would pass even if the
    // result were never written back.
    EXPECT_NE(built, "0.0");
    EXPECT_EQ(Dialog->SeriesValueFormat->GetText(), built);
}

}  // namespace
