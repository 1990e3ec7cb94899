// The panel's series list with its groups.
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/SeriesGroups.h"

TChartSeriesList::TChartSeriesList(TCustomAxisPanel* owner)
    : TCustomSeriesList(owner), FGroups(std::make_unique<TSeriesGroups>(owner)) {}

TChartSeriesList::~TChartSeriesList() {
    // reset() empties the pointer before it deletes the groups, so a Notify that arrives meanwhile
    // finds null and leaves them alone.
    FGroups.reset();
}

TSeriesGroup* TChartSeriesList::AddGroup(const String& name) {
    auto* group = static_cast<TSeriesGroup*>(FGroups->Add());
    group->SetName(name);
    return group;
}

void TChartSeriesList::Notify(void* ptr, TListNotification action) {
    // Any action but adding takes the series out of the groups, so that no group keeps a pointer
    // to it.
    if (action != lnAdded && FGroups) FGroups->RemoveSeries(static_cast<TChartSeries*>(ptr));
}

void TChartSeriesList::ResolveGroups() {
    for (int i = 0; i < FGroups->Count(); ++i) FGroups->Get(i)->ResolveSeriesNames();
}

void TCustomAxisPanel::Loaded() {
    inherited::Loaded();
    FSeriesList->ResolveGroups();
}
