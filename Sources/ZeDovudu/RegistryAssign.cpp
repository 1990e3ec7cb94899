// Putting one series in the place of another: AssignSeries and the type changes built on it.
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Registry.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/Tools.h"

namespace {

void CopyEvents(TChartSeries* from, TChartSeries* to) {
    to->AfterDrawValues = from->AfterDrawValues;
    to->BeforeDrawValues = from->BeforeDrawValues;
    to->OnAfterAdd = from->OnAfterAdd;
    to->OnBeforeAdd = from->OnBeforeAdd;
    to->OnClearValues = from->OnClearValues;
    to->OnClick = from->OnClick;
    to->OnDblClick = from->OnDblClick;
    to->OnGetMarkText = from->OnGetMarkText;
}

// Every series fed by oldSeries is fed by newSeries instead, at the same place among its
// sources: functions of several sources depend on their order.
void MoveDependents(TChartSeries* oldSeries, TChartSeries* newSeries) {
    TCustomSeriesList* dependents = oldSeries->LinkedSeries();
    while (dependents->Count() > 0) {
        TChartSeries* dependent = dependents->First();
        TDataSourcesList* sources = dependent->DataSources();
        newSeries->AddLinkedSeries(dependent);
        const int at = sources->IndexOf(oldSeries);
        if (sources->IndexOf(newSeries) >= 0) {
            if (at >= 0) sources->Delete(at);
        } else if (at >= 0) {
            // Unlinks the old series and refills the dependent.
            sources->Put(at, newSeries);
        } else {
            sources->InheritedAdd(newSeries);
            dependent->CheckDataSource();
        }
        oldSeries->RemoveLinkedSeries(dependent);
    }
}

void MoveBoundTools(TCustomAxisPanel* chart, TChartSeries* oldSeries, TChartSeries* newSeries) {
    TChartTools* tools = chart->Tools();
    for (int i = 0; i < tools->Count(); ++i)
        if (auto* t = dynamic_cast<TTeeCustomToolSeries*>(tools->Get(i)); t && t->GetSeries() == oldSeries)
            t->SetSeries(newSeries);
}

}  // namespace

void AssignSeries(TChartSeries*& oldSeries, TChartSeries*& newSeries) {
    TChartSeries* oldOne = oldSeries;
    TChartSeries* newOne = newSeries;
    if (!oldOne || !newOne || oldOne == newOne) return;
    newOne->Assign(oldOne);
    CopyEvents(oldOne, newOne);
    const String oldName = oldOne->Name();
    MoveDependents(oldOne, newOne);
    // A series without a chart has no tools, no place to exchange and no one to tell.
    TCustomAxisPanel* chart = oldOne->ParentChart();
    if (chart) {
        MoveBoundTools(chart, oldOne, newOne);
        const int oldIndex = chart->SeriesList()->IndexOf(oldOne);
        const int newIndex = chart->SeriesList()->IndexOf(newOne);
        if (oldIndex >= 0 && newIndex >= 0) chart->ExchangeSeries(oldIndex, newIndex);
    }
    oldSeries = nullptr;
    oldOne->Free();
    newOne->SetName(oldName);
    if (TCustomAxisPanel* newChart = newOne->ParentChart()) newChart->BroadcastSeriesEvent(newOne, seChangeTitle);
    newOne->CheckDataSource();
    if (newOne->DataLoaded) newOne->RefreshSeries();
}

TChartSeries* ChangeSeriesType(TChartSeries*& series, TClass newClass) {
    if (!series || !newClass || series->ClassType() == newClass) return series;
    TChartSeries* created = CreateNewSeries(series->Owner(), series->ParentChart(), newClass, nullptr);
    if (!created) return series;
    try {
        AssignSeries(series, created);
    } catch (...) {
        // Before the old series was freed the new one is dropped; after, it is the series.
        if (series) created->Free();
        else series = created;
        throw;
    }
    series = created;
    return series;
}

void ChangeAllSeriesType(TCustomAxisPanel* chart, TClass newClass) {
    if (!chart) return;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->GetSeries(i);
        ChangeSeriesType(s, newClass);
    }
}
