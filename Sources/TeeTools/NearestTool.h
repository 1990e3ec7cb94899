#pragma once
// The nearest point tool: follows the mouse and marks the point of its series nearest on
// screen with a circle, square or diamond, or the point drawn again with the tool's pen, and
// a line from the mouse to it. With FullRepaint the chart repaints on each move; without it
// the mark is drawn in XOR straight on the screen, erased and drawn again.

#include <memory>

#include "Sources/TeeTools/CursorTool.h"

enum TNearestToolStyle : uint8_t { hsNone, hsCircle, hsRectangle, hsDiamond, hsSeries };
inline const TEnumInfo TNearestToolStyleInfo{"TNearestToolStyle",
                                             {"hsNone", "hsCircle", "hsRectangle", "hsDiamond", "hsSeries"}};

class TNearestTool : public TTeeCustomToolSeries {
    WT_CLASS(TNearestTool, TTeeCustomToolSeries)
public:
    explicit TNearestTool(TComponent* owner);
    ~TNearestTool() override;
    static void DeclareProperties(TPropertyTable<TNearestTool>& t);

    String GetEditorClass() const override { return "TNearestToolEdit"; }
    static String Description();
    static String LongDescription();

    // The point of series nearest to the screen point (x, y), -1 when none: the series' own
    // hit first, else the lowest index at the smallest rounded distance below 10000 pixels.
    // Null points count only with includeNulls; in a flat chart only points inside ChartRect.
    static int GetNearestPoint(TChartSeries* series, int x, int y, bool includeNulls = false);
    // The pixel depth of a Z value on the chart's depth axis.
    int ZAxisCalc(double value) const;
    // Draws the mark of Point (in XOR without FullRepaint: a second call erases it).
    void PaintHint();

    void ChartEvent(TChartToolEvent event) override;
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;

    // --- properties -------------------------------------------------------------------------
    // The line from the mouse to the point: the LinePen's visibility.
    bool GetDrawLine() const { return FLinePen->GetVisible(); }
    void SetDrawLine(bool v) { FLinePen->SetVisible(v); }
    bool GetFullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool v) { FFullRepaint = v; }
    TChartPen* GetLinePen() const { return FLinePen.get(); }
    void SetLinePen(TChartPen* pen) { FLinePen->Assign(pen); }
    // Half the width of the mark, in pixels.
    int GetSize() const { return FSize; }
    void SetSize(int v) { SetProperty(FSize, v); }
    TNearestToolStyle GetStyle() const { return FStyle; }
    void SetStyle(TNearestToolStyle v) { SetProperty(FStyle, v); }
    // After every move over the chart.
    TNotifyEvent OnChange;

    // --- run-time state -----------------------------------------------------------------------
    // The marked point, -1 when none.
    int Point = -1;
    // The last mouse position.
    TPoint Mouse;

private:
    bool FFullRepaint;
    std::unique_ptr<TChartPen> FLinePen;
    int FSize;
    TNearestToolStyle FStyle;
    TPropertyDefaults<TNearestTool> FDefaults{this};

    void DrawShape(TCanvas3D* canvas, int x, int y, int z);
    void DrawPointAgain(TChartSeries* series);
};
