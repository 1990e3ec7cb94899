// The series-type and tool-type registries: registration rules, lookup, removal and the class
// registry that streams resolve names through.
#include "tests/registry/RegistryTestSupport.h"

#include "Sources/Chart/ChartStartUp.h"
#include "Sources/Chart/Palettes.h"
#include "Sources/Teeconst.h"

namespace {

String DescA = "Series A";
String DescB = "Series B";
String Page = "Tests";

int EntriesOf(TClass seriesClass, TClass functionClass) {
    int n = 0;
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i)
        n += TeeSeriesTypes->Get(i)->SeriesClass == seriesClass && TeeSeriesTypes->Get(i)->FunctionClass == functionClass;
    return n;
}

}  // namespace

TEST_F(RegistryTest, SeriesRegistrationKeepsOneMainEntryAndAddsSubStyles) {
    const TClass a = TRegSeries::StaticClass(), f = TRegCopyFunction::StaticClass();
    const int before = TeeSeriesTypes->Count();

    TTeeSeriesType* first = RegisterTeeSeries(a, &DescA, &Page, 3);
    EXPECT_EQ(first->SeriesClass, a);
    EXPECT_EQ(first->FunctionClass, nullptr);
    EXPECT_EQ(first->GalleryTabText(), "Tests");
    EXPECT_EQ(first->GallerySeriesCount, 3);
    EXPECT_EQ(first->SubStyle, 0);
    // Sub-style 0 again: the entry that exists, with its first settings.
    EXPECT_EQ(RegisterTeeSeries(a, &DescB), first);
    EXPECT_EQ(first->DescriptionText(), "Series A");
    EXPECT_EQ(TeeSeriesTypes->Count(), before + 1);

    TTeeSeriesType* sub = RegisterTeeSeriesFunction(a, nullptr, &DescB, &Page, 1, 1);
    EXPECT_NE(sub, first);
    TTeeSeriesType* again = RegisterTeeSeriesFunction(a, nullptr, &DescB, &Page, 1, 1);
    EXPECT_NE(again, sub);
    EXPECT_EQ(EntriesOf(a, nullptr), 3);

    // The short forms: the standard page, two gallery series.
    TTeeSeriesType* plain = RegisterTeeSeries(TRegLineSeries::StaticClass(), &DescB);
    EXPECT_EQ(plain->GalleryTab, &TeeMsg_GalleryStandard);
    EXPECT_EQ(plain->GallerySeriesCount, 2);
    TTeeSeriesType* basic = RegisterTeeBasicFunction(f, &DescA);
    EXPECT_EQ(basic->SeriesClass, nullptr);
    EXPECT_EQ(basic->FunctionClass, f);
    EXPECT_EQ(basic->GalleryTab, &TeeMsg_GalleryStandard);
    EXPECT_EQ(basic->GallerySeriesCount, 2);
    EXPECT_EQ(RegisterTeeFunction(f, &DescB, &Page, 1), basic);

    // Every entry of a class goes, sub-styles included; the others stay.
    UnRegisterTeeSeries({a});
    EXPECT_EQ(EntriesOf(a, nullptr), 0);
    EXPECT_EQ(EntriesOf(TRegLineSeries::StaticClass(), nullptr), 1);
    UnRegisterTeeFunctions({f});
    EXPECT_EQ(EntriesOf(nullptr, f), 0);
    EXPECT_EQ(TeeSeriesTypes->Count(), before + 1);
}

TEST_F(RegistryTest, FindSkipsEntriesThatCarryAFunction) {
    const TClass a = TRegSeries::StaticClass(), f = TRegCopyFunction::StaticClass();
    TTeeSeriesType* withFunction = RegisterTeeSeriesFunction(a, f, &DescA, &Page, 1);
    EXPECT_EQ(TeeSeriesTypes->Find(a), nullptr);
    TTeeSeriesType* plain = RegisterTeeSeries(a, &DescB);
    EXPECT_NE(plain, withFunction);
    EXPECT_EQ(TeeSeriesTypes->Find(a), plain);
    // A descendant class is a class of its own.
    EXPECT_EQ(TeeSeriesTypes->Find(TRegBarSeries::StaticClass()), nullptr);
    // Removing by function class leaves the plain entry.
    UnRegisterTeeFunctions({f});
    EXPECT_EQ(TeeSeriesTypes->Find(a), plain);
    EXPECT_EQ(EntriesOf(a, f), 0);
}

TEST_F(RegistryTest, ToolRegisteredTwiceIsListedOnce) {
    const TClass t = TRegTool::StaticClass(), u = TRegOtherTool::StaticClass();
    const int before = TeeToolTypes->Count();
    RegisterTeeTools({t, u, t});
    RegisterTeeTools({t});
    ASSERT_EQ(TeeToolTypes->Count(), before + 2);
    EXPECT_EQ(TeeToolTypes->Get(before), t);
    EXPECT_EQ(TeeToolTypes->Get(before + 1), u);
    UnRegisterTeeTools({t});
    EXPECT_EQ(TeeToolTypes->IndexOf(t), -1);
    EXPECT_EQ(TeeToolTypes->IndexOf(u), before);
    UnRegisterTeeTools({t});  // absent: nothing
    EXPECT_EQ(TeeToolTypes->Count(), before + 1);
}

// Streams name classes: a registered class and its ancestors can be created by name.
TEST_F(RegistryTest, RegisteredClassesAndTheirAncestorsResolveByName) {
    UnRegisterClasses({TRegSeries::StaticClass(), TRegBarSeries::StaticClass(), TRegCopyFunction::StaticClass(),
                       TRegTool::StaticClass()});
    ASSERT_EQ(GetClass("TRegBarSeries"), nullptr);
    ASSERT_EQ(GetClass("TRegSeries"), nullptr);
    RegisterTeeSeriesFunction(TRegBarSeries::StaticClass(), TRegCopyFunction::StaticClass(), &DescA, &Page, 1);
    RegisterTeeTools({TRegTool::StaticClass()});
    EXPECT_EQ(GetClass("TRegBarSeries"), TRegBarSeries::StaticClass());
    EXPECT_EQ(GetClass("TRegSeries"), TRegSeries::StaticClass());
    EXPECT_EQ(GetClass("TRegCopyFunction"), TRegCopyFunction::StaticClass());
    EXPECT_EQ(GetClass("TRegTool"), TRegTool::StaticClass());

    // What a reader does with a name it meets.
    TComponent* made = FindClass("TRegBarSeries")->CreateComponent(Form);
    EXPECT_TRUE(made->Is<TRegBarSeries>());
    made->Free();
}

TEST_F(RegistryTest, GallerySeriesNameFollowsTheCatalogueOrGivesTheClassName) {
    TRegSeries* s = NewSeries();
    EXPECT_EQ(GetGallerySeriesName(s), "TRegSeries");
    String text = "Bars";
    RegisterTeeSeries(TRegSeries::StaticClass(), &text);
    EXPECT_EQ(GetGallerySeriesName(s), "Bars");
    text = "Balken";  // a translation replaces the catalogue text
    EXPECT_EQ(GetGallerySeriesName(s), "Balken");
    // Only a main entry names the series.
    UnRegisterTeeSeries({TRegSeries::StaticClass()});
    RegisterTeeSeriesFunction(TRegSeries::StaticClass(), TRegCopyFunction::StaticClass(), &text, &Page, 1);
    EXPECT_EQ(GetGallerySeriesName(s), "TRegSeries");
}

// The chart unit's start-up makes the registries and the palette names from the catalogue as it
// is at that moment; its shut-down frees them, and later unregistrations do nothing.
TEST_F(RegistryTest, ChartUnitStartsAndShutsDownTwice) {
    ASSERT_NE(TeeSeriesTypes, nullptr);
    const String english = TeeMsg_ThemeExcel;
    for (int round = 0; round < 2; ++round) {
        RegisterTeeSeries(TRegSeries::StaticClass(), &DescA);
        RegisterTeeTools({TRegTool::StaticClass()});
        ChartUnit.ShutDown();  // the unit's own start-up is the only one left
        EXPECT_EQ(TeeSeriesTypes, nullptr);
        EXPECT_EQ(TeeToolTypes, nullptr);
        EXPECT_EQ(ColorPalettes, nullptr);
        UnRegisterTeeSeries({TRegSeries::StaticClass()});
        UnRegisterTeeFunctions({TRegCopyFunction::StaticClass()});
        UnRegisterTeeTools({TRegTool::StaticClass()});
        EXPECT_EQ(GetGallerySeriesName(NewSeries()), "TRegSeries");

        TeeMsg_ThemeExcel = round == 0 ? "Tabelle" : "Hoja";
        ChartUnit.StartUp();
        TeeMsg_ThemeExcel = english;
        ASSERT_NE(TeeSeriesTypes, nullptr);
        ASSERT_NE(TeeToolTypes, nullptr);
        ASSERT_NE(ColorPalettes, nullptr);
        EXPECT_EQ(TeeSeriesTypes->Count(), 0);
        EXPECT_EQ(TeeToolTypes->Count(), 0);
        ASSERT_EQ(ColorPalettes->Count(), 16);
        EXPECT_EQ(ColorPalettes->Get(0), TeeMsg_ThemeVadEzude);
        EXPECT_EQ(ColorPalettes->Get(1), round == 0 ? "Tabelle" : "Hoja");
        EXPECT_EQ(ColorPalettes->Get(15), "Cool");
    }
    // Balanced start-ups leave everything in place.
    ChartUnit.StartUp();
    ChartUnit.ShutDown();
    EXPECT_NE(ColorPalettes, nullptr);
}

// A unit that registers before the chart unit has started creates the registries itself.
TEST_F(RegistryTest, RegistrationBeforeStartUpCreatesTheRegistries) {
    ChartUnit.ShutDown();
    ASSERT_EQ(TeeSeriesTypes, nullptr);
    RegisterTeeSeries(TRegSeries::StaticClass(), &DescA);
    ASSERT_NE(TeeSeriesTypes, nullptr);
    EXPECT_NE(TeeToolTypes, nullptr);
    EXPECT_EQ(TeeSeriesTypes->Count(), 1);
    ChartUnit.StartUp();
    EXPECT_EQ(TeeSeriesTypes->Count(), 1);
    EXPECT_NE(ColorPalettes, nullptr);
}
