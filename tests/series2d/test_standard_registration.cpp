// The nine standard series reach the gallery only through the one registration call.
#include <gtest/gtest.h>

#include <vector>

#include "Sources/Series.h"
#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu.h"

namespace {

// Holds the address of the description text, not a copy, so a row can be compared with a registry
// entry by pointer. Two catalogue variables with equal text would still count as different.
struct Expected {
    TClass cls;
    const String* description;
    int gallerySeries;
};

// Matches by class alone, so an entry counts as standard whatever its text, tab or gallery count.
bool IsStandard(TClass c, const std::vector<Expected>& table) {
    for (const auto& e : table)
        if (e.cls == c) return true;
    return false;
}

TEST(StandardSeriesRegistration, OnlyTheCallAddsTheNineInOrderAfterEarlierEntries) {
    ASSERT_NE(TeeSeriesTypes, nullptr);
    const std::vector<Expected> table = {
        {TLineSeries::StaticClass(), &TeeMsg_GalleryLine, 2},
        {TBarSeries::StaticClass(), &TeeMsg_GalleryBar, 2},
        {THorizBarSeries::StaticClass(), &TeeMsg_GalleryHorizBar, 2},
        {TAreaSeries::StaticClass(), &TeeMsg_GalleryArea, 2},
        {TPointSeries::StaticClass(), &TeeMsg_GalleryPoint, 2},
        {TPieSeries::StaticClass(), &TeeMsg_GalleryPie, 1},
        {TFastLineSeries::StaticClass(), &TeeMsg_GalleryFastLine, 2},
        {THorizLineSeries::StaticClass(), &TeeMsg_GalleryHorizLine, 1},
        {THorizAreaSeries::StaticClass(), &TeeMsg_GalleryHorizArea, 1},
    };
    // Runs before the registration call. If a series had put itself in the list at start-up, it
    // would show here instead of blurring the count taken next.
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i)
        EXPECT_FALSE(IsStandard(TeeSeriesTypes->Get(i)->SeriesClass, table)) << "entry " << i;

    // Serves as the base index of the new entries as well as the count to return to. With 3
    // entries present, the line series must be at index 3 and the horizontal area series at 11.
    const int before = TeeSeriesTypes->Count();
    RegisterTeeStandardSeries();
    // Stops the test on a wrong count, because the loop below reads entries up to before + 8.
    ASSERT_EQ(TeeSeriesTypes->Count(), before + static_cast<int>(table.size()));
    for (size_t k = 0; k < table.size(); ++k) {
        const TTeeSeriesType* t = TeeSeriesTypes->Get(before + static_cast<int>(k));
        EXPECT_EQ(t->SeriesClass, table[k].cls) << k;
        EXPECT_EQ(t->FunctionClass, nullptr) << k;
        // The catalogue variable itself, so the gallery shows the text current when it is built.
        EXPECT_EQ(t->Description, table[k].description) << k;
        EXPECT_EQ(t->GalleryTab, &TeeMsg_GalleryStandard) << k;
        EXPECT_EQ(t->GallerySeriesCount, table[k].gallerySeries) << k;
    }

    // The list is global, so the nine are taken out again, and the final count shows that no entry
    // was left behind or removed in excess.
    UnRegisterTeeSeries({TLineSeries::StaticClass(), TBarSeries::StaticClass(), THorizBarSeries::StaticClass(),
                         TAreaSeries::StaticClass(), TPointSeries::StaticClass(), TPieSeries::StaticClass(),
                         TFastLineSeries::StaticClass(), THorizLineSeries::StaticClass(),
                         THorizAreaSeries::StaticClass()});
    EXPECT_EQ(TeeSeriesTypes->Count(), before);
}

}  // namespace
