// The drag marks tool on the shared chart with its marks shown: which mark a press takes, how a
// drag moves its stored position, and what is left when the dragged series goes away.
#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

class DragMarksTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        ShowMarks(Series);
        Tool = new TDragMarksTool(Form);
        Tool->SetParentChart(Chart);
        Tool->OnDraggingMark = [this](TDragMarksTool* sender, int index, TMouseButton, TShiftState, int x, int y) {
            EXPECT_EQ(sender, Tool);
            Dragging.push_back({index, x, y});
        };
        Tool->OnDraggedMark = [this](TDragMarksTool*, int index, TMouseButton, TShiftState, int x, int y) {
            Dragged.push_back({index, x, y});
        };
    }
    void ShowMarks(TChartSeries* s) {
        s->Marks()->SetVisible(true);
        s->Marks()->SetColor(clRed);
        Settle();
    }
    // What a mark's stored place holds (all zero when there is none).
    struct Placed {
        TPoint ArrowFrom, ArrowTo, LeftTop;
        int Width = 0, Height = 0;
        bool Custom = false;
        TRect Bounds() const { return {LeftTop.X, LeftTop.Y, LeftTop.X + Width, LeftTop.Y + Height}; }
    };
    static Placed Place(TChartSeries* s, int index) {
        const TSeriesMarkPosition* p = s->Marks()->Positions()->Get(index);
        if (!p) return {};
        return {p->ArrowFrom, p->ArrowTo, p->LeftTop, p->Width, p->Height, p->Custom};
    }
    // A point inside the box of mark index, clear of its text.
    static TPoint InBox(TChartSeries* s, int index) {
        const TRect box = Place(s, index).Bounds();
        return {box.Left + 2, box.Top + 2};
    }
    TSquaresSeries* SecondSeriesOnTheSamePoints() {
        auto* second = new TSquaresSeries(Form);
        Chart->AddSeries(second);
        for (int i = 0; i < Series->Count(); ++i) second->AddXY(Series->XValues()->GetValue(i), Series->YValues()->GetValue(i));
        ShowMarks(second);
        return second;
    }

    struct Event {
        int index, x, y;
        bool operator==(const Event&) const = default;
    };
    TDragMarksTool* Tool = nullptr;
    std::vector<Event> Dragging, Dragged;
};

TEST_F(DragMarksTest, DefaultsAndTexts) {
    EXPECT_EQ(Tool->GetSeries(), nullptr);
    EXPECT_EQ(Tool->DraggedIndex(), -1);
    EXPECT_EQ(TDragMarksTool::Description(), "Drag Marks");
    EXPECT_EQ(TDragMarksTool::LongDescription(), "Moves Series marks when dragging them with mouse.");
    EXPECT_EQ(Tool->GetEditorClass(), "TDragMarksToolEditor");
}

// The box and the arrow's end move with the mouse, the arrow keeps starting at the point, and
// the chart keeps drawing the mark where it was left.
TEST_F(DragMarksTest, ADragMovesTheBoxAndTheArrowEnd) {
    const Placed before = Place(Series, 1);
    ASSERT_GT(before.Width, 4);
    const TPoint at = InBox(Series, 1);
    EXPECT_EQ(PixelOf(*Image(), at.X, at.Y), clRed);

    Down(at.X, at.Y);
    EXPECT_EQ(Tool->DraggedIndex(), 1);
    EXPECT_EQ(Tool->DraggedSeries(), Series);
    Drag(at.X + 4, at.Y - 2);
    Drag(at.X + 10, at.Y - 5);
    Up(at.X + 10, at.Y - 5);

    const Placed after = Place(Series, 1);
    EXPECT_TRUE(after.Custom);
    EXPECT_EQ(after.LeftTop, (TPoint{before.LeftTop.X + 10, before.LeftTop.Y - 5}));
    EXPECT_EQ(after.ArrowTo, (TPoint{before.ArrowTo.X + 10, before.ArrowTo.Y - 5}));
    EXPECT_EQ(after.ArrowFrom, before.ArrowFrom);
    EXPECT_EQ(Dragging, (std::vector<Event>{{1, at.X + 4, at.Y - 2}, {1, at.X + 10, at.Y - 5}}));
    EXPECT_EQ(Dragged, (std::vector<Event>{{1, at.X + 10, at.Y - 5}}));
    EXPECT_EQ(Tool->DraggedIndex(), -1);

    // Repainted, the mark stays at its new place: the old box's left edge is free again.
    Settle();
    EXPECT_EQ(Place(Series, 1).LeftTop, after.LeftTop);
    const auto image = Image();
    EXPECT_NE(PixelOf(*image, at.X, at.Y), clRed);
    EXPECT_EQ(PixelOf(*image, at.X + 10, at.Y - 5), clRed);
    // The other marks were not touched.
    EXPECT_FALSE(Place(Series, 0).Custom);
}

// A mark whose stored place went away does not move, but every move is still reported.
TEST_F(DragMarksTest, AMarkWithoutAStoredPlaceOnlyReports) {
    const TPoint at = InBox(Series, 0);
    Down(at.X, at.Y);
    Series->Marks()->Positions()->Clear();
    Drag(at.X + 10, at.Y - 5);
    EXPECT_EQ(Series->Marks()->Positions()->Get(0), nullptr);
    EXPECT_EQ(Dragging, (std::vector<Event>{{0, at.X + 10, at.Y - 5}}));
}

// Overlapping marks: the series drawn last wins, unless it is inactive or the tool is bound
// to another series.
TEST_F(DragMarksTest, TheLastSeriesWins) {
    TSquaresSeries* second = SecondSeriesOnTheSamePoints();
    const TPoint at = InBox(second, 2);
    ASSERT_EQ(Series->Marks()->Clicked(at.X, at.Y), 2);

    Down(at.X, at.Y);
    EXPECT_EQ(Tool->DraggedSeries(), second);
    Up(at.X, at.Y);

    Tool->SetSeries(Series);
    Down(at.X, at.Y);
    EXPECT_EQ(Tool->DraggedSeries(), Series);
    Up(at.X, at.Y);

    Tool->SetSeries(nullptr);
    second->SetActive(false);
    Down(at.X, at.Y);
    EXPECT_EQ(Tool->DraggedSeries(), Series);
    EXPECT_EQ(Tool->DraggedIndex(), 2);
}

// Hidden marks keep their stored places: a press there still drags, but the hand does not show.
TEST_F(DragMarksTest, HiddenMarksDragButDoNotHover) {
    const TPoint at = InBox(Series, 1);
    Chart->SetCursor(crDefault);
    Move(at.X, at.Y);
    EXPECT_EQ(Chart->GetCursor(), crHandPoint);

    Series->Marks()->SetVisible(false);
    Settle();
    Chart->SetCursor(crDefault);
    Move(at.X, at.Y);
    EXPECT_NE(Chart->GetCursor(), crHandPoint);
    Down(at.X, at.Y);
    EXPECT_EQ(Tool->DraggedIndex(), 1);
    Drag(at.X + 3, at.Y);
    EXPECT_EQ(Place(Series, 1).ArrowTo.X, Place(Series, 1).ArrowFrom.X + 3);
}

// The series being dragged is forgotten when it is freed, whether the tool is bound to it or not.
TEST_F(DragMarksTest, AFreedSeriesEndsTheDrag) {
    for (bool bound : {false, true}) {
        TSquaresSeries* second = SecondSeriesOnTheSamePoints();
        Tool->SetSeries(bound ? second : nullptr);
        const TPoint at = InBox(second, 1);
        Down(at.X, at.Y);
        ASSERT_EQ(Tool->DraggedSeries(), second);
        second->Free();
        EXPECT_EQ(Tool->DraggedSeries(), nullptr);
        EXPECT_EQ(Tool->DraggedIndex(), -1);
        EXPECT_EQ(Tool->GetSeries(), nullptr);
        Drag(at.X + 10, at.Y);
        Up(at.X + 10, at.Y);
        EXPECT_TRUE(Dragging.empty());
        EXPECT_TRUE(Dragged.empty());
    }
}

// A series owned elsewhere than the tool is heard of through a free notification; changing
// the tool's Series during the drag keeps it.
TEST_F(DragMarksTest, ASeriesOfAnotherOwnerIsHeardOfToo) {
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* other = new TSquaresSeries(owner.get());
    Chart->AddSeries(other);
    other->AddXY(50, 50);
    ShowMarks(other);
    Tool->SetSeries(other);
    const TPoint at = InBox(other, 0);
    Down(at.X, at.Y);
    ASSERT_EQ(Tool->DraggedSeries(), other);
    Tool->SetSeries(nullptr);
    other->Free();
    EXPECT_EQ(Tool->DraggedSeries(), nullptr);
    Drag(at.X + 10, at.Y);
    EXPECT_TRUE(Dragging.empty());
}

}  // namespace
