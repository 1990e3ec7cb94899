// The order of the phases of one drawing pass, and who hears of them.
#include "PipelineTestSupport.h"

namespace {

// One row of the phase table: a name, four switches and the log that one pass has to leave. The
// expectations compare whole logs, so a new phase means editing each row in which it is heard.
struct PhaseCase {
    const char* Name;
    bool AxisBehind;
    bool Zooming;
    bool FullRotation;
    bool ToolActive;
    TLog Expected;
};

// The phases only: per-axis and per-point entities are left out.
TLog Phases(const TLog& log) {
    // Keeps an entry unless it is an entity other than axes or S, or the canvas invalidation. So
    // "begin:axis" is dropped and "begin:axes" stays, and an entry of an unknown kind is kept and
    // makes the comparison fail instead of going unnoticed.
    TLog out;
    for (const String& e : log) {
        // With 0 as the start position, rfind can match only at the front, which makes it a test
        // for the prefix.
        const bool entity = e.rfind("begin:", 0) == 0 || e.rfind("end:", 0) == 0;
        if (entity && e != "begin:axes" && e != "end:axes" && e != "begin:S" && e != "end:S") continue;
        if (e == "canvas:Invalidate") continue;
        out.push_back(e);
    }
    return out;
}

// The first row is the one to compare with. AxesInFront moves the block from "tool:BeforeDrawAxes"
// to "end:axes" behind "tool:AfterDrawSeries"; ZoomDrag adds "ZoomRectangle" between the closing
// titles and "tool:AfterDraw"; the inactive tool loses its five entries and nothing else moves.
const PhaseCase kPhaseCases[] = {
    {"AxesBehind", true, false, false, true,
     {"PanelPaint", "tool:BeforeDraw", "OnBeforeDrawChart", "S:BeforeDrawChart", "Titles:before", "CalcWallsRect",
      "S:CalcDepthPositions", "Projection", "Walls", "tool:BeforeDrawAxes", "begin:axes", "OnBeforeDrawAxes",
      "end:axes", "tool:BeforeDrawSeries", "OnBeforeDrawSeries", "begin:S", "S:BeforeValues", "clip", "S:0", "S:1",
      "S:2", "unclip", "S:AfterValues", "end:S", "tool:AfterDrawSeries", "Titles:after", "tool:AfterDraw",
      "OnAfterDraw"}},
    {"AxesInFront", false, false, false, true,
     {"PanelPaint", "tool:BeforeDraw", "OnBeforeDrawChart", "S:BeforeDrawChart", "Titles:before", "CalcWallsRect",
      "S:CalcDepthPositions", "Projection", "Walls", "tool:BeforeDrawSeries", "OnBeforeDrawSeries", "begin:S",
      "S:BeforeValues", "clip", "S:0", "S:1", "S:2", "unclip", "S:AfterValues", "end:S", "tool:AfterDrawSeries",
      "tool:BeforeDrawAxes", "begin:axes", "OnBeforeDrawAxes", "end:axes", "Titles:after", "tool:AfterDraw",
      "OnAfterDraw"}},
    {"ZoomDrag", true, true, false, true,
     {"PanelPaint", "tool:BeforeDraw", "OnBeforeDrawChart", "S:BeforeDrawChart", "Titles:before", "CalcWallsRect",
      "S:CalcDepthPositions", "Projection", "Walls", "tool:BeforeDrawAxes", "begin:axes", "OnBeforeDrawAxes",
      "end:axes", "tool:BeforeDrawSeries", "OnBeforeDrawSeries", "begin:S", "S:BeforeValues", "clip", "S:0", "S:1",
      "S:2", "unclip", "S:AfterValues", "end:S", "tool:AfterDrawSeries", "Titles:after", "ZoomRectangle",
      "tool:AfterDraw", "OnAfterDraw"}},
    // Background and titles wait for the projection; such a canvas cannot clip.
    {"FullyRotatingCanvas", true, false, true, true,
     {"tool:BeforeDraw", "OnBeforeDrawChart", "S:BeforeDrawChart", "CalcWallsRect", "S:CalcDepthPositions",
      "Projection", "PanelPaint", "Titles:before", "Walls", "tool:BeforeDrawAxes", "begin:axes", "OnBeforeDrawAxes",
      "end:axes", "tool:BeforeDrawSeries", "OnBeforeDrawSeries", "begin:S", "S:BeforeValues", "S:0", "S:1", "S:2",
      "S:AfterValues", "end:S", "tool:AfterDrawSeries", "Titles:after", "tool:AfterDraw", "OnAfterDraw"}},
    {"InactiveToolHearsNothing", true, false, false, false,
     {"PanelPaint", "OnBeforeDrawChart", "S:BeforeDrawChart", "Titles:before", "CalcWallsRect",
      "S:CalcDepthPositions", "Projection", "Walls", "begin:axes", "OnBeforeDrawAxes", "end:axes",
      "OnBeforeDrawSeries", "begin:S", "S:BeforeValues", "clip", "S:0", "S:1", "S:2", "unclip", "S:AfterValues",
      "end:S", "Titles:after", "OnAfterDraw"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PhaseCase. Without it a failing case would be reported with the raw bytes of the struct.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.Name; }

class PhaseOrder : public PipelineTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseOrder, FollowsTheFixedSequence) {
    const PhaseCase& c = GetParam();
    Chart->SetView3D(false);
    Chart->SetAxisBehind(c.AxisBehind);
    Chart->Recorder->FullRotation = c.FullRotation;
    if (c.Zooming) {
        Chart->GetZoom()->Active = true;
        Chart->GetZoom()->X0 = 7, Chart->GetZoom()->Y0 = 8, Chart->GetZoom()->X1 = 9, Chart->GetZoom()->Y1 = 10;
        // The same four numbers as the corners set on the zoom above; change both together.
        Chart->Recorder->ZoomMarker = {7, 8, 9, 10};
    }
    AddTool(c.ToolActive);
    // The name and the count are tied to the table: Phases lets through the entity "S" only, and
    // three points give "S:0" to "S:2".
    AddSeries("S", 3)->Marks()->SetVisible(false);
    DrawPass();
    EXPECT_EQ(Phases(Log), c.Expected);
}

// The row's name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pipeline, PhaseOrder, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& test) { return String(test.param.Name); });

TEST_F(PipelineTest, AxesOffStillTellTheToolsButDrawNoAxes) {
    Chart->SetView3D(false);
    Chart->SetAxisVisible(false);
    AddTool();
    DrawPass();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "tool:BeforeDrawAxes"), 1);
    // The prefix "begin:ax" covers both the "begin:axes" entity and the "begin:axis" of a single
    // axis.
    EXPECT_TRUE(Only({"begin:ax", "OnBeforeDrawAxes"}).empty());
}

TEST_F(PipelineTest, EveryVisibleAxisIsDrawnOnceInsideTheAxesEntity) {
    Chart->SetView3D(false);
    AddSeries("S", 3);  // bottom and left
    DrawPass();
    // The order matters as well as the number: one axis is closed before the next opens, and both
    // lie between "begin:axes" and "end:axes".
    EXPECT_EQ(Only({"begin:ax", "end:ax"}),
              (TLog{"begin:axes", "begin:axis", "end:axis", "begin:axis", "end:axis", "end:axes"}));
}

TEST_F(PipelineTest, RepaintingIsOffDuringThePassAndBackAfterIt) {
    // Starts as true so that the test also fails if the handler is never called.
    bool duringPass = true;
    Chart->OnBeforeDrawSeries = [&](TObject*) { duringPass = Chart->GetAutoRepaint(); };
    ASSERT_TRUE(Chart->GetAutoRepaint());
    DrawPass();
    EXPECT_FALSE(duringPass);
    EXPECT_TRUE(Chart->GetAutoRepaint());
    // A panel that was not repainting stays so.
    Chart->SetAutoRepaint(false);
    // The second pass tells restoring the earlier value apart from simply switching repainting on
    // at the end.
    DrawPass();
    EXPECT_FALSE(Chart->GetAutoRepaint());
}

struct RotationCase {
    bool View3D;
    bool Orthogonal;
    int OrthoAngle;
    int Rotation;
    bool Inverted;
};

TEST_F(PipelineTest, InvertedRotationFollowsTheView) {
    // In an orthogonal view the ortho angle decides: 90 is not inverted, 91 is. Otherwise the
    // rotation decides: 179 is inverted, 180 is not, and an ortho angle of 120 makes no difference
    // there.
    const RotationCase cases[] = {
        {false, true, 120, 345, false}, {false, false, 45, 90, false},  // 2-D never
        {true, true, 45, 345, false},   {true, true, 90, 345, false},   {true, true, 91, 345, true},
        {true, false, 120, 180, false}, {true, false, 45, 179, true},   {true, false, 45, 345, false},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.View3D << c.Orthogonal << " " << c.OrthoAngle << " " << c.Rotation);
        Chart->SetView3D(c.View3D);
        Chart->GetView3DOptions()->SetOrthogonal(c.Orthogonal);
        Chart->GetView3DOptions()->SetOrthoAngle(c.OrthoAngle);
        Chart->GetView3DOptions()->SetRotation(c.Rotation);
        // Preset to the wrong answer, so CalcInvertedRotation has to write the field for false as
        // well as for true; a value left from the previous case cannot pass.
        Chart->InvertedRotation = !c.Inverted;
        Chart->CalcInvertedRotation();
        EXPECT_EQ(Chart->InvertedRotation, c.Inverted);
    }
}

}  // namespace
