// Key pixels of the panel background: shadow strip, bevels, no colour, printing, zoom band,
// back pictures.
#include "PanelTestSupport.h"

namespace {

// A TTestPanel draws nothing until OnDraw is set; this makes each drawing pass paint the panel's
// background. It returns the panel so that it can wrap NewPanel.
TTestPanel* Painting(TTestPanel* p) {
    p->OnDraw = [](TTestPanel* q) { q->PanelPaint(q->ChartBounds); };
    return p;
}

// A bitmap of one flat colour, owned by the caller. FillRect leaves out the right and bottom
// edges, so {0, 0, w, h} covers exactly the whole bitmap.
std::unique_ptr<TBitmap> Picture(int w, int h, TColor colour) {
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas()->Brush()->SetColor(colour);
    b->Canvas()->FillRect({0, 0, w, h});
    return b;
}

}  // namespace

// On a 400 x 250 panel a shadow of size 3 ends the blue face at column 393 and row 243, 6 short of
// each edge. Yellow is the form's colour from the fixture; the snapshot itself starts white, so
// yellow pixels prove that the parent's colour was painted there.
TEST_F(PanelTest, ShadowStripShowsTheParent) {
    TTestPanel* p = Painting(NewPanel());
    p->SetColor(clBlue);
    TTeeShadow* s = p->GetShadow();
    // Without smoothing the shadow is one flat colour that can be compared exactly.
    s->SetSmooth(false);
    s->SetColor(clBlack);
    s->SetSize(3);
    auto b = Snapshot(p);
    EXPECT_EQ(b->PixelColor(393, 100), clBlue);   // the panel less 6 pixels
    EXPECT_EQ(b->PixelColor(394, 100), clBlack);  // the shadow
    EXPECT_EQ(b->PixelColor(398, 100), clYellow);  // the parent beyond the shadow
    EXPECT_EQ(b->PixelColor(100, 243), clBlue);
    EXPECT_EQ(b->PixelColor(100, 244), clBlack);
    EXPECT_EQ(b->PixelColor(1, 247), clYellow);    // the offset leaves the corner to the parent
    EXPECT_EQ(b->PixelColor(398, 1), clYellow);
}

// Each bevel is 2 pixels wide: on the left the outer one takes columns 0 and 1 and the inner one 2
// and 3, on the right the outer takes 398 and 399 and the inner 396 and 397. Raised is light at
// the top left and dark at the bottom right, lowered the reverse.
TEST_F(PanelTest, Bevels) {
    TTestPanel* p = Painting(NewPanel());
    p->SetColor(clWhite);
    p->SetBevelOuter(bvRaised);
    p->SetBevelInner(bvLowered);
    p->SetBevelWidth(2);
    auto b = Snapshot(p);
    const TColor highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
    // With equal colours the checks below could not tell a raised bevel from a lowered one.
    ASSERT_NE(highlight, shadow);
    EXPECT_EQ(b->PixelColor(0, 100), highlight);    // outer, top-left
    EXPECT_EQ(b->PixelColor(1, 100), highlight);
    EXPECT_EQ(b->PixelColor(399, 100), shadow);     // outer, bottom-right
    EXPECT_EQ(b->PixelColor(100, 248), shadow);
    EXPECT_EQ(b->PixelColor(2, 100), shadow);       // inner lowered, top-left
    EXPECT_EQ(b->PixelColor(396, 100), highlight);  // inner lowered, bottom-right
    EXPECT_EQ(b->PixelColor(5, 100), clWhite);
}

TEST_F(PanelTest, NoColourPaintsNothing) {
    TTestPanel* p = Painting(NewPanel());
    p->SetColor(clNone);
    // Snapshot would start from white; a green start shows that the pixels were left alone.
    std::unique_ptr<TBitmap> b(p->TeeCreateBitmap(clGreen, p->GetRectangle(), pf24bit));
    EXPECT_EQ(b->PixelColor(0, 0), clGreen);
    EXPECT_EQ(b->PixelColor(200, 125), clGreen);
    p->GetGradient()->SetVisible(true);  // a gradient still fills
    b.reset(p->TeeCreateBitmap(clGreen, p->GetRectangle(), pf24bit));
    EXPECT_NE(b->PixelColor(200, 125), clGreen);
}

// A print without PrintTeePanel keeps the border only.
TEST_F(PanelTest, PrintingWithoutPanelKeepsTheBorder) {
    TTestPanel* p = Painting(NewPanel());
    p->SetColor(clBlue);
    p->SetBevelOuter(bvRaised);
    p->GetBorder()->SetVisible(true);
    p->GetBorder()->SetColor(clRed);
    auto page = std::make_unique<TBitmap>(400, 250);
    // PrintTeePanel is a global, and the first print relies on it being off.
    ASSERT_FALSE(PrintTeePanel);
    p->PrintPartialCanvas(page->Canvas(), {0, 0, 400, 250});
    EXPECT_EQ(page->PixelColor(0, 100), clRed);
    EXPECT_EQ(page->PixelColor(1, 100), clWhite);    // no bevel
    EXPECT_EQ(page->PixelColor(200, 125), clWhite);  // no background
    // The flag must be down again once the print is over.
    EXPECT_FALSE(p->Printing);
    PrintTeePanel = true;
    p->PrintPartialCanvas(page->Canvas(), {0, 0, 400, 250});
    // The global is reset before the checks, so a failing one cannot leave it on for later tests.
    PrintTeePanel = false;
    EXPECT_EQ(page->PixelColor(200, 125), clBlue);
    // The border takes column 0, so the bevel begins at column 1, which stayed white in the first
    // print.
    EXPECT_EQ(page->PixelColor(1, 100), ColorToRGB(clBtnHighlight));
}

// The band shows on white and on black and a second draw takes it away.
TEST_F(PanelTest, ZoomBandIsUndoneByASecondDraw) {
    for (TColor back : {clWhite, clBlack, clBlue}) {
        TTestPanel* p = NewPanel();
        p->SetColor(back);
        auto picture = Picture(100, 80, back);
        // The panel's canvas is pointed at the picture, so the band is drawn where its pixels can
        // be read.
        p->Canvas()->SetCanvas(picture->Canvas());
        TTeeZoom* z = p->GetZoom();
        z->X0 = 10;
        z->Y0 = 10;
        z->X1 = 50;
        z->Y1 = 40;
        p->DrawZoomRectangle();
        // The band runs from (10, 10) to (50, 40): this point lies on its left edge, the next on
        // its top edge and (30, 25) inside.
        EXPECT_NE(picture->PixelColor(10, 20), back) << back;
        EXPECT_NE(picture->PixelColor(30, 10), back) << back;
        EXPECT_EQ(picture->PixelColor(30, 25), back) << back;  // clear brush: inside untouched
        p->DrawZoomRectangle();
        // Every third column is read over its full height, which crosses the top and bottom edges;
        // ASSERT stops at the first pixel that differs.
        for (int x = 0; x < 100; x += 3)
            for (int y = 0; y < 80; ++y) ASSERT_EQ(picture->PixelColor(x, y), back) << x << "," << y;
        // The picture dies at the end of this round, so the panel gets its own canvas back before
        // it is freed.
        p->Canvas()->SetCanvas(p->ControlCanvas());
        p->Free();
    }
}

// A filled band is xor-ed too: the inside changes and a second draw restores it.
TEST_F(PanelTest, FilledZoomBandIsUndoneByASecondDraw) {
    for (TColor back : {clWhite, clBlack}) {
        TTestPanel* p = NewPanel();
        p->SetColor(back);
        auto picture = Picture(100, 80, back);
        p->Canvas()->SetCanvas(picture->Canvas());
        TTeeZoom* z = p->GetZoom();
        // A solid brush makes the band cover its inside as well. Applying the same xor twice gives
        // back the original value, whatever the background.
        z->GetBrush()->SetStyle(bsSolid);
        z->GetBrush()->SetColor(clRed);
        z->X0 = 10;
        z->Y0 = 10;
        z->X1 = 50;
        z->Y1 = 40;
        p->DrawZoomRectangle();
        EXPECT_NE(picture->PixelColor(30, 25), back) << back;
        p->DrawZoomRectangle();
        for (int x = 0; x < 100; x += 3)
            for (int y = 0; y < 80; ++y) ASSERT_EQ(picture->PixelColor(x, y), back) << x << "," << y;
        p->Canvas()->SetCanvas(p->ControlCanvas());
        p->Free();
    }
}

TEST_F(PanelTest, BackImageModes) {
    auto tile = Picture(10, 10, clRed);
    // The blue corner marks where each tile starts: at multiples of 10 such as (20, 30) and (390,
    // 240), but not at (25, 35).
    tile->Canvas()->SetPixel(0, 0, clBlue);
    struct Case {
        TTeeBackImageMode mode;
        TBitmap* graphic;
        std::vector<std::pair<TPoint, TColor>> pixels;
    };
    auto big = Picture(600, 400, clRed);
    big->Canvas()->Brush()->SetColor(clBlue);
    // Centred on the 400 x 250 panel, the big picture loses 100 columns and 75 rows on each side,
    // so panel pixel (200, 125) shows its pixel (300, 200), inside this square.
    big->Canvas()->FillRect({295, 195, 305, 205});  // the middle of the big picture
    auto small = Picture(20, 20, clRed);
    auto empty = std::make_unique<TBitmap>(0, 0);
    // The small picture centres at (400 - 20) / 2 = 190 and (250 - 20) / 2 = 115, so column 189 is
    // still green. Placed at (5, 7) in pbmCustom it covers columns 5 to 24 and rows 7 to 26. An
    // empty tile leaves the background as it was.
    const Case cases[] = {
        {pbmStretch, small.get(), {{{0, 0}, clRed}, {{399, 249}, clRed}}},
        {pbmTile, tile.get(), {{{0, 0}, clBlue}, {{20, 30}, clBlue}, {{25, 35}, clRed}, {{390, 240}, clBlue}}},
        {pbmTile, empty.get(), {{{0, 0}, clGreen}, {{200, 125}, clGreen}}},
        {pbmCenter, small.get(), {{{200, 125}, clRed}, {{190, 115}, clRed}, {{189, 125}, clGreen}}},
        {pbmCenter, big.get(), {{{200, 125}, clBlue}, {{0, 0}, clRed}, {{399, 249}, clRed}}},
        {pbmCustom, small.get(), {{{5, 7}, clRed}, {{4, 7}, clGreen}, {{24, 26}, clRed}, {{25, 26}, clGreen}}},
    };
    for (const Case& c : cases) {
        TTestPanel* p = Painting(NewPanel());
        p->SetColor(clGreen);
        p->GetBackImage()->SetGraphic(c.graphic);
        p->SetBackImageMode(c.mode);
        // Left and Top are set in every case, yet only the pbmCustom pixels are expected to follow
        // them.
        p->GetBackImage()->SetLeft(5);
        p->GetBackImage()->SetTop(7);
        auto b = Snapshot(p);
        for (const auto& [at, colour] : c.pixels)
            EXPECT_EQ(b->PixelColor(at.X, at.Y), colour) << int(c.mode) << " at " << at.X << "," << at.Y;
        p->Free();
    }
}

TEST_F(PanelTest, UndoZoom) {
    TTestPanel* p = NewPanel();
    int calls = 0;
    p->OnUndoZoom = [&](TObject*) { ++calls; };
    // The flag is set by hand, so no mouse drag is needed to have a zoom to undo.
    p->Zoomed = true;
    p->UndoZoom();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(p->Zoomed);
}

TEST_F(PanelTest, PrintMarginsAreStoredOnlyWhenChanged) {
    TTestPanel* p = NewPanel();
    p->SetName("Chart1");
    EXPECT_EQ(ComponentToText(p).find("PrintMargins"), String::npos);
    p->PrintMargins = {10, 15, 15, 20};
    const String text = ComponentToText(p);
    ASSERT_NE(text.find("PrintMargins"), String::npos) << text;
    // The second panel starts with the default margins, so the values it ends with can only come
    // from the text.
    TTestPanel* q = NewPanel();
    TextToComponent(text, q);
    EXPECT_EQ(q->PrintMargins, (TRect{10, 15, 15, 20}));
}

TEST_F(PanelTest, CheckBoxesAndSoftenedPictures) {
    TBitmap unchecked(13, 13), checked(13, 13), radio(13, 13);
    TeeDrawCheckBox(0, 0, unchecked.Canvas(), false, clBtnFace);
    TeeDrawCheckBox(0, 0, checked.Canvas(), true, clBtnFace);
    // The last argument, false, asks for the round radio shape: its corner keeps the yellow
    // background, where the square box has its frame.
    TeeDrawCheckBox(0, 0, radio.Canvas(), true, clYellow, false);
    EXPECT_EQ(unchecked.PixelColor(6, 7), ColorToRGB(clWindow));
    EXPECT_EQ(checked.PixelColor(5, 8), ColorToRGB(clWindowText));
    EXPECT_EQ(checked.PixelColor(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(radio.PixelColor(6, 6), ColorToRGB(clWindowText));
    EXPECT_EQ(radio.PixelColor(0, 0), clYellow);

    TTestPanel* p = Painting(NewPanel(40, 30));
    p->SetColor(clRed);
    // The caller owns the returned bitmap. It keeps the panel's size, and the middle of a plain
    // red panel must stay exactly red after softening.
    std::unique_ptr<TBitmap> soft(TeeAntiAlias(p));
    EXPECT_EQ(soft->GetWidth(), 40);
    EXPECT_EQ(soft->GetHeight(), 30);
    EXPECT_EQ(soft->PixelColor(20, 15), clRed);
}
