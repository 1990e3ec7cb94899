// PNG saves of a panel through libpng: the header, the rows' order and colours, the zlib
// level and its options form, and failures.
#include "ExportTestSupport.h"
#include "Sources/TeeJPEG.h"
#include "Sources/TeePNG.h"
#include "platform/forms/Clipbrd.h"
#include "platform/graphics/Png.h"

namespace {

TEST_F(ExportTest, PngHeaderRowsAndColours) {
    TPicturePanel* panel = NewPanel(64, 40);
    TeeSaveToPNG(panel, Dir + "chart.png", 0, 0);
    const TBytes b = ReadBytes(Dir + "chart.png");
    ASSERT_GT(b.size(), 33u);
    EXPECT_EQ(TBytes(b.begin(), b.begin() + 8), (TBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(String(b.begin() + 12, b.begin() + 16), "IHDR");
    EXPECT_EQ(BE32(b, 16), 64u);
    EXPECT_EQ(BE32(b, 20), 40u);
    EXPECT_EQ(b[24], 8);   // bit depth
    EXPECT_EQ(b[25], 2);   // RGB
    EXPECT_EQ(b[28], 0);   // no interlace
    TBitmap decoded;
    DecodePng(b, decoded);
    // The top row first: red on the left of the top row, blue along the bottom.
    EXPECT_EQ(decoded.PixelColor(0, 0), clRed);
    EXPECT_EQ(decoded.PixelColor(31, 19), clRed);
    EXPECT_EQ(decoded.PixelColor(32, 0), clWhite);
    EXPECT_EQ(decoded.PixelColor(0, 39), clBlue);
    const uint8_t* top = decoded.ScanLine(0);
    EXPECT_EQ(top[2], 255);  // stored as B, G, R: red is 255, 0, 0
    EXPECT_EQ(top[1], 0);
    EXPECT_EQ(top[0], 0);
    // No extension is added; sizes apply.
    TeeSaveToPNG(panel, Dir + "named", 20, 10);
    TBitmap small;
    DecodePng(ReadBytes(Dir + "named"), small);
    EXPECT_EQ(small.Width(), 20);
    EXPECT_EQ(small.Height(), 10);
}

TEST_F(ExportTest, PngOddWidthRowsAreUnpadded) {
    TPicturePanel* panel = NewPanel(3, 2);
    TPNGExportFormat format;
    format.Panel = panel;
    TMemoryStream s;
    format.SaveToStreamCompression(&s, 0);
    TBitmap decoded;
    DecodePng(s.Bytes(), decoded);
    EXPECT_EQ(decoded.Width(), 3);
    EXPECT_EQ(decoded.PixelColor(0, 0), clRed);
    EXPECT_EQ(decoded.PixelColor(1, 0), clWhite);
    EXPECT_EQ(decoded.PixelColor(2, 1), clBlue);
}

TEST_F(ExportTest, PngCompressionLevelAndItsForm) {
    TPicturePanel* panel = NewPanel(200, 150);
    TPNGExportFormat format;
    format.Panel = panel;
    EXPECT_EQ(format.Compression, 9);
    TMemoryStream level0, level9;
    format.SaveToStreamCompression(&level0, 0);
    format.SaveToStreamCompression(&level9, 9);
    EXPECT_GT(level0.Size(), level9.Size());
    // The form takes the format's level when made, and changes go back to the format.
    format.SetCompression(4);
    auto* form = static_cast<TTeePNGOptions*>(format.Options(true));
    EXPECT_EQ(form->UpDown1->GetPosition(), 4);
    EXPECT_EQ(form->UpDown1->GetMax(), 9);
    EXPECT_EQ(form->Edit1->GetText(), "4");
    form->Edit1->SetText("0");
    EXPECT_EQ(format.Compression, 0);
    EXPECT_EQ(form->UpDown1->GetPosition(), 0);
    form->Edit1->SetText("12");
    EXPECT_EQ(format.Compression, 9);
    form->UpDown1->PressArrow(updDown);
    EXPECT_EQ(format.Compression, 8);
    format.SetCompression(0);
    TMemoryStream fromForm;
    format.SaveToStreamCompression(&fromForm, -1);
    EXPECT_EQ(fromForm.Bytes(), level0.Bytes());
    TMemoryStream viaSave;
    format.SaveToStream(&viaSave);
    EXPECT_EQ(viaSave.Bytes(), level0.Bytes());
    EXPECT_EQ(format.FileExtension(), "PNG");
    EXPECT_EQ(format.Description(), "as &PNG");
    EXPECT_EQ(format.GraphicClass(), nullptr);
}

TEST_F(ExportTest, PngOfAnEmptyPanelRaisesAndWritesNothing) {
    TPicturePanel* panel = NewPanel(0, 0);
    EXPECT_THROW(TeeSaveToPNG(panel, Dir + "empty.png", 0, 0), EPNG);
    EXPECT_FALSE(FileExists(Dir + "empty.png"));
    // A picture too large for memory is refused before anything is drawn.
    TPicturePanel* some = NewPanel(10, 10);
    EXPECT_THROW(TeeSaveToPNG(some, Dir + "huge.png", 1 << 20, 1 << 20), EOutOfResources);
    EXPECT_THROW(TeeSaveToJPEGFile(some, Dir + "huge.jpg", 0, jpBestQuality, 75, 1 << 30, 1 << 30), EOutOfResources);
    EXPECT_FALSE(FileExists(Dir + "huge.png"));
    EXPECT_FALSE(FileExists(Dir + "huge.jpg"));
    TJPEGImage* none = nullptr;
    EXPECT_THROW(none = TeeGetJPEGImageParams(some, JPEGDefaults(), 2000000000, 0, 2000000000, 5), EOutOfResources);
    delete none;
    // A stream that refuses its bytes stops the save with its own error.
    class TFullStream : public TMemoryStream {
    public:
        int64_t Write(const void*, int64_t) override { return 0; }
    } full;
    TPicturePanel* other = NewPanel(10, 10);
    TPNGExportFormat format;
    format.Panel = other;
    EXPECT_THROW(format.SaveToStream(&full), EWriteError);
}

TEST_F(ExportTest, PngCopyPutsTheBitmapOnTheClipboard) {
    TPicturePanel* panel = NewPanel(30, 20);
    TPNGExportFormat format;
    format.Panel = panel;
    Clipboard()->Clear();
    format.CopyToClipboard();
    TBitmap b;
    ASSERT_TRUE(Clipboard()->GetBitmap(&b));
    EXPECT_EQ(b.Width(), 30);
    EXPECT_EQ(b.PixelColor(0, 0), clRed);
}

}  // namespace
