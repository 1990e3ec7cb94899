/*
 * Checks the save dialog, the clipboard and the starting of programs with no user at hand.
 * PresetAnswer gives the dialog its reply before Execute is called, and the clipboard is written
 * and then read back in three forms: text, named bytes and bitmap.
 */
#include "FormsTestSupport.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Shell.h"
#include "platform/graphics/Bitmap.h"

TEST_F(FormsTest, SaveDialogPresetAnswers) {
    auto* d = new TSaveDialog(Form);
    d->InitialDir = "/tmp/pics";
    d->DefaultExt = "bmp";
    d->Filter = "BMP files (*.bmp)|*.bmp";
    struct Case { const char* typed; const char* expected; };
    // A bare name gets InitialDir in front and DefaultExt behind; a typed extension is kept, and
    // an absolute path replaces the folder but still gets the extension.
    for (const Case& c : {Case{"picture", "/tmp/pics/picture.bmp"}, Case{"picture.png", "/tmp/pics/picture.png"},
                          Case{"/abs/dir/x", "/abs/dir/x.bmp"}}) {
        TSaveDialog::PresetAnswer(true, c.typed);
        ASSERT_TRUE(d->Execute());
        EXPECT_EQ(d->FileName, c.expected) << c.typed;
    }
    // Clears the name left by the last case, so that a cancelled dialog can be seen to leave
    // FileName alone.
    d->FileName = "";
    TSaveDialog::PresetAnswer(false);
    EXPECT_FALSE(d->Execute());
    EXPECT_EQ(d->FileName, "");
    // Headless without a preset: cancelled, never a hang.
    EXPECT_FALSE(d->Execute());
}

TEST_F(FormsTest, ClipboardTextBytesAndBitmap) {
    Clipboard()->SetAsText("norm(PSI)");
    EXPECT_EQ(Clipboard()->GetAsText(), "norm(PSI)");

    // The zero bytes inside would cut the data short if it travelled as a C string.
    const std::vector<uint8_t> emf = {0x01, 0x00, 0x00, 0x00, 0xFF, 0x20};
    Clipboard()->SetAsFormat("EnhancedMetafile", emf);
    EXPECT_TRUE(Clipboard()->HasFormat("EnhancedMetafile"));
    EXPECT_EQ(Clipboard()->GetAsFormat("EnhancedMetafile"), emf);

    TBitmap src(3, 2);
    src.Canvas()->SetPixel(1, 1, clRed);
    Clipboard()->Assign(&src);
    ASSERT_TRUE(Clipboard()->HasBitmap());
    TBitmap back;
    ASSERT_TRUE(Clipboard()->GetBitmap(&back));
    EXPECT_EQ(back.GetWidth(), 3);
    EXPECT_EQ(back.PixelColor(1, 1), clRed);
    // This pixel was not drawn on: a new bitmap starts out white.
    EXPECT_EQ(back.PixelColor(0, 0), clWhite);
}

TEST(ShellTest, FailureToStartIsReported) {
    // This test runs without the FormsTest fixture, so it initializes the application itself.
    Application->Initialize();
    String error;
    EXPECT_FALSE(StartDetached("/nonexistent/wavetrellis-opener", {"out.bmp"}, &error));
    EXPECT_NE(error.find("wavetrellis-opener"), String::npos);
    // A name with blanks and shell characters reaches the program as one argument.
    EXPECT_TRUE(StartDetached("/bin/true", {"a file; rm -rf x.bmp"}, &error));
}
