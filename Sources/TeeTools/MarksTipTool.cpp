// The marks tip tool.
#include "Sources/TeeTools/MarksTipTool.h"

#include <optional>

#include "Sources/Teeproco.h"
#include "Sources/VezUdivo.h"
#include "platform/forms/Forms.h"

// Shows the mark text of a series point as a tip, in one of two ways depending on the chart's
// canvas. Normally ChartMouseEvent looks for a point under the mouse, builds its text and shows it
// as the application's hint, or cancels the hint when there is no point. If the canvas implements
// ICanvasToolTips, the mouse is ignored and ChartEvent hands over the texts after each drawing.
// Both ways get their text from TipText.
TMarksTipTool::TMarksTipTool(TComponent* owner) : TTeeCustomToolSeries(owner) {}

void TMarksTipTool::DeclareProperties(TPropertyTable<TMarksTipTool>& t) {
    using M = TMarksTipTool;
    t.Publish("Active");
    // HideDelay and MouseDelay are the application's hint pauses, not the tool's to copy.
    t.Int("HideDelay", &M::GetHideDelay, &M::SetHideDelay, 2500);
    t.Enum("MouseAction", &M::FMouseAction, TMarkToolMouseActionInfo, mtmMove).Setter(&M::SetMouseAction);
    t.Int("MouseDelay", &M::GetMouseDelay, &M::SetMouseDelay, 500);
    t.Publish("Series");
    t.Enum("Style", &M::FStyle, TSeriesMarksStyleInfo, smsLabel);
    t.Event("OnCancelHint");
    t.Event("OnGetText");
    t.Publish("ShowInEditor");
}

String TMarksTipTool::Description() { return TeeMsg_MarksTipTool; }

String TMarksTipTool::LongDescription() { return TeeMsg_MarksTipDesc; }

int TMarksTipTool::GetHideDelay() const { return Application->GetHintHidePause(); }
void TMarksTipTool::SetHideDelay(int v) { Application->SetHintHidePause(v); }
int TMarksTipTool::GetMouseDelay() const { return Application->GetHintPause(); }
void TMarksTipTool::SetMouseDelay(int v) { Application->SetHintPause(v); }

void TMarksTipTool::SetMouseAction(TMarkToolMouseAction v) {
    FMouseAction = v;
    // A tip shown under the previous action is taken away, as the new one may not lead to its
    // removal.
    DoCancelHint();
}

TCustomAxisPanel* TMarksTipTool::Chart() const {
    if (TChartSeries* s = GetSeries()) return s->ParentChart();
    return ParentChart();
}

void TMarksTipTool::DoCancelHint() {
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    if (OnCancelHint) OnCancelHint(this);
    // Read before the hint is cleared, so that the application's hint is left alone when this
    // chart had none. OnCancelHint runs in both cases.
    const bool had = !chart->GetHint().empty();
    chart->SetHint({});
    if (had) Application->CancelHint();
}

void TMarksTipTool::SetActive(bool value) {
    TTeeCustomToolSeries::SetActive(value);
    if (!GetActive()) DoCancelHint();
}

String TMarksTipTool::TipText(TChartSeries* series, int valueIndex) {
    // The style swap would repaint the chart twice per tip.
    std::optional<TAutoRepaintOff> quiet;
    // Declared before restoreStyle and so destroyed after it: the old style is put back while
    // repainting is still off.
    if (TCustomAxisPanel* chart = series->ParentChart()) quiet.emplace(chart);
    TSeriesMarks* marks = series->Marks();
    TScopeExit restoreStyle([marks, old = marks->GetStyle()] { marks->SetStyle(old); });
    marks->SetStyle(FStyle);
    String text = series->GetMarkText(valueIndex);
    // The handler gets the finished mark text by reference and may replace it or empty it.
    if (OnGetText) OnGetText(this, text);
    return text;
}

bool TMarksTipTool::FindPoint(int x, int y, TChartSeries*& series, int& index) const {
    if (TChartSeries* s = GetSeries()) {
        series = s;
        index = s->Clicked(x, y);
        return index != -1;
    }
    TCustomAxisPanel* chart = ParentChart();
    // Counting down lets the later series win where points overlap.
    for (int i = chart->SeriesCount() - 1; i >= 0; --i) {
        TChartSeries* s = chart->GetSeries(i);
        if (!s->GetActive()) continue;
        index = s->Clicked(x, y);
        if (index != -1) {
            series = s;
            return true;
        }
    }
    // On failure series is left as the caller set it, so it must not be used.
    return false;
}

bool TMarksTipTool::OtherTipToolIn(TCustomAxisPanel* chart) const {
    TChartTools* tools = chart->Tools();
    for (int i = 0; i < tools->Count(); ++i)
        if (tools->Get(i) != this && dynamic_cast<TMarksTipTool*>(tools->Get(i))) return true;
    return false;
}

void TMarksTipTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TTeeCustomToolSeries::ChartMouseEvent(event, button, shift, x, y);
    TCustomAxisPanel* chart = Chart();
    if (!chart || dynamic_cast<ICanvasToolTips*>(chart->Canvas())) return;
    // A move counts for mtmMove and a button press for mtmClick; other events leave the present
    // tip as it is.
    const bool wanted = (event == cmeMove && FMouseAction == mtmMove) || (event == cmeDown && FMouseAction == mtmClick);
    if (!wanted) return;
    TChartSeries* series = nullptr;
    int index = -1;
    if (!FindPoint(x, y, series, index)) {
        // Another tip tool of the chart may be showing its own tip.
        if (!OtherTipToolIn(chart)) DoCancelHint();
        return;
    }
    const String text = TipText(series, index);
    // Moving about on one point gives the same text again, and leaving here keeps the hint from
    // being restarted at each move. Neighbouring points with equal texts share one hint for the
    // same reason.
    if (text == chart->GetHint()) return;
    // The old hint is cancelled before the chart gets the new text, and the new one is activated
    // at the mouse position in screen coordinates.
    Application->CancelHint();
    chart->SetShowHint(true);
    chart->SetHint(text);
    Application->ActivateHint(chart->ClientToScreen(TPoint{x, y}));
}

void TMarksTipTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomToolSeries::ChartEvent(event);
    if (event != cteAfterDraw) return;
    TCustomAxisPanel* chart = Chart();
    auto* tips = chart ? dynamic_cast<ICanvasToolTips*>(chart->Canvas()) : nullptr;
    if (!tips) return;
    auto handOver = [&](TChartSeries* s) {
        // A negative VisibleFirst means there are no visible points to hand over.
        if (s->VisibleFirst < 0) return;
        const String prefix = SeriesNameOrIndex(s) + "_";
        // The name joins the series and the point index: for a prefix of Sales_ and visible points
        // 2 to 4 the canvas gets Sales_2, Sales_3 and Sales_4.
        for (int i = s->VisibleFirst; i <= s->VisibleLast; ++i) tips->AddToolTip(prefix + IntToStr(i), TipText(s, i));
    };
    if (TChartSeries* s = GetSeries()) handOver(s);
    else
        for (int i = 0; i < chart->SeriesCount(); ++i) handOver(chart->GetSeries(i));
}
