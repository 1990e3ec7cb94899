#pragma once
// The colour line tool: a line across the whole plot at one value of an axis (vertical for a
// horizontal axis, horizontal for a vertical one), with its depth lines in 3-D, that the left
// button drags. Drawing keeps a custom value inside the axis' visible range unless NoLimitDrag
// is on or dragging is off. A drag without DragRepaint moves an exclusive-or copy of the line
// and repaints once at the release.

#include <functional>

#include "Sources/ZeDovudu.h"

// Where the line stands: at Value, or at the axis' maximum, centre or minimum.
enum TColorLineStyle : uint8_t { clCustom, clMaximum, clCenter, clMinimum };
inline const TEnumInfo TColorLineStyleInfo{"TColorLineStyle", {"clCustom", "clMaximum", "clCenter", "clMinimum"}};

class TColorLineTool;
using TColorLineToolOnDrag = std::function<void(TColorLineTool* sender)>;

class TColorLineTool : public TTeeCustomToolAxis {
    WT_CLASS(TColorLineTool, TTeeCustomToolAxis)
public:
    explicit TColorLineTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TColorLineTool>& t);
    // Drops an owner panel that goes away.
    void Notification(TComponent* component, TOperation operation) override;

    String GetEditorClass() const override { return "TColorLineToolEditor"; }
    static String Description();
    static String LongDescription();

    // The back part before the series, the front part after everything.
    void ChartEvent(TChartToolEvent event) override;
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;

    // A panel that draws and hit-tests the line in place of the parent chart (a colour band's
    // edges have one and no parent chart); nullptr for none.
    virtual void SetParent(TCustomAxisPanel* panel);
    // The owner panel when set, else the parent chart.
    TCustomAxisPanel* Chart() const { return FOwnerPanel ? FOwnerPanel : ParentChart(); }
    // The owner's end-of-drag notification, then OnEndDragLine.
    virtual void DoEndDragLine();

    // The value the line stands at by Style (Value without an axis).
    double CalcValue() const;
    // value clamped to the axis' visible range.
    double LimitValue(double value) const;
    // Within 2 pixels of the line and inside the plot across it (edges included).
    bool Clicked(int x, int y) const;
    // The back part (on the back wall, the floor or left wall) or the front part of the line
    // with the canvas' present pen.
    void DrawColorLine(bool back);
    // The same with the tool's pen on a transparent background.
    void InternalDrawLine(bool back);

    // --- properties -------------------------------------------------------------------------
    bool GetAllowDrag() const { return FAllowDrag; }
    void SetAllowDrag(bool v) { FAllowDrag = v; }
    // A drag repaints the chart at every step instead of moving an exclusive-or line.
    bool GetDragRepaint() const { return FDragRepaint; }
    void SetDragRepaint(bool v) { FDragRepaint = v; }
    bool GetDraw3D() const { return FDraw3D; }
    void SetDraw3D(bool v) { SetProperty(FDraw3D, v); }
    // Only the line on the back wall.
    bool GetDrawBehind() const { return FDrawBehind; }
    void SetDrawBehind(bool v) { SetProperty(FDrawBehind, v); }
    bool GetNoLimitDrag() const { return FNoLimitDrag; }
    void SetNoLimitDrag(bool v) { FNoLimitDrag = v; }
    TColorLineStyle GetStyle() const { return FStyle; }
    void SetStyle(TColorLineStyle v) { SetProperty(FStyle, v); }
    double GetValue() const { return FValue; }
    // Makes the style clCustom, except while the tool is read from a stream.
    void SetValue(double value);

    TColorLineToolOnDrag OnBeginDragLine;
    TColorLineToolOnDrag OnDragLine;
    TColorLineToolOnDrag OnEndDragLine;
    // The owner's own end-of-drag notification, fired before OnEndDragLine.
    TColorLineToolOnDrag OwnerEndDragLine;

    bool Dragging() const { return FDragging; }

protected:
    // Repaints the panel the line is drawn on.
    void PropertyChanged() override;

private:
    bool FAllowDrag;
    bool FDragRepaint;
    bool FDraw3D;
    bool FDrawBehind;
    bool FNoLimitDrag;
    TColorLineStyle FStyle;
    double FValue;

    bool FDragging = false;
    TCustomAxisPanel* FOwnerPanel = nullptr;
    TPropertyDefaults<TColorLineTool> FDefaults{this};

    void MouseMove(TCustomAxisPanel* chart, int x, int y);
    void MouseUp(TCustomAxisPanel* chart);
    // The exclusive-or copy of both parts at the present value.
    void DrawXorLine(TCanvas3D* canvas);
};
