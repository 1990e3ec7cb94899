#pragma once
// The nearest-cell tool of a surface: follows the mouse over a surface series and marks the
// cell under it, its row and its column in three colours.

#include "Sources/TeeSurfa.h"
#include "Sources/TeeToolSeriesEdit.h"
#include "Sources/ZeDovudu.h"
#include "platform/rtl/Units.h"

class TSurfaceNearestTool : public TTeeCustomToolSeries {
    WT_CLASS(TSurfaceNearestTool, TTeeCustomToolSeries)
public:
    explicit TSurfaceNearestTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TSurfaceNearestTool>& t);

    String GetEditorClass() const override { return "TSurfaceNearest"; }
    static String Description();
    static String LongDescription();

    // Only a surface series is taken; any other series, or none, leaves the tool without one.
    void SetSeries(TChartSeries* series) override;
    TSurfaceSeries* Surface() const;

    // The X (row) and Z (column) of the selected point, shifted to the cell that point colours
    // in the series' current drawing order; -1, -1 without a selection or when the selected
    // index no longer names a point of the series.
    void GetRowCol(double& row, double& col);
    // The index of the selected point, -1 when none.
    int SelectedIndex() const { return FSelectedIndex; }

    // A move onto another cell (or off the surface) recolours every point and repaints once.
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;
    // The mouse leaving the chart leaves no cell selected.
    void ChartEvent(TChartToolEvent event) override;

    TColor GetCellColor() const { return FCellColor; }
    void SetCellColor(TColor v) { SetProperty(FCellColor, v); }
    TColor GetColumnColor() const { return FColumnColor; }
    void SetColumnColor(TColor v) { SetProperty(FColumnColor, v); }
    TColor GetRowColor() const { return FRowColor; }
    void SetRowColor(TColor v) { SetProperty(FRowColor, v); }
    // After each change of the selected cell.
    TNotifyEvent OnSelectCell;

private:
    TColor FCellColor;
    TColor FColumnColor;
    TColor FRowColor;
    int FSelectedIndex = -1;
    TPropertyDefaults<TSurfaceNearestTool> FDefaults{this};

    void Recolour(TSurfaceSeries* surface);
    void Select(int index);
};

// Its start-up registers the tool, its shut-down unregisters it.
extern TUnit TeeSurfaceToolUnit;

// The tool's editor page: the surface series and the three colours, each with "Default" and
// "None" boxes that mirror the colour.
class TSurfaceNearest : public TSeriesToolEditor {
    WT_CLASS(TSurfaceNearest, TSeriesToolEditor)
public:
    explicit TSurfaceNearest(TComponent* owner);
    TButtonColor* ButtonColor1;  // cell
    TButtonColor* ButtonColor2;  // row
    TButtonColor* ButtonColor3;  // column
    TCheckBox* CheckBox1;        // "Default" of cell, row, column
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;
    TCheckBox* CheckBox4;        // "None" of cell, row, column
    TCheckBox* CheckBox5;
    TCheckBox* CheckBox6;
    TSurfaceNearestTool* NearestTool() const { return dynamic_cast<TSurfaceNearestTool*>(Tool); }

protected:
    void DoShow() override;

private:
    // The boxes shown as the colours are, without running their handlers.
    void MirrorColours();
    bool FMirroring = false;
};
