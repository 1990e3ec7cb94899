// Grids whose X or Z values lie far apart, on every grid class of the gallery: a paint never
// raises for data. A regular grid with more positions than a grid may have is drawn empty; an
// irregular one holds only its distinct values, and is drawn whole.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/TeeSurfa.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"
#include "tests/support/QuietDraw.h"
#include "tests/support/RegisteredSeries.h"

namespace {

std::vector<TClass> GridClasses() {
    std::vector<TClass> v = RegisteredSeriesClasses();
    std::erase_if(v, [](TClass c) { return !c->InheritsFrom(TCustom3DGridSeries::StaticClass()); });
    return v;
}

TEST(GridSpreads, FarValuesNeverStopAPaint) {
    const std::vector<TClass> classes = GridClasses();
    ASSERT_GE(classes.size(), 6u);
    const double spreads[] = {1e12, 2147483646.0, 1e308};
    for (TClass cls : classes)
        for (const double spread : spreads)
            for (const bool alongZ : {false, true})
                for (const bool irregular : {false, true}) {
                    SCOPED_TRACE(testing::Message() << cls->Name << " spread " << spread << (alongZ ? " in Z" : " in X")
                                                    << (irregular ? ", irregular" : ""));
                    TFormChart<> scene({.Form = {440, 340}, .Chart = {400, 300}});
                    auto* s = static_cast<TCustom3DGridSeries*>(cls->CreateComponent(scene.Form));
                    scene.Chart->AddSeries(s);
                    s->Clear();
                    s->SetIrregularGrid(irregular);
                    for (int x = 1; x <= 3; ++x)
                        for (int z = 1; z <= 3; ++z) s->AddXYZ(x, x * z, z);
                    s->AddXYZ(alongZ ? 1 : spread, 5, alongZ ? spread : 1);
                    ASSERT_TRUE(DrawsQuietly(scene));
                    if (irregular) {
                        EXPECT_EQ(alongZ ? s->GetNumZValues() : s->GetNumXValues(), 4) << "the far value is one more";
                        int x = 0, z = 0;
                        EXPECT_TRUE(s->GridPositionOf(s->Count() - 1, x, z));
                    } else {
                        EXPECT_EQ(s->GetNumXValues(), 0) << "drawn empty";
                        EXPECT_EQ(s->GetNumZValues(), 0);
                        EXPECT_THROW(s->FillGridIndex(), Exception) << "asked for, the index still says why it is empty";
                    }
                    // Back within reach, the grid is drawn again.
                    s->Delete(s->Count() - 1);
                    ASSERT_TRUE(DrawsQuietly(scene));
                    EXPECT_EQ(s->GetNumXValues(), 3);
                }
}

}  // namespace
