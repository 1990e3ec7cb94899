#pragma once
// The editor page of a tool that works on one series: a series combo box.

#include "Sources/ReZadozu.h"
#include "Sources/ZeDovudu.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/Units.h"

class TSeriesToolEditor : public TForm {
    WT_CLASS(TSeriesToolEditor, TForm)
public:
    explicit TSeriesToolEditor(TComponent* owner);
    TPanel* Panel1;
    TLabel* Label1;
    TComboFlat* CBSeries;
    // The edited tool, from the form's Tag when shown.
    TTeeCustomToolSeries* Tool = nullptr;

    // The combo lists the tool's chart's series of seriesClass (or a descendant) under their
    // titles, emptied first when clear, enabled only when it lists some; the tool's series is
    // selected.
    void FillSeries(TComboFlat* combo, TClass seriesClass, bool clear);

protected:
    void DoShow() override;
};

// "(none)" and then every series of chart (when there is one; the combo is enabled when the
// chart has series), with series selected.
void FillSeriesCombo(TComboFlat* combo, TChartSeries* series, TCustomAxisPanel* chart);

extern TUnit TeeToolSeriesEditUnit;
