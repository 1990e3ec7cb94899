/*
 * Small questions about a series, asked from outside it: what to call it, whether to list it, and
 * whether it holds more than its defaults. The naming functions fall back from title to name to
 * position in the chart. The Has functions look at the contents, so a list that exists but adds
 * nothing counts as absent.
 */
#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/ValueList.h"
#include "platform/forms/Forms.h"

String SeriesNameOrIndex(TCustomChartSeries* series) {
    String s = series->Name();
    // Positions are shown from 1, so an unnamed series at index 2 gets the number 3.
    if (s.empty() && series->ParentChart())
        s = TeeMsg_Series + IntToStr(series->ParentChart()->SeriesList()->IndexOf(series) + 1);
    return s;
}

String SeriesTitleOrName(TCustomChartSeries* series) {
    String s = series->GetTitle();
    if (s.empty()) return SeriesNameOrIndex(series);
    // A separator inside the title would read as a column break, so it becomes a space.
    for (char& c : s)
        if (c == TeeColumnSeparator) c = ' ';
    return s;
}

void FillSeriesItems(TStrings* items, TCustomSeriesList* list, bool useTitles) {
    TUpdateScope update(items);
    for (int i = 0; i < list->Count(); ++i) {
        TChartSeries* s = list->Get(i);
        // ShowInEditor lists a series in any state; otherwise it must be in design state and not
        // hidden there.
        if ((s->InState(csDesigning) && !s->HideInDesignList) || s->ShowInEditor)
            items->AddObject(useTitles ? SeriesTitleOrName(s) : s->Name(), s);
    }
    update.End();
}

void ShowMessageUser(const String& text) {
    constexpr int MB_TASKMODAL = 0x2000;
    Application->MessageBox(text, "", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

bool HasNoMandatoryValues(TChartSeries* series) {
    if (!series->NotMandatoryStored || series->Count() == 0) return false;
    TChartValueList* list = series->NotMandatoryList();
    const int n = series->Count();
    // The two ends settle most cases quickly. 0, 1, 5, 3 passes this test, and the loop below
    // finds the 5.
    if (list->GetValue(0) != 0 || list->GetValue(n - 1) != n - 1) return true;
    // Every point: a save must keep X values that first differ late.
    for (int i = 0; i < n; ++i)
        if (list->GetValue(i) != i) return true;
    return false;
}

bool HasColors(TChartSeries* series) {
    const std::vector<TColor>* colors = series->ColorList();
    if (!colors) return false;
    const TColor own = series->GetSeriesColor();
    for (TColor c : *colors)
        if (c != clDefault && c != own) return true;
    return false;
}

bool HasLabels(TChartSeries* series) {
    TLabelsList* labels = series->Labels();
    for (int i = 0; i < labels->Count(); ++i)
        if (!labels->GetLabel(i).empty()) return true;
    return false;
}
