#pragma once
// The axis-scroll tool: dragging an axis with the mouse scrolls it (and the axes of the same
// direction that share a series with it), the view following the mouse.

#include "Sources/ZeDovudu.h"

class TAxisScrollTool : public TTeeCustomToolAxis {
    WT_CLASS(TAxisScrollTool, TTeeCustomToolAxis)
public:
    explicit TAxisScrollTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TAxisScrollTool>& t);

    String GetEditorClass() const override { return "TAxisScrollEditor"; }
    static String Description();
    static String LongDescription();

    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;
    void AxisFreed(TChartAxis* axis) override;
    void SetParentChart(TCustomAxisPanel* chart) override;

    // The visible axis at (x, y): Axis, or with none the first of the chart's axes there.
    TChartAxis* AxisAt(int x, int y) const;
    // The axis being dragged, nullptr when none.
    TChartAxis* Dragged() const { return FDragged; }

    bool GetScrollInverted() const { return FScrollInverted; }
    void SetScrollInverted(bool v) { SetProperty(FScrollInverted, v); }

private:
    bool FScrollInverted;
    TChartAxis* FDragged = nullptr;
    int FOldX = 0, FOldY = 0;
    TPropertyDefaults<TAxisScrollTool> FDefaults{this};

    void DragTo(int x, int y);
};
