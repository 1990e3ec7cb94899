// The water-fall series (rows as lines over panels down to the plot bottom, water lines, its
// flag through Assign, its gallery entries), the surface family's gallery captions, and the
// side-wall settings object.
#include "Series3DTestSupport.h"

namespace {

using WaterFallTest = Series3DTest;

// Collects the captions in the order CreateSubGallery hands them out. A caption's index in the
// result is the number SetSubGallery takes for that entry, so the order matters as much as the
// text.
std::vector<String> Captions(TChartSeries* s) {
    std::vector<String> v;
    s->CreateSubGallery([&](const String& caption) { v.push_back(caption); });
    return v;
}

TEST_F(WaterFallTest, DefaultsAndGallery) {
    auto* w = NewSurface<TWaterFallSeries>();
    EXPECT_TRUE(w->GetWaterFall());
    EXPECT_TRUE(w->GetWaterLines()->GetVisible());
    EXPECT_EQ(w->GetEditorClass(), "TWaterFallEditor");
    const std::vector<String> surface{"Normal", "Color Range", "Wireframe", "Dot Frame", "Sides", "No Border"};
    EXPECT_EQ(Captions(NewSurface<TSurfaceSeries>()), surface);
    // The water-fall series appends its own entry after the inherited ones, which keeps the
    // surface's entry numbers 0 to 5 unchanged.
    std::vector<String> waterFall = surface;
    waterFall.push_back("No Lines");
    EXPECT_EQ(Captions(w), waterFall);

    // Entry numbers count from zero along the caption list: 6 is "No Lines", 2 is "Wireframe" and
    // 1 is "Color Range".
    w->SetSubGallery(6);
    EXPECT_FALSE(w->GetWaterLines()->GetVisible());
    w->SetSubGallery(2);
    EXPECT_TRUE(w->GetWireFrame()) << "the surface's entries still apply";
    w->SetSubGallery(1);
    EXPECT_TRUE(w->GetUseColorRange());
    EXPECT_FALSE(w->GetUsePalette());

    // Starts in 3D so that the change to 2D can be seen.
    Surface->SetView3D(true);
    w->GalleryChanged3D(false);
    EXPECT_FALSE(Surface->GetView3D());
    EXPECT_EQ(Surface->GetView3DOptions()->GetRotation(), 0);
    w->GalleryChanged3D(true);
    EXPECT_TRUE(Surface->GetView3D());
}

// Whatever the source, the target stays what it is.
TEST_F(WaterFallTest, AssignKeepsTheTargetsFlag) {
    auto* w = NewSurface<TWaterFallSeries>();
    auto* s = NewSurface<TSurfaceSeries>();
    // Red lines and the smooth palette are marks: finding them in the target proves that the copy
    // took place, although the flag did not come along.
    w->GetWaterLines()->SetColor(clRed);
    w->SetSmoothPalette(true);
    s->Assign(w);
    EXPECT_FALSE(s->GetWaterFall());
    EXPECT_TRUE(s->GetSmoothPalette());
    EXPECT_EQ(s->GetWaterLines()->GetColor(), clRed);

    auto* w2 = NewSurface<TWaterFallSeries>();
    // The reverse direction: s has the flag off, and w2 must keep its own flag on while taking the
    // rest.
    w2->Assign(s);
    EXPECT_TRUE(w2->GetWaterFall());
    w2->Assign(w);
    EXPECT_TRUE(w2->GetWaterFall());
}

// A 3 x 2 grid: both rows (the nearest one too), two segments each; every segment a panel to
// the bottom of the plot, a row line and a water line at each end.
TEST_F(WaterFallTest, RowSegmentsAsPanelsLinesAndWaterLines) {
    auto* w = NewSurface<TWaterFallSeries>();
    // Two rows of three points give 2 · (3 - 1) = 4 segments, and two water lines per segment give
    // 8.
    FillGrid(w, 3, 2, [](int x, int z) { return double(x * z); });
    SetView(345, 345, 15);
    Paint();
    EXPECT_EQ(Recorder->Panels, 4);
    EXPECT_EQ(Recorder->RowLines, 4);
    EXPECT_EQ(Recorder->VertLines, 8);
    EXPECT_TRUE(Recorder->Planes.empty()) << "no surface cells";
    const int bottom = Surface->LeftAxis()->EndPixel;
    // The corners run round the panel: 0 and 1 lie on the row line, 2 is straight below 1 and 3
    // straight below 0.
    for (const auto& panel : Recorder->PanelPoints) {
        EXPECT_EQ(panel[2].Y, bottom);
        EXPECT_EQ(panel[3].Y, bottom);
        EXPECT_EQ(panel[2].X, panel[1].X);
        EXPECT_EQ(panel[3].X, panel[0].X);
    }

    struct Case {
        const char* Name;
        std::function<void()> Set;
        int Panels, RowLines, VertLines;
    };
    const std::vector<Case> cases{
        {"wire frame: the lines only", [&] { w->SetWireFrame(true); }, 0, 4, 8},
        {"no water lines", [&] { w->GetWaterLines()->Hide(); }, 0, 4, 0},
        {"a missing point drops its two segments", [&] { w->Delete(w->Count() - 1); }, 0, 3, 0},
        {"dot frame: pixels only", [&] { w->SetDotFrame(true); }, 0, 0, 0},
    };
    // The cases share one series and build on each other, so their order matters. Wire frame stays
    // on after the first case, which is why later cases expect no panels, and the water lines stay
    // hidden after the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Set();
        // Clearing between the change and the paint makes the counts those of a single paint.
        Recorder->ClearLog();
        Paint();
        EXPECT_EQ(Recorder->Panels, c.Panels);
        EXPECT_EQ(Recorder->RowLines, c.RowLines);
        EXPECT_EQ(Recorder->VertLines, c.VertLines);
    }
    EXPECT_EQ(Recorder->Pixels.size(), 6u) << "two pixels per remaining segment";
}

TEST_F(WaterFallTest, SidesSettingsUseTheSeriesBrushAndOwnPen) {
    auto* s = NewSurface<TSurfaceSeries>();
    // The settings object is built on a series and hands out that series' side brush, the same
    // object and not a copy, while its pen and its levels flag are held apart from the brush.
    TSurfaceSides sides(s);
    EXPECT_TRUE(sides.GetLevels());
    EXPECT_FALSE(sides.GetPen()->GetVisible());
    EXPECT_EQ(sides.GetBrush(), s->GetSideBrush());

    TChartBrush solid;
    solid.SetStyle(bsSolid);
    solid.SetColor(clBlue);
    // The brush set here is read back through the series, because that is where the side brush
    // lives.
    sides.SetBrush(&solid);
    EXPECT_EQ(s->GetSideBrush()->GetStyle(), bsSolid);
    EXPECT_EQ(s->GetSideBrush()->GetColor(), clBlue);

    auto* other = NewSurface<TSurfaceSeries>();
    TSurfaceSides copy(other);
    sides.SetLevels(false);
    sides.GetPen()->SetVisible(true);
    sides.GetPen()->SetColor(clRed);
    // Assign carries over the levels flag and the pen. The solid blue brush stays with s, so the
    // other series still has its clear one.
    copy.Assign(&sides);
    EXPECT_FALSE(copy.GetLevels());
    EXPECT_TRUE(copy.GetPen()->GetVisible());
    EXPECT_EQ(copy.GetPen()->GetColor(), clRed);
    EXPECT_EQ(other->GetSideBrush()->GetStyle(), bsClear) << "the brush belongs to the series";
}

}  // namespace
