// Creating, naming and cloning series, functions and tools from their classes.
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Function.h"
#include "Sources/ZeDovudu/Registry.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/Tools.h"

namespace {

template <class T> T* CreateOf(TClass cls, TComponent* owner, const char* what) {
    // The class is known only at run time, so the ancestry test has to come before the cast:
    // static_cast would accept a tool class where a series is wanted. A null class takes the same
    // exception, and since nothing exists yet there is nothing to free.
    if (!cls || !cls->InheritsFrom(T::StaticClass())) throw EInvalidArgument(Format("Not a %s class", what));
    return static_cast<T*>(cls->CreateComponent(owner));
}

// Frees what was made when a later step fails, so nothing half-built stays with the owner.
template <class T, class Steps> T* Finish(T* made, Steps&& steps) {
    // The guard frees the object if steps throws. Dismiss after the last step hands it to the
    // caller.
    TScopeExit drop([made] { made->Free(); });
    steps(made);
    drop.Dismiss();
    return made;
}

}  // namespace

String GetNewSeriesName(TComponent* owner) { return TeeGetUniqueName(owner, "Series"); }

TTeeFunction* CreateNewTeeFunction(TChartSeries* series, TClass functionClass) {
    TComponent* owner = series ? series->Owner() : nullptr;
    return Finish(CreateOf<TTeeFunction>(functionClass, owner, "function"), [&](TTeeFunction* f) {
        f->SetParentSeries(series);
        f->SetName(TeeGetUniqueName(owner, "TeeFunction"));
    });
}

TChartSeries* CreateNewSeries(TComponent* owner, TCustomAxisPanel* chart, TClass seriesClass, TClass functionClass) {
    if (!owner) owner = chart;
    if (chart)
        for (int i = 0; i < chart->SeriesCount(); ++i)
            if (chart->GetSeries(i)->Owner() == chart) {
                // This replaces even an owner the caller passed in: one series owned by the chart
                // is enough.
                owner = chart;
                break;
            }
    return Finish(CreateOf<TChartSeries>(seriesClass, owner, "series"), [&](TChartSeries* s) {
        s->SetName(GetNewSeriesName(owner));
        if (chart) s->SetParentChart(chart);
        // A throw here, for instance from a functionClass that is no function class, frees the new
        // series too.
        if (functionClass) CreateNewTeeFunction(s, functionClass);
    });
}

TChartSeries* CloneChartSeries(TChartSeries* series) {
    return CloneChartSeries(series, series ? series->ParentChart() : nullptr);
}

TChartSeries* CloneChartSeries(TChartSeries* series, TCustomAxisPanel* chart) {
    return CloneChartSeries(series, series ? series->Owner() : nullptr, chart);
}

TChartSeries* CloneChartSeries(TChartSeries* series, TComponent* owner, TCustomAxisPanel* chart) {
    if (!series) return nullptr;
    TTeeFunction* f = series->FunctionType();
    // CreateNewSeries guards its own steps and gives the clone a fresh function of the same class.
    // The second Finish covers Assign alone.
    TChartSeries* clone = CreateNewSeries(owner, chart, series->ClassType(), f ? f->ClassType() : nullptr);
    return Finish(clone, [&](TChartSeries* s) { s->Assign(series); });
}

TTeeCustomTool* CloneChartTool(TTeeCustomTool* tool, TComponent* owner) {
    if (!tool) return nullptr;
    return Finish(CreateOf<TTeeCustomTool>(tool->ClassType(), owner, "tool"), [&](TTeeCustomTool* t) {
        // The unique name is counted in the new owner, not in the owner of the copied tool.
        t->SetName(TeeGetUniqueName(owner, "ChartTool"));
        t->Assign(tool);
    });
}
