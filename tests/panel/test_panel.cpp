/*
 * Checks a chart panel mostly through its results: the chart rectangle it works out, the number of
 * times it really draws, and the pixels it ends up showing. A test sets properties on a
 * TTestPanel, triggers a paint with Repaint or an output with TeeCreateBitmap, and then reads
 * ChartRect, Draws or the picture from GrabImage, so settings have to be made before the paint
 * they are meant to affect. TeeEraseBack and the two TeeClipWhen switches are globals shared by
 * every panel, and the tests that change them set them back to true before they end.
 */
#include "PanelTestSupport.h"
#include "platform/forms/SysColors.h"

namespace {

// Draws the panel's chart rectangle computation for bounds (0, 0, w, h).
TRect ChartRectFor(TTestPanel* p) {
    // ChartRect is read only after a full draw into a bitmap, because drawing is what brings it up
    // to date with the properties just set. The bitmap itself is not looked at and goes away on
    // return.
    std::unique_ptr<TBitmap> b(p->TeeCreateBitmap(clWhite, p->GetRectangle(), pf24bit));
    return p->ChartRect;
}

}  // namespace

TEST_F(PanelTest, Defaults) {
    auto* p = new TTestPanel(Form);
    EXPECT_EQ(p->GetWidth(), 400);
    EXPECT_EQ(p->GetHeight(), 250);
    EXPECT_EQ(p->Margins(), (TRect{3, 4, 3, 4}));
    EXPECT_EQ(p->GetMarginUnits(), muPercent);
    EXPECT_EQ(p->PrintMargins, (TRect{15, 15, 15, 15}));
    EXPECT_TRUE(p->PrintProportional);
    EXPECT_FALSE(p->GetBorder()->GetVisible());
    EXPECT_EQ(p->GetBorder()->GetEndStyle(), esFlat);
    EXPECT_TRUE(p->GetView3D());
    EXPECT_TRUE(p->GetAutoRepaint());
    EXPECT_TRUE(p->GetBufferedDisplay());
    EXPECT_EQ(p->GetBorderStyle(), bsNone);
    // The border style has no state apart from the border pen: choosing bsSingle is expected to
    // show up as a visible border.
    p->SetTheBorderStyle(bsSingle);
    EXPECT_TRUE(p->GetBorder()->GetVisible());
    EXPECT_EQ(p->GetZoom()->AnimatedSteps, 8);
    EXPECT_EQ(p->GetZoom()->MinimumPixels, 16);
    EXPECT_EQ(p->GetZoom()->GetPen()->GetColor(), clWhite);
    EXPECT_EQ(p->GetZoom()->GetBrush()->GetStyle(), bsClear);
    EXPECT_EQ(p->AllowPanning, pmBoth);
    // The dialog code is a set of bits, so only the arrow key bit is tested and other bits may be
    // set as well.
    EXPECT_NE(p->GetDlgCode() & DLGC_WANTARROWS, 0);
}

TEST_F(PanelTest, ChartRectangle) {
    struct Case {
        const char* name;
        std::function<void(TTestPanel*)> setUp;
        TRect expected;
    };
    // All cases start from a panel of 400 x 250 with the default margins 3, 4, 3, 4. In percent
    // these are 12 pixels of the width and 10 of the height, which gives {12, 10, 388, 240}. A
    // border of width 2 moves each side in by 2 more. A shadow of 3 takes 6 pixels from the right
    // and bottom (388 to 382, 240 to 234), and one of -3 takes the same from the left and top
    // instead.
    const Case cases[] = {
        {"percent margins", [](TTestPanel*) {}, {12, 10, 388, 240}},
        {"pixel margins", [](TTestPanel* p) { p->SetMarginUnits(muPixels); }, {3, 4, 397, 246}},
        {"border", [](TTestPanel* p) { p->GetBorder()->SetVisible(true); p->GetBorder()->SetWidth(2); },
         {14, 12, 386, 238}},
        {"bevels and border width",
         [](TTestPanel* p) {
             // The insets add up: 2 for the outer bevel, 2 for the inner one and 1 for the border
             // width make 5, so the left side goes from 12 to 17 and the right from 388 to 383.
             p->SetBevelOuter(bvRaised);
             p->SetBevelInner(bvLowered);
             p->SetBevelWidth(2);
             p->SetBorderWidth(1);
         },
         {17, 15, 383, 235}},
        {"shadow +3", [](TTestPanel* p) { p->GetShadow()->SetHorizSize(3); p->GetShadow()->SetVertSize(3); },
         {12, 10, 382, 234}},
        {"shadow -3", [](TTestPanel* p) { p->GetShadow()->SetHorizSize(-3); p->GetShadow()->SetVertSize(-3); },
         {18, 16, 388, 240}},
        {"hidden shadow", [](TTestPanel* p) { p->GetShadow()->SetSize(5); p->GetShadow()->SetVisible(false); },
         {12, 10, 388, 240}},
        {"collapsed",
         [](TTestPanel* p) {
             // The left side lands on 300 and the right on 400 - 300 = 100, so they cross. The
             // rectangle then keeps its left side and is given a width of 1.
             p->SetMarginUnits(muPixels);
             p->SetMarginLeft(300);
             p->SetMarginRight(300);
         },
         {300, 4, 301, 246}},
        {"meeting sides",
         [](TTestPanel* p) {
             // Here both sides land on exactly 200. The expected right side is 600, the left side
             // plus 400, which differs from the width of 1 that crossing sides get above.
             p->SetMarginUnits(muPixels);
             p->SetMarginLeft(200);
             p->SetMarginRight(200);
         },
         {200, 4, 600, 246}},
        {"negative margins clamp to the bounds",
         [](TTestPanel* p) {
             // Only the left and top are pulled back to 0; the right and bottom keep their default
             // margins of 3 and 4 pixels.
             p->SetMarginUnits(muPixels);
             p->SetMarginLeft(-50);
             p->SetMarginTop(-50);
         },
         {0, 0, 397, 246}},
    };
    for (const Case& c : cases) {
        TTestPanel* p = NewPanel();
        c.setUp(p);
        EXPECT_EQ(ChartRectFor(p), c.expected) << c.name;
        EXPECT_EQ(p->ChartWidth, c.expected.Width()) << c.name;
        EXPECT_EQ(p->ChartHeight, c.expected.Height()) << c.name;
        // The centre is rounded down by the integer division: the collapsed case gives (300 + 301)
        // / 2 = 300.
        EXPECT_EQ(p->ChartXCenter, (c.expected.Left + c.expected.Right) / 2) << c.name;
        p->Free();
    }
}

// Paints that follow no change show the kept picture instead of drawing the chart again.
TEST_F(PanelTest, PaintReusesTheCleanPicture) {
    TTestPanel* p = NewPanel();
    p->OnDraw = [](TTestPanel* q) { q->PanelPaint(q->ChartBounds); };
    p->SetColor(clBlue);
    p->Repaint();
    ASSERT_EQ(p->Draws, 1);
    EXPECT_EQ(p->GrabImage()->PixelColor(100, 100), clBlue);
    p->Repaint();
    p->Repaint();
    // Three paints and one grabbed picture have cost a single draw, so GrabImage can be used
    // between paints without disturbing the count.
    EXPECT_EQ(p->Draws, 1);
    EXPECT_EQ(p->GrabImage()->PixelColor(100, 100), clBlue);

    p->SetMarginLeft(5);  // any change marks the picture dirty
    p->Repaint();
    EXPECT_EQ(p->Draws, 2);

    // Without AutoRepaint changes leave the picture clean: the old one is shown.
    p->SetAutoRepaint(false);
    p->SetColor(clRed);
    p->SetMarginLeft(7);
    p->Repaint();
    EXPECT_EQ(p->Draws, 2);
    // The colour is already red in the property, but the picture shown is still the blue one from
    // the second draw.
    EXPECT_EQ(p->GrabImage()->PixelColor(100, 100), clBlue);
    p->SetAutoRepaint(true);

    // While printing paints draw nothing, even on a dirty picture.
    p->Invalidate();
    p->Printing = true;
    p->Repaint();
    EXPECT_EQ(p->Draws, 2);
    p->Printing = false;
    p->Repaint();
    EXPECT_EQ(p->Draws, 3);
    EXPECT_EQ(p->GrabImage()->PixelColor(100, 100), clRed);
}

// With Color clNone the window is transparent: each paint starts from what lies beneath it
// (the form's colour), so nothing hidden since the last paint stays on screen; TeeEraseBack
// off (a panel being designed) leaves the erase out.
TEST_F(PanelTest, TransparentPanelStartsEachPaintFromWhatLiesBeneath) {
    TTestPanel* p = NewPanel();
    p->SetColor(clNone);
    bool title = true;
    // The flag is captured by reference, so the loop below can hide the title without installing
    // another handler.
    p->OnDraw = [&title](TTestPanel* q) {
        if (!title) return;
        TCanvas* c = q->Canvas()->ReferenceCanvas();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clRed);
        c->FillRect({10, 10, 40, 30});
    };
    auto redPixels = [p] {
        const auto picture = p->GrabImage();
        int n = 0;
        for (int y = 0; y < picture->GetHeight(); ++y)
            for (int x = 0; x < picture->GetWidth(); ++x) n += picture->PixelColor(x, y) == clRed;
        return n;
    };
    // Each round paints the title, 30 x 20 = 600 red pixels, then hides it and paints again. With
    // the erase the count falls to 0; without it nothing covers the old title and all 600 remain.
    for (const bool eraseBack : {true, false}) {
        SCOPED_TRACE(eraseBack ? "erased" : "not erased");
        title = true;
        p->Invalidate();
        p->Repaint();
        EXPECT_EQ(redPixels(), 30 * 20);
        // The switch is changed only for the second paint. The first one always runs with the
        // erase on, so the second round does not inherit pixels from the first.
        TeeEraseBack = eraseBack;
        title = false;  // the title hidden
        p->Invalidate();
        p->Repaint();
        TeeEraseBack = true;
        EXPECT_EQ(redPixels(), eraseBack ? 0 : 30 * 20);
        if (eraseBack) {
            EXPECT_EQ(p->GrabImage()->PixelColor(20, 20), clYellow);
        }
    }
}

// A change of the system colours repaints the chart; a panel gone hears of none.
TEST_F(PanelTest, SystemColourChangeRepaints) {
    TTestPanel* p = NewPanel();
    p->Repaint();
    p->Repaint();
    ASSERT_EQ(p->Draws, 1);
    SendSysColorChange();
    p->Repaint();
    EXPECT_EQ(p->Draws, 2);
    p->Free();
    // There is no expectation to fail here: the panel has been freed, and a notification still
    // reaching it would run on a destroyed object.
    SendSysColorChange();
}

// A bitmap or metafile of the chart leaves the screen picture to be drawn again.
TEST_F(PanelTest, OutputRedrawsTheScreenAfterwards) {
    TTestPanel* p = NewPanel();
    p->Repaint();
    const int draws = p->Draws;
    std::unique_ptr<TBitmap> b(p->TeeCreateBitmap());
    // One draw goes into the bitmap, and the next Repaint adds another although no property has
    // changed, hence draws + 2 at the end.
    EXPECT_EQ(p->Draws, draws + 1);
    EXPECT_TRUE(p->GetBufferedDisplay());
    p->Repaint();
    EXPECT_EQ(p->Draws, draws + 2);
}

TEST_F(PanelTest, View3DChangeIsBroadcast) {
    struct Listener : ITeeEventListener {
        int View = 0;
        void TeeEvent(TTeeEvent* e) override { if (e->Is<TTeeView3DEvent>()) ++View; }
    } listener;
    TTestPanel* p = NewPanel();
    p->Listeners()->Add(&listener);
    p->SetView3D(false);
    // The second call sets the value already held and must not send a second event.
    p->SetView3D(false);
    EXPECT_EQ(listener.View, 1);
    // The listener is a local object that the panel knows by address, so it is taken off the list
    // before it goes out of scope.
    p->RemoveListener(&listener);
}

TEST_F(PanelTest, CanClip) {
    TTestPanel* p = NewPanel();
    struct Case { bool printing, metafiling, clipPrinting, clipMetafiling, expected; };
    // Each switch counts only in its own mode. On the screen clipping is allowed even with both
    // switches off, and when printing with clipPrinting off, clipMetafiling being on does not
    // help.
    const Case cases[] = {
        {false, false, false, false, true}, {true, false, true, false, true},  {true, false, false, true, false},
        {false, true, false, true, true},   {false, true, true, false, false},
    };
    for (const Case& c : cases) {
        p->Printing = c.printing;
        p->Canvas()->Metafiling = c.metafiling;
        TeeClipWhenPrinting = c.clipPrinting;
        TeeClipWhenMetafiling = c.clipMetafiling;
        EXPECT_EQ(p->CanClip(), c.expected) << c.printing << c.metafiling;
    }
    p->Printing = false;
    p->Canvas()->Metafiling = false;
    TeeClipWhenPrinting = TeeClipWhenMetafiling = true;
}

// A hatch in the background colour would vanish: it is drawn black (white on black).
TEST_F(PanelTest, BrushColourAgainstTheBackground) {
    TTestPanel* p = NewPanel();
    TChartBrush hatch;
    hatch.SetStyle(bsCross);
    p->SetBrushCanvas(clRed, &hatch, clRed);
    EXPECT_EQ(p->Canvas()->Brush()->GetColor(), clBlack);
    p->SetBrushCanvas(clBlack, &hatch, clBlack);
    EXPECT_EQ(p->Canvas()->Brush()->GetColor(), clWhite);
    TChartBrush solid;
    // A solid brush keeps the background's colour; only the hatch is changed.
    p->SetBrushCanvas(clRed, &solid, clRed);
    EXPECT_EQ(p->Canvas()->Brush()->GetColor(), clRed);
}

TEST_F(PanelTest, AssignCopiesTheSettings) {
    TTestPanel* a = NewPanel();
    TTestPanel* b = NewPanel();
    a->SetMarginLeft(9);
    a->SetMarginUnits(muPixels);
    a->PrintResolution = 20;
    a->PrintMargins = {1, 2, 3, 4};
    a->GetShadow()->SetSize(5);
    a->SetView3D(false);
    a->GetView3DOptions()->SetElevation(300);
    a->SetColor(clTeal);
    a->GetGradient()->SetVisible(true);
    a->GetZoom()->Allow = false;
    // The copy has to keep its own default of 16, which shows that the zoom settings are copied
    // one by one and not as a whole.
    a->GetZoom()->MinimumPixels = 3;  // not copied
    a->AllowPanning = pmVertical;
    b->Assign(a);
    EXPECT_EQ(b->GetMarginLeft(), 9);
    EXPECT_EQ(b->GetMarginUnits(), muPixels);
    EXPECT_EQ(b->PrintResolution, 20);
    EXPECT_EQ(b->PrintMargins, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(b->GetShadow()->GetHorizSize(), 5);
    EXPECT_FALSE(b->GetView3D());
    EXPECT_EQ(b->GetView3DOptions()->GetElevation(), 300);
    EXPECT_EQ(b->GetColor(), clTeal);
    EXPECT_TRUE(b->GetGradient()->GetVisible());
    EXPECT_FALSE(b->GetZoom()->Allow);
    EXPECT_EQ(b->GetZoom()->MinimumPixels, 16);
    EXPECT_EQ(b->AllowPanning, pmVertical);
}

// Old streams' properties: BorderStyle, the zoom switches.
TEST_F(PanelTest, LegacyStreamProperties) {
    TTestPanel* p = NewPanel();
    p->SetName("Chart1");
    String text = ComponentToText(p);
    // The text goes in just after the object's opening line, which places the old properties among
    // those of the panel itself.
    const size_t firstLine = text.find('\n') + 1;
    text.insert(firstLine, "  BorderStyle = bsSingle\n  AllowZoom = False\n  AnimatedZoom = True\n  AnimatedZoomSteps = 3\n");
    TTestPanel* q = NewPanel();
    TextToComponent(text, q);
    EXPECT_TRUE(q->GetBorder()->GetVisible());
    EXPECT_FALSE(q->GetAllowZoom());
    EXPECT_TRUE(q->GetAnimatedZoom());
    EXPECT_EQ(q->GetAnimatedZoomSteps(), 3);
    // They are read only: nothing of them is written back.
    const String again = ComponentToText(q);
    EXPECT_EQ(again.find("BorderStyle"), String::npos);
    EXPECT_EQ(again.find("AllowZoom"), String::npos);
}

TEST_F(PanelTest, ReplacingTheCanvasKeepsItsSettings) {
    TTestPanel* p = NewPanel();
    p->SetMonochrome(true);
    p->SetInternalCanvas(nullptr);  // nothing happens
    ASSERT_NE(p->Canvas(), nullptr);
    auto* replacement = new TTeeCanvas3D;
    p->SetInternalCanvas(replacement);
    EXPECT_EQ(p->Canvas(), replacement);
    EXPECT_TRUE(replacement->GetMonochrome());
    EXPECT_EQ(replacement->ReferenceCanvas(), p->ControlCanvas());
    p->OnDraw = [](TTestPanel* q) { q->PanelPaint(q->ChartBounds); };
    p->SetColor(clRed);
    // The new canvas has taken over the monochrome setting, so it is switched off before a pure
    // red pixel is expected.
    p->SetMonochrome(false);
    p->Repaint();
    EXPECT_EQ(p->GrabImage()->PixelColor(50, 50), clRed);
}

TEST_F(PanelTest, RoundedWindow) {
    TTestPanel* p = NewPanel();
    TRegion region;
    // A panel with square corners reports no region at all. With rounding the corner (0, 0) is cut
    // off while the middle of the top edge, (200, 0), stays inside.
    EXPECT_FALSE(p->GetWindowRgn(region));
    p->SetBorderRound(40);
    ASSERT_TRUE(p->GetWindowRgn(region));
    EXPECT_FALSE(region.Contains(0, 0));
    EXPECT_TRUE(region.Contains(200, 0));
    EXPECT_TRUE(region.Contains(200, 125));
    p->SetBorderRound(0);
    EXPECT_FALSE(p->GetWindowRgn(region));
}
