// The series-type and tool-type registries and their registration functions.
#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Registry.h"
#include "Sources/ZeDovudu/Series.h"

// constinit gives both pointers their null before any dynamic initialisation runs. A unit that
// registers from a static initialiser can therefore create the lists without a later
// initialisation here wiping them.
constinit TTeeSeriesTypes* TeeSeriesTypes = nullptr;
constinit TTeeToolTypes* TeeToolTypes = nullptr;

// The entries must be cleared here and not in the base destructor: by then a virtual call no
// longer reaches this class's Notify, and the entries would stay allocated.
TTeeSeriesTypes::~TTeeSeriesTypes() { Clear(); }

void TTeeSeriesTypes::Notify(void* ptr, TListNotification action) {
    // The list owns its entries through this hook, so deleting an entry is enough to free it and
    // callers must not free it themselves.
    if (action == lnDeleted) static_cast<TTeeSeriesType*>(ptr)->Free();
}

TTeeSeriesType* TTeeSeriesTypes::Find(TClass seriesClass) const {
    for (int i = 0; i < Count(); ++i) {
        TTeeSeriesType* t = Get(i);
        if (t->SeriesClass == seriesClass && !t->FunctionClass) return t;
    }
    return nullptr;
}

void TeeCreateRegistries() {
    if (!TeeSeriesTypes) TeeSeriesTypes = new TTeeSeriesTypes;
    if (!TeeToolTypes) TeeToolTypes = new TTeeToolTypes;
}

// The null left behind makes the unregister functions return at once and lets a later registration
// build new lists. The tool list holds class references only, so no entries are freed with it.
void TeeFreeRegistries() {
    FreeAndNil(TeeSeriesTypes);
    FreeAndNil(TeeToolTypes);
}

namespace {

// A stream names the class, and readers of older streams may name one of its ancestors.
void RegisterForStreams(TClass cls) {
    if (!cls) return;
    RegisterClass(cls);
    // The walk stops below TPersistent, and an ancestor whose name is already known is not
    // registered again.
    for (TClass c = cls->Parent; c && c != TPersistent::StaticClass(); c = c->Parent)
        if (!GetClass(c->Name)) RegisterClass(c);
}

}  // namespace

TTeeSeriesType* RegisterTeeSeriesFunction(TClass seriesClass, TClass functionClass, const String* description,
                                          const String* galleryTab, int gallerySeriesCount, int subStyle) {
    RegisterForStreams(seriesClass);
    RegisterForStreams(functionClass);
    TeeCreateRegistries();
    // A non-zero subStyle skips the search, so one pair of classes can have several entries. The
    // search itself compares only the classes; a match keeps its texts and counts, and the
    // arguments of the new call are dropped.
    if (subStyle == 0)
        for (int i = 0; i < TeeSeriesTypes->Count(); ++i) {
            TTeeSeriesType* t = TeeSeriesTypes->Get(i);
            if (t->SeriesClass == seriesClass && t->FunctionClass == functionClass) return t;
        }
    auto* t = new TTeeSeriesType;
    t->SeriesClass = seriesClass;
    t->FunctionClass = functionClass;
    t->Description = description;
    t->GalleryTab = galleryTab;
    t->GallerySeriesCount = gallerySeriesCount;
    t->SubStyle = subStyle;
    TeeSeriesTypes->Add(t);
    return t;
}

TTeeSeriesType* RegisterTeeSeries(TClass seriesClass, const String* description, const String* galleryTab,
                                  int gallerySeriesCount) {
    // The null function class marks a plain series entry, the kind Find looks for.
    return RegisterTeeSeriesFunction(seriesClass, nullptr, description, galleryTab, gallerySeriesCount, 0);
}

TTeeSeriesType* RegisterTeeSeries(TClass seriesClass, const String* description) {
    return RegisterTeeSeries(seriesClass, description, &TeeMsg_GalleryStandard, 2);
}

TTeeSeriesType* RegisterTeeFunction(TClass functionClass, const String* description, const String* galleryTab,
                                    int gallerySeriesCount) {
    return RegisterTeeSeriesFunction(nullptr, functionClass, description, galleryTab, gallerySeriesCount, 0);
}

TTeeSeriesType* RegisterTeeBasicFunction(TClass functionClass, const String* description) {
    return RegisterTeeFunction(functionClass, description, &TeeMsg_GalleryStandard, 2);
}

namespace {

// Frees every entry whose class, picked by field, is one of classes. Nothing once the
// registry is gone: a unit may shut down after the chart unit did.
void RemoveEntries(std::initializer_list<TClass> classes, TClass TTeeSeriesType::*field) {
    if (!TeeSeriesTypes) return;
    for (TClass cls : classes) {
        // Function-only entries have a null SeriesClass and plain series entries a null
        // FunctionClass, so a null let through here would match and remove all of them.
        if (!cls) continue;
        // Counting down keeps the indexes still to be visited valid, as a deletion moves the later
        // entries one place forward. Delete also frees the entry through Notify.
        for (int i = TeeSeriesTypes->Count() - 1; i >= 0; --i)
            if (TeeSeriesTypes->Get(i)->*field == cls) TeeSeriesTypes->Delete(i);
    }
}

}  // namespace

void UnRegisterTeeSeries(std::initializer_list<TClass> seriesClasses) {
    RemoveEntries(seriesClasses, &TTeeSeriesType::SeriesClass);
}

void UnRegisterTeeFunctions(std::initializer_list<TClass> functionClasses) {
    RemoveEntries(functionClasses, &TTeeSeriesType::FunctionClass);
}

String GetGallerySeriesName(TChartSeries* series) {
    if (!series) return {};
    if (TeeSeriesTypes)
        if (TTeeSeriesType* t = TeeSeriesTypes->Find(series->ClassType())) return t->DescriptionText();
    return series->ClassName();
}

void RegisterTeeTools(std::initializer_list<TClass> toolClasses) {
    TeeCreateRegistries();
    for (TClass cls : toolClasses) {
        // Since Add happens inside the loop, this test also catches a class named twice in the
        // same call.
        if (!cls || TeeToolTypes->IndexOf(cls) >= 0) continue;
        RegisterForStreams(cls);
        TeeToolTypes->Add(cls);
    }
}

void UnRegisterTeeTools(std::initializer_list<TClass> toolClasses) {
    if (!TeeToolTypes) return;
    // One Remove per class is enough, because RegisterTeeTools lists a class once.
    for (TClass cls : toolClasses)
        if (cls) TeeToolTypes->Remove(cls);
}
