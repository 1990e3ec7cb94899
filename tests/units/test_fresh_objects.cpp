// Every persistent class the program registers (series, functions, tools, filters), made
// in memory filled with a pattern first: each published property, down through the owned
// sub-objects, starts at its declared default and at the same value whatever the pattern, so
// no member starts as whatever the memory held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "Sources/ZeDovudu.h"
#include "Sources/ZuzAzuvazi.h"
#include "tests/support/PropertyWalk.h"

namespace {
// The byte every new block is filled with, or -1 for none.
int FillPattern = -1;

void* PatternedNew(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (FillPattern >= 0) std::memset(p, FillPattern, size);
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return PatternedNew(size); }
void* operator new[](std::size_t size) { return PatternedNew(size); }
// GCC at -O1 takes a call of operator new, when not inlined, for the standard one, and then
// sees its memory freed by the malloc family: both are replaced here, so they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

struct TPatternScope {
    explicit TPatternScope(int pattern) { FillPattern = pattern; }
    ~TPatternScope() { FillPattern = -1; }
};

// The registered classes that publish properties (export formats publish none), and the
// standard series that streams know by name.
std::vector<TClass> PublishingClasses() {
    std::vector<TClass> v;
    auto add = [&v](TClass c) {
        if (c && std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    };
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i) {
        add(TeeSeriesTypes->Get(i)->SeriesClass);
        add(TeeSeriesTypes->Get(i)->FunctionClass);
    }
    for (int i = 0; i < TeeToolTypes->Count(); ++i) add(TeeToolTypes->Get(i));
    for (TClass c : TeeFilterClasses()) add(c);
    for (const char* name : {"TLineSeries", "THorizLineSeries", "TPointSeries", "TAreaSeries", "THorizAreaSeries",
                             "TFastLineSeries", "TBarSeries", "THorizBarSeries", "TPieSeries"})
        add(GetClass(name));
    return v;
}

// A new object of the class, made while every allocation is filled with pattern; filters
// live in a collection, which is made outside the pattern.
struct TFresh {
    TOwnedPtr<TFilterItems> Items;
    TOwnedPtr<TPersistent> Object;
    TPersistent* Get() const { return Items ? static_cast<TPersistent*>(Items->Items(0)) : Object.get(); }
};

TFresh MakeFresh(TClass cls, int pattern) {
    TFresh fresh;
    if (cls->InheritsFrom(TTeeFilter::StaticClass())) {
        fresh.Items.reset(new TFilterItems(nullptr));
        const TPatternScope scope(pattern);
        fresh.Items->Add(cls);
    } else {
        const TPatternScope scope(pattern);
        fresh.Object.reset(cls->NewWithOwner ? static_cast<TPersistent*>(cls->CreateComponent(nullptr))
                                             : cls->CreatePersistent());
    }
    return fresh;
}

}  // namespace

// Two filters start with another value than the one their streams leave out, so that a new
// one writes it.
struct TOwnStart {
    const char* Class;
    const char* Property;
    const char* Value;
};
constexpr TOwnStart OwnStarts[] = {{"TMosaicFilter", "Amount", "8"}, {"TZoomFilter", "Percent", "10"}};

TEST(FreshObjects, EveryPropertyStartsAtItsDefaultWhateverTheMemoryHeld) {
    const std::vector<TClass> classes = PublishingClasses();
    ASSERT_GT(classes.size(), 50u);
    for (TClass cls : classes) {
        SCOPED_TRACE(cls->Name);
        const TFresh a = MakeFresh(cls, 0xA5), b = MakeFresh(cls, 0x5A);
        ASSERT_NE(a.Get(), nullptr);
        std::vector<String> paths;
        CollectPaths(a.Get(), "", paths);
        for (const String& path : paths) {
            const PropAt atA = Resolve(a.Get(), path), atB = Resolve(b.Get(), path);
            ASSERT_TRUE(atA.Prop && atB.Prop) << path;
            EXPECT_EQ(ValueText(atA), ValueText(atB)) << path;
            const auto own = std::find_if(std::begin(OwnStarts), std::end(OwnStarts), [&](const TOwnStart& o) {
                return cls->Name == String(o.Class) && path == o.Property;
            });
            if (own != std::end(OwnStarts)) {
                EXPECT_EQ(ValueText(atA), own->Value) << path;
            } else if (atA.Prop->HasDefault && atA.Prop->Kind != TPropKind::Object) {
                // A property with a declared default holds it, or the default this object was given.
                EXPECT_TRUE(atA.Prop->IsDefault(atA.Holder) || !atA.Prop->IsStored(atA.Holder))
                    << path << " = " << ValueText(atA);
            }
        }
    }
}
