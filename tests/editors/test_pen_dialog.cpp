// The pen dialog edits its pen live and puts it back on Cancel; the pen and colour buttons
// draw their symbols over the platform's button and edit in place.
#include <memory>

#include "Sources/TeePenDlg.h"
#include "Sources/VezUdivo.h"
#include "platform/forms/Cursors.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

class PenDialogTest : public EditorsTest {
protected:
    void TearDown() override {
        IsWindowsNT = true;
        EditorsTest::TearDown();
    }
    // Opens the pen dialog on pen, runs act in it and closes it with OK (or as act leaves it).
    bool Edit(TPen* pen, const std::function<void(TPenDialog*)>& act, bool pressOk = true) {
        std::unique_ptr<TPenDialog> dialog(TeeCreateForm<TPenDialog>(Owner));
        dialog->ThePen = pen;
        TPenDialog* d = dialog.get();
        WhenShown([d, act, pressOk] {
            act(d);
            if (pressOk && d->ModalResult == mrNone) d->BOk->Click();
        });
        return dialog->ShowModal() == mrOk;
    }
    static void ChooseStyle(TPenDialog* d, int index) {
        d->CBStyle->SetItemIndex(index);
        d->CBStyle->OnChange(d->CBStyle);
    }
};

// Each style item, on a chart pen and on a platform pen: the pen's style, its small dots and
// which of width and space can be edited.
TEST_F(PenDialogTest, StyleItemsSetThePen) {
    struct Case {
        bool chartPen;
        int item;
        TPenStyle style;
        bool smallDots;
    };
    const Case cases[] = {
        {true, 0, psSolid, false}, {true, 1, psDash, false}, {true, 2, psDot, false},
        {true, 3, psDashDot, false}, {true, 4, psDashDotDot, false}, {true, 5, psDot, true},
        {false, 0, psSolid, false}, {false, 2, psDot, false}, {false, 4, psDashDotDot, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.chartPen ? "chart pen, item " : "plain pen, item ") << c.item);
        std::unique_ptr<TPen> pen(c.chartPen ? new TChartPen() : new TPen());
        pen->SetStyle(c.smallDots ? psDot : psDashDot);
        int items = 0;
        bool widthEnabled = true, spaceEnabled = true;
        EXPECT_TRUE(Edit(pen.get(), [&](TPenDialog* d) {
            items = d->CBStyle->Items().Count();
            ChooseStyle(d, c.item);
            widthEnabled = d->SEWidth->GetEnabled();
            spaceEnabled = d->ESpace->GetEnabled();
        }));
        EXPECT_EQ(items, c.chartPen ? 6 : 5);
        EXPECT_EQ(pen->GetStyle(), c.style);
        if (auto* chartPen = dynamic_cast<TChartPen*>(pen.get())) {
            EXPECT_EQ(chartPen->GetSmallDots(), c.smallDots);
        }
        EXPECT_EQ(widthEnabled, !c.smallDots);
        EXPECT_EQ(spaceEnabled, c.smallDots);
    }
}

// Cancel puts back every setting and tells the pen's owner once; with nothing changed it
// tells nobody.
TEST_F(PenDialogTest, CancelRestoresAndNotifiesOnlyAfterChanges) {
    int notices = 0;
    TChartPen pen([&](TObject*) { ++notices; });
    pen.SetColor(clNavy);
    pen.SetWidth(3);
    notices = 0;
    EXPECT_FALSE(Edit(&pen, [](TPenDialog* d) { d->BCancel->Click(); }, false));
    EXPECT_EQ(notices, 0);

    EXPECT_FALSE(Edit(&pen, [](TPenDialog* d) {
        ChooseStyle(d, 5);
        d->UDWidth->SetPosition(4);
        d->CBVisible->SetChecked(false);
        d->BCancel->Click();
    }, false));
    EXPECT_FALSE(pen.GetSmallDots());
    EXPECT_EQ(pen.GetWidth(), 3);
    EXPECT_TRUE(pen.GetVisible());
    EXPECT_EQ(pen.GetColor(), clNavy);
    // The live edits told the owner each change; the restore adds exactly one notice.
    int beforeCancel = -1;
    notices = 0;
    Edit(&pen, [&](TPenDialog* d) {
        d->UDWidth->SetPosition(5);
        beforeCancel = notices;
        d->BCancel->Click();
    }, false);
    EXPECT_EQ(notices - beforeCancel, 1);
    EXPECT_EQ(pen.GetWidth(), 3);
}

// Where pens are not geometric, only width 1 may take a style.
TEST_F(PenDialogTest, WideSolidPenDisablesStylesOffNT) {
    IsWindowsNT = false;
    TChartPen pen;
    bool at2 = true, at1 = false;
    int items = 0;
    Edit(&pen, [&](TPenDialog* d) {
        items = d->CBStyle->Items().Count();
        d->UDWidth->SetPosition(2);
        at2 = d->CBStyle->GetEnabled();
        d->UDWidth->SetPosition(1);
        at1 = d->CBStyle->GetEnabled();
    });
    EXPECT_EQ(items, 5);
    EXPECT_FALSE(at2);
    EXPECT_TRUE(at1);
}

// A 20-pixel pen shows 6 pixels wide on the pen button, and the pen neither changes nor tells.
TEST_F(PenDialogTest, PenButtonDrawsAWidePenNarrowed) {
    int notices = 0;
    TChartPen pen([&](TObject*) { ++notices; });
    pen.SetColor(clRed);
    pen.SetWidth(20);
    notices = 0;
    auto* button = new TButtonPen(Owner);
    button->SetParent(Owner);
    button->SetBounds(10, 10, 75, 25);
    button->LinkPen(&pen);
    Application->ProcessMessages();
    const auto image = button->GrabImage();
    const int x = 75 - 12;
    EXPECT_EQ(RunOf(*image, x, 0, 25, clRed), 6);
    EXPECT_EQ(RunOf(*image, 20, 0, 25, clRed), 0);  // only the symbol, at the right end
    EXPECT_EQ(pen.GetWidth(), 20);
    EXPECT_EQ(notices, 0);
}

// --- forms and symbols -----------------------------------------------------------------------

TEST_F(EditorsTest, AddFormToPlacesTheFormNearTheTop) {
    struct Case {
        int formHeight, top;
    };
    for (const Case c : {Case{40, 4}, Case{95, 2}, Case{100, 0}, Case{120, 4}}) {
        SCOPED_TRACE(c.formHeight);
        auto* parent = new TPanel(Owner);
        parent->SetParent(Owner);
        parent->SetBounds(0, 0, 200, 100);
        parent->SetVisible(false);
        auto* form = new TForm(Owner);
        form->SetBounds(0, 0, 150, c.formHeight);
        AddFormTo(form, parent, intptr_t{7});
        EXPECT_EQ(form->GetLeft(), 4);
        EXPECT_EQ(form->GetTop(), c.top);
        EXPECT_EQ(form->Tag(), 7);
        EXPECT_EQ(form->GetParent(), parent);
        EXPECT_TRUE(form->GetVisible());
        EXPECT_FALSE(parent->GetVisible());
        parent->Free();
    }
}

TEST_F(EditorsTest, SymbolRectangleSitsAtTheRightInWholeQuarters) {
    auto* b = new TTeeButton(Owner);
    struct Case {
        int width, height;
        TRect r;
    };
    for (const Case c : {Case{25, 25, Rect(6, 7, 19, 19)}, Case{75, 25, Rect(56, 7, 69, 19)},
                         Case{75, 10, Rect(56, 4, 69, 8)}, Case{75, 3, Rect(56, 3, 69, 3)}}) {
        b->SetBounds(0, 0, c.width, c.height);
        EXPECT_EQ(b->SymbolRectangle(), c.r) << c.width << " x " << c.height;
    }
}

// The swatch shows the linked colour in a black frame; clNone shows no swatch at all.
TEST_F(EditorsTest, ColourButtonSwatch) {
    TChartPen pen;
    auto* swatch = new TButtonColor(Owner);
    swatch->SetParent(Owner);
    swatch->SetBounds(10, 10, 75, 25);
    swatch->SetCaption("&Color...");
    swatch->LinkProperty(&pen, "Color");
    const TRect r = swatch->SymbolRectangle();
    auto frameTop = [&](const TBitmap& b) {
        int n = 0;
        for (int x = r.Left; x < r.Right; ++x) n += b.PixelColor(x, r.Top) == clBlack;
        return n;
    };
    pen.SetColor(clLime);
    swatch->Invalidate();
    Application->ProcessMessages();
    const auto lime = swatch->GrabImage();
    EXPECT_EQ(lime->PixelColor((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), clLime);
    EXPECT_EQ(frameTop(*lime), r.Right - r.Left);
    pen.SetColor(clNone);
    swatch->Invalidate();
    Application->ProcessMessages();
    const auto none = swatch->GrabImage();
    EXPECT_EQ(frameTop(*none), 0);
    EXPECT_NE(none->PixelColor((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), clWhite);
}

// A click edits the linked colour; the same colour, or a cancelled dialog, changes and fires
// nothing.
TEST_F(EditorsTest, ColourButtonClick) {
    TChartPen pen;
    pen.SetColor(clBlue);
    auto* button = new TButtonColor(Owner);
    button->SetParent(Owner);
    button->LinkProperty(&pen, "Color");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    struct Case {
        bool accept;
        TColor chosen, after;
        int clicks;
    };
    for (const Case c : {Case{true, clBlue, clBlue, 0}, Case{false, clRed, clBlue, 0}, Case{true, clRed, clRed, 1}}) {
        clicks = 0;
        TColorDialog::PresetAnswer(c.accept, c.chosen);
        button->Click();
        EXPECT_EQ(pen.GetColor(), c.after);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// The custom colours the user left in one colour dialog are there in the next.
TEST_F(EditorsTest, CustomColoursKeptBetweenDialogs) {
    TColorDialog::PresetAnswer(true, clRed, "ColorA=123456\nColorB=FEDCBA");
    EXPECT_EQ(EditColor(Owner, clBlack), clRed);
    TColorDialog::PresetAnswer(false);
    EXPECT_EQ(EditColor(Owner, clGreen), clGreen);
    ASSERT_EQ(TColorDialog::ShownLog().size(), 2u);
    EXPECT_EQ(TColorDialog::ShownLog()[1].CustomColors, "ColorA=123456\r\nColorB=FEDCBA\r\n");
    EXPECT_EQ(TColorDialog::ShownLog()[1].Color, clGreen);
}

// The style list shows each line in the pen's colour on the list's window colour; the selected
// line sits on the highlight, and a pen of the background's colour is drawn in a visible one.
TEST_F(PenDialogTest, StyleLinesAreDrawnOnTheListsColours) {
    struct Case {
        TColor pen;
        TOwnerDrawState state;
        TColor back, line;
    };
    for (const Case& c : {Case{clRed, {}, clWindow, clRed}, Case{clWhite, {}, clWindow, clBlack},
                          Case{clRed, {odSelected}, clHighlight, clRed}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pen << (c.state.Contains(odSelected) ? " selected" : ""));
        TChartPen pen;
        pen.SetColor(c.pen);
        std::unique_ptr<TBitmap> item;
        Edit(&pen, [&](TPenDialog* d) { item = d->CBStyle->DrawItemImage(0, c.state); });
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->PixelColor(item->Width() - 2, 1), ColorToRGB(c.back));
        EXPECT_EQ(item->PixelColor(10, 8), ColorToRGB(c.line));
    }
}

// Cursor names both ways: the platform's table plus the chart's hand.
TEST(CursorNames, PlatformTableAndTheHand) {
    struct Case {
        const char* ident;
        TCursor cursor;
    };
    for (const Case& c : {Case{"crDefault", crDefault}, Case{"crArrow", crArrow}, Case{"crHourGlass", crHourGlass},
                          Case{"crSizeAll", crSizeAll}, Case{"crTeeHand", 2020}}) {
        SCOPED_TRACE(c.ident);
        TCursor cursor = 1;
        EXPECT_TRUE(TeeIdentToCursor(c.ident, cursor));
        EXPECT_EQ(cursor, c.cursor);
        String ident;
        EXPECT_TRUE(TeeCursorToIdent(c.cursor, ident));
        EXPECT_EQ(ident, c.ident);
    }
    TCursor cursor = 7;
    EXPECT_FALSE(TeeIdentToCursor("crNoSuchCursor", cursor));
    EXPECT_FALSE(TeeIdentToCursor("TeeHand", cursor));  // the "cr" belongs to the name
    EXPECT_EQ(cursor, 7);
    String ident = "kept";
    EXPECT_FALSE(TeeCursorToIdent(2021, ident));
    EXPECT_EQ(ident, "kept");

    EXPECT_EQ(TeeSetCursor(crArrow, "TeeHand"), 2020);
    EXPECT_EQ(TeeSetCursor(crArrow, "cross"), crCross);
    EXPECT_EQ(TeeSetCursor(crArrow, "Nothing"), crArrow);
    EXPECT_EQ(TeeSetCursor(crArrow, ""), crArrow);
}

TEST_F(EditorsTest, FillCursorsListsNamesWithoutCrAndSelectsTheCursor) {
    auto* combo = new TComboFlat(Owner);
    combo->SetParent(Owner);
    combo->Items().Add("stale");
    TeeFillCursors(combo, crCross);
    std::vector<String> names;
    GetCursorValues([&](const String& ident) { names.push_back(ident.substr(2)); });
    names.push_back("TeeHand");
    ASSERT_EQ(combo->Items().Count(), static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(combo->Items().Strings(static_cast<int>(i)), names[i]);
    EXPECT_EQ(combo->Items().Strings(0), "Default");
    EXPECT_EQ(combo->GetText(), "Cross");

    TeeFillCursors(combo, 2020);
    EXPECT_EQ(combo->GetItemIndex(), combo->Items().Count() - 1);
    TeeFillCursors(combo, 1234);  // a cursor without a name
    EXPECT_EQ(combo->GetItemIndex(), -1);
    EXPECT_EQ(combo->Items().Count(), static_cast<int>(names.size()));
}

// A cursor with a picture is drawn, blended by its alpha, on a bitmap of the cursor size; one
// without clears the picture.
TEST_F(EditorsTest, PreviewCursorDrawsThePictureOrClears) {
    constexpr TCursor kCursor = 4321;
    auto image = std::make_shared<TCursorImage>();
    image->Width = 4;
    image->Height = 3;
    image->Pixels.assign(12, 0);
    image->Pixels[1 * 4 + 2] = 0xFFFF0000;  // opaque red at (2, 1)
    image->Pixels[2 * 4 + 3] = 0x800000FF;  // half blue at (3, 2)
    Screen->SetCursors(kCursor, image);
    TPicture picture;
    TeePreviewCursor(kCursor, &picture);
    Screen->SetCursors(kCursor, nullptr);
    auto* bitmap = dynamic_cast<TBitmap*>(picture.GetGraphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(TSize({bitmap->Width(), bitmap->Height()}), SystemCursorSize());
    EXPECT_EQ(bitmap->PixelColor(2, 1), clRed);
    EXPECT_EQ(bitmap->PixelColor(3, 2), RGB(127, 127, 255));
    EXPECT_EQ(bitmap->PixelColor(0, 0), clWhite);  // transparent: the bitmap shows through

    TeePreviewCursor(kCursor, &picture);  // no longer on the screen
    EXPECT_TRUE(picture.Empty());
    TeePreviewCursor(crCross, &picture);  // the desktop's own shape: no picture to draw
    EXPECT_TRUE(picture.Empty());
}

}  // namespace
