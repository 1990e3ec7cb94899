// The draw line tool under the mouse: drawing a figure, selecting, dragging a line whole or by
// an end, refusing a selection, deleting; the picture follows through exclusive-or feedback, or
// through a repaint per step on a smoothing canvas.
#include <vector>

#include "Sources/TeeAntiAlias.h"
#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

// Counts the chart's complete paints.
class TPaintCounter : public TTeeCustomTool {
public:
    using TTeeCustomTool::TTeeCustomTool;
    void ChartEvent(TChartToolEvent event) override {
        if (event == cteAfterDraw) ++Paints;
    }
    int Paints = 0;
};

class DrawLineMouse : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Tool = new TDrawLineTool(Form);
        Chart->Tools()->Add(Tool);
        Tool->OnNewLine = [this](TObject* sender) { NewLineSenders.push_back(sender); };
        Tool->OnDragLine = [this](TObject*) { ++DragSteps; };
        Tool->OnDraggedLine = [this](TObject*) { ++Dragged; };
        Tool->OnSelect = [this](TObject*) { ++Selects; };
        Settle();
    }

    // The screen point of an axis value pair (values off the grid lines).
    TPoint P(double x, double y) const { return {XPos(x), YPos(y)}; }
    TPoint Screen(const TFloatPoint& p) const { return Tool->AxisPoint(p); }
    // A press at from, moves in steps to to, a release there.
    void DragLine(TPoint from, TPoint to, int steps = 2) {
        Down(from.X, from.Y);
        for (int i = 1; i <= steps; ++i)
            Drag(from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
        Up(to.X, to.Y);
    }
    TColor At(TPoint p) const { return PixelOf(*Image(), p.X, p.Y); }
    // A diagonal passes within a pixel of the point.
    bool BlackNear(const TBitmap& image, int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (PixelOf(image, x + dx, y + dy) == clBlack) return true;
        return false;
    }

    TDrawLineTool* Tool = nullptr;
    std::vector<TObject*> NewLineSenders;
    int DragSteps = 0;
    int Dragged = 0;
    int Selects = 0;
};

TEST_F(DrawLineMouse, ADragDrawsASelectedFigureInTheToolsStyleAndAClickAddsNothing) {
    for (TDrawLineStyle style : {dlLine, dlHorizParallel, dlVertParallel, dlRectangle, dlEllipse}) {
        SCOPED_TRACE(int(style));
        Tool->GetLines()->Clear();
        NewLineSenders.clear();
        Tool->SetStyle(style);
        Settle();
        const TPoint a = P(25, 33), b = P(65, 73);
        const auto before = Image();

        Down(a.X, a.Y);
        Up(a.X, a.Y);
        EXPECT_EQ(Tool->GetLines()->Count(), 0);
        EXPECT_FALSE(Tool->Drawing());
        // The dot of the press is gone again.
        EXPECT_EQ(At(a), PixelOf(*before, a.X, a.Y));

        DragLine(a, b);
        ASSERT_EQ(Tool->GetLines()->Count(), 1);
        TDrawLine* line = Tool->GetLines()->Last();
        EXPECT_EQ(Screen(line->StartPos()), a);
        EXPECT_EQ(Screen(line->EndPos()), b);
        EXPECT_NEAR(line->GetX0(), 25, 0.5);
        EXPECT_NEAR(line->GetY1(), 73, 0.5);
        EXPECT_EQ(line->GetStyle(), style);
        EXPECT_EQ(Tool->GetSelected(), line);
        EXPECT_EQ(NewLineSenders, std::vector<TObject*>{Tool});
    }
}

TEST_F(DrawLineMouse, TheFigureIsDrawnInItsPenWithHandlesOnTheSelection) {
    Tool->GetPen()->SetColor(clRed);
    const TPoint a = P(25, 33), b = P(65, 33);
    DragLine(a, b);
    Settle();
    const auto image = Image();
    EXPECT_EQ(PixelOf(*image, (a.X + b.X) / 2, a.Y), clRed);
    EXPECT_EQ(PixelOf(*image, (a.X + b.X) / 2, a.Y - 2), clWhite);
    // A handle is a black square of 3 pixels each side of the point.
    EXPECT_EQ(PixelOf(*image, a.X - 2, a.Y - 2), clBlack);
    EXPECT_EQ(PixelOf(*image, b.X + 2, b.Y + 2), clBlack);
    EXPECT_EQ(PixelOf(*image, a.X - 5, a.Y + 5), clWhite);

    Tool->SetSelected(nullptr);
    Settle();
    EXPECT_EQ(At({a.X - 2, a.Y - 2}), clWhite);
}

// Pressing the selected line's body drags all of it, an end handle only that end; a press on
// a line not yet selected selects it and drags it whole.
TEST_F(DrawLineMouse, ADragMovesTheWholeLineOrTheGrabbedEnd) {
    struct Case {
        const char* name;
        bool selectFirst;
        int grab;  // 0 start handle corner, 1 the middle, 2 end handle corner
        bool startMoves, endMoves;
    };
    const Case cases[] = {
        {"body", true, 1, true, true},
        {"start handle", true, 0, true, false},
        {"end handle", true, 2, false, true},
        {"unselected body", false, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tool->GetLines()->Clear();
        TDrawLine* line = Tool->GetLines()->AddLine(25, 33, 65, 33);
        if (c.selectFirst) Tool->SetSelected(line);
        Settle();
        DragSteps = Dragged = Selects = 0;
        const TPoint s = Screen(line->StartPos()), e = Screen(line->EndPos());
        const TPoint press = c.grab == 0 ? TPoint{s.X - 3, s.Y + 3}
                             : c.grab == 2 ? TPoint{e.X + 3, e.Y - 3}
                                           : TPoint{(s.X + e.X) / 2, s.Y};
        const int dx = 0, dy = -60;

        Down(press.X, press.Y);
        Drag(press.X + dx / 2, press.Y + dy / 2);
        Drag(press.X + dx, press.Y + dy);
        // The exclusive-or feedback: the old place is erased, the new one drawn.
        const TPoint oldMiddle{(s.X + e.X) / 2, s.Y};
        // A grabbed end jumps to the mouse.
        const TPoint mouse{press.X + dx, press.Y + dy};
        const TPoint newStart = c.grab == 0 ? mouse : c.startMoves ? TPoint{s.X + dx, s.Y + dy} : s;
        const TPoint newEnd = c.grab == 2 ? mouse : c.endMoves ? TPoint{e.X + dx, e.Y + dy} : e;
        const auto during = Image();
        EXPECT_EQ(PixelOf(*during, oldMiddle.X, oldMiddle.Y), clWhite);
        EXPECT_TRUE(BlackNear(*during, (newStart.X + newEnd.X) / 2, (newStart.Y + newEnd.Y) / 2));
        Up(press.X + dx, press.Y + dy);

        EXPECT_EQ(Screen(line->StartPos()), newStart);
        EXPECT_EQ(Screen(line->EndPos()), newEnd);
        EXPECT_EQ(Tool->GetSelected(), line);
        EXPECT_EQ(Tool->Handle(), chNone);
        EXPECT_EQ(DragSteps, 2);
        EXPECT_EQ(Dragged, 1);
        EXPECT_EQ(Selects, c.selectFirst ? 0 : 1);
        EXPECT_EQ(Tool->GetLines()->Count(), 1);
    }
}

TEST_F(DrawLineMouse, AClickOnALineSelectsItWithoutRoundingItsValues) {
    TDrawLine* line = Tool->GetLines()->AddLine(25.123, 35.456, 65.789, 35.456);
    Settle();
    const TPoint mid{(Screen(line->StartPos()).X + Screen(line->EndPos()).X) / 2, Screen(line->StartPos()).Y};
    for (int click = 0; click < 2; ++click) {
        Down(mid.X, mid.Y);
        Up(mid.X, mid.Y);
    }
    EXPECT_EQ(Tool->GetSelected(), line);
    EXPECT_EQ(line->GetX0(), 25.123);
    EXPECT_EQ(line->GetY1(), 35.456);
    EXPECT_EQ(Dragged, 0);
    EXPECT_EQ(Selects, 1);
}

// A refused selection grabs nothing: later moves neither drag the refused line nor write its
// points into the one still selected, and no move after the release drags anything.
TEST_F(DrawLineMouse, ARefusedSelectionMovesNothing) {
    for (bool oneSelected : {true, false}) {
        SCOPED_TRACE(oneSelected ? "another line selected" : "nothing selected");
        Tool->GetLines()->Clear();
        TDrawLine* kept = Tool->GetLines()->AddLine(25, 25, 65, 25);
        TDrawLine* refused = Tool->GetLines()->AddLine(25, 65, 65, 65);
        Tool->SetSelected(oneSelected ? kept : nullptr);
        std::vector<TDrawLine*> asked;
        Tool->OnSelecting = [&](TDrawLineTool*, TDrawLine* line, bool& allow) {
            asked.push_back(line);
            allow = false;
        };
        Settle();
        Selects = DragSteps = 0;
        const TPoint mid = P(45, 65);
        Down(mid.X, mid.Y);
        Drag(mid.X + 20, mid.Y + 20);
        Up(mid.X + 20, mid.Y + 20);
        Move(mid.X + 40, mid.Y + 40);

        EXPECT_EQ(asked, std::vector<TDrawLine*>{refused});
        EXPECT_EQ(Tool->GetSelected(), oneSelected ? kept : nullptr);
        EXPECT_EQ(Selects, 0);
        EXPECT_EQ(DragSteps, 0);
        EXPECT_EQ(Tool->Handle(), chNone);
        EXPECT_EQ(kept->StartPos(), (TFloatPoint{25, 25}));
        EXPECT_EQ(kept->EndPos(), (TFloatPoint{65, 25}));
        EXPECT_EQ(refused->StartPos(), (TFloatPoint{25, 65}));
        EXPECT_EQ(Tool->GetLines()->Count(), 2);
    }
}

TEST_F(DrawLineMouse, WithSelectionOffAPressOnALineDrawsANewOne) {
    TDrawLine* line = Tool->GetLines()->AddLine(25, 33, 65, 33);
    Tool->SetSelected(line);
    Tool->SetEnableSelect(false);
    EXPECT_EQ(Tool->GetSelected(), nullptr);
    DragLine(P(45, 33), P(45, 75));
    ASSERT_EQ(Tool->GetLines()->Count(), 2);
    EXPECT_EQ(line->StartPos(), (TFloatPoint{25, 33}));
    EXPECT_EQ(Screen(Tool->GetLines()->Last()->EndPos()), P(45, 75));
}

TEST_F(DrawLineMouse, DeletingTheSelectionEndsItsDrag) {
    TDrawLine* other = Tool->GetLines()->AddLine(25, 25, 65, 25);
    TDrawLine* line = Tool->GetLines()->AddLine(25, 65, 65, 65);
    const TPoint mid = P(45, 65);
    Down(mid.X, mid.Y);
    ASSERT_EQ(Tool->GetSelected(), line);
    Tool->DeleteSelected();
    EXPECT_EQ(Tool->GetSelected(), nullptr);
    ASSERT_EQ(Tool->GetLines()->Count(), 1);
    Drag(mid.X + 20, mid.Y - 60);
    Up(mid.X + 20, mid.Y - 60);
    EXPECT_EQ(other->StartPos(), (TFloatPoint{25, 25}));
    EXPECT_EQ(Tool->GetLines()->Count(), 1);
    Tool->DeleteSelected();  // nothing selected: nothing happens
    EXPECT_EQ(Tool->GetLines()->Count(), 1);

    // Freed any other way, the selected line leaves the selection too.
    Tool->SetSelected(other);
    Tool->GetLines()->Delete(0);
    EXPECT_EQ(Tool->GetSelected(), nullptr);
}

TEST_F(DrawLineMouse, HoveringShowsWhatAPressWouldGrab) {
    TDrawLine* line = Tool->GetLines()->AddLine(25, 33, 65, 33);
    const TPoint s = Screen(line->StartPos());
    Move(s.X + 20, s.Y);
    EXPECT_EQ(Chart->GetCursor(), crHandPoint);
    Move(s.X - 5, s.Y - 5);
    EXPECT_EQ(Chart->GetCursor(), crDefault);
    Tool->SetSelected(line);
    Move(s.X - 3, s.Y - 3);
    EXPECT_EQ(Chart->GetCursor(), crCross);
    Move(s.X, s.Y + 40);
    EXPECT_EQ(Chart->GetCursor(), crDefault);
}

// Feedback between paints stays within the plot, as the paint keeps the figure.
TEST_F(DrawLineMouse, FeedbackIsClippedAsThePaintIs) {
    const TPoint a = P(45, 33), edge = P(100, 33);
    Down(a.X, a.Y);
    Drag(edge.X + 40, a.Y);
    const auto during = Image();
    EXPECT_EQ(PixelOf(*during, a.X + 20, a.Y), clBlack);
    EXPECT_EQ(PixelOf(*during, edge.X + 20, a.Y), clWhite);
    Up(edge.X + 40, a.Y);
    Settle();
    EXPECT_EQ(At({edge.X + 20, a.Y}), clWhite);
    EXPECT_EQ(Tool->GetLines()->Count(), 1);
}

TEST_F(DrawLineMouse, FiguresFollowTheAxes) {
    Tool->GetLines()->AddLine(25, 27.3, 65, 27.3);
    Settle();
    const TPoint before = P(47.3, 27.3);
    EXPECT_EQ(At(before), clBlack);
    Chart->LeftAxis()->SetMinMax(0, 50);
    Chart->BottomAxis()->SetMinMax(20, 70);
    Settle();
    const TPoint after = P(47.3, 27.3);
    ASSERT_NE(after.Y, before.Y);
    EXPECT_EQ(At(after), clBlack);
    EXPECT_EQ(At({after.X, before.Y}), clWhite);
    EXPECT_EQ(Tool->Clicked(after.X, after.Y), Tool->GetLines()->Last());
}

// A smoothing canvas cannot erase by drawing again: each step of a drag repaints the chart,
// which draws the figure in the pen's own colour. The ordinary canvas repaints nothing.
class DrawLineSmoothing : public DrawLineMouse, public ::testing::WithParamInterface<bool> {};

TEST_P(DrawLineSmoothing, EveryDragStepRepaintsOnlyOnASmoothingCanvas) {
    const bool smoothing = GetParam();
    if (smoothing) Chart->Tools()->Add(new TAntiAliasTool(Form));
    auto* counter = new TPaintCounter(Form);
    Chart->Tools()->Add(counter);
    Tool->GetPen()->SetColor(clRed);
    TDrawLine* line = Tool->GetLines()->AddLine(25, 33, 65, 33);
    Tool->SetSelected(line);
    Settle();
    ASSERT_EQ(Chart->Canvas()->AntiAliasing(), smoothing);

    const TPoint mid = P(45, 33);
    Down(mid.X, mid.Y);
    Application->ProcessMessages();
    counter->Paints = 0;
    for (int step = 1; step <= 3; ++step) {
        Drag(mid.X, mid.Y - 20 * step);
        Application->ProcessMessages();
    }
    EXPECT_EQ(counter->Paints, smoothing ? 3 : 0);
    const auto image = Image();
    EXPECT_EQ(PixelOf(*image, mid.X, mid.Y - 60), clRed);
    EXPECT_EQ(PixelOf(*image, mid.X, mid.Y), clWhite);
    Up(mid.X, mid.Y - 60);
    Settle();
    EXPECT_EQ(Screen(line->StartPos()).Y, mid.Y - 60);
    EXPECT_EQ(At({mid.X, mid.Y - 60}), clRed);
}

INSTANTIATE_TEST_SUITE_P(Canvas, DrawLineSmoothing, ::testing::Bool());

}  // namespace
