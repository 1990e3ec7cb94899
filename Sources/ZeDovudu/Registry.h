#pragma once
// The process-wide lists of series types (series and calculation-function classes with their
// gallery texts) and of tool classes, filled by the series, function and tool units at start-up;
// and the helpers that create, clone, re-type and name series, functions and tools in a chart.

#include <initializer_list>

#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Function.h"
#include "Sources/ZeDovudu/Tools.h"

// One registered series class and/or function class. The texts are read through pointers to
// catalogue variables, so they follow the language in force when they are shown.
class TTeeSeriesType : public TObject {
    WT_CLASS(TTeeSeriesType, TObject)
public:
    TClass SeriesClass = nullptr;
    TClass FunctionClass = nullptr;
    const String* Description = nullptr;
    const String* GalleryTab = nullptr;
    // How many series the gallery puts in its preview.
    int GallerySeriesCount = 0;
    // 0 for a main entry, other values for the sub-styles of a type.
    int SubStyle = 0;

    // The current texts (empty without a variable).
    String DescriptionText() const { return Description ? *Description : String(); }
    String GalleryTabText() const { return GalleryTab ? *GalleryTab : String(); }
};

// The registered series types in registration order; frees its entries.
class TTeeSeriesTypes : public TList {
    WT_CLASS(TTeeSeriesTypes, TList)
public:
    ~TTeeSeriesTypes() override;
    TTeeSeriesType* Get(int index) const { return static_cast<TTeeSeriesType*>(TList::Get(index)); }
    TTeeSeriesType* operator[](int index) const { return Get(index); }
    // The first entry of the series class that carries no function; null when none.
    TTeeSeriesType* Find(TClass seriesClass) const;

protected:
    void Notify(void* ptr, TListNotification action) override;
};

// The registered tool classes in registration order.
class TTeeToolTypes : public TList {
    WT_CLASS(TTeeToolTypes, TList)
public:
    TClass Get(int index) const { return static_cast<TClass>(TList::Get(index)); }
    TClass operator[](int index) const { return Get(index); }
    int IndexOf(TClass cls) const { return TList::IndexOf(const_cast<TClassInfo*>(cls)); }
    int Add(TClass cls) { return TList::Add(const_cast<TClassInfo*>(cls)); }
    int Remove(TClass cls) { return TList::Remove(const_cast<TClassInfo*>(cls)); }
};

// Null until the first registration or the chart unit's start-up; null again after its shut-down.
extern TTeeSeriesTypes* TeeSeriesTypes;
extern TTeeToolTypes* TeeToolTypes;
// Creates whichever registry does not exist yet.
void TeeCreateRegistries();
// Frees both registries (and every series-type entry).
void TeeFreeRegistries();

// Registers each non-null class with the class registry for streams (with its ancestors).
// With subStyle 0 an entry of the same two classes is returned as it is; otherwise a new entry
// is appended and returned.
TTeeSeriesType* RegisterTeeSeriesFunction(TClass seriesClass, TClass functionClass, const String* description,
                                          const String* galleryTab, int gallerySeriesCount, int subStyle = 0);
TTeeSeriesType* RegisterTeeSeries(TClass seriesClass, const String* description, const String* galleryTab,
                                  int gallerySeriesCount);
// On the standard gallery page with two gallery series.
TTeeSeriesType* RegisterTeeSeries(TClass seriesClass, const String* description);
TTeeSeriesType* RegisterTeeFunction(TClass functionClass, const String* description, const String* galleryTab,
                                    int gallerySeriesCount);
// On the standard gallery page with two gallery series.
TTeeSeriesType* RegisterTeeBasicFunction(TClass functionClass, const String* description);
// Every entry of each series class, sub-styles included.
void UnRegisterTeeSeries(std::initializer_list<TClass> seriesClasses);
// Every entry of each function class.
void UnRegisterTeeFunctions(std::initializer_list<TClass> functionClasses);
// The description of the series' class, or its class name when the class is not registered.
String GetGallerySeriesName(TChartSeries* series);

// Each class not listed yet is registered for streams and appended.
void RegisterTeeTools(std::initializer_list<TClass> toolClasses);
void UnRegisterTeeTools(std::initializer_list<TClass> toolClasses);

// --- series, functions and tools in a chart ---------------------------------------------------

// A name starting "Series" unique among the owner's components.
String GetNewSeriesName(TComponent* owner);
// A function of functionClass owned by the series' owner, attached to the series and named
// "TeeFunction" plus a number unique in that owner.
TTeeFunction* CreateNewTeeFunction(TChartSeries* series, TClass functionClass);
// A named series of seriesClass in chart (when given), with a function of functionClass (when
// given). The owner is owner, or chart when owner is null; a chart that owns one of its series
// owns the new one too.
TChartSeries* CreateNewSeries(TComponent* owner, TCustomAxisPanel* chart, TClass seriesClass,
                              TClass functionClass = nullptr);
// A new series of the same class (and function class) that took over series' settings and points.
TChartSeries* CloneChartSeries(TChartSeries* series);
TChartSeries* CloneChartSeries(TChartSeries* series, TCustomAxisPanel* chart);
TChartSeries* CloneChartSeries(TChartSeries* series, TComponent* owner, TCustomAxisPanel* chart);
// A new tool of the tool's class, owned by owner, named "ChartTool" plus a number, assigned from tool.
TTeeCustomTool* CloneChartTool(TTeeCustomTool* tool, TComponent* owner);
// newSeries takes oldSeries' settings, events, dependent series, bound tools, place in the chart
// and name; oldSeries is freed and set to null. Nothing when both are the same series.
void AssignSeries(TChartSeries*& oldSeries, TChartSeries*& newSeries);
// series replaced (see AssignSeries) by a new series of newClass; the same series when it already
// has that class. Returns series.
TChartSeries* ChangeSeriesType(TChartSeries*& series, TClass newClass);
// ChangeSeriesType on each series of the chart, first to last.
void ChangeAllSeriesType(TCustomAxisPanel* chart, TClass newClass);
