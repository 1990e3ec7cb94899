#pragma once
// Tool bases: a tool is a chart element the panel calls at each drawing stage, on each mouse
// event and around the drawing of the series it is bound to; the panel keeps its tools in
// a list in the order they were attached. Also the hook through which editors hear of changes.

#include "Sources/ZeDovudu/Series.h"

class TChartAxis;
class TTeeCustomTool;


// The panel's tools in call order.
class TChartTools : public TList {
    WT_CLASS(TChartTools, TList)
public:
    explicit TChartTools(TCustomAxisPanel* owner = nullptr) : FOwner(owner) {}
    TTeeCustomTool* Get(int index) const { return static_cast<TTeeCustomTool*>(TList::Get(index)); }
    TTeeCustomTool* operator[](int index) const { return Get(index); }
    // Through the tool's SetParentChart when the list has a panel.
    TTeeCustomTool* Add(TTeeCustomTool* tool);
    // A new tool of toolClass owned by the panel's owner.
    TTeeCustomTool* Add(TClass toolClass);
    // Frees every tool (each leaves the list as it goes).
    void Clear();
    void SetActive(bool active);
    TCustomAxisPanel* Owner() const { return FOwner; }

    // ChartEvent of every active tool in order.
    void BroadcastToolEvent(TChartToolEvent event);
    // ChartMouseEvent of every active tool in order, stopping after one that sets the panel's
    // CancelMouse.
    void BroadcastMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y);
    void BroadcastWheelEvent(TWheelMouseEvent event, int delta, int x, int y);

private:
    TCustomAxisPanel* FOwner;
};

class TTeeCustomTool : public TCustomChartElement {
    WT_CLASS(TTeeCustomTool, TCustomChartElement)
public:
    explicit TTeeCustomTool(TComponent* owner);
    // Leaves the old chart's Tools and joins the end of the new one's.
    void SetParentChart(TCustomAxisPanel* chart) override;

    virtual void ChartEvent(TChartToolEvent /*event*/) {}
    virtual void ChartMouseEvent(TChartMouseEvent /*event*/, TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/,
                                 int /*y*/) {}
    virtual void SeriesEvent(TChartToolEvent /*event*/) {}
    virtual void WheelMouseEvent(TWheelMouseEvent /*event*/, int /*delta*/, int /*x*/, int /*y*/) {}
    // The chart is freeing axis: whatever the tool kept of it goes.
    virtual void AxisFreed(TChartAxis* /*axis*/) {}
    static String Description() { return {}; }
    static String LongDescription() { return {}; }
};

class TTeeCustomToolSeries : public TTeeCustomTool {
    WT_CLASS(TTeeCustomToolSeries, TTeeCustomTool)
public:
    using TTeeCustomTool::TTeeCustomTool;
    // Series, for the concrete tools to publish.
    static void DeclareProperties(TPropertyTable<TTeeCustomToolSeries>& t);
    // Series (through SetSeries), then the element's.
    void Assign(TPersistent* source) override;
    void Notification(TComponent* component, TOperation operation) override;
    String GetEditorClass() const override { return "TSeriesToolEditor"; }
    virtual void SetSeries(TChartSeries* series);
    TChartSeries* GetSeries() const { return FSeries; }
    // The series' axes, or those the chart's active series use (bottom and left by default).
    TChartAxis* GetHorizAxis() const;
    TChartAxis* GetVertAxis() const;

private:
    TChartSeries* FSeries = nullptr;
};

class TTeeCustomToolAxis : public TTeeCustomTool {
    WT_CLASS(TTeeCustomToolAxis, TTeeCustomTool)
public:
    using TTeeCustomTool::TTeeCustomTool;
    void Assign(TPersistent* source) override;
    // "AxisID": the axis' place in the parent chart's axis list.
    void DefineProperties(TFiler* filer) override;
    String GetEditorClass() const override { return "TAxisToolEditor"; }
    // Moves the tool to the axis' chart.
    virtual void SetAxis(TChartAxis* axis);
    TChartAxis* GetAxis() const { return FAxis; }

private:
    TChartAxis* FAxis = nullptr;
};
