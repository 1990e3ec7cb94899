// The draw line tool's figures: the hit test of each style and of the handles, a line's own pen,
// and the lines travelling with the chart.
#include "Sources/TeeTools.h"
#include "tests/support/StreamText.h"
#include "tests/tools/ToolsFixture.h"

namespace {

class DrawLineLines : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Tool = new TDrawLineTool(Chart);
        Tool->SetName("DrawLineTool1");
        Chart->Tools()->Add(Tool);
        Settle();
    }
    TPoint Screen(double x, double y) const { return Tool->AxisPoint({x, y}); }

    TDrawLineTool* Tool = nullptr;
};

// Probes are pixel offsets from the screen position of the start (s), the middle (m) or the
// end (e). The diagonal runs from the lower left corner up; the box from the upper left corner
// down, the reversed box back up.
TEST_F(DrawLineLines, EachStyleIsHitOnItsOwnFigure) {
    const TFloatPoint diagonal[2] = {{25, 25}, {75, 75}};
    const TFloatPoint box[2] = {{25, 75}, {75, 25}};
    const TFloatPoint reversedBox[2] = {{75, 25}, {25, 75}};
    struct Case {
        const char* name;
        TDrawLineStyle style;
        const TFloatPoint* points;
        char from;
        int dx, dy;
        TDrawLineHandle handle;
        int tolerance;
        bool hit;
    };
    const Case cases[] = {
        {"line, on it", dlLine, diagonal, 'm', 0, 0, chNone, 0, true},
        {"line, a pixel off", dlLine, diagonal, 'm', 1, 0, chNone, 0, true},
        {"line, 4 pixels off", dlLine, diagonal, 'm', 4, 0, chNone, 0, false},
        {"line, 4 pixels off, tolerance 2", dlLine, diagonal, 'm', 4, 0, chNone, 2, true},
        {"line, beyond its end", dlLine, diagonal, 'e', 3, -3, chNone, 0, false},
        {"start handle, corner", dlLine, diagonal, 's', -3, 3, chStart, 0, true},
        {"start handle, outside", dlLine, diagonal, 's', -4, 0, chStart, 0, false},
        {"end handle, corner", dlLine, diagonal, 'e', 3, -3, chEnd, 0, true},
        {"end handle, at the start", dlLine, diagonal, 's', 0, 0, chEnd, 0, false},
        {"horizontal pair, lower line", dlHorizParallel, diagonal, 's', 20, 0, chNone, 0, true},
        {"horizontal pair, upper line", dlHorizParallel, diagonal, 'e', -20, 0, chNone, 0, true},
        {"horizontal pair, between", dlHorizParallel, diagonal, 'm', 0, 0, chNone, 0, false},
        {"horizontal pair, left side", dlHorizParallel, diagonal, 's', 0, -20, chNone, 0, false},
        {"vertical pair, left line", dlVertParallel, diagonal, 's', 0, -20, chNone, 0, true},
        {"vertical pair, right line", dlVertParallel, diagonal, 'e', 0, 20, chNone, 0, true},
        {"vertical pair, bottom side", dlVertParallel, diagonal, 's', 20, 0, chNone, 0, false},
        {"rectangle, inside", dlRectangle, box, 'm', 0, 0, chNone, 0, true},
        {"rectangle, corner", dlRectangle, box, 's', 0, 0, chNone, 0, true},
        {"rectangle, outside", dlRectangle, box, 's', -1, 0, chNone, 0, false},
        {"ellipse, box corner", dlEllipse, box, 's', 1, 1, chNone, 0, true},
        // Its box is taken as given, so no point is inside it.
        {"reversed rectangle, inside", dlRectangle, reversedBox, 'm', 0, 0, chNone, 0, false},
        {"reversed ellipse, inside", dlEllipse, reversedBox, 'm', 0, 0, chNone, 0, false},
        {"upward rectangle, inside", dlRectangle, diagonal, 'm', 0, 0, chNone, 0, false},
        {"reversed rectangle, its start handle", dlRectangle, reversedBox, 's', 0, 0, chStart, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tool->GetLines()->Clear();
        TDrawLine* line = Tool->GetLines()->AddLine(c.points[0].X, c.points[0].Y, c.points[1].X, c.points[1].Y);
        line->SetStyle(c.style);
        const TPoint s = Tool->AxisPoint(line->StartPos()), e = Tool->AxisPoint(line->EndPos());
        const TPoint base = c.from == 's' ? s : c.from == 'e' ? e : TPoint{(s.X + e.X) / 2, (s.Y + e.Y) / 2};
        const int x = base.X + c.dx, y = base.Y + c.dy;
        EXPECT_EQ(line->Clicked(x, y, c.handle, c.tolerance), c.hit);
        EXPECT_EQ(Tool->InternalClicked(x, y, c.handle, c.tolerance), c.hit ? line : nullptr);
    }
}

TEST_F(DrawLineLines, TheToolTriesTheSelectionFirstThenEachLineInOrder) {
    TDrawLine* first = Tool->GetLines()->AddLine(25, 50, 75, 50);
    TDrawLine* second = Tool->GetLines()->AddLine(25, 50, 75, 50);
    const TPoint on = Screen(50, 50);
    EXPECT_EQ(Tool->Clicked(on.X, on.Y), first);
    Tool->SetSelected(second);
    EXPECT_EQ(Tool->Clicked(on.X, on.Y), second);
    // Off the bodies, a handle still finds its line.
    const TPoint start = Screen(25, 50);
    EXPECT_EQ(Tool->Clicked(start.X - 3, start.Y - 3), second);
    EXPECT_EQ(Tool->Clicked(start.X - 4, start.Y - 4), nullptr);
}

TEST_F(DrawLineLines, ALinesOwnPenIsMadeOnReadingAndStoredOnlyThen) {
    Tool->GetPen()->SetColor(clBlue);
    Tool->GetPen()->SetWidth(2);
    TDrawLine* line = Tool->GetLines()->AddLine(25, 25, 75, 75);
    EXPECT_FALSE(line->HasPen());
    EXPECT_EQ(line->DrawingPen(), Tool->GetPen());
    // The tool's pen is written, the line's is not.
    const auto pensWritten = [this] {
        const String text = WriteText(Chart);
        int n = 0;
        for (size_t at = text.find("Pen.Color"); at != String::npos; at = text.find("Pen.Color", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(pensWritten(), 1);

    TChartPen* own = line->GetPen();
    EXPECT_TRUE(line->HasPen());
    EXPECT_EQ(own->GetColor(), clBlue);
    EXPECT_EQ(own->GetWidth(), 2);
    own->SetColor(clRed);
    EXPECT_EQ(Tool->GetPen()->GetColor(), clBlue);
    EXPECT_EQ(line->DrawingPen(), own);
    EXPECT_EQ(pensWritten(), 2);

    line->SetPen(nullptr);
    EXPECT_FALSE(line->HasPen());
}

// Lines, their styles, exact values and own pens come back from the chart's stream, and Assign
// copies the same.
TEST_F(DrawLineLines, LinesTravelWithTheChart) {
    Chart->RemoveSeries(Series);  // a class of the tests' own, which no stream knows
    Tool->GetLines()->AddLine(25.125, 30.5, 70.25, 75.75)->SetStyle(dlEllipse);
    TDrawLine* withPen = Tool->GetLines()->AddLine(-1e300, 0.1, 1e-9, 100);
    withPen->GetPen()->SetColor(clRed);
    withPen->GetPen()->SetStyle(psDash);
    Settle();  // far values are drawn safely
    TChart* chart = ReadBack(Chart);
    ASSERT_EQ(chart->Tools()->Count(), 1);
    auto* back = dynamic_cast<TDrawLineTool*>(chart->Tools()->Get(0));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetLines()->Count(), 2);
    const TDrawLine* a = back->GetLines()->Get(0);
    const TDrawLine* b = back->GetLines()->Get(1);
    EXPECT_EQ(a->GetStyle(), dlEllipse);
    EXPECT_EQ(a->StartPos(), (TFloatPoint{25.125, 30.5}));
    EXPECT_EQ(a->EndPos(), (TFloatPoint{70.25, 75.75}));
    EXPECT_FALSE(a->HasPen());
    EXPECT_EQ(b->StartPos(), (TFloatPoint{-1e300, 0.1}));
    ASSERT_TRUE(b->HasPen());
    EXPECT_EQ(b->DrawingPen()->GetColor(), clRed);
    EXPECT_EQ(b->DrawingPen()->GetStyle(), psDash);
    EXPECT_EQ(WriteText(chart), WriteText(Chart));

    auto* copy = new TDrawLineTool(chart);
    copy->Assign(Tool);
    ASSERT_EQ(copy->GetLines()->Count(), 2);
    EXPECT_EQ(copy->GetLines()->Get(0)->GetStyle(), dlEllipse);
    EXPECT_EQ(copy->GetLines()->Get(1)->EndPos(), (TFloatPoint{1e-9, 100}));
    EXPECT_TRUE(copy->GetLines()->Get(1)->HasPen());
    EXPECT_FALSE(copy->GetLines()->Get(0)->HasPen());
}

TEST_F(DrawLineLines, ALineMadeWithItsPointsAnnouncesItself) {
    std::vector<TObject*> senders;
    Tool->OnNewLine = [&](TObject* sender) { senders.push_back(sender); };
    auto* line = new TDrawLine(Tool->GetLines(), 1, 2, 3, 4);
    EXPECT_EQ(senders, std::vector<TObject*>{line});
    EXPECT_EQ(Tool->GetLines()->Last(), line);
    EXPECT_EQ(line->EndPos(), (TFloatPoint{3, 4}));
    // Lines made by the collection itself (a stream, AddLine) do not.
    Tool->GetLines()->AddLine(5, 6, 7, 8);
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(DrawLineLines, FiguresAreClippedToTheSeriesAxes) {
    // A line reaching far beyond the axes stays inside the plot.
    Tool->GetLines()->AddLine(-50, 57, 150, 57);
    Tool->SetSeries(Series);
    Settle();
    const auto image = Image();
    const TPoint inside = Screen(45, 57);
    const TPoint right = Screen(100, 57);
    EXPECT_EQ(PixelOf(*image, inside.X, inside.Y), clBlack);
    EXPECT_EQ(PixelOf(*image, right.X + 8, right.Y), clWhite);
}

}  // namespace
