// Key pixels of a drawn legend: frame, symbols in their series' colours, texts, check boxes
// and dividing lines. Three series on a 400 x 300 chart give the box 341, 30, 383, 69 with
// items at y 32, 43, 54 and texts from x 360 (the test font's glyphs fill columns 1 .. 4 and
// rows 2 .. 8 of each 5 x 11 cell).
#include "LegendTestSupport.h"

class LegendDrawingTest : public LegendTest {
protected:
    void SetUp() override {
        LegendTest::SetUp();
        A = AddSeries("a", clRed);
        B = AddSeries("bb", clGreen);
        C = AddSeries("ccc", clBlue);
    }
    static TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    TColor At(TBitmap* b, const TPoint& p) { return b->Canvas()->Pixels(p.X, p.Y); }
    TChartSeries *A = nullptr, *B = nullptr, *C = nullptr;
};

TEST_F(LegendDrawingTest, FrameSymbolsAndTexts) {
    auto picture = Snapshot();
    TCanvas* c = picture->Canvas();
    EXPECT_EQ(c->Pixels(341, 50), clBlack);  // left edge of the frame
    EXPECT_EQ(c->Pixels(360, 31), clWhite);  // the box is filled white
    const TColor colours[] = {clRed, clGreen, clBlue};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(At(picture.get(), Centre(Legend->Item()->Find(k)->SymbolRect)), colours[k]);
        EXPECT_EQ(c->Pixels(362, Legend->Item()->Find(k)->Top + 5), clBlack);  // first glyph
    }
    EXPECT_EQ(c->Pixels(362 + 3 * CharWidth, 54 + 5), clWhite);  // after "ccc"
    EXPECT_EQ(c->Pixels(362 + 2 * CharWidth, 54 + 5), clBlack);
}

TEST_F(LegendDrawingTest, FontSeriesColorPaintsEachText) {
    Legend->SetFontSeriesColor(true);
    auto picture = Snapshot();
    EXPECT_EQ(picture->Canvas()->Pixels(362, 32 + 5), clRed);
    EXPECT_EQ(picture->Canvas()->Pixels(362, 54 + 5), clBlue);
}

TEST_F(LegendDrawingTest, DividingLinesBetweenItems) {
    auto plain = Snapshot();
    EXPECT_EQ(plain->Canvas()->Pixels(345, 43), clWhite);
    Legend->GetDividingLines()->SetVisible(true);
    Legend->GetDividingLines()->SetColor(clRed);
    auto lined = Snapshot();
    // The pen adds its width to every row: items at 32, 44, 56; lines at their tops.
    EXPECT_EQ(lined->Canvas()->Pixels(345, 44), clRed);
    EXPECT_EQ(lined->Canvas()->Pixels(345, 56), clRed);
    EXPECT_EQ(lined->Canvas()->Pixels(345, 32), clWhite);  // none above the first item
}

TEST_F(LegendDrawingTest, CheckBoxesShowWhichSeriesAreActive) {
    Legend->SetCheckBoxes(true);
    B->SetActive(false);
    auto picture = Snapshot();
    // Box 326 .. 383, check boxes 13 x 13 at x 330, y = item y + (17 - 11) / 2 - 1.
    auto boxDark = [&](int k) {
        const int y = Legend->FirstItemTop() + 1 + 2 + 17 * k + 2;
        int dark = 0;
        for (int x = 330; x < 343; ++x)
            for (int yy = y; yy < y + 13; ++yy) dark += picture->Canvas()->Pixels(x, yy) != clWhite;
        return dark;
    };
    EXPECT_GT(boxDark(0), boxDark(1));  // the tick of an active series
    EXPECT_EQ(boxDark(0), boxDark(2));
    EXPECT_GT(boxDark(1), 0);  // the box itself
}

TEST_F(LegendDrawingTest, HiddenLegendSymbolDrawsTextOnly) {
    Legend->GetSymbol()->SetVisible(false);
    auto picture = Snapshot();
    EXPECT_EQ(Legend->SymbolWidth, 0);
    for (int y = 31; y < 69; ++y)
        for (int x = 342; x < 356; ++x) ASSERT_NE(picture->Canvas()->Pixels(x, y), clRed) << x << "," << y;
}

TEST_F(LegendDrawingTest, SymbolOnDrawReplacesTheSeriesSymbol) {
    std::vector<int> drawn;
    Legend->GetSymbol()->OnDraw = [&](TLegendSymbol*, TChartSeries* s, int index, const TRect&) {
        drawn.push_back(s == C ? 2 : s == B ? 1 : 0);
        EXPECT_EQ(index, -1);
    };
    auto picture = Snapshot();
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(At(picture.get(), Centre(Legend->Item()->Find(0)->SymbolRect)), clWhite);
}

TEST_F(LegendDrawingTest, SymbolPenFramesEverySymbolWhileDrawing) {
    Legend->GetSymbol()->SetDefaultPen(false);
    Legend->GetSymbol()->GetPen()->SetColor(clFuchsia);
    auto picture = Snapshot();
    const TRect r = Legend->Item()->Find(1)->SymbolRect;
    EXPECT_EQ(picture->Canvas()->Pixels(r.Left, (r.Top + r.Bottom) / 2), clFuchsia);
    EXPECT_EQ(At(picture.get(), Centre(r)), clGreen);
    EXPECT_EQ(Chart->LegendSymbolPen, nullptr);  // handed to the chart for the drawing only
}

// Title box 300, 32, 381, 54: lines from x 302 (half a "W" in), y 33 and 44.
TEST_F(LegendDrawingTest, TitleLinesAboveTheItems) {
    Legend->GetTitle()->GetText()->Add("Parameters of it");
    Legend->GetTitle()->GetText()->Add("d = 1");
    auto picture = Snapshot();
    TCanvas* c = picture->Canvas();
    EXPECT_EQ(c->Pixels(304, 33 + 5), clBlack);
    EXPECT_EQ(c->Pixels(304, 44 + 5), clBlack);
    EXPECT_EQ(c->Pixels(304 + 5 * CharWidth, 44 + 5), clWhite);  // "d = 1" is five cells
    Legend->GetTitle()->SetTextAlignment(taRightJustify);
    picture = Snapshot();
    EXPECT_EQ(picture->Canvas()->Pixels(381 - 2 - 3, 44 + 5), clBlack);  // last glyph of "d = 1"
    EXPECT_EQ(picture->Canvas()->Pixels(304, 44 + 5), clWhite);
}
