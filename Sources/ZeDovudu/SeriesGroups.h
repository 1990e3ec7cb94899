#pragma once
// Named groups of a panel's series, shown and hidden together.

#include "Sources/ZeDovudu/Series.h"

class TCustomSeriesList;

enum TSeriesGroupActive : uint8_t { gaYes, gaNo, gaSome };
inline const TEnumInfo TSeriesGroupActiveInfo{"TSeriesGroupActive", {"gaYes", "gaNo", "gaSome"}};

class TSeriesGroup : public TCollectionItem {
    WT_CLASS(TSeriesGroup, TCollectionItem)
public:
    // Named "Group" and the collection's item count.
    explicit TSeriesGroup(TCollection* collection);
    ~TSeriesGroup() override;
    // Name, and the references of the series.
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;
    static void DeclareProperties(TPropertyTable<TSeriesGroup>& t);

    void Add(TChartSeries* series);
    const String& GetName() const { return FName; }
    void SetName(const String& name) { FName = name; }
    TCustomSeriesList* Series() const { return FSeries.get(); }
    // Copies the references.
    void SetSeries(TCustomSeriesList* list);
    // gaYes when empty or all active, gaNo when none, else gaSome.
    TSeriesGroupActive GetActive() const;
    // gaSome (or the present state) does nothing.
    void SetActive(TSeriesGroupActive value);
    void Show() { SetActive(gaYes); }
    void Hide() { SetActive(gaNo); }
    // The names read from a stream, resolved against the panel's series after loading.
    void ResolveSeriesNames();

private:
    String FName;
    std::unique_ptr<TCustomSeriesList> FSeries;
    std::vector<String> FPendingNames;
    TPropertyDefaults<TSeriesGroup> FDefaults{this};
};

class TSeriesGroups : public TOwnedCollection {
    WT_CLASS(TSeriesGroups, TOwnedCollection)
public:
    explicit TSeriesGroups(TPersistent* owner);
    TSeriesGroup* Get(int index) const { return static_cast<TSeriesGroup*>(Items(index)); }
    void Put(int index, TSeriesGroup* group) { Get(index)->Assign(group); }
    // The first group holding series, or -1.
    int Contains(TChartSeries* series) const;
    TSeriesGroup* FindByName(const String& name, bool caseSensitive = false) const;
    // The series leaves every group.
    void RemoveSeries(TChartSeries* series);
};
