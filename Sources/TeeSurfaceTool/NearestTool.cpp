// The surface nearest-cell tool.
#include "Sources/TeeSurfaceTool.h"

#include <optional>

#include "Sources/Teeproco.h"

// Turns mouse movement over a surface into a selected point and colours the surface's points
// around it. Mouse moves and the mouse leaving both end in Select, which acts only when the index
// changes: it recolours the points, repaints the chart and then fires OnSelectCell. FSelectedIndex
// is the state they share, and GetRowCol translates it to the X and Z that Recolour compares
// against.
TSurfaceNearestTool::TSurfaceNearestTool(TComponent* owner) : TTeeCustomToolSeries(owner) {}

void TSurfaceNearestTool::DeclareProperties(TPropertyTable<TSurfaceNearestTool>& t) {
    using N = TSurfaceNearestTool;
    t.Publish("Active");
    t.Color("CellColor", &N::FCellColor, clRed);
    t.Color("ColumnColor", &N::FColumnColor, clGreen);
    t.Color("RowColor", &N::FRowColor, clBlue);
    t.Publish("Series");
    t.Event("OnSelectCell");
    t.Publish("ShowInEditor");
}

String TSurfaceNearestTool::Description() { return TeeMsg_SurfaceNearestTool; }

String TSurfaceNearestTool::LongDescription() { return TeeMsg_SurfaceNearestDesc; }

void TSurfaceNearestTool::SetSeries(TChartSeries* series) {
    auto* surface = dynamic_cast<TSurfaceSeries*>(series);
    // An index of the old series names nothing in the new one.
    if (surface != GetSeries()) FSelectedIndex = -1;
    TTeeCustomToolSeries::SetSeries(surface);
}

// The unchecked cast relies on SetSeries, which passes on only a surface or null.
TSurfaceSeries* TSurfaceNearestTool::Surface() const { return static_cast<TSurfaceSeries*>(GetSeries()); }

void TSurfaceNearestTool::GetRowCol(double& row, double& col) {
    row = col = -1.0;
    TSurfaceSeries* surface = Surface();
    if (!surface || FSelectedIndex < 0 || FSelectedIndex >= surface->Count()) return;
    row = surface->XValues()->GetValue(FSelectedIndex);
    col = surface->ZValues()->GetValue(FSelectedIndex);
    TSurfaceSeries::TCellLoops loops;
    surface->CellsOrientation(loops);
    // With XStep 1 and ZStep -1, a selected point at X 5, Z 3 gives row 4, col 4.
    if (loops.XStep == 1) row -= 1.0;
    if (loops.ZStep == -1) col += 1.0;
}

void TSurfaceNearestTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x,
                                          int y) {
    TTeeCustomToolSeries::ChartMouseEvent(event, button, shift, x, y);
    TSurfaceSeries* surface = Surface();
    if (event != cmeMove || !surface) return;
    Select(surface->Clicked(x, y));
}

void TSurfaceNearestTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomToolSeries::ChartEvent(event);
    if (event == cteMouseLeave && Surface()) Select(-1);
}

void TSurfaceNearestTool::Select(int index) {
    // Moves within one cell stop here, so the loop over every point does not run for each mouse
    // event.
    if (index == FSelectedIndex) return;
    FSelectedIndex = index;
    // Used below without a null check: callers make sure there is a surface before they call.
    TSurfaceSeries* surface = Surface();
    TCustomAxisPanel* chart = surface->ParentChart();
    {
        // Optional because a series may have no chart. The block ends before Invalidate, so the
        // hold on repainting is gone by then.
        std::optional<TAutoRepaintOff> repaintOff;
        if (chart) repaintOff.emplace(chart);
        Recolour(surface);
    }
    if (chart) chart->Invalidate();
    if (OnSelectCell) OnSelectCell(this);
}

void TSurfaceNearestTool::Recolour(TSurfaceSeries* surface) {
    const int count = surface->Count();
    // With nothing selected every point goes back to clDefault, including colours given to points
    // by other code.
    if (FSelectedIndex < 0) {
        for (int i = 0; i < count; ++i) surface->SetValueColor(i, clDefault);
        return;
    }
    double row = 0, col = 0;
    GetRowCol(row, col);
    TChartValueList* xs = surface->XValues();
    TChartValueList* zs = surface->ZValues();
    // Exact equality: the grid's X and Z values are the integers the points were added with.
    for (int i = 0; i < count; ++i) {
        const bool sameRow = xs->GetValue(i) == row;
        const bool sameCol = zs->GetValue(i) == col;
        // The cell is tested first since its point matches both ways. For row 4, col 4: (4, 4)
        // takes the cell colour, (4, 7) the row colour, (7, 4) the column colour.
        const TColor colour = sameRow && sameCol ? FCellColor : sameRow ? FRowColor : sameCol ? FColumnColor : clDefault;
        surface->SetValueColor(i, colour);
    }
}
