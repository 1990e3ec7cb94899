// The surface unit's series types in the gallery: on the "3D" page in their order, once
// however often the unit starts, and gone once it has shut down.
#include <gtest/gtest.h>

#include <cmath>

#include "Series3DTestSupport.h"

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
    TeeSurfaUnit.StartUp();
    const std::vector<TClass> expected{TSurfaceSeries::StaticClass(),  TContourSeries::StaticClass(),
                                       TWaterFallSeries::StaticClass(), TColorGridSeries::StaticClass(),
                                       TVector3DSeries::StaticClass(),  TTowerSeries::StaticClass(),
                                       TIsoSurfaceSeries::StaticClass()};
    EXPECT_EQ(Registered(), expected);
    const std::vector<String> texts{"Surface", "Contour", "Water Fall", "Color Grid", "Vector 3D", "Tower", "Iso-Surface"};
    for (size_t i = 0; i < expected.size(); ++i) {
        const TTeeSeriesType* t = TeeSeriesTypes->Find(expected[i]);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->DescriptionText(), texts[i]);
        EXPECT_EQ(t->GalleryTabText(), "3D");
        EXPECT_EQ(t->GallerySeriesCount, 1);
        EXPECT_EQ(GetClass(expected[i]->Name), expected[i]) << "known to streams";
    }
    TeeSurfaUnit.StartUp();
    EXPECT_EQ(Registered(), expected) << "a second start-up adds nothing";

    // Down to the last start-up (the program's own holds one).
    TeeSurfaUnit.ShutDown();
    TeeSurfaUnit.ShutDown();
    TeeSurfaUnit.ShutDown();
    EXPECT_TRUE(Registered().empty());
    TeeSurfaUnit.StartUp();
    EXPECT_EQ(Registered(), expected);
}

}  // namespace

#include <cstdlib>

#include "Sources/Chart.h"
#include "Sources/TeePoin3.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Png.h"
#include "tests/support/FormChart.h"

namespace {

// For looking at: each type's gallery sample in a chart, colour grid and iso-surface also in
// 2-D (set WT_SURFACE_PICTURES to a folder).
TEST(GridSeriesPictures, GallerySamples) {
    const char* dir = std::getenv("WT_SURFACE_PICTURES");
    if (!dir) GTEST_SKIP() << "WT_SURFACE_PICTURES not set";
    Application->Initialize();
    struct Case {
        TClass Class;
        bool Is3D;
    };
    const std::vector<Case> cases{
        {TSurfaceSeries::StaticClass(), true},    {TContourSeries::StaticClass(), true},
        {TContourSeries::StaticClass(), false},   {TWaterFallSeries::StaticClass(), true},
        {TColorGridSeries::StaticClass(), true},  {TColorGridSeries::StaticClass(), false},
        {TVector3DSeries::StaticClass(), true},   {TTowerSeries::StaticClass(), true},
        {TIsoSurfaceSeries::StaticClass(), true}, {TIsoSurfaceSeries::StaticClass(), false},
        {TBubble3DSeries::StaticClass(), true},   {TBubble3DSeries::StaticClass(), false},
        {TPoint3DSeries::StaticClass(), true},
    };
    for (const Case& c : cases) {
        const TFormChart<> scene({.Form = {500, 400}, .Chart = {400, 300}});
        TForm* form = scene.Form;
        TChart* chart = scene.Chart;
        auto* s = static_cast<TChartSeries*>(c.Class->CreateComponent(form));
        chart->AddSeries(s);
        s->PrepareForGallery(true);
        s->GalleryChanged3D(c.Is3D);
        // The gallery's flat look is a view from above; this is the chart in 2-D.
        if (!c.Is3D) chart->SetView3D(false);
        else chart->GetView3DOptions()->SetOrthogonal(false);
        const std::unique_ptr<TBitmap> b = scene.Snapshot();
        SavePngToFile(*b, String(dir) + "/gallery_" + c.Class->Name + (c.Is3D ? "_3d" : "_2d") + ".png");
    }
}

}  // namespace

namespace {

class UnusualValuesTest : public Series3DTest {};

// Heights that are not numbers or are huge, a point without an X and one at infinite depth:
// every grid type still paints, in 3-D and flat, and answers a click.
TEST_F(UnusualValuesTest, EveryGridTypePaintsAndHitTests) {
    for (TClass cls : {TWaterFallSeries::StaticClass(), TColorGridSeries::StaticClass(), TTowerSeries::StaticClass(),
                       TIsoSurfaceSeries::StaticClass(), TVector3DSeries::StaticClass(), TContourSeries::StaticClass()}) {
        SCOPED_TRACE(cls->Name);
        auto* s = static_cast<TCustom3DSeries*>(cls->CreateComponent(Form));
        s->SetParentChart(Surface);
        for (int x = 1; x <= 4; ++x)
            for (int z = 1; z <= 4; ++z) s->AddXYZ(x, x == 2 ? NAN : z == 3 ? 1e300 : -1e300 * (x == 4), z);
        s->AddXYZ(NAN, 1, 2);
        s->AddXYZ(3, 1, INFINITY);
        if (auto* iso = dynamic_cast<TIsoSurfaceSeries*>(s)) {
            iso->GetSides()->GetPen()->SetVisible(true);
            iso->GetPen()->SetVisible(true);
        }
        if (auto* grid = dynamic_cast<TColorGridSeries*>(s)) grid->GetFrame()->SetVisible(true);
        if (auto* contour = dynamic_cast<TContourSeries*>(s)) {
            contour->GetFrame()->SetVisible(true);
            contour->Pointer()->SetVisible(true);
            contour->Marks()->SetVisible(true);
            contour->Smoothing()->SetActive(true);
            contour->GetBrush()->SetStyle(bsSolid);
        }
        for (bool view3D : {true, false}) {
            Surface->SetView3D(view3D);
            SetView(20, 345, 15);
            Paint();
            EXPECT_GE(s->Clicked(200, 150), -1);
        }
        s->Free();
    }
}

}  // namespace
