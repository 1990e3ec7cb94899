// The axes and pages of a whole chart at the edges of what their numbers allow: drawn flat, in
// 3-D, to a bitmap and to both metafiles with no undefined behaviour (the sanitizer build ends
// the program on any), lengths kept within the pixels an axis reaches, and a paint's work on
// minor ticks and logarithmic labels held to the pixels of the axis.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/DrawEveryWay.h"
#include "tests/support/FormChart.h"
#include "tests/support/PropertyWalk.h"
#include "tests/support/StreamText.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// A 400 x 300 chart with a line of a few points.
struct LineScene : TFormChart<> {
    LineScene() : TFormChart({.Form = {440, 340}, .Chart = {400, 300}, .TestFont = true}) {
        Line = NewSeries<TLineSeries>();
        for (int i = 0; i < 5; ++i) Line->AddXY(i, i * i);
    }
    // Records of a metafile of the flat chart.
    int Records() {
        Chart->SetView3D(false);
        return std::unique_ptr<TMetafile>(Chart->TeeCreateMetafile(true, Chart->GetRectangle()))->RecordCount();
    }
    TLineSeries* Line = nullptr;
};

void SetNumber(const PropAt& at, double v) {
    if (at.Prop->Kind == TPropKind::Float) at.Prop->SetFloat(at.Holder, v);
    else at.Prop->SetOrd(at.Holder, int64_t(v));
}

double GetNumber(const PropAt& at) {
    return at.Prop->Kind == TPropKind::Float ? at.Prop->GetFloat(at.Holder) : double(at.Prop->GetOrd(at.Holder));
}

}  // namespace

// Each case set alone, as a stream would set it; the axis's own lengths and offsets come back
// within the pixels an axis reaches (on either axis, from either end of the int range), the
// rest as given.
TEST(AxisEdges, ChartNumbersAtTheirEdgesDraw) {
    struct Case {
        String path;
        double value;
        double kept;  // what the property reads back
    };
    const double far = MaxAxisPixels;
    std::vector<Case> cases = {
        {"LeftAxis.PositionPercent", Inf, far},
        {"LeftAxis.PositionPercent", -Inf, -far},
        {"LeftAxis.PositionPercent", std::nan(""), 0},
        {"BottomAxis.PositionPercent", -1e308, -far},
        {"LeftAxis.MinorTickCount", INT_MIN, 0},
        {"LeftAxis.LabelsFont.Shadow.HorizSize", INT_MIN, INT_MIN},
        {"LeftAxis.LabelsFont.Shadow.VertSize", INT_MIN, INT_MIN},
    };
    for (const char* axis : {"LeftAxis.", "BottomAxis."})
        for (const char* length : {"TickLength", "TickInnerLength", "MinorTickLength", "LabelsSize", "TitleSize",
                                   "MinimumOffset", "MaximumOffset"})
            for (const double end : {double(INT_MIN), double(INT_MAX)})
                cases.push_back({String(axis) + length, end, end < 0 ? -far : far});
    for (const char* given : {"LeftAxis.Axis.Width", "LeftAxis.MinorTickCount", "LeftAxis.LabelsSeparation",
                              "LeftAxis.LabelsFont.InterCharSize", "Pages.MaxPointsPerPage", "LeftWall.Size",
                              "MarginTop", "MarginLeft"})
        cases.push_back({given, INT_MAX, INT_MAX});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " = " << c.value);
        LineScene scene;
        scene.Chart->LeftAxis()->GetMinorTicks()->SetVisible(true);
        scene.Chart->LeftAxis()->GetTitle()->SetCaption("Left");
        const PropAt at = Resolve(scene.Chart, c.path);
        ASSERT_NE(at.Prop, nullptr);
        SetNumber(at, c.value);
        EXPECT_EQ(GetNumber(at), c.kept);
        EXPECT_TRUE(DrawEveryWay(scene.Chart));
    }
}

// Paging by the whole int range: one page from the first point to the last.
TEST(AxisEdges, APageOfTheWholeIntRange) {
    LineScene scene;
    scene.Chart->Pages()->SetPointsPerPage(INT_MAX);
    scene.Chart->Pages()->SetCurrent(INT_MAX);
    EXPECT_EQ(scene.Chart->Pages()->Count(), 1);
    int first = 0, last = 0;
    scene.Line->CalcFirstLastPage(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4);
    scene.Snapshot();
    EXPECT_EQ(scene.Chart->BottomAxis()->Maximum(), 4);
}

// A depth axis whose labels run up to the int range's end counts them wide.
TEST(AxisEdges, DepthLabelsUpToTheIntRangesEnd) {
    LineScene scene;
    scene.Chart->SetView3D(true);
    TChartAxis* depth = scene.Chart->DepthAxis();
    depth->SetVisible(true);
    depth->SetMinMax(2147483640, 3e9);
    scene.Snapshot();
    EXPECT_GT(depth->Items()->Count(), 0);
}

// However many minor ticks are asked for, no more are drawn than the axis has pixels: a count of
// 10^6 draws what a count of the axis's length does.
TEST(AxisEdges, AtMostOneMinorTickAPixel) {
    for (bool logarithmic : {false, true}) {
        SCOPED_TRACE(logarithmic);
        LineScene scene;
        TChartAxis* left = scene.Chart->LeftAxis();
        left->GetMinorTicks()->SetVisible(true);
        if (logarithmic) {
            for (int i = 0; i < scene.Line->Count(); ++i) scene.Line->YValues()->SetValue(i, std::pow(10.0, i));
            left->SetLogarithmic(true);
        }
        left->SetMinorTickCount(0);
        const int none = scene.Records();
        const int pixels = std::abs(left->EndPixel - left->StartPixel);
        ASSERT_GT(pixels, 100);
        left->SetMinorTickCount(3);
        EXPECT_GT(scene.Records(), none);
        left->SetMinorTickCount(1000000);
        // A tick is a move and a line.
        EXPECT_LE(scene.Records() - none, 2 * pixels);
    }
}

// A base a hair above 1 climbs a range of 1..1e300 in about 7e17 steps: it is as unusable as 1,
// and neither the label step nor the labels take steps beyond what a range can show.
TEST(AxisEdges, ALogarithmicBaseTooNearOne) {
    auto logScene = [](LineScene& scene) {
        for (int i = 0; i < scene.Line->Count(); ++i) scene.Line->YValues()->SetValue(i, i == 0 ? 1 : 1e300);
        scene.Chart->LeftAxis()->SetLogarithmic(true);
    };
    LineScene scene;
    logScene(scene);
    TChartAxis* left = scene.Chart->LeftAxis();
    left->SetLogarithmicBase(1 + 1e-15);
    scene.Snapshot();
    const int pixels = std::abs(left->EndPixel - left->StartPixel);
    EXPECT_LE(left->Items()->Count(), pixels);
    EXPECT_TRUE(std::isfinite(left->CalcIncrement()));
    // The same from a chart stream.
    LineScene read;
    logScene(read);
    ReadText(read.Chart, WriteText(scene.Chart));
    ASSERT_EQ(read.Chart->LeftAxis()->GetLogarithmicBase(), 1 + 1e-15);
    read.Snapshot();
    EXPECT_LE(read.Chart->LeftAxis()->Items()->Count(), pixels);
    // An ordinary base still labels each power.
    left->SetLogarithmicBase(1e100);
    scene.Snapshot();
    EXPECT_EQ(left->Items()->Count(), 4);
}

// One infinite or NaN value among finite ones leaves the automatic range to the finite ones.
TEST(AxisEdges, AutomaticRangesLeaveNonFiniteValuesOut) {
    const double values[] = {Inf, -Inf, std::nan("")};
    for (double v : values) {
        SCOPED_TRACE(v);
        LineScene scene;
        scene.Line->YValues()->SetValue(2, v);
        scene.Line->YValues()->SetValue(0, v);
        scene.Snapshot();
        TChartAxis* left = scene.Chart->LeftAxis();
        EXPECT_EQ(left->Minimum(), 1);
        EXPECT_EQ(left->Maximum(), 16);
        EXPECT_GT(left->Items()->Count(), 1);
        // Paged, the page's ends alike.
        scene.Chart->Pages()->SetPointsPerPage(3);
        scene.Line->XValues()->SetValue(0, v);
        scene.Snapshot();
        EXPECT_EQ(scene.Chart->BottomAxis()->Minimum(), 1);
        EXPECT_EQ(scene.Chart->BottomAxis()->Maximum(), 2);
    }
}
