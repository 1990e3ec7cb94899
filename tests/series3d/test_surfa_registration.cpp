// The surface unit's series types in the gallery: on the "3D" page in their order, once
// however often the unit starts, and gone once it has shut down.
#include <gtest/gtest.h>

#include "Sources/TeeSurfa.h"
#include "Sources/ZeDovudu.h"

namespace {

// The unit's classes as the registry lists them.
std::vector<TClass> Registered() {
    std::vector<TClass> v;
    if (!TeeSeriesTypes) return v;
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i)
        for (const auto& [cls, description] : TeeSurfaSeriesTypes())
            if (TeeSeriesTypes->Get(i)->SeriesClass == cls) v.push_back(cls);
    return v;
}

TEST(SurfaRegistration, InTableOrderOnceAndGoneAfterShutDown) {
    TeeSurfaStartUp();
    const std::vector<TClass> expected{TSurfaceSeries::StaticClass(),  TWaterFallSeries::StaticClass(),
                                       TColorGridSeries::StaticClass(), TVector3DSeries::StaticClass(),
                                       TTowerSeries::StaticClass(),     TIsoSurfaceSeries::StaticClass()};
    EXPECT_EQ(Registered(), expected);
    const std::vector<String> texts{"Surface", "Water Fall", "Color Grid", "Vector 3D", "Tower", "Iso-Surface"};
    for (size_t i = 0; i < expected.size(); ++i) {
        const TTeeSeriesType* t = TeeSeriesTypes->Find(expected[i]);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->DescriptionText(), texts[i]);
        EXPECT_EQ(t->GalleryTabText(), "3D");
        EXPECT_EQ(t->GallerySeriesCount, 1);
        EXPECT_EQ(GetClass(expected[i]->Name), expected[i]) << "known to streams";
    }
    TeeSurfaStartUp();
    EXPECT_EQ(Registered(), expected) << "a second start-up adds nothing";

    // Down to the last start-up (the program's own holds one).
    TeeSurfaShutDown();
    TeeSurfaShutDown();
    TeeSurfaShutDown();
    EXPECT_TRUE(Registered().empty());
    TeeSurfaStartUp();
    EXPECT_EQ(Registered(), expected);
}

}  // namespace
