// The chart itself walked as the series are: every published property of the chart and of its
// parts (axes, legend, walls, titles, pages, panel, 3-D, zoom and scroll options, gradients,
// shadows, fonts and pens) set in turn to the values of its kind, on a chart with a line whose
// marks are shown, bars and all four titles, drawn every way a user can ask. The paths are
// dealt to slices so the suite's shards share them.
#include <gtest/gtest.h>

#include <algorithm>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "tests/hostile/HostileWalk.h"
#include "tests/support/FormChart.h"

namespace {

using namespace hostile;

constexpr int Slices = 24;

class ChartScene : public TFormChart<> {
public:
    ChartScene() : TFormChart({.Form = {440, 340}, .Chart = {PictureWidth, PictureHeight}}) {
        auto* line = NewSeries<TLineSeries>();
        line->Marks()->SetVisible(true);
        line->FillSampleValues(5);
        NewSeries<TBarSeries>()->FillSampleValues(5);
        for (const char* title : {"Title", "SubTitle", "Foot", "SubFoot"})
            if (const PropAt at = Resolve(Chart, String(title) + ".Text"); at.Prop)
                if (auto* text = dynamic_cast<TStrings*>(at.Prop->GetObj(at.Holder))) text->SetText(title);
        Form->Show();
    }
};

class HostileChart : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { Application->Initialize(); }
};

}  // namespace

TEST_P(HostileChart, EveryPropertyAtItsEdges) {
    WalkPaths(
        [] {
            auto scene = std::make_shared<ChartScene>();
            return SceneRef{scene, scene->Chart, scene->Chart};
        },
        [](size_t index) { return int(index % Slices) == GetParam(); });
}

INSTANTIATE_TEST_SUITE_P(Slice, HostileChart, testing::Range(0, Slices));

// The walk reaches the chart's parts, not only its own numbers.
TEST(HostileChartWalk, ReachesTheChartsParts) {
    ChartScene scene;
    std::vector<String> paths;
    HostilePaths(scene.Chart, "", paths);
    for (const char* path : {"LeftAxis.Increment", "LeftAxis.LabelsFont.Height", "Legend.Shadow.HorizSize",
                             "BackWall.Size", "Title.Text", "View3DOptions.Zoom", "Gradient.Visible", "MarginTop"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), String(path)), paths.end()) << path;
}
