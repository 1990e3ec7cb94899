// Named groups of series.
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/SeriesGroups.h"
#include "platform/classes/Filer.h"

namespace {

// Gives null for a collection without an owner of the right kind, so callers must be ready for a
// group that has no panel.
TCustomAxisPanel* PanelOf(TCollection* collection) {
    auto* owned = dynamic_cast<TOwnedCollection*>(collection);
    return owned ? dynamic_cast<TCustomAxisPanel*>(owned->Owner()) : nullptr;
}

}  // namespace

TSeriesGroup::TSeriesGroup(TCollection* collection)
    : TCollectionItem(collection), FSeries(std::make_unique<TCustomSeriesList>(PanelOf(collection))) {
    // A group made without a collection is called "Group0".
    FName = "Group" + IntToStr(collection ? collection->Count() : 0);
}

TSeriesGroup::~TSeriesGroup() = default;

void TSeriesGroup::Assign(TPersistent* source) {
    TCollectionItem::Assign(source);
    // A source that is not a group gets only the inherited treatment, and the series held here
    // stay.
    if (auto* other = dynamic_cast<TSeriesGroup*>(source)) SetSeries(other->FSeries.get());
}

void TSeriesGroup::Add(TChartSeries* series) { FSeries->Add(series); }

// Replaces the contents; a null list leaves the group empty.
void TSeriesGroup::SetSeries(TCustomSeriesList* list) {
    FSeries->Clear();
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) FSeries->Add(list->Get(i));
}

TSeriesGroupActive TSeriesGroup::GetActive() const {
    int active = 0;
    for (int i = 0; i < FSeries->Count(); ++i) active += FSeries->Get(i)->GetActive();
    // Tested before the zero case, so an empty group, where 0 equals 0, counts as gaYes. Two
    // active out of three give gaSome.
    if (active == FSeries->Count()) return gaYes;
    return active == 0 ? gaNo : gaSome;
}

void TSeriesGroup::SetActive(TSeriesGroupActive value) {
    // gaSome does not say which series to show, so it cannot be applied. A mixed group differs
    // from both gaYes and gaNo, so either of those still reaches each series.
    if (value == gaSome || value == GetActive()) return;
    for (int i = 0; i < FSeries->Count(); ++i) FSeries->Get(i)->SetActive(value == gaYes);
}

void TSeriesGroup::DefineProperties(TFiler* filer) {
    TCollectionItem::DefineProperties(filer);
    // The series travel by name: the panel's series may be read after the group.
    filer->DefineProperty(
        "Series",
        [this](TReader* r) {
            r->ReadListBegin();
            // Reading replaces names still waiting from an earlier read. They stay plain text
            // until ResolveSeriesNames turns them into references.
            FPendingNames.clear();
            while (!r->EndOfList()) FPendingNames.push_back(r->ReadString());
            r->ReadListEnd();
        },
        [this](TWriter* w) {
            w->WriteListBegin();
            for (int i = 0; i < FSeries->Count(); ++i) w->WriteString(FSeries->Get(i)->Name());
            w->WriteListEnd();
        },
        FSeries->Count() > 0);
}

// Must run once the panel's series are loaded and named. Each name takes the first series that
// matches regardless of case, in the order the names were read, and a name without a match is
// dropped.
void TSeriesGroup::ResolveSeriesNames() {
    TCustomAxisPanel* panel = PanelOf(Collection());
    // Without a panel the names are kept, so a later call can still resolve them.
    if (!panel || FPendingNames.empty()) return;
    for (const String& name : FPendingNames)
        for (int i = 0; i < panel->SeriesCount(); ++i)
            if (SameText(panel->GetSeries(i)->Name(), name)) {
                FSeries->Add(panel->GetSeries(i));
                break;
            }
    // Emptied so that a second call does not add the same series again.
    FPendingNames.clear();
}

void TSeriesGroup::DeclareProperties(TPropertyTable<TSeriesGroup>& t) {
    t.Str("Name", &TSeriesGroup::FName);
    // Computed from the series.
    t.Enum("Active", &TSeriesGroup::GetActive, &TSeriesGroup::SetActive, TSeriesGroupActiveInfo, gaYes).Stored(false);
}

TSeriesGroups::TSeriesGroups(TPersistent* owner) : TOwnedCollection(owner, TSeriesGroup::StaticClass()) {}

// A series may be in several groups; the lowest index is returned.
int TSeriesGroups::Contains(TChartSeries* series) const {
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->Series()->IndexOf(series) >= 0) return i;
    return -1;
}

TSeriesGroup* TSeriesGroups::FindByName(const String& name, bool caseSensitive) const {
    for (int i = 0; i < Count(); ++i) {
        const String& n = Get(i)->GetName();
        // Without caseSensitive both sides are upper-cased, so "north" finds "North". The first
        // match wins.
        if (caseSensitive ? n == name : UpperCase(n) == UpperCase(name)) return Get(i);
    }
    return nullptr;
}

// Goes through all the groups without stopping at the first hit, because nothing keeps a series to
// a single group.
void TSeriesGroups::RemoveSeries(TChartSeries* series) {
    for (int i = 0; i < Count(); ++i) Get(i)->Series()->Remove(series);
}
