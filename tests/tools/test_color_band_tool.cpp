// The colour band tool on the shared flat chart: its rectangle, its fill (colour, blend,
// gradient, picture) and drawing phase, clicks and cursor, dragging its edges, and streaming.
#include <cstdlib>

#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

class ColorBandTest : public ToolsFixture {
protected:
    TColorBandTool* AddBand(TChartAxis* axis, double start, double end, TColor colour = clYellow) {
        auto* band = new TColorBandTool(Form);
        Chart->Tools()->Add(band);
        band->SetAxis(axis);
        band->SetStartValue(start);
        band->SetEndValue(end);
        band->SetColor(colour);
        return band;
    }
    // Each channel within 2 of the expected one.
    static bool Near(TColor actual, int r, int g, int b) {
        return std::abs(int(GetRValue(actual)) - r) <= 2 && std::abs(int(GetGValue(actual)) - g) <= 2 &&
               std::abs(int(GetBValue(actual)) - b) <= 2;
    }
};

}  // namespace

// The band spans its two values across the plot, whichever is given first and whichever way the
// axis runs, cut at the axis' ends; wholly outside the range it is empty. A visible pen widens
// a band of a horizontal axis by one pixel; a band of a vertical axis starts a pixel right of
// the plot's left edge and, without a pen, reaches a pixel further right and down.
TEST_F(ColorBandTest, BoundsRectSpansTheValuesInsideTheAxis) {
    struct Case {
        bool horizontal;
        bool inverted;
        bool pen;
        double start, end;
        double lowPixelValue, highPixelValue;  // the values at the band's smaller and larger pixel
        bool empty;
    };
    const Case cases[] = {
        {true, false, true, 30, 60, 30, 60, false},     {true, false, true, 60, 30, 30, 60, false},
        {true, false, false, 30, 60, 30, 60, false},    {true, true, true, 30, 60, 60, 30, false},
        {true, true, true, 60, 30, 60, 30, false},      {true, false, true, 80, 150, 80, 100, false},
        {true, false, true, -20, 10, 0, 10, false},     {true, false, true, 120, 150, 0, 0, true},
        {true, true, true, -50, -10, 0, 0, true},       {false, false, true, 30, 60, 60, 30, false},
        {false, false, false, 60, 30, 60, 30, false},   {false, true, true, 30, 60, 30, 60, false},
        {false, false, true, -20, 40, 40, 0, false},    {false, true, false, 101, 200, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "bottom" : "left") << (c.inverted ? " inverted" : "")
                                        << (c.pen ? " pen " : " no pen ") << c.start << ".." << c.end);
        Chart->Tools()->Clear();
        TChartAxis* axis = c.horizontal ? Chart->BottomAxis() : Chart->LeftAxis();
        axis->SetInverted(c.inverted);
        TColorBandTool* band = AddBand(axis, c.start, c.end);
        band->GetPen()->SetVisible(c.pen);
        Settle();
        const TRect r = Chart->ChartRect;
        TRect expected{0, 0, 0, 0};
        if (!c.empty && c.horizontal)
            expected = {XPos(c.lowPixelValue), r.Top, XPos(c.highPixelValue) + (c.pen ? 1 : 0), r.Bottom};
        else if (!c.empty)
            expected = {r.Left + 1, YPos(c.lowPixelValue), r.Right + (c.pen ? 0 : 1),
                        YPos(c.highPixelValue) + (c.pen ? 1 : 2)};
        EXPECT_EQ(band->BoundsRect(), expected);
        axis->SetInverted(false);
    }
}

// What fills the band: its colour, that colour half mixed with the white below at
// Transparency 50, a left-to-right gradient, or a 2 x 1 picture stretched over it.
TEST_F(ColorBandTest, FillsWithColourBlendGradientOrPicture) {
    const int y = YPos(57);
    const int left = XPos(22), middle = XPos(47), right = XPos(78);
    {
        AddBand(Chart->BottomAxis(), 20, 80, clRed);
        Settle();
        const auto image = Image();
        for (int x : {left, middle, right}) EXPECT_EQ(PixelOf(*image, x, y), clRed) << x;
        EXPECT_EQ(PixelOf(*image, XPos(20), y), clBlack);  // the outline
        EXPECT_EQ(PixelOf(*image, XPos(20) - 2, y), clWhite);
    }
    {
        Chart->Tools()->Clear();
        AddBand(Chart->BottomAxis(), 20, 80, clRed)->SetTransparency(50);
        Settle();
        const TColor mixed = PixelOf(*Image(), middle, y);
        EXPECT_TRUE(Near(mixed, 255, 128, 128)) << std::hex << mixed;
    }
    {
        Chart->Tools()->Clear();
        TColorBandTool* band = AddBand(Chart->BottomAxis(), 20, 80);
        band->GetGradient()->SetVisible(true);
        band->GetGradient()->SetDirection(gdLeftRight);
        band->GetGradient()->SetStartColor(clRed);
        band->GetGradient()->SetEndColor(clBlue);
        Settle();
        const auto image = Image();
        const TColor l = PixelOf(*image, left, y), m = PixelOf(*image, middle, y), r = PixelOf(*image, right, y);
        // One colour at each end (which at which is the gradient's own rule), a mix between.
        const auto reddish = [](TColor c) { return GetRValue(c) > 200 && GetBValue(c) < 55; };
        const auto bluish = [](TColor c) { return GetBValue(c) > 200 && GetRValue(c) < 55; };
        EXPECT_TRUE((reddish(l) && bluish(r)) || (bluish(l) && reddish(r))) << std::hex << l << " " << r;
        EXPECT_TRUE(Near(m, GetRValue(m), 0, 255 - GetRValue(m))) << std::hex << m;
        EXPECT_TRUE(GetRValue(m) > 55 && GetRValue(m) < 200) << std::hex << m;
        EXPECT_EQ(PixelOf(*image, XPos(20), y), clBlack);  // the outline stays over the gradient
    }
    {
        Chart->Tools()->Clear();
        TColorBandTool* band = AddBand(Chart->BottomAxis(), 20, 80);
        band->GetPen()->SetVisible(false);
        TBitmap picture;
        picture.SetSize(2, 1);
        picture.Canvas()->SetPixel(0, 0, clRed);
        picture.Canvas()->SetPixel(1, 0, clBlue);
        band->GetPicture()->SetGraphic(&picture);
        Settle();
        const auto image = Image();
        EXPECT_EQ(PixelOf(*image, left, y), clRed);
        EXPECT_EQ(PixelOf(*image, XPos(45), y), clRed);
        EXPECT_EQ(PixelOf(*image, XPos(55), y), clBlue);
        EXPECT_EQ(PixelOf(*image, right, y), clBlue);
    }
    {
        // A picture without a graphic leaves the colour and outline.
        Chart->Tools()->Clear();
        TColorBandTool* band = AddBand(Chart->BottomAxis(), 20, 80, clRed);
        EXPECT_FALSE(band->HasPicture());
        EXPECT_NE(band->GetPicture(), nullptr);
        Settle();
        EXPECT_EQ(PixelOf(*Image(), middle, y), clRed);
        EXPECT_EQ(PixelOf(*Image(), XPos(20), y), clBlack);
    }
}

// Behind the series (the default) a point shows over the band and the band over the grid;
// behind the axes the grid shows over it too; otherwise the band covers the point.
TEST_F(ColorBandTest, DrawingPhasePutsTheBandBehindOrOverTheSeries) {
    const int px = XPos(50), py = YPos(80);
    // A grid pixel inside the band's reach, away from the point.
    const auto plain = Image();
    int gridX = -1;
    for (int x = XPos(60); x < XPos(90) && gridX < 0; ++x)
        if (PixelOf(*plain, x, py) != clWhite) gridX = x;
    ASSERT_GE(gridX, 0);
    const TColor grid = PixelOf(*plain, gridX, py);

    struct Case {
        bool drawBehind;
        bool behindAxes;
        bool pointShows;
        bool gridShows;
    };
    for (const Case& c : {Case{true, false, true, false}, Case{true, true, true, true}, Case{false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "DrawBehind " << c.drawBehind << ", DrawBehindAxes " << c.behindAxes);
        Chart->Tools()->Clear();
        TColorBandTool* band = AddBand(Chart->LeftAxis(), 70, 90);
        band->SetDrawBehind(c.drawBehind);
        band->SetDrawBehindAxes(c.behindAxes);
        Settle();
        const auto image = Image();
        EXPECT_EQ(PixelOf(*image, px, py) == clBlack, c.pointShows);
        EXPECT_EQ(PixelOf(*image, px, py) == clYellow, !c.pointShows);
        EXPECT_EQ(PixelOf(*image, gridX, py), c.gridShows ? grid : clYellow);
    }
}

// A press inside the band fires OnClick with the press; outside it, or on a band out of range,
// it does not. Hovering inside shows the band's cursor and keeps the move from the chart.
TEST_F(ColorBandTest, ClicksAndCursorInsideTheBand) {
    TColorBandTool* band = AddBand(Chart->BottomAxis(), 30, 60);
    int clicks = 0;
    TMouseButton pressed = mbMiddle;
    band->OnClick = [&](TObject* sender, TMouseButton button, TShiftState, int x, int) {
        EXPECT_EQ(sender, band);
        EXPECT_EQ(x, XPos(45));
        pressed = button;
        ++clicks;
    };
    band->SetCursor(crHandPoint);
    Settle();
    Down(XPos(45), 150, mbRight);
    Up(XPos(45), 150, mbRight);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pressed, mbRight);
    Down(XPos(70), 150);
    Up(XPos(70), 150);
    EXPECT_EQ(clicks, 1);

    Chart->CancelMouse = false;
    band->ChartMouseEvent(cmeMove, mbLeft, {}, XPos(45), 150);
    EXPECT_EQ(Chart->GetCursor(), crHandPoint);
    EXPECT_TRUE(Chart->CancelMouse);
    Chart->SetCursor(crDefault);
    Chart->CancelMouse = false;
    band->ChartMouseEvent(cmeMove, mbLeft, {}, XPos(70), 150);
    EXPECT_EQ(Chart->GetCursor(), crDefault);
    EXPECT_FALSE(Chart->CancelMouse);

    band->SetStartValue(120);
    band->SetEndValue(150);
    Settle();
    EXPECT_FALSE(band->Clicked(0, 0));
    EXPECT_FALSE(band->Clicked(Chart->ChartRect.Right, 150));
}

// With ResizeStart on, dragging the start edge moves StartValue with every step, may carry it
// past the end (the band then spans the swapped pair) and reports OnResized once at the
// release; the edges never join the chart's tools. The end edge drags the same way.
TEST_F(ColorBandTest, EdgeDragsMoveTheBandsValues) {
    TColorBandTool* band = AddBand(Chart->BottomAxis(), 30, 60);
    band->SetResizeStart(true);
    band->SetResizeEnd(true);
    int resized = 0;
    band->OnResized = [&](TObject* sender) {
        EXPECT_EQ(sender, band);
        ++resized;
    };
    Settle();
    EXPECT_EQ(Chart->Tools()->Count(), 1);
    TChartAxis* axis = Chart->BottomAxis();

    Down(XPos(30) + 1, 150);
    ASSERT_TRUE(band->StartLine()->Dragging());
    for (int x : {XPos(45), XPos(75)}) {
        Drag(x, 150);
        EXPECT_EQ(band->GetStartValue(), axis->CalcPosPoint(x));
        EXPECT_EQ(band->GetEndValue(), 60);
    }
    EXPECT_EQ(resized, 0);
    Up(XPos(75), 150);
    EXPECT_EQ(resized, 1);
    Settle();
    EXPECT_EQ(band->BoundsRect().Left, XPos(60));
    EXPECT_EQ(band->BoundsRect().Right, XPos(75) + 1);
    const auto image = Image();
    EXPECT_EQ(PixelOf(*image, XPos(67), 150), clYellow);
    EXPECT_EQ(PixelOf(*image, XPos(45), 150), clWhite);

    // The start edge, not hit, leaves the press to the end edge.
    Down(XPos(60), 150);
    EXPECT_FALSE(band->StartLine()->Dragging());
    ASSERT_TRUE(band->EndLine()->Dragging());
    Drag(XPos(20), 150);
    Up(XPos(20), 150);
    EXPECT_EQ(band->GetEndValue(), axis->CalcPosPoint(XPos(20)));
    EXPECT_EQ(band->GetStartValue(), axis->CalcPosPoint(XPos(75)));
    EXPECT_EQ(resized, 2);
    EXPECT_EQ(Chart->Tools()->Count(), 1);
}

// A band read back from a chart stream, or assigned from another, has the same settings and
// edges that stand at its values, outside the chart's tools, on its chart.
TEST_F(ColorBandTest, StreamsAndCopiesWithItsEdges) {
    Chart = new TChart(Form);
    Chart->SetName("Chart1");
    TColorBandTool* band = AddBand(Chart->LeftAxis(), 25, 65, clLime);
    band->SetName("Band1");
    band->SetResizeEnd(true);
    band->GetEndLinePen()->SetColor(clRed);
    band->GetStartLinePen()->SetWidth(3);
    band->SetTransparency(30);
    band->SetDrawBehind(false);
    band->SetCursor(crHandPoint);
    band->GetGradient()->SetVisible(true);
    TChart* other = ReadBack(Chart);
    ASSERT_EQ(other->Tools()->Count(), 1);
    auto* back = dynamic_cast<TColorBandTool*>(other->Tools()->Get(0));
    ASSERT_NE(back, nullptr);

    auto* copy = new TColorBandTool(Form);
    Chart->Tools()->Add(copy);
    copy->Assign(band);
    EXPECT_EQ(Chart->Tools()->Count(), 2);

    for (TColorBandTool* b : {back, copy}) {
        SCOPED_TRACE(b == back ? "read" : "assigned");
        TCustomAxisPanel* home = b == back ? other : Chart;
        EXPECT_EQ(b->GetAxis(), home->LeftAxis());
        EXPECT_EQ(b->GetStartValue(), 25);
        EXPECT_EQ(b->GetEndValue(), 65);
        EXPECT_EQ(b->GetColor(), clLime);
        EXPECT_FALSE(b->GetResizeStart());
        EXPECT_TRUE(b->GetResizeEnd());
        EXPECT_EQ(b->GetEndLinePen()->GetColor(), clRed);
        EXPECT_EQ(b->GetStartLinePen()->GetWidth(), 3);
        EXPECT_EQ(b->GetTransparency(), 30);
        EXPECT_FALSE(b->GetDrawBehind());
        EXPECT_EQ(b->GetCursor(), crHandPoint);
        EXPECT_TRUE(b->GetGradient()->GetVisible());
        for (TColorLineTool* line : {b->StartLine(), b->EndLine()}) {
            EXPECT_EQ(line->ParentChart(), nullptr);
            EXPECT_EQ(line->Chart(), home);
            EXPECT_EQ(line->GetAxis(), home->LeftAxis());
        }
        EXPECT_EQ(b->StartLine()->GetValue(), 25);
        EXPECT_EQ(b->EndLine()->GetValue(), 65);
    }
    EXPECT_EQ(other->Tools()->Count(), 1);
    EXPECT_EQ(Chart->Tools()->Count(), 2);
}
