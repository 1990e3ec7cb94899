// The export-format framework: sizes, the registry and the lists built from it, the picture
// lookup by extension, saves that never leave a broken file, and mail.
#include <sys/stat.h>

#include <cstdlib>

#include "ExportTestSupport.h"
#include "Sources/Rezozed.h"
#include "Sources/TeeBmpOptions.h"
#include "Sources/TeeEmfOptions.h"
#include "Sources/TeeJPEG.h"
#include "Sources/TeePNG.h"
#include "Sources/Teeconst.h"
#include "platform/forms/Clipbrd.h"

namespace {

// A format whose encoder writes part of its output and then fails.
class TFailingFormat : public TTeeExportFormat {
    WT_CLASS(TFailingFormat, TTeeExportFormat)
public:
    String Description() override { return "as &Failing"; }
    String FileExtension() override { return "fail"; }
    String FileFilter() override { return "Failing (*.fail)|*.fail"; }
    void SaveToStream(TStream* stream) override {
        // Four bytes are already in the stream when the exception leaves, so a save that wrote
        // straight into its target would leave "part" behind.
        stream->WriteBuffer("part", 4);
        throw EInvalidGraphic("encoder failed");
    }
};

// Takes the registry away for a test and gives it back afterwards.
struct TRegistrySwap {
    // The member initializer runs before the constructor body, so the old pointer is kept before
    // the global is cleared.
    TTeeExportFormats* Saved = TeeExportFormats;
    TRegistrySwap() { TeeExportFormats = nullptr; }
    // Deletes whatever registry the test made in the meantime (a null pointer is allowed), then
    // puts the first one back. Without the last step later tests would find no formats.
    ~TRegistrySwap() {
        delete TeeExportFormats;
        TeeExportFormats = Saved;
    }
};

// A null registry gives an empty list: the pointer is tested ahead of Count() on each pass, so the
// loop body is not reached.
std::vector<String> RegisteredNames() {
    std::vector<String> names;
    for (int i = 0; TeeExportFormats && i < TeeExportFormats->Count(); ++i) names.push_back(TeeExportFormats->Get(i)->Name);
    return names;
}

// Each side is settled by itself: on a 400 x 250 panel, 120 x 0 becomes 120 x 250 and -3 x -5
// becomes 400 x 250.
TEST_F(ExportTest, CheckSizeTakesThePanelsSizeForZeroAndNegativeSizes) {
    TPicturePanel* panel = NewPanel(400, 250);
    struct Case { int Width, Height, WantWidth, WantHeight; };
    for (const Case c : {Case{0, 0, 400, 250}, Case{120, 0, 120, 250}, Case{0, 90, 400, 90}, Case{-3, -5, 400, 250},
                         Case{7, 8, 7, 8}}) {
        // CheckSize writes its result back into Width and Height, so each case starts from a new
        // format.
        TJPEGExportFormat format;
        format.Panel = panel;
        format.Width = c.Width;
        format.Height = c.Height;
        format.CheckSize();
        EXPECT_EQ(format.Width, c.WantWidth) << c.Width << " x " << c.Height;
        EXPECT_EQ(format.Height, c.WantHeight) << c.Width << " x " << c.Height;
    }
}

// The whole list is compared, so this holds only while other tests leave the registry as they
// found it. The same order decides the filter indexes in the save dialog.
TEST_F(ExportTest, FormatsAreRegisteredInStartUpOrder) {
    EXPECT_EQ(RegisteredNames(), (std::vector<String>{"TBMPExportFormat", "TEMFExportFormat", "TJPEGExportFormat",
                                                     "TPNGExportFormat"}));
    // No duplicate check: a second registration is a second entry, removed one at a time.
    RegisterTeeExportFormat(TFailingFormat::StaticClass());
    // Four start-up formats plus two equal entries make six. Each removal takes one entry, so
    // after the first the failing format is still last, and after the second the registry is back
    // to four.
    RegisterTeeExportFormat(TFailingFormat::StaticClass());
    EXPECT_EQ(TeeExportFormats->Count(), 6);
    UnRegisterTeeExportFormat(TFailingFormat::StaticClass());
    EXPECT_EQ(RegisteredNames().back(), "TFailingFormat");
    UnRegisterTeeExportFormat(TFailingFormat::StaticClass());
    EXPECT_EQ(TeeExportFormats->Count(), 4);
}

// The base class can be created; its missing operations raise when called instead of being pure
// virtual. DoCopyToClipboard is among them.
TEST_F(ExportTest, TheBaseFormatsOperationsAreAbstract) {
    TTeeExportFormat base;
    TMemoryStream s;
    EXPECT_THROW(base.Description(), EInvalidOperation);
    EXPECT_THROW(base.FileExtension(), EInvalidOperation);
    EXPECT_THROW(base.FileFilter(), EInvalidOperation);
    EXPECT_THROW(base.SaveToStream(&s), EInvalidOperation);
    EXPECT_THROW(base.DoCopyToClipboard(), EInvalidOperation);
    // These two answer null instead of raising, so a format may leave them out and a caller has to
    // test the result.
    EXPECT_EQ(base.GraphicClass(), nullptr);
    EXPECT_EQ(base.Options(true), nullptr);
}

// The lookup ignores case and returns a new, empty picture that the caller owns.
TEST_F(ExportTest, WithFileExtensionGivesTheFormatsPicture) {
    for (const char* ext : {".jpg", ".JPG", ".Jpg"}) {
        std::unique_ptr<TGraphic> g = WithFileExtension(ext);
        // The assertion ends the test on null, before the next lines use the pointer.
        ASSERT_NE(g, nullptr) << ext;
        EXPECT_TRUE(g->Is<TJPEGImage>()) << ext;
        EXPECT_TRUE(g->Empty());
    }
    EXPECT_TRUE(WithFileExtension(".bmp")->Is<TBitmap>());
    EXPECT_TRUE(WithFileExtension(".emf")->Is<TMetafile>());
    // The leading dot is part of the key here: "jpg" finds nothing although ".jpg" does.
    EXPECT_EQ(WithFileExtension("jpg"), nullptr);
    EXPECT_EQ(WithFileExtension(".wmf"), nullptr);  // a new metafile format says "emf"
    EXPECT_EQ(WithFileExtension(".png"), nullptr);  // the PNG format names no picture class
    EXPECT_EQ(WithFileExtension(""), nullptr);
    // Installed at start-up as the HTML renderer's hook, which passes no dot.
    ASSERT_TRUE(GraphicFileExtension);
    // The hook has to add the dot itself before it can use the same lookup, and it ignores case as
    // well.
    EXPECT_TRUE(GraphicFileExtension("JPG")->Is<TJPEGImage>());
}

// Filter indexes count from 1 and count filter entries, not formats. The metafile format takes two
// entries, 2 and 3, so JPEG moves to 4 and PNG to 5. An entry already in the dialog shifts them
// all by one, to 2, 3, 5 and 6.
TEST_F(ExportTest, FillPictureDialogAlignsFilterIndexesWithTheDialog) {
    TPicturePanel* panel = NewPanel();
    for (const bool existing : {false, true}) {
        TSaveDialog dialog(nullptr);
        if (existing) dialog.Filter = "All files (*.*)|*.*";
        TStringList list;
        TeeFillPictureDialog(&dialog, panel, &list);
        ASSERT_EQ(list.Count(), 4);
        const int shift = existing ? 1 : 0;
        // The captions are the descriptions without the accelerator mark: "as &JPEG" is listed as
        // "as JPEG".
        const std::vector<String> captions{"as Bitmap", "as Metafile", "as JPEG", "as PNG"};
        const std::vector<int> indexes{1, 2, 4, 5};
        for (int i = 0; i < 4; ++i) {
            // Each list entry carries its format as the attached object, already given its panel
            // and its filter index.
            auto* format = static_cast<TTeeExportFormat*>(list.Objects(i));
            EXPECT_EQ(list.Strings(i), captions[i]);
            EXPECT_EQ(format->FilterIndex, indexes[i] + shift) << captions[i];
            EXPECT_EQ(format->Panel, panel);
        }
        // The metafile format answers to both of its entries and refuses the next one, which
        // belongs to JPEG.
        auto* emf = static_cast<TEMFExportFormat*>(list.Objects(1));
        EXPECT_TRUE(emf->WantsFilterIndex(2 + shift));
        EXPECT_TRUE(emf->WantsFilterIndex(3 + shift));
        EXPECT_FALSE(emf->WantsFilterIndex(4 + shift));
        // The dialog's filter entries are where the indexes say.
        const String expected = (existing ? String("All files (*.*)|*.*|") : String()) +
                                "Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|"
                                "JPEG files (*.jpg)|*.jpg|PNG files (*.png)|*.png";
        EXPECT_EQ(dialog.Filter, expected);
        // The formats made for the list belong to the caller, who frees them once the list's
        // objects are no longer needed.
        for (int i = 0; i < list.Count(); ++i) list.Objects(i)->Free();
    }
}

TEST_F(ExportTest, FillPictureDialogWithoutFormatsLeavesTheDialog) {
    // Declared first, so it is destroyed last: the registry stays null for as long as the dialog
    // and the list exist.
    TRegistrySwap none;
    TSaveDialog dialog(nullptr);
    dialog.Filter = "Text|*.txt";
    TStringList list;
    TeeFillPictureDialog(&dialog, nullptr, &list);
    EXPECT_EQ(dialog.Filter, "Text|*.txt");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(WithFileExtension(".jpg"), nullptr);
}

// A missing panel is reported by its own message, before the save has made a file or an options
// form and before the copy has touched the clipboard.
TEST_F(ExportTest, NoPanelRaisesBeforeAnythingIsMade) {
    const String name = Dir + "none.jpg";
    TJPEGExportFormat format;
    try {
        format.SaveToFile(name);
        FAIL() << "saved without a panel";
    } catch (const Exception& e) {
        EXPECT_EQ(String(e.what()), "Panel property is not set in Export format");
    }
    // Options(false) asks for the form without making it, so null shows that the save stopped
    // before it got that far.
    EXPECT_EQ(format.Options(false), nullptr);
    EXPECT_FALSE(FileExists(name));
    // The text is put there first so that a copy which cleared the clipboard before checking the
    // panel would be noticed.
    Clipboard()->SetAsText("kept");
    EXPECT_THROW(format.CopyToClipboard(), Exception);
    EXPECT_EQ(Clipboard()->GetAsText(), "kept");
}

TEST_F(ExportTest, AFailedSaveKeepsTheOldFileOrLeavesNone) {
    // With a panel set, the failure below comes from the encoder and not from the check for a
    // missing panel.
    TPicturePanel* panel = NewPanel(40, 30);
    // A failing encoder: no file, and an existing one is untouched.
    const String fresh = Dir + "fresh.fail", old = Dir + "old.fail";
    WriteBytes(old, "old content");
    // Both names see the same failure part way through; they differ in whether a file was there
    // before.
    for (const String& name : {fresh, old}) {
        TFailingFormat format;
        format.Panel = panel;
        EXPECT_THROW(format.SaveToFile(name), EInvalidGraphic);
    }
    EXPECT_FALSE(FileExists(fresh));
    EXPECT_EQ(ReadText(old), "old content");
    // A read-only target and a missing folder report the file.
    const String readOnly = Dir + "locked.png";
    WriteBytes(readOnly, "locked");
    ::chmod(readOnly.c_str(), 0444);
    for (const String& name : {readOnly, Dir + "missing/a.png"}) {
        try {
            TeeSaveToPNG(panel, name, 0, 0);
            FAIL() << name;
        } catch (const EFCreateError& e) {
            // Finding the prefix at position 0 means the message starts with it. The rest of the
            // text is left open.
            EXPECT_EQ(String(e.what()).rfind("Cannot create file \"" + name + "\". ", 0), 0u) << e.what();
        }
    }
    // On POSIX systems, replacing a file by rename asks for write permission on the folder, not on
    // the file, so a save that works that way has to look at the target's own mode to refuse it.
    EXPECT_EQ(ReadText(readOnly), "locked");
    EXPECT_EQ(RunTool("ls -A '" + Dir + "' | grep -c XXX\\|tmp"), "0\nexit=1\n") << "no temporary file left";
}

TEST_F(ExportTest, SaveToFileByClassFreesTheFormat) {
    TPicturePanel* panel = NewPanel(40, 30);
    // The static form takes a class, makes the format itself and is given no size, so the file
    // comes out at the panel's 40 x 30.
    TTeeExportFormat::SaveToFile(TBMPExportFormat::StaticClass(), panel, Dir + "c.bmp");
    TBitmap b;
    b.LoadFromFile(Dir + "c.bmp");
    EXPECT_EQ(b.Width(), 40);
    EXPECT_EQ(b.Height(), 30);
    // An encoder's exception has to pass through the static form to the caller.
    EXPECT_THROW(TTeeExportFormat::SaveToFile(TFailingFormat::StaticClass(), panel, Dir + "c.fail"), EInvalidGraphic);
}

TEST_F(ExportTest, SavePanelThroughTheDialog) {
    TPicturePanel* panel = NewPanel(40, 30);
    // The preset makes the dialog answer without being shown. The chosen name has no extension, so
    // the save must add the format's own: "chosen" becomes "chosen.jpg".
    TSaveDialog::PresetAnswer(true, Dir + "chosen");
    TeeExportSavePanel(TJPEGExportFormat::StaticClass(), panel);
    EXPECT_TRUE(FileExists(Dir + "chosen.jpg"));
    // False stands for a cancelled dialog, after which nothing may be written.
    TSaveDialog::PresetAnswer(false);
    TeeExportSavePanel(TPNGExportFormat::StaticClass(), panel);
    // Presets are shared by all dialogs, so they are cleared before another test opens one.
    TSaveDialog::ClearPresetAnswers();
    // The listing shows the first save alone, which proves that the cancelled one left nothing. It
    // needs a folder that was empty at the start.
    EXPECT_EQ(RunTool("ls '" + Dir + "'"), "chosen.jpg\nexit=0\n");
}

// A stand-in mail program on PATH records its arguments and exits with the given status.
TEST_F(ExportTest, MailGoesToTheDesktopsMailProgram) {
    const String bin = Dir + "bin/";
    std::system(("mkdir -p '" + bin + "'").c_str());
    const String log = Dir + "mail.log";
    const char* oldPath = std::getenv("PATH");
    // The value is copied because a later setenv may make the pointer from getenv invalid.
    const String savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    for (const int status : {0, 3}) {
        // The script writes one argument per line and truncates the log on each run, so the second
        // round does not read the first round's lines.
        WriteBytes(bin + "xdg-email", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + log + "'\nexit " +
                                          std::to_string(status) + "\n");
        ::chmod((bin + "xdg-email").c_str(), 0755);
        try {
            // The file name has a space and the subject has shell syntax. Each must arrive as one
            // argument, unexpanded.
            InternalTeeEmailFile(Dir + "chart 1.png", "My chart; $(rm -rf /)");
            // Getting here with status 3 fails the test: a non-zero exit of the mail program has
            // to raise.
            EXPECT_EQ(status, 0);
        } catch (const Exception& e) {
            // The number at the end of the message is the program's exit status.
            EXPECT_EQ(String(e.what()), "Can not email VadEzude. Mapi Error: 3");
        }
        EXPECT_EQ(ReadText(log), "--subject\nMy chart; $(rm -rf /)\n--attach\n" + Dir + "chart 1.png\n");
    }
    ::unlink((bin + "xdg-email").c_str());
    ::setenv("PATH", bin.c_str(), 1);  // no mail program at all
    // The script is gone and PATH names its folder alone, so the program cannot be found, and that
    // has to raise too.
    EXPECT_THROW(InternalTeeEmailFile(Dir + "a.png", "s"), Exception);
    ::setenv("PATH", savedPath.c_str(), 1);
}

TEST_F(ExportTest, HelpPathIsEmptyWithoutARegistryEntry) {
    // This folder is never created, so the lookup finds no stored entry and ignores the user's own
    // settings.
    const String config = Dir + "config";
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const String saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(GetRegistryHelpPath("chart.hlp"), "");
    // A variable that was not set before is removed again, since set but empty is a different
    // state from unset.
    if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
