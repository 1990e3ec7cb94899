// The colour line tool on the shared flat chart: where it is hit, how drawing keeps it in the
// visible range, what a drag shows and reports, how it streams, and what it does without an axis.
#include <string>
#include <vector>

#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

// Rows of the plot off the horizontal grid lines.
constexpr int kRows[] = {100, 150, 200};

class ColorLineTest : public ToolsFixture {
protected:
    TColorLineTool* AddLine(TChartAxis* axis, double value, TColor colour = clRed) {
        auto* line = new TColorLineTool(Form);
        Chart->Tools()->Add(line);
        line->SetAxis(axis);
        line->SetValue(value);
        line->GetPen()->SetColor(colour);
        return line;
    }
    // Whether column x of the image is colour on every sample row.
    bool ColumnIs(const TBitmap& image, int x, TColor colour) const {
        for (int y : kRows)
            if (PixelOf(image, x, y) != colour) return false;
        return true;
    }
};

}  // namespace

// A press within 2 pixels of the line and inside the plot across it starts a drag; 3 pixels
// away, or beyond the plot's edges, it does not.
TEST_F(ColorLineTest, IsHitWithinTwoPixelsAndInsideThePlot) {
    const TRect r = Chart->ChartRect;
    const int midY = (r.Top + r.Bottom) / 2, midX = (r.Left + r.Right) / 2;
    struct Case {
        bool horizontal;
        int along;   // pixels from the line
        int across;  // the other coordinate
        bool hit;
    };
    const Case cases[] = {
        {true, 0, midY, true},        {true, 2, midY, true},          {true, -2, midY, true},
        {true, 3, midY, false},       {true, -3, midY, false},        {true, 0, r.Top, true},
        {true, 0, r.Bottom, true},    {true, 0, r.Top - 1, false},    {true, 0, r.Bottom + 1, false},
        {false, 2, midX, true},       {false, -3, midX, false},       {false, 0, r.Left, true},
        {false, 0, r.Right, true},    {false, 0, r.Left - 1, false},  {false, 0, r.Right + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "bottom" : "left") << " axis, " << c.along << " px, at "
                                        << c.across);
        Chart->Tools()->Clear();
        TColorLineTool* line = AddLine(c.horizontal ? Chart->BottomAxis() : Chart->LeftAxis(), 33);
        Settle();
        const int p = c.horizontal ? XPos(33) : YPos(33);
        const int x = c.horizontal ? p + c.along : c.across;
        const int y = c.horizontal ? c.across : p + c.along;
        EXPECT_EQ(line->Clicked(x, y), c.hit);
        Down(x, y);
        EXPECT_EQ(line->Dragging(), c.hit);
        Up(x, y);
        EXPECT_FALSE(line->Dragging());
    }
}

// LimitValue pulls a value into the axis' visible range whichever way the axis runs; drawing
// stores the limited value unless NoLimitDrag is on or dragging is off.
TEST_F(ColorLineTest, ValuesAreLimitedToTheVisibleRange) {
    struct Case {
        bool horizontal;
        bool inverted;
        double value;
        double limited;
    };
    const Case cases[] = {
        {true, false, 5, 20},   {true, false, 75, 60},  {true, false, 33, 33},
        {true, true, 5, 20},    {true, true, 75, 60},   {true, true, 33, 33},
        {false, false, 5, 20},  {false, false, 75, 60}, {false, false, 33, 33},
        {false, true, 5, 20},   {false, true, 75, 60},  {false, true, 33, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "bottom" : "left") << (c.inverted ? " inverted " : " ")
                                        << c.value);
        TChartAxis* axis = c.horizontal ? Chart->BottomAxis() : Chart->LeftAxis();
        axis->SetMinMax(20, 60);
        axis->SetInverted(c.inverted);
        Chart->Tools()->Clear();
        TColorLineTool* line = AddLine(axis, 0);
        Settle();
        EXPECT_DOUBLE_EQ(line->LimitValue(c.value), c.limited);
        axis->SetInverted(false);
    }

    struct Stored {
        bool allowDrag;
        bool noLimitDrag;
        double after;
    };
    for (const Stored& s : {Stored{true, false, 100}, Stored{true, true, 150}, Stored{false, false, 150}}) {
        SCOPED_TRACE(testing::Message() << "AllowDrag " << s.allowDrag << ", NoLimitDrag " << s.noLimitDrag);
        Chart->BottomAxis()->SetMinMax(0, 100);
        Chart->Tools()->Clear();
        TColorLineTool* line = AddLine(Chart->BottomAxis(), 150);
        line->SetAllowDrag(s.allowDrag);
        line->SetNoLimitDrag(s.noLimitDrag);
        Settle();
        EXPECT_EQ(line->GetValue(), s.after);
    }
}

// The line is drawn across the plot in its pen's colour, vertical for a horizontal axis and
// horizontal for a vertical one.
TEST_F(ColorLineTest, DrawsAcrossThePlotInItsPenColour) {
    AddLine(Chart->BottomAxis(), 33, clRed);
    AddLine(Chart->LeftAxis(), 57, clBlue);
    Settle();
    const auto image = Image();
    const int x = XPos(33), y = YPos(57);
    EXPECT_TRUE(ColumnIs(*image, x, clRed));
    EXPECT_TRUE(ColumnIs(*image, x + 1, clWhite));
    EXPECT_TRUE(ColumnIs(*image, x - 1, clWhite));
    for (int column : {60, 150, 300}) {
        EXPECT_EQ(PixelOf(*image, column, y), clBlue) << column;
        EXPECT_EQ(PixelOf(*image, column, y + 1), clWhite) << column;
    }
}

// A drag reports begin, each step and end in that order, keeps the chart's zoom out of it, and
// leaves the line where the mouse let go: moved as an exclusive-or line while the button is
// down, or repainted at each step with DragRepaint.
TEST_F(ColorLineTest, DragMovesTheLineAndReportsInOrder) {
    for (const bool dragRepaint : {false, true}) {
        SCOPED_TRACE(dragRepaint ? "DragRepaint" : "exclusive-or");
        Chart->Tools()->Clear();
        TColorLineTool* line = AddLine(Chart->BottomAxis(), 33);
        line->SetDragRepaint(dragRepaint);
        std::vector<std::string> heard;
        line->OnBeginDragLine = [&](TColorLineTool*) { heard.push_back("begin"); };
        line->OnDragLine = [&](TColorLineTool* sender) {
            heard.push_back("drag");
            EXPECT_EQ(sender->GetStyle(), clCustom);
        };
        line->OnEndDragLine = [&](TColorLineTool*) { heard.push_back("end"); };
        Settle();
        const int from = XPos(33), to = XPos(47);
        Down(from, 150);
        Drag(from + 12, 150);
        Drag(to, 150);
        EXPECT_FALSE(Chart->GetZoom()->Active);
        if (dragRepaint) Application->ProcessMessages();
        Chart->FlushCanvas();
        auto during = Image();
        EXPECT_TRUE(ColumnIs(*during, from, clWhite));
        EXPECT_TRUE(ColumnIs(*during, from + 12, clWhite));
        EXPECT_TRUE(ColumnIs(*during, to, clRed));
        Up(to, 150);
        EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
        EXPECT_EQ(line->GetValue(), Chart->BottomAxis()->CalcPosPoint(to));
        EXPECT_FALSE(line->Dragging());
        Settle();
        auto after = Image();
        EXPECT_TRUE(ColumnIs(*after, from, clWhite));
        EXPECT_TRUE(ColumnIs(*after, to, clRed));
    }
}

// A line at the axis' maximum follows it on every repaint until the first drag step places
// it: from then on it is a custom value.
TEST_F(ColorLineTest, MaximumStyleFollowsTheAxisUntilDragged) {
    TColorLineTool* line = AddLine(Chart->BottomAxis(), 0);
    line->SetStyle(clMaximum);
    Chart->BottomAxis()->SetMinMax(0, 80);
    Settle();
    EXPECT_TRUE(ColumnIs(*Image(), XPos(80), clRed));
    const int from = XPos(80), to = XPos(50) + 3;
    Down(from, 150);
    ASSERT_TRUE(line->Dragging());
    EXPECT_EQ(line->GetStyle(), clMaximum);
    Drag(to, 150);
    EXPECT_EQ(line->GetStyle(), clCustom);
    const double dropped = Chart->BottomAxis()->CalcPosPoint(to);
    EXPECT_EQ(line->GetValue(), dropped);
    Up(to, 150);
    Chart->BottomAxis()->SetMinMax(0, 100);
    Settle();
    EXPECT_EQ(line->CalcValue(), dropped);
}

// Hovering over the line shows the split cursor across the axis and keeps the move from the
// chart; anywhere else the tool puts the default cursor back, whoever had changed it.
TEST_F(ColorLineTest, HoverSetsTheSplitCursorAndResetsItOffTheLine) {
    struct Case {
        bool horizontal;
        bool onLine;
        TCursor cursor;
    };
    for (const Case& c : {Case{true, true, crHSplit}, Case{false, true, crVSplit}, Case{true, false, crDefault},
                          Case{false, false, crDefault}}) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "bottom" : "left") << (c.onLine ? " on" : " off"));
        Chart->Tools()->Clear();
        TColorLineTool* line = AddLine(c.horizontal ? Chart->BottomAxis() : Chart->LeftAxis(), 33);
        Settle();
        const int p = c.horizontal ? XPos(33) : YPos(33);
        const int off = c.onLine ? 1 : 10;
        Chart->SetCursor(crHandPoint);
        Chart->CancelMouse = false;
        line->ChartMouseEvent(cmeMove, mbLeft, {}, c.horizontal ? p + off : 150, c.horizontal ? 150 : p + off);
        EXPECT_EQ(Chart->GetCursor(), c.cursor);
        EXPECT_EQ(Chart->CancelMouse, c.onLine);
    }
}

// Read back from a chart stream, a line keeps its axis, its value and the style stored before
// that value: reading the value does not make the style custom.
TEST_F(ColorLineTest, StreamedValueKeepsTheStoredStyle) {
    Chart = new TChart(Form);
    Chart->SetName("Chart1");
    TColorLineTool* line = AddLine(Chart->LeftAxis(), 40);
    line->SetName("Line1");
    line->SetStyle(clMaximum);
    line->SetDragRepaint(true);
    ASSERT_EQ(line->GetValue(), 40);
    TChart* copy = ReadBack(Chart);
    ASSERT_EQ(copy->Tools()->Count(), 1);
    auto* back = dynamic_cast<TColorLineTool*>(copy->Tools()->Get(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetStyle(), clMaximum);
    EXPECT_EQ(back->GetValue(), 40);
    EXPECT_TRUE(back->GetDragRepaint());
    EXPECT_EQ(back->GetAxis(), copy->LeftAxis());
    EXPECT_EQ(back->GetPen()->GetColor(), clRed);
    // Set in code, the value makes the style custom again.
    back->SetValue(41);
    EXPECT_EQ(back->GetStyle(), clCustom);
}

// Without an axis the tool draws nothing and lets every mouse event pass.
TEST_F(ColorLineTest, WithoutAnAxisNothingHappens) {
    const auto before = Image();
    auto* line = new TColorLineTool(Form);
    Chart->Tools()->Add(line);
    line->GetPen()->SetColor(clRed);
    line->GetPen()->SetWidth(5);
    Settle();
    const auto after = Image();
    for (int x = 0; x < before->Width(); x += 3)
        for (int y = 0; y < before->Height(); y += 3) ASSERT_EQ(PixelOf(*after, x, y), PixelOf(*before, x, y));
    const int x = Chart->ChartRect.Left;  // where a line at 0 would stand
    for (TChartMouseEvent event : {cmeDown, cmeMove, cmeUp}) {
        Chart->CancelMouse = false;
        Chart->SetCursor(crHandPoint);
        line->ChartMouseEvent(event, mbLeft, {}, x, 150);
        EXPECT_FALSE(Chart->CancelMouse);
        EXPECT_EQ(Chart->GetCursor(), crHandPoint);
        EXPECT_FALSE(line->Dragging());
    }
}

// In 3-D the back part stands on the back wall and the front part at the front: DrawBehind
// keeps only the back, Draw3D alone adds the back to the front.
TEST_F(ColorLineTest, ThreeDPartsFollowDrawBehindAndDraw3D) {
    Chart->SetView3D(true);
    struct Case {
        bool draw3D;
        bool drawBehind;
        bool front;
        bool back;
    };
    for (const Case& c : {Case{true, false, true, true}, Case{false, true, false, true}, Case{false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "Draw3D " << c.draw3D << ", DrawBehind " << c.drawBehind);
        Chart->Tools()->Clear();
        TColorLineTool* line = AddLine(Chart->BottomAxis(), 33);
        line->SetDraw3D(c.draw3D);
        line->SetDrawBehind(c.drawBehind);
        Settle();
        ASSERT_GT(Chart->Width3D, 4);
        const auto image = Image();
        TCanvas3D* canvas = Chart->Canvas();
        const int p = XPos(33), y = (Chart->ChartRect.Top + Chart->ChartRect.Bottom) / 2 + 7;
        const TPoint front = canvas->Calculate3DPosition(p, y, 0);
        const TPoint back = canvas->Calculate3DPosition(p, y, Chart->Width3D);
        EXPECT_EQ(PixelOf(*image, front.X, front.Y) == clRed, c.front);
        EXPECT_EQ(PixelOf(*image, back.X, back.Y) == clRed, c.back);
    }
}
