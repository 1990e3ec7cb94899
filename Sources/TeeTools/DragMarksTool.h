#pragma once
// The drag marks tool: the mouse drags the marks of one series, or of every series of the
// chart, and the moved place is kept as that mark's custom position.

#include <functional>

#include "Sources/ZeDovudu.h"

class TDragMarksTool;

using TDragMarkEvent = std::function<void(TDragMarksTool* sender, int index, TMouseButton button, TShiftState shift,
                                          int x, int y)>;

class TDragMarksTool : public TTeeCustomToolSeries {
    WT_CLASS(TDragMarksTool, TTeeCustomToolSeries)
public:
    explicit TDragMarksTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TDragMarksTool>& t);

    String GetEditorClass() const override { return "TDragMarksToolEditor"; }
    static String Description();
    static String LongDescription();

    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;
    // A series being dragged stays heard of when it stops being the tool's Series.
    void SetSeries(TChartSeries* series) override;
    // A dragged series that is freed ends the drag.
    void Notification(TComponent* component, TOperation operation) override;

    // Fired on every move of a drag, also for a mark without a stored position.
    TDragMarkEvent OnDraggingMark;
    // Fired at the release that ends a drag.
    TDragMarkEvent OnDraggedMark;

    // The mark being dragged: its point index (-1 when none) and its series.
    int DraggedIndex() const { return FIndex; }
    TChartSeries* DraggedSeries() const { return FDragged; }

private:
    int FIndex = -1;
    TChartSeries* FDragged = nullptr;
    int FOldX = 0;
    int FOldY = 0;
    TPropertyDefaults<TDragMarksTool> FDefaults{this};

    // The first series with a mark under (x, y): Series alone when set, else the chart's from
    // the last drawn to the first; only active ones, and with onlyShown only those whose marks
    // are visible.
    TChartSeries* MarkAt(int x, int y, bool onlyShown, int& index) const;
    void EndDrag();
};
