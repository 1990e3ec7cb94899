// Clipping of series and marks, and what a failing series, tool or handler leaves behind.
#include "PipelineTestSupport.h"

namespace {

TEST_F(PipelineTest, SeriesAndMarksClipToThePlotThroughTheWholeDepth) {
    Chart->SetView3D(true);
    // Makes the plot smaller than the layout alone would, so that the clip has to follow the
    // narrowed rectangle.
    Chart->WallRoom = 20;
    TLogSeries* s = AddSeries("S", 3);
    s->Marks()->SetVisible(true);
    s->Marks()->SetClip(true);
    DrawPass();
    // Points and marks each get a clip of their own, and the before and after steps of the values
    // stay outside both.
    EXPECT_EQ(OnlyWhileDrawingSeries({"S:", "clip", "unclip"}),
              (TLog{"S:BeforeValues", "clip", "S:0", "S:1", "S:2", "unclip", "clip", "S:Marks", "unclip",
                    "S:AfterValues"}));
    const TRect plot = Chart->ChartRect;
    // With no depth the check below would compare 0 with 0 and prove nothing about the depth of
    // the clip.
    ASSERT_GT(Chart->Width3D, 0);
    ASSERT_EQ(Chart->Recorder->ClipRects.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The clip reaches one pixel beyond the plot above and below, but not at the sides: a plot
        // from 30 to 200 is clipped from 29 to 201.
        EXPECT_EQ(Chart->Recorder->ClipRects[i], (TRect{plot.Left, plot.Top - 1, plot.Right, plot.Bottom + 1}));
        EXPECT_EQ(Chart->Recorder->ClipDepths[i], std::make_pair(0, Chart->Width3D));
    }
}

// The first three flags are set on the chart and the series; CanClip is turned round into the
// canvas' FullRotation. Expected holds only the point, the marks and the clip steps.
struct ClipCase {
    const char* Name;
    bool ClipPoints, MarksClip, UsesAxes, CanClip;
    TLog Expected;
};

TEST_F(PipelineTest, ClipSwitches) {
    const ClipCase cases[] = {
        {"points only", true, false, true, true, {"clip", "S:0", "unclip", "S:Marks"}},
        {"marks only: their own switch", false, true, true, true, {"S:0", "clip", "S:Marks", "unclip"}},
        {"series without axes: marks still clip", true, true, false, true, {"S:0", "clip", "S:Marks", "unclip"}},
        {"canvas cannot clip", true, true, true, false, {"S:0", "S:Marks"}},
    };
    TLogSeries* s = AddSeries("S", 1);
    s->Marks()->SetVisible(true);
    // The cases share one series and chart, so each one sets all four switches and inherits none
    // from the case before.
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Chart->SetClipPoints(c.ClipPoints);
        s->Marks()->SetClip(c.MarksClip);
        s->WithoutAxes = !c.UsesAxes;
        Chart->Recorder->FullRotation = !c.CanClip;
        DrawPass();
        EXPECT_EQ(Only({"S:0", "S:Marks", "clip", "unclip"}), c.Expected);
    }
}

TEST_F(PipelineTest, SeriesWithNothingVisibleOrNoMarksDrawNoMarks) {
    TLogSeries* empty = AddSeries("E", 0);
    empty->Marks()->SetVisible(true);
    TLogSeries* hidden = AddSeries("H", 2);
    // Unlike the empty series, this one has two points and only its visible range is empty. Both
    // have marks switched on, so a missing marks step comes from the range.
    hidden->UseFixedRange = true;  // -1, -1
    hidden->Marks()->SetVisible(true);
    DrawPass();
    EXPECT_TRUE(Only({"E:Marks", "E:BeforeValues", "H:Marks", "H:BeforeValues", "begin:E", "begin:H"}).empty());
}

struct FailureCase {
    const char* Name;
    // Plants the failure after both series exist and before the pass is drawn.
    std::function<void(PipelineTest&, TPipelineChart*, TLogSeries*, TLogSeries*)> Arm;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages; it has to
// stay in the namespace of FailureCase.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }

class Failures : public PipelineTest, public ::testing::WithParamInterface<FailureCase> {};

// Whatever throws, the pass leaves repainting on, no clip set and no entity open.
TEST_P(Failures, LeaveThePanelUsable) {
    Chart->SetView3D(true);
    TLogSeries* a = AddSeries("A", 3);
    TLogSeries* b = AddSeries("B", 3);
    a->Marks()->SetVisible(true);
    a->Marks()->SetClip(true);
    GetParam().Arm(*this, Chart, a, b);
    EXPECT_THROW(DrawPass(), std::runtime_error);
    EXPECT_TRUE(Chart->GetAutoRepaint());
    EXPECT_EQ(Chart->Recorder->OpenClips, 0);
    EXPECT_EQ(Chart->Recorder->OpenEntities, 0);
    // Clears what the broken pass logged, so that the count below is of this one call: it must
    // reach the canvas, once.
    Log.clear();
    Chart->Invalidate();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "canvas:Invalidate"), 1);
    // The next pass runs whole.
    a->ThrowAt = b->ThrowAt = -1;
    // From here on, undo what the cases armed. A new case that plants its failure elsewhere needs
    // its own undoing here, or the second pass throws again.
    a->SetZOrder(-1), b->SetZOrder(-1);
    Chart->OnBeforeDrawAxes = nullptr;
    Chart->OnBeforeDrawSeries = nullptr;
    Chart->LeftAxis()->OnDrawAxisLine = nullptr;
    Chart->Tools()->Clear();
    EXPECT_NO_THROW(DrawPass());
    // One entry from the end of the pass shows that it ran through and was not cut short.
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "OnAfterDraw"), 1);
}

const FailureCase kFailures[] = {
    {"PointOfALoneSeries", [](PipelineTest&, TPipelineChart*, TLogSeries*, TLogSeries* b) { b->ThrowAt = 1; }},
    {"PointOfASharedDepth",
     [](PipelineTest&, TPipelineChart* c, TLogSeries* a, TLogSeries* b) {
         // Both series are put at order 0 to share one depth, and the failure comes at index 2,
         // the last of the three points.
         c->SeriesSameZOrder = true;
         a->SetZOrder(0);
         b->SetZOrder(0);
         b->ThrowAt = 2;
     }},
    {"HandlerInsideTheAxesEntity",
     [](PipelineTest&, TPipelineChart* c, TLogSeries*, TLogSeries*) {
         // Replaces the chart's logging handler, so this pass has no "OnBeforeDrawAxes" entry.
         c->OnBeforeDrawAxes = [](TObject*) { throw std::runtime_error("handler failed"); };
     }},
    {"AxisLineHandlerInsideTheAxisEntity",
     [](PipelineTest&, TPipelineChart* c, TLogSeries*, TLogSeries*) {
         c->LeftAxis()->OnDrawAxisLine = [](TObject*) { throw std::runtime_error("axis line failed"); };
     }},
    {"ToolBeforeTheSeries",
     [](PipelineTest&, TPipelineChart* c, TLogSeries*, TLogSeries*) {
         struct TThrowingTool : TTeeCustomTool {
             using TTeeCustomTool::TTeeCustomTool;
             void ChartEvent(TChartToolEvent e) override {
                 // Other events pass quietly, so the pass gets as far as the series phase before
                 // it fails.
                 if (e == cteBeforeDrawSeries) throw std::runtime_error("tool failed");
             }
         };
         (new TThrowingTool(c->Owner()))->SetParentChart(c);
     }},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Pipeline, Failures, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return String(test.param.Name); });

}  // namespace
