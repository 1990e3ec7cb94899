#pragma once
// The marks tip tool: the mark text of the series point under the mouse becomes the chart's
// hint, on a move or on a click. A canvas that collects tool tips itself is handed the text of
// every visible point after each drawing instead.

#include "Sources/ZeDovudu.h"

enum TMarkToolMouseAction : uint8_t { mtmMove, mtmClick };
inline const TEnumInfo TMarkToolMouseActionInfo{"TMarkToolMouseAction", {"mtmMove", "mtmClick"}};

class TMarksTipTool;
using TMarksTipGetText = std::function<void(TMarksTipTool* sender, String& text)>;

class TMarksTipTool : public TTeeCustomToolSeries {
    WT_CLASS(TMarksTipTool, TTeeCustomToolSeries)
public:
    explicit TMarksTipTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TMarksTipTool>& t);

    String GetEditorClass() const override { return "TMarksTipToolEdit"; }
    static String Description();
    static String LongDescription();

    // The series' chart when Series is set, else the tool's.
    TCustomAxisPanel* Chart() const;
    // OnCancelHint, then the chart's hint cleared (and the application's hint hidden when
    // there was one).
    void DoCancelHint();
    // Switched off, the tool takes its hint away.
    void SetActive(bool value) override;

    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;
    void ChartEvent(TChartToolEvent event) override;

    // The tip of a point: its mark text in Style, as OnGetText leaves it. The series' marks
    // style and the chart's AutoRepaint are back as they were however this ends.
    String TipText(TChartSeries* series, int valueIndex);

    // --- properties -------------------------------------------------------------------------
    // The application's hint pauses: shared by every hint of the application.
    int GetHideDelay() const;
    void SetHideDelay(int v);
    int GetMouseDelay() const;
    void SetMouseDelay(int v);
    TMarkToolMouseAction GetMouseAction() const { return FMouseAction; }
    void SetMouseAction(TMarkToolMouseAction v);
    TSeriesMarksStyle GetStyle() const { return FStyle; }
    void SetStyle(TSeriesMarksStyle v) { SetProperty(FStyle, v); }
    TNotifyEvent OnCancelHint;
    TMarksTipGetText OnGetText;

private:
    TMarkToolMouseAction FMouseAction;
    TSeriesMarksStyle FStyle;
    TPropertyDefaults<TMarksTipTool> FDefaults{this};

    // The topmost point under (x, y): Series', or that of the chart's active series asked from
    // the last to the first. False when none.
    bool FindPoint(int x, int y, TChartSeries*& series, int& index) const;
    bool OtherTipToolIn(TCustomAxisPanel* chart) const;
};
