// JPEG saves of a panel through libjpeg: size rules, names, quality, gray scale and the
// options form's values.
#include "ExportTestSupport.h"
#include "Sources/TeeJPEG.h"

namespace {

// The defaults mean that no frame header was found, so a file that is not a JPEG fails the checks
// on its frame.
struct TJpegInfo {
    bool Baseline = false, Progressive = false;
    int Width = 0, Height = 0, Components = 0;
};

// Reads the frame header: the markers up to the first start-of-frame.
TJpegInfo Inspect(const TBytes& b) {
    TJpegInfo info;
    // A JPEG begins with the bytes FF D8; anything else gives the defaults.
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return info;
    size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        const uint8_t marker = b[at + 1];
        // The length is big-endian and counts its own two bytes but not the two of the marker,
        // hence the extra 2 in the step below. A segment at offset 2 with length 16 is followed by
        // one at 2 + 2 + 16 = 20.
        const size_t length = size_t(b[at + 2]) << 8 | b[at + 3];
        // C0 starts a baseline frame and C2 a progressive one; other segments are stepped over.
        if (marker == 0xC0 || marker == 0xC2) {
            info.Baseline = marker == 0xC0;
            info.Progressive = marker == 0xC2;
            // Byte 4 of the segment is the sample precision. Height comes before width, high byte
            // first: 00 FA is 250.
            info.Height = b[at + 5] << 8 | b[at + 6];
            info.Width = b[at + 7] << 8 | b[at + 8];
            info.Components = b[at + 9];
            return info;
        }
        at += 2 + length;
    }
    return info;
}

TEST_F(ExportTest, JpegSizeNameAndFrame) {
    TPicturePanel* panel = NewPanel(400, 250);
    struct Case { String Name; int Width, Height; String Written; int WantWidth, WantHeight; };
    // The extension is added only to a name that has none: "a.PNG" keeps its name though it holds
    // a JPEG, and the dot in "dir.x/c" belongs to the folder and does not count.
    for (const Case& c : {Case{"plain", 0, -5, "plain.jpg", 400, 250}, Case{"sized", 120, 0, "sized.jpg", 120, 250},
                          Case{"a.PNG", 30, 20, "a.PNG", 30, 20}, Case{"b.Jpg", 10, 10, "b.Jpg", 10, 10},
                          Case{"dir.x/c", 10, 10, "dir.x/c.jpg", 10, 10}}) {
        std::system(("mkdir -p '" + Dir + "dir.x'").c_str());
        TeeSaveToJPEGFile(panel, Dir + c.Name, 0, jpBestQuality, 75, c.Width, c.Height);
        const TBytes bytes = ReadBytes(Dir + c.Written);
        const TJpegInfo info = Inspect(bytes);
        EXPECT_TRUE(info.Baseline) << c.Name;
        EXPECT_EQ(info.Width, c.WantWidth) << c.Name;
        EXPECT_EQ(info.Height, c.WantHeight) << c.Name;
        // Three components mean colour; a gray save has one.
        EXPECT_EQ(info.Components, 3) << c.Name;
    }
    EXPECT_FALSE(FileExists(Dir + "a.PNG.jpg"));
}

TEST_F(ExportTest, JpegGrayQualityAndPicture) {
    TPicturePanel* panel = NewPanel(200, 120);
    TeeSaveToJPEGFile(panel, Dir + "gray.jpg", 2, jpBestQuality, 75, 0, 0);  // any non-zero flag
    EXPECT_EQ(Inspect(ReadBytes(Dir + "gray.jpg")).Components, 1);
    TeeSaveToJPEGFile(panel, Dir + "q10.jpg", 0, jpBestSpeed, 10, 0, 0);
    TeeSaveToJPEGFile(panel, Dir + "q95.jpg", 0, jpBestQuality, 95, 0, 0);
    // Quality must reach the encoder: the same picture at 10 has to take fewer bytes than at 95.
    EXPECT_LT(ReadBytes(Dir + "q10.jpg").size(), ReadBytes(Dir + "q95.jpg").size());
    TJPEGImage jpeg;
    jpeg.LoadFromFile(Dir + "q95.jpg");
    const TBitmap& pixels = jpeg.GetBitmap();
    // JPEG is lossy, so each channel may be off by up to 23: for red (255, 0, 0), (240, 10, 12)
    // passes and (231, 0, 0) does not.
    auto near = [](TColor c, TColor want) {
        return std::abs(GetRValue(c) - GetRValue(want)) < 24 && std::abs(GetGValue(c) - GetGValue(want)) < 24 &&
               std::abs(GetBValue(c) - GetBValue(want)) < 24;
    };
    // The three points tell a swap of red and blue, or an upside-down picture, from the right one.
    EXPECT_TRUE(near(pixels.PixelColor(10, 10), clRed));
    EXPECT_TRUE(near(pixels.PixelColor(190, 10), clWhite));
    EXPECT_TRUE(near(pixels.PixelColor(10, 115), clBlue));
    // Full quality for the short form.
    TeeSaveToJPEG(panel, Dir + "full", 0, 0);
    TeeSaveToJPEGFile(panel, Dir + "q100.jpg", 0, jpBestQuality, 100, 0, 0);
    // The files are compared byte for byte, so the short form must give the encoder settings that
    // lead to the same output.
    EXPECT_EQ(ReadBytes(Dir + "full.jpg"), ReadBytes(Dir + "q100.jpg"));
}

TEST_F(ExportTest, JpegFormatUsesItsFormsValues) {
    TPicturePanel* panel = NewPanel(160, 100);
    // Two reference files made without a form show which quality the format really used.
    TeeSaveToJPEGFile(panel, Dir + "q95.jpg", 0, jpBestQuality, 95, 0, 0);
    TeeSaveToJPEGFile(panel, Dir + "q90.jpg", 0, jpBestQuality, 90, 0, 0);
    {
        // A form never shown still holds 95, not the platform default of 90.
        TJPEGExportFormat format;
        format.Panel = panel;
        EXPECT_EQ(format.Options(false), nullptr);
        format.SaveToFile(Dir + "format.jpg");
        // The save made the form that was null a moment ago, and left it hidden.
        ASSERT_NE(format.Options(false), nullptr);
        EXPECT_FALSE(format.Options(false)->GetVisible());
        EXPECT_EQ(ReadBytes(Dir + "format.jpg"), ReadBytes(Dir + "q95.jpg"));
        EXPECT_NE(ReadBytes(Dir + "format.jpg"), ReadBytes(Dir + "q90.jpg"));
    }
    TJPEGExportFormat format;
    format.Panel = panel;
    // Reading the quality must make the form, because the next line uses the result of
    // Options(false) without a test for null.
    EXPECT_EQ(format.GetQuality(), 95);
    auto* form = static_cast<TTeeJPEGOptions*>(format.Options(false));
    EXPECT_EQ(form->EQuality->GetText(), "95");
    EXPECT_EQ(form->UpDown1->GetMin(), 1);
    EXPECT_EQ(form->RGPerf->GetItemIndex(), 0);
    EXPECT_EQ(form->RGPerf->GetColumns(), 2);
    // The form's edit box holds the quality, so setting it changes the text, and the next save
    // reads it from there.
    format.SetQuality(90);
    EXPECT_EQ(form->EQuality->GetText(), "90");
    format.SaveToFile(Dir + "set90.jpg");
    EXPECT_EQ(ReadBytes(Dir + "set90.jpg"), ReadBytes(Dir + "q90.jpg"));
    form->CBGray->SetChecked(true);
    form->RGPerf->ClickItemAsUser(1);
    EXPECT_EQ(form->RGPerf->GetItemIndex(), 1);
    TMemoryStream stream;
    // The check box is read at the time of the save: ticked after the form was made, it still
    // gives a gray file with one component.
    format.SaveToStream(&stream);
    EXPECT_EQ(Inspect(stream.Bytes()).Components, 1);
    EXPECT_EQ(format.FileExtension(), "jpg");
    EXPECT_EQ(format.Description(), "as &JPEG");
    EXPECT_EQ(format.FileFilter(), "JPEG files (*.jpg)|*.jpg");
}

}  // namespace
