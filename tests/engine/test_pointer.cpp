// Series pointer: sizes, margins, canvas colours, shapes and key pixels; callouts and marks drawn.
#include "DrawTestSupport.h"

// Points are compared in order as well as by place. The unequal half sizes, 4 across and 5 down,
// make swapped axes show: the polygons span x 46 to 54 and y 35 to 45. Rectangle and small dot
// give an empty list.
TEST(PointerShapes, PolygonPointsPerStyle) {
    struct Case {
        TSeriesPointerStyle Style;
        std::vector<TPoint> Points;
    };
    const int x = 50, y = 40, h = 4, v = 5;
    const Case cases[] = {
        {psTriangle, {{46, 45}, {54, 45}, {50, 35}}},
        {psDownTriangle, {{46, 35}, {54, 35}, {50, 45}}},
        {psLeftTriangle, {{46, 40}, {54, 35}, {54, 45}}},
        {psRightTriangle, {{54, 40}, {46, 35}, {46, 45}}},
        {psDiamond, {{46, 40}, {50, 35}, {54, 40}, {50, 45}}},
        // v / 2 divides integers: 5 / 2 = 2.
        {psHexagon, {{50, 35}, {54, 38}, {54, 42}, {50, 45}, {46, 42}, {46, 38}}},
        {psRectangle, {}},
        {psSmallDot, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PointerPolygon(c.Style, x, y, h, v), c.Points) << int(c.Style);
}

TEST_F(EngineTest, PointerSizesAndMargins) {
    auto* s = NewSeries();
    TSeriesPointer p(s);
    EXPECT_EQ(p.GetParent(), Chart);
    EXPECT_EQ(p.GetHorizSize(), 4);
    EXPECT_EQ(p.GetStyle(), psRectangle);
    EXPECT_TRUE(p.GetDraw3D());
    EXPECT_TRUE(p.GetDark3D());
    EXPECT_FALSE(p.GetShadow()->GetVisible());
    EXPECT_EQ(p.GetShadow()->GetSize(), 3);
    // Zero is refused like a negative size, by either setter, and the old size stays in place,
    // which the check after the loop confirms for the horizontal one.
    for (int bad : {0, -1}) {
        try {
            p.SetHorizSize(bad);
            ADD_FAILURE();
        } catch (const ChartException& e) {
            EXPECT_EQ(e.Message, "Pointer size must be greater than zero");
        }
        EXPECT_THROW(p.SetVertSize(bad), ChartException);
    }
    EXPECT_EQ(p.GetHorizSize(), 4);
    p.SetVertSize(6);
    EXPECT_EQ(p.GetSize(), 6);
    int left = 2, right = 9, top = 0, bottom = 0;
    // A margin smaller than the half size plus 1 is raised to it: left goes from 2 to 4 + 1 = 5,
    // while right is already 9 and stays.
    p.CalcHorizMargins(left, right);
    EXPECT_EQ(left, 5);
    EXPECT_EQ(right, 9);
    p.CalcVerticalMargins(top, bottom);
    EXPECT_EQ(top, 7);
    // Without Inflate the pointer asks for no room. It is switched on again before Hide so that
    // the last check depends on visibility alone.
    p.SetInflate(false);
    left = 0;
    p.CalcHorizMargins(left, right);
    EXPECT_EQ(left, 0);
    p.SetInflate(true);
    p.Hide();
    p.CalcHorizMargins(left, right);
    EXPECT_EQ(left, 0);

    TCallout c(s);
    EXPECT_EQ(c.GetColor(), clBlack);
    EXPECT_FALSE(c.GetDraw3D());
    EXPECT_EQ(c.GetArrowHeadSize(), 8);
    EXPECT_EQ(c.GetArrowHead(), ahNone);
    TMarksCallout mc(s);
    EXPECT_EQ(mc.GetLength(), 8);
    EXPECT_FALSE(mc.GetVisible());
    mc.SetLength(3);
    mc.SetDistance(4);
    TMarksCallout copy(nullptr);
    copy.Assign(&mc);
    EXPECT_EQ(copy.GetLength(), 3);
    EXPECT_EQ(copy.GetDistance(), 4);
}

// Draws a single pointer on the chart Drawn and hands back the picture for pixel checks.
// DrawPointer sets up a new series, pointer and OnDraw handler, and Snapshot then paints the
// chart. Pointer is a member because the handler reaches it through the fixture when the painting
// happens.
class PointerDraw : public DrawTest {
protected:
    // Draws one pointer of style at (50, 50) with half sizes 4 x 3 in red.
    std::unique_ptr<TBitmap> DrawPointer(TSeriesPointerStyle style, bool view3D = false) {
        Drawn->SetView3D(view3D);
        Series = new TChartSeries(Form);
        Series->SetParentChart(Drawn);
        Series->StartZ = 10;
        Series->EndZ = 30;
        Pointer = std::make_unique<TSeriesPointer>(Series);
        Pointer->SetHorizSize(4);
        Pointer->SetVertSize(3);
        Pointer->SetColor(clRed);
        Pointer->GetPen()->SetColor(clBlack);
        Pointer->SetStyle(style);
        Drawn->OnDraw = [this](TDrawChart*) {
            Pointer->Prepare();
            Pointer->Draw(50, 50);
        };
        return Snapshot();
    }
    TChartSeries* Series = nullptr;
    std::unique_ptr<TSeriesPointer> Pointer;
};

// With half sizes 4 and 3 the shapes lie within x 46 to 54 and y 47 to 53. Each block replaces the
// pointer and the handler, so just the latest style is on the picture.
TEST_F(PointerDraw, FlatKeyPixels) {
    {
        auto b = DrawPointer(psRectangle);
        // Outline from x - h to x + h (inclusive), y - v to y + v; red inside.
        EXPECT_EQ(b->PixelColor(46, 50), clBlack);
        EXPECT_EQ(b->PixelColor(54, 50), clBlack);
        EXPECT_EQ(b->PixelColor(50, 47), clBlack);
        EXPECT_EQ(b->PixelColor(50, 53), clBlack);
        EXPECT_EQ(b->PixelColor(55, 50), clWhite);
        EXPECT_EQ(b->PixelColor(50, 54), clWhite);
        EXPECT_EQ(b->PixelColor(50, 50), clRed);
    }
    {
        auto b = DrawPointer(psTriangle);
        EXPECT_EQ(b->PixelColor(50, 47), clBlack);  // apex
        EXPECT_EQ(b->PixelColor(50, 52), clRed);
        EXPECT_EQ(b->PixelColor(47, 48), clWhite);  // beside the apex
    }
    {
        auto b = DrawPointer(psCircle);
        EXPECT_EQ(b->PixelColor(50, 50), clRed);
        EXPECT_EQ(b->PixelColor(46, 47), clWhite);  // the box corner is outside the ellipse
    }
    {
        auto b = DrawPointer(psSmallDot);
        EXPECT_EQ(b->PixelColor(50, 50), clRed);
        for (TPoint n : {TPoint{49, 50}, TPoint{51, 50}, TPoint{50, 49}, TPoint{50, 51}})
            EXPECT_EQ(b->PixelColor(n.X, n.Y), clWhite);
    }
    {
        auto b = DrawPointer(psNothing);
        EXPECT_EQ(b->PixelColor(50, 50), clWhite);
    }
}

TEST_F(PointerDraw, CubeSpansStartToEndZ) {
    auto b = DrawPointer(psRectangle, true);
    // The front face lies at StartZ, the back reaches EndZ: both projected centres are painted.
    const TPoint front = Drawn->Canvas()->Calculate3DPosition(50, 50, 10);
    const TPoint back = Drawn->Canvas()->Calculate3DPosition(50, 50, 30);
    // If both depths were projected to one place, the checks below could not tell a cube from a
    // flat box.
    ASSERT_NE(front, back);
    EXPECT_NE(b->PixelColor(front.X, front.Y), clWhite);
    EXPECT_NE(b->PixelColor((front.X + back.X) / 2, (front.Y + back.Y) / 2), clWhite);
    // Nothing beyond the box's sides at either depth.
    const int far = std::max(std::abs(front.X - back.X), std::abs(front.Y - back.Y)) + 8;
    // The distance is the larger depth shift plus 8, more than the half width of 4, so both probes
    // clear the front and the back face.
    EXPECT_EQ(b->PixelColor(front.X - far, front.Y), clWhite);
    EXPECT_EQ(b->PixelColor(front.X + far, front.Y), clWhite);
}

// The arrow runs level from (20, 20) to (80, 20), so (50, 20) lies on it. With
// TeeCheckMarkArrowColor on, a colour that would not stand out is swapped: black on a black chart
// turns white, and an arrow in the point's own red turns black on a white chart.
TEST_F(PointerDraw, ArrowColourCheck) {
    Drawn->SetColor(clBlack);
    Series = new TChartSeries(Form);
    Series->SetParentChart(Drawn);
    TCallout callout(Series);
    callout.GetArrow()->SetColor(clBlack);
    // Hiding the callout does not stop Draw from painting the arrow, which is all this test looks
    // at.
    callout.Hide();
    Drawn->OnDraw = [&](TDrawChart*) { callout.Draw(clRed, {20, 20}, {}, {80, 20}, 0, false); };
    auto snap = [&] { return std::unique_ptr<TBitmap>(Drawn->TeeCreateBitmap(clBlack, Drawn->GetRectangle(), pf24bit)); };
    EXPECT_EQ(snap()->PixelColor(50, 20), clBlack);
    TeeCheckMarkArrowColor = true;
    EXPECT_EQ(snap()->PixelColor(50, 20), clWhite);
    Drawn->SetColor(clWhite);
    callout.GetArrow()->SetColor(clRed);  // the point's own colour
    EXPECT_EQ(Snapshot()->PixelColor(50, 20), clBlack);
    // The flag is global, so it is put back for later tests. The EXPECT checks above do not leave
    // the test on failure, so this line is still reached.
    TeeCheckMarkArrowColor = false;
}

TEST_F(PointerDraw, MarkWithCallout) {
    Series = NewSeries(false);
    Series->SetParentChart(Drawn);
    TSeriesMarks* m = Series->Marks();
    m->SetColor(clYellow);
    m->GetShadow()->SetSize(0);
    m->GetPen()->SetColor(clBlue);
    m->GetCallout()->GetArrow()->SetColor(clGreen);
    m->GetSymbol()->Show();
    TSeriesMarkPosition p;
    p.Width = 60;
    p.Height = 16;
    m->Positions()->MoveTo(p, 100, 100);
    m->ApplyArrowLength(p);  // box 60 x 16 from (70, 77); arrow from (100, 100) up to (100, 92)
    Drawn->OnDraw = [&](TDrawChart*) {
        m->GetFont()->SetColor(clBlack);
        // InternalDraw also records the placement under index 0. The last two checks rely on that,
        // as nothing here calls UsePosition.
        m->InternalDraw(0, clRed, "AB", p);
    };
    auto b = Snapshot();
    EXPECT_EQ(b->PixelColor(100, 96), clGreen);  // the arrow
    EXPECT_EQ(b->PixelColor(70, 85), clBlue);    // left frame
    EXPECT_EQ(b->PixelColor(129, 77), clBlue);   // top frame
    EXPECT_EQ(b->PixelColor(72, 84), clYellow);  // inside, left of the symbol
    EXPECT_EQ(b->PixelColor(76, 82), clRed);     // the symbol in the point colour
    // The text: centred in the box, its first row at the top margin (5 % of 11 rounds to 0).
    int firstInk = -1;
    // Goes column by column inside the frame and right of the symbol, so the first black pixel is
    // the leftmost ink of the text. The break leaves the inner loop; firstInk then ends the outer
    // one.
    for (int x = 82; x < 129 && firstInk < 0; ++x)
        for (int y = 78; y < 92; ++y)
            if (b->PixelColor(x, y) == clBlack) {
                firstInk = x;
                break;
            }
    // Centred in what the symbol leaves: (82 + 130) / 2 less half of "AB" (10 pixels), plus
    // the glyph's own first blank column.
    EXPECT_EQ(firstInk, 102);
    ASSERT_NE(m->Positions()->Get(0), nullptr);
    EXPECT_EQ(m->Clicked(100, 85), 0);
}

TEST_F(PointerDraw, MarkTextWidthIsTheWidestLine) {
    Series = NewSeries(false);
    Series->SetParentChart(Drawn);
    Series->AddY(1, String("AB") + TeeLineSeparator + "CDEF");
    Series->AddY(2, "XYZ");
    Series->Marks()->GetFont()->SetSize(8);
    // The separator starts a new line, so the width comes from CDEF, 4 * 5 = 20, and not from all
    // six letters, which would give 30.
    EXPECT_EQ(Series->Marks()->TextWidth(0), 20);  // 5 pixels a character
    EXPECT_EQ(Series->Marks()->TextWidth(1), 15);
}
