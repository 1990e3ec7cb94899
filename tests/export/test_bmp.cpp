// Bitmap saves of a panel: colour depths of the options form, monochrome, filters, the
// rectangle rule, row padding, and the form's preview.
#include "ExportTestSupport.h"
#include "Sources/TeeBmpOptions.h"
#include "Sources/Teeconst.h"
#include "Sources/ZuzAzuvaziEditor.h"
#include "platform/forms/Clipbrd.h"

namespace {

struct TBmpInfo {
    uint32_t Offset, HeaderSize, Compression, ImageSize, ColorsUsed;
    int32_t Width, Height;
    uint16_t Bits;
};

TBmpInfo Inspect(const TBytes& b) {
    // Positions count from the start of the file: a 14-byte file header, then the info header. The
    // values follow the order in which the struct declares its fields, not their order in the
    // file.
    return {LE32(b, 10), LE32(b, 14), LE32(b, 30), LE32(b, 34), LE32(b, 46),
            static_cast<int32_t>(LE32(b, 18)), static_cast<int32_t>(LE32(b, 22)), LE16(b, 28)};
}

// Claims free rotation and changes nothing else, so any difference in the saved file comes from
// that answer alone.
class TFullRotationCanvas : public TTeeCanvas3D {
public:
    bool GetSupportsFullRotation() override { return true; }
};

// The depth is chosen the way a user would, through the controls of the options form. The form has
// to be asked for and set before saving, because the save takes its settings from there.
TBytes SaveWith(TPicturePanel* panel, int colorsItem, bool mono) {
    TBMPExportFormat format;
    format.Panel = panel;
    auto* form = static_cast<TBMPOptions*>(format.Options(true));
    form->CBColors->SetItemIndex(colorsItem);
    form->CBMono->SetChecked(mono);
    TMemoryStream s;
    format.SaveToStream(&s);
    return s.Bytes();
}

TEST_F(ExportTest, BmpColourDepthsOfTheColoursList) {
    TPicturePanel* panel = NewPanel(40, 20);
    struct Case { int Item; uint16_t Bits; uint32_t Compression, Colors; };
    // Item 4 is stored as 16 bits without compression, and item 5 as 16 bits with compression 3,
    // which means that colour masks follow the header. Items 0 and 6 both give 24 bits.
    for (const Case c : {Case{0, 24, 0, 0}, Case{1, 1, 0, 2}, Case{2, 4, 0, 16}, Case{3, 8, 0, 256}, Case{4, 16, 0, 0},
                         Case{5, 16, 3, 0}, Case{6, 24, 0, 0}, Case{7, 32, 0, 0}}) {
        const TBytes b = SaveWith(panel, c.Item, false);
        const TBmpInfo info = Inspect(b);
        EXPECT_EQ(info.Bits, c.Bits) << c.Item;
        EXPECT_EQ(info.Compression, c.Compression) << c.Item;
        // What lies between the headers and the pixels is the palette, at 4 bytes an entry, less
        // 12 bytes of masks where there are any. With 256 colours that is 1024 / 4.
        const uint32_t palette = (info.Offset - 14 - info.HeaderSize - (c.Compression == 3 ? 12 : 0)) / 4;
        EXPECT_EQ(palette, c.Colors) << c.Item;
        if (c.Compression == 3) {
            // The three masks start at 14 + 40 = 54 and give red 5 bits, green 6 and blue 5.
            EXPECT_EQ((std::vector<uint32_t>{LE32(b, 54), LE32(b, 58), LE32(b, 62)}),
                      (std::vector<uint32_t>{0xF800, 0x07E0, 0x001F}));
        }
        // Every depth with colours keeps the picture's three.
        TBitmap back;
        back.LoadFromBytes(b);
        // With a single bit per pixel, red and blue both fall to black and only the background
        // stays white.
        EXPECT_EQ(back.PixelColor(0, 0), c.Item == 1 ? clBlack : clRed) << c.Item;
        EXPECT_EQ(back.PixelColor(39, 0), clWhite) << c.Item;
        EXPECT_EQ(back.PixelColor(0, 19), c.Item == 1 ? clBlack : clBlue) << c.Item;
    }
    // 15 bits are 5-5-5 without bit fields: white is 0x7FFF.
    const TBytes b15 = SaveWith(panel, 4, false);
    const TBmpInfo i15 = Inspect(b15);
    // Rows are stored from the bottom up, so the top row of 20 comes after 19 others. A row's
    // length is the image size divided by 20, and pixel 39 lies 2 * 39 bytes into it.
    EXPECT_EQ(LE16(b15, i15.Offset + (i15.ImageSize / 20) * 19 + 2 * 39), 0x7FFF);  // top row, right
}

TEST_F(ExportTest, BmpMonochromeIsOneBitWhateverTheColours) {
    TPicturePanel* panel = NewPanel(40, 20);
    // Item 3 alone would give 8 bits; the monochrome box overrules it.
    const TBytes b = SaveWith(panel, 3, true);
    const TBmpInfo info = Inspect(b);
    EXPECT_EQ(info.Bits, 1);
    TBitmap back;
    back.LoadFromBytes(b);
    EXPECT_EQ(back.PixelColor(0, 0), clBlack);
    EXPECT_EQ(back.PixelColor(39, 0), clWhite);
    // A canvas that turns the view freely always gives 24 bits.
    panel->SetInternalCanvas(new TFullRotationCanvas);
    EXPECT_EQ(Inspect(SaveWith(panel, 3, false)).Bits, 24);
}

TEST_F(ExportTest, BmpSaveUsesTheRectanglesSizeOnlyAndPadsRows) {
    TPicturePanel* panel = NewPanel(400, 250);
    // The rectangle starts at 10, 10, but only its size of 100 x 50 matters: the chart is drawn
    // again at that size.
    TeeSaveToBitmap(panel, Dir + "part", Rect(10, 10, 110, 60));
    const TBytes b = ReadBytes(Dir + "part");
    ASSERT_FALSE(b.empty()) << "no extension is added";
    EXPECT_EQ(Inspect(b).Width, 100);
    EXPECT_EQ(Inspect(b).Height, 50);
    TBitmap back;
    back.LoadFromBytes(b);
    // The whole chart, not a part of it.
    EXPECT_EQ(back.PixelColor(0, 0), clRed);
    EXPECT_EQ(back.PixelColor(99, 0), clWhite);
    EXPECT_EQ(back.PixelColor(0, 49), clBlue);
    TPicturePanel* narrow = NewPanel(3, 2);
    TeeSaveToBitmap(narrow, Dir + "narrow.bmp", Rect(0, 0, 3, 2));
    const TBytes n = ReadBytes(Dir + "narrow.bmp");
    EXPECT_EQ(Inspect(n).ImageSize, 24u);  // two rows of 9 bytes padded to 12
    // The headers take 14 + 40 bytes, and a 24-bit image has no palette after them.
    EXPECT_EQ(n.size(), 54u + 24u);
}

TEST_F(ExportTest, BmpFiltersApplyAndTheDisplayModeComesBack) {
    TPicturePanel* panel = NewPanel(20, 10);
    // Switched on beforehand, so that a save which turned it off and did not restore it would be
    // noticed.
    panel->SetBufferedDisplay(true);
    TBMPExportFormat format;
    format.Panel = panel;
    format.Filters()->Add(TInvertFilter::StaticClass());
    // Bitmap applies the filters and InternalGetBitmap leaves them out. Both hand the caller a
    // bitmap to free.
    std::unique_ptr<TBitmap> filtered(format.Bitmap());
    std::unique_ptr<TBitmap> plain(format.InternalGetBitmap());
    EXPECT_EQ(filtered->PixelColor(0, 0), clAqua);  // inverted red
    EXPECT_EQ(plain->PixelColor(0, 0), clRed);
    EXPECT_TRUE(panel->GetBufferedDisplay());
    panel->FailDrawing = true;
    EXPECT_THROW(std::unique_ptr<TBitmap>(format.InternalGetBitmap()), std::runtime_error);
    // The mode has to be restored on the way out of an exception too, not just after a successful
    // draw.
    EXPECT_TRUE(panel->GetBufferedDisplay());
    panel->FailDrawing = false;
    // Emptied first, so the bitmap found below can only come from this copy.
    Clipboard()->Clear();
    format.CopyToClipboard();
    TBitmap copied;
    ASSERT_TRUE(Clipboard()->GetBitmap(&copied));
    EXPECT_EQ(copied.PixelColor(0, 0), clAqua);
}

TEST_F(ExportTest, BmpOptionsFormRefreshesItsPreview) {
    TPicturePanel* panel = NewPanel(80, 40);
    TBMPExportFormat format;
    format.Panel = panel;
    auto* form = static_cast<TBMPOptions*>(format.Options(true));
    EXPECT_EQ(form->CBColors->Items().Count(), 8);
    EXPECT_EQ(form->CBColors->GetItemIndex(), 0);
    EXPECT_EQ(form->Format, &format);
    // Creating the form draws nothing; the preview waits until the form is shown.
    EXPECT_TRUE(form->ImageFiltered1->Picture()->Empty());
    form->Show();
    Application->ProcessMessages();
    ASSERT_FALSE(form->ImageFiltered1->Picture()->Empty()) << "showing renders the preview";
    EXPECT_EQ(form->ImageFiltered1->Picture()->Width(), 80);
    // The baseline for the counts below: each change of a setting should cost one redraw of the
    // panel.
    const int draws = panel->Draws;
    form->CBMono->SetChecked(true);
    EXPECT_FALSE(form->CBColors->GetEnabled());
    EXPECT_EQ(panel->Draws, draws + 1);
    auto* bitmap = dynamic_cast<TBitmap*>(form->ImageFiltered1->Picture()->GetGraphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->GetMonochrome());
    form->CBMono->SetChecked(false);
    EXPECT_TRUE(form->CBColors->GetEnabled());
    form->CBColors->SetDroppedDown(true);
    form->CBColors->ChooseItemAsUser(3);
    // Three draws: the box checked, the box cleared and the colour chosen. The last is waited for
    // while messages are pumped, as it need not have happened when the choice returns.
    EXPECT_TRUE(PumpUntil([&] { return panel->Draws >= draws + 3; }));
    // Fetched again because a refresh may replace the graphic, which would leave the earlier
    // pointer stale.
    bitmap = dynamic_cast<TBitmap*>(form->ImageFiltered1->Picture()->GetGraphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetPixelFormat(), pf8bit);
    // Each showing starts from the default depth again.
    form->Hide();
    form->Show();
    EXPECT_EQ(form->CBColors->GetItemIndex(), 0);
    form->Hide();
}

// The button opens the filters editor on the format's filters over the unfiltered picture; a
// filter added there and confirmed shows in the preview.
TEST_F(ExportTest, BmpFiltersButtonOpensTheLinkedFiltersEditor) {
    TPicturePanel* panel = NewPanel(20, 10);
    TBMPExportFormat format;
    format.Panel = panel;
    auto* form = static_cast<TBMPOptions*>(format.Options(true));
    form->Show();
    bool shown = false;
    TColor unfiltered = clNone;
    // Posted before the click, because the click returns only once the editor has closed. The
    // posted steps run while it is open and close it through its own button.
    Application->Post([&] {
        TFiltersEditor* editor = nullptr;
        // The editor is not handed to the test, so it is looked up among the components that the
        // options form owns.
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* e = dynamic_cast<TFiltersEditor*>(form->Components(i))) editor = e;
        ASSERT_NE(editor, nullptr);
        shown = editor->GetVisible();
        // Read before the filter is added, so the colour is that of the picture the editor was
        // given.
        if (auto* picture = dynamic_cast<TBitmap*>(editor->Graphic)) unfiltered = picture->PixelColor(0, 0);
        TMenuItem* items = editor->MenuFilters->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Items(i)->GetCaption() == TeeMsg_Invert) items->Items(i)->Click();
        editor->BOk->Click();
    });
    form->Button1->Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(unfiltered, clRed) << "the editor gets the unfiltered picture";
    // The editor works on the format's own list, so the confirmed filter is found here without
    // being copied back by the test.
    ASSERT_EQ(format.Filters()->Count(), 1);
    EXPECT_NE(dynamic_cast<TInvertFilter*>(format.Filters()->Get(0)), nullptr);
    auto* preview = dynamic_cast<TBitmap*>(form->ImageFiltered1->Picture()->GetGraphic());
    ASSERT_NE(preview, nullptr) << "a confirmed edit refreshes the preview";
    EXPECT_EQ(preview->PixelColor(0, 0), clAqua);
    form->Hide();
}

}  // namespace
