// The nearest-cell tool on a painted surface: the cell under the mouse, its row and column
// coloured, the selection reported, and what it refuses.
#include <set>
#include <vector>

#include "Sources/TeeSurfaceTool.h"
#include "Sources/TeeTools.h"
#include "ToolsTestSupport.h"

namespace {

class SurfaceNearestTest : public FormChartTest<TMouseChart> {
protected:
    void SetUp() override {
        StartScene({.Form = {500, 400}, .Chart = {400, 300}, .Shown = true, .Bevel = false});
        Chart->GetView3DOptions()->SetOrthogonal(false);
        Chart->GetView3DOptions()->SetElevation(340);
        Chart->GetView3DOptions()->SetPerspective(0);
        Chart->Set3DPercent(100);
        // Nothing in front of the surface: walls and axes would hide cells the mouse still finds.
        Chart->SetView3DWalls(false);
        Chart->SetAxisVisible(false);
        Surface = new TSurfaceSeries(Form);
        Surface->SetParentChart(Chart);
        Surface->SetNumXValues(3);
        Surface->SetNumZValues(3);
        for (int x = 1; x <= 3; ++x)
            for (int z = 1; z <= 3; ++z) Surface->AddXYZ(x, x * z, z);
        Tool = new TSurfaceNearestTool(Form);
        Tool->SetParentChart(Chart);
        Tool->SetSeries(Surface);
        Tool->OnSelectCell = [this](TObject* sender) {
            EXPECT_EQ(sender, Tool);
            ++Selections;
        };
        Application->ProcessMessages();
    }
    void PaintAt(int rotation) {
        Chart->GetView3DOptions()->SetRotation(rotation);
        Chart->Repaint();
    }
    void Move(int x, int y) { Chart->BroadcastMouseEvent(meMove, mbLeft, {}, x, y); }
    // A point well inside each cell of the painted surface: the hit test gives the same cell
    // three pixels around it, so no cell border passes through it.
    std::vector<TPoint> CellInteriors() {
        std::vector<TPoint> found;
        std::set<int> cells;
        for (int y = 3; y < Chart->GetHeight() - 3; y += 2)
            for (int x = 3; x < Chart->GetWidth() - 3; x += 2) {
                const int c = Surface->Clicked(x, y);
                if (c < 0 || cells.count(c)) continue;
                bool inside = true;
                for (int dy = -3; dy <= 3 && inside; ++dy)
                    for (int dx = -3; dx <= 3 && inside; ++dx) inside = Surface->Clicked(x + dx, y + dy) == c;
                if (!inside) continue;
                cells.insert(c);
                found.push_back({x, y});
            }
        return found;
    }
    TColor Shown(const TPoint& p) { return Chart->ControlCanvas()->GetPixel(p.X, p.Y); }
    int PointWithColour(TColor colour, int& count) {
        int at = -1;
        count = 0;
        for (int i = 0; i < Surface->Count(); ++i)
            if (Surface->GetValueColor(i) == colour) {
                at = i;
                ++count;
            }
        return at;
    }

    TSurfaceSeries* Surface = nullptr;
    TSurfaceNearestTool* Tool = nullptr;
    int Selections = 0;
};

}  // namespace

TEST_F(SurfaceNearestTest, Defaults) {
    auto* t = new TSurfaceNearestTool(Form);
    EXPECT_EQ(t->GetCellColor(), clRed);
    EXPECT_EQ(t->GetColumnColor(), clGreen);
    EXPECT_EQ(t->GetRowColor(), clBlue);
    EXPECT_EQ(t->GetSeries(), nullptr);
    EXPECT_EQ(t->SelectedIndex(), -1);
    double row = 0, col = 0;
    t->GetRowCol(row, col);
    EXPECT_EQ(row, -1.0);
    EXPECT_EQ(col, -1.0);
    EXPECT_EQ(TSurfaceNearestTool::Description(), "Surface Nearest");
    EXPECT_EQ(TSurfaceNearestTool::LongDescription(),
              "Displays a visual indication of selecting a Surface cell when the user moves the mouse over a "
              "surface series.");
    EXPECT_EQ(t->GetEditorClass(), "TSurfaceNearest");
}

// In each of the four drawing orders (back-faced or not, cells forward or not) the point that
// takes the cell colour is the one that paints the cell under the mouse: repainted, the pixel
// under the mouse is red, its row's other points blue and its column's green.
TEST_F(SurfaceNearestTest, HoveredCellIsPaintedInTheCellColour) {
    for (int rotation : {45, 135, 225, 315}) {
        PaintAt(rotation);
        TSurfaceSeries::TCellLoops loops;
        Surface->CellsOrientation(loops);
        const std::vector<TPoint> cells = CellInteriors();
        ASSERT_EQ(cells.size(), 4u) << rotation;
        for (const TPoint& p : cells) {
            Move(p.X, p.Y);
            double row = 0, col = 0;
            Tool->GetRowCol(row, col);
            int reds = 0;
            const int red = PointWithColour(clRed, reds);
            ASSERT_EQ(reds, 1) << rotation;
            EXPECT_EQ(Surface->XValues()->GetValue(red), row) << rotation;
            EXPECT_EQ(Surface->ZValues()->GetValue(red), col) << rotation;
            EXPECT_GE(row, 1);
            EXPECT_LE(row, 3);
            EXPECT_GE(col, 1);
            EXPECT_LE(col, 3);
            for (int i = 0; i < Surface->Count(); ++i) {
                const double x = Surface->XValues()->GetValue(i), z = Surface->ZValues()->GetValue(i);
                const TColor expected = x == row && z == col ? clRed : x == row ? clBlue : z == col ? clGreen : clDefault;
                if (expected != clDefault) {
                    EXPECT_EQ(Surface->GetValueColor(i), expected) << rotation << " point " << i;
                } else {
                    EXPECT_NE(Surface->GetValueColor(i), clRed);
                }
            }
            Chart->Repaint();
            EXPECT_EQ(Shown(p), clRed) << "rotation " << rotation << " at " << p.X << "," << p.Y;
        }
    }
}

TEST_F(SurfaceNearestTest, MovesWithinOffAndAcrossCells) {
    PaintAt(45);
    const std::vector<TPoint> cells = CellInteriors();
    ASSERT_GE(cells.size(), 2u);
    Move(cells[0].X, cells[0].Y);
    EXPECT_EQ(Selections, 1);
    const int first = Tool->SelectedIndex();
    EXPECT_GE(first, 0);
    Move(cells[0].X + 1, cells[0].Y + 1);  // the same cell: nothing
    EXPECT_EQ(Selections, 1);
    Move(cells[1].X, cells[1].Y);
    EXPECT_EQ(Selections, 2);
    EXPECT_NE(Tool->SelectedIndex(), first);

    Move(1, 1);  // off the surface
    EXPECT_EQ(Selections, 3);
    EXPECT_EQ(Tool->SelectedIndex(), -1);
    double row = 0, col = 0;
    Tool->GetRowCol(row, col);
    EXPECT_EQ(row, -1.0);
    EXPECT_EQ(col, -1.0);
    for (int i = 0; i < Surface->Count(); ++i) EXPECT_EQ(Surface->InternalColor(i), clDefault) << i;
    Move(2, 2);
    EXPECT_EQ(Selections, 3);

    // Presses, releases and an inactive tool change nothing.
    Chart->BroadcastMouseEvent(meDown, mbLeft, {}, cells[0].X, cells[0].Y);
    Chart->BroadcastMouseEvent(meUp, mbLeft, {}, cells[0].X, cells[0].Y);
    EXPECT_EQ(Selections, 3);
    Tool->SetActive(false);
    Move(cells[0].X, cells[0].Y);
    EXPECT_EQ(Selections, 3);
}

// The tool suspends repainting while it recolours and gives AutoRepaint back as it found it.
TEST_F(SurfaceNearestTest, RepaintsOnceAndKeepsAutoRepaint) {
    PaintAt(315);
    const std::vector<TPoint> cells = CellInteriors();
    ASSERT_GE(cells.size(), 2u);
    const int paints = Chart->PaintCount();
    Move(cells[0].X, cells[0].Y);
    EXPECT_TRUE(Chart->GetAutoRepaint());
    EXPECT_TRUE(PumpUntil([&] { return Chart->PaintCount() > paints; }));
    PumpFor(20);
    EXPECT_EQ(Chart->PaintCount(), paints + 1);

    Chart->SetAutoRepaint(false);
    Move(cells[1].X, cells[1].Y);
    EXPECT_FALSE(Chart->GetAutoRepaint());
    EXPECT_EQ(Selections, 2);
}

TEST_F(SurfaceNearestTest, OnlySurfacesAreTaken) {
    // A selection belongs to its series.
    PaintAt(45);
    const std::vector<TPoint> cells = CellInteriors();
    ASSERT_FALSE(cells.empty());
    Move(cells[0].X, cells[0].Y);
    ASSERT_GE(Tool->SelectedIndex(), 0);
    Selections = 0;
    auto* second = new TSurfaceSeries(Form);
    Tool->SetSeries(second);
    EXPECT_EQ(Tool->GetSeries(), second);
    EXPECT_EQ(Tool->SelectedIndex(), -1);

    auto* other = new TChartSeries(Form);
    other->SetParentChart(Chart);
    Tool->SetSeries(other);
    EXPECT_EQ(Tool->GetSeries(), nullptr);
    Move(200, 150);
    EXPECT_EQ(Selections, 0);
    Tool->SetSeries(Surface);
    EXPECT_EQ(Tool->GetSeries(), Surface);
    Tool->SetSeries(nullptr);
    EXPECT_EQ(Tool->GetSeries(), nullptr);
    // A freed surface leaves the tool without a series.
    Tool->SetSeries(Surface);
    Surface->Free();
    EXPECT_EQ(Tool->GetSeries(), nullptr);
}

// After a refill with fewer points the stored index names no point: no cell, not a stale one.
TEST_F(SurfaceNearestTest, SelectionOutlivingARefill) {
    PaintAt(45);
    int selected = -1;
    for (const TPoint& p : CellInteriors()) {
        Move(p.X, p.Y);
        if (Tool->SelectedIndex() > 0) {
            selected = Tool->SelectedIndex();
            break;
        }
    }
    ASSERT_GT(selected, 0);
    Surface->Clear();
    Surface->AddXYZ(1, 1, 1);
    double row = 0, col = 0;
    Tool->GetRowCol(row, col);
    EXPECT_EQ(row, -1.0);
    EXPECT_EQ(col, -1.0);
}

// A none cell colour leaves the cell undrawn (a null point), the rest as before.
TEST_F(SurfaceNearestTest, ColoursAreProperties) {
    Tool->SetCellColor(clNone);
    Tool->SetRowColor(clYellow);
    Tool->SetColumnColor(clAqua);
    auto* copy = new TSurfaceNearestTool(Form);
    copy->Assign(Tool);
    EXPECT_EQ(copy->GetCellColor(), clNone);
    EXPECT_EQ(copy->GetRowColor(), clYellow);
    EXPECT_EQ(copy->GetColumnColor(), clAqua);
    EXPECT_EQ(copy->GetSeries(), Surface);
    PaintAt(45);
    const std::vector<TPoint> cells = CellInteriors();
    ASSERT_FALSE(cells.empty());
    Move(cells[0].X, cells[0].Y);
    int nulls = 0;
    PointWithColour(clNone, nulls);
    EXPECT_EQ(nulls, 1);
}

TEST(SurfaceNearestUnit, RegisteredAfterTheRotateTool) {
    TeeSurfaceToolUnit.StartUp();
    ASSERT_NE(TeeToolTypes, nullptr);
    const int rotate = TeeToolTypes->IndexOf(TRotateTool::StaticClass());
    const int nearest = TeeToolTypes->IndexOf(TSurfaceNearestTool::StaticClass());
    EXPECT_GE(rotate, 0);
    EXPECT_GT(nearest, rotate);
    EXPECT_EQ(GetClass("TSurfaceNearestTool"), TSurfaceNearestTool::StaticClass());
    TeeSurfaceToolUnit.ShutDown();
}
