/*
 * Ties a series to the components its points come from. The list passes additions and deletions on
 * to the series that owns it, so both sides agree. A source fills its series through Load when it
 * becomes active and normally empties it when it is switched off. While a form is loading only the
 * active flag is recorded, and Loaded does the postponed load.
 */
#include "Sources/ZeDovudu/Series.h"

// --- TDataSourcesList -------------------------------------------------------------------------

TDataSourcesList::~TDataSourcesList() {
    InheritedClear();
}

int TDataSourcesList::Add(TComponent* source) {
    // The owning series does the adding, so the position has to be looked up afterwards.
    FOwner->InternalSetDataSource(source, false);
    return IndexOf(source);
}

void TDataSourcesList::Clear() {
    FOwner->RemoveAllLinkedSeries();
    TList::Clear();
    // The owner's points go with its sources, unless its DataLoaded flag is set.
    if (!FOwner->DataLoaded) FOwner->Clear();
}

void TDataSourcesList::Notify(void* ptr, TListNotification action) {
    // FPlain lets items be deleted without the owner being told.
    if (action == lnDeleted && !FPlain) FOwner->InternalRemoveDataSource(static_cast<TComponent*>(ptr));
}

// --- TTeeSeriesSource -------------------------------------------------------------------------

std::vector<TClass>& TeeSources() {
    // A local static is built on the first call, so classes can be registered from other static
    // initialisers whatever order they run in.
    static std::vector<TClass> sources;
    return sources;
}

TTeeSeriesSource::TTeeSeriesSource(TComponent* owner) : TComponent(owner) {}

void TTeeSeriesSource::BeforeDestruction() {
    Destroying();
    Close();
    inherited::BeforeDestruction();
}

// FActive changes last, so a Load that throws leaves the source inactive. Switching off clears the
// series unless KeepData is set or either side is being destroyed.
void TTeeSeriesSource::SetActive(bool b) {
    if (FActive == b) return;
    if (FSeries) {
        if (b) {
            if (!InState(csLoading)) Load();
        } else if (!InState(csDestroying) && !FSeries->InState(csDestroying) && !KeepData) {
            FSeries->Clear();
        }
    }
    FActive = b;
}

void TTeeSeriesSource::Close() {
    if (!InState(csLoading) && !InState(csDestroying)) SetActive(false);
}

void TTeeSeriesSource::Refresh() {
    if (FActive && !InState(csLoading)) Load();
}

// Only the class name of the series' data source is compared, ignoring case, so a different source
// of the same class counts as well.
bool TTeeSeriesSource::HasSeries(TChartSeries* series) const {
    TComponent* first = series ? series->DataSource() : nullptr;
    return first && SameText(first->ClassName(), ClassName());
}

void TTeeSeriesSource::SetSeries(TChartSeries* series) {
    if (series == FSeries) return;
    // Closing comes first, while FSeries still names the old series, so that it is the one
    // emptied.
    Close();
    TChartSeries* old = FSeries;
    if (old) RemoveFreeNotification(old);
    if (series) {
        // The series takes this source and binds it (InternalAddDataSource); refused, the old
        // series stays bound.
        TScopeExit refused([&] {
            if (old && FSeries == old) FreeNotification(old);
        });
        series->SetDataSource(this);
        refused.Dismiss();
    } else {
        // FSeries is cleared before the old series drops this source, so a nested
        // SetSeries(nullptr) returns at once.
        FSeries = nullptr;
        if (old && !old->InState(csDestroying) && old->DataSources()->IndexOf(this) >= 0) old->RemoveDataSource(this);
    }
}

void TTeeSeriesSource::Loaded() {
    inherited::Loaded();
    Refresh();
}

void TTeeSeriesSource::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // A series that is being freed is let go here, so FSeries does not dangle.
    if (operation == opRemove && component == FSeries) SetSeries(nullptr);
}
