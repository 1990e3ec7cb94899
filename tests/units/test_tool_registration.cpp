// The tool unit offers its seventeen tools once, in the gallery's order, right after the
// anti-alias tool and before the surface nearest-cell tool; a chart holding one of each reads
// back whole from both stream forms.
#include <gtest/gtest.h>

#include <vector>

#include "Sources/Chart.h"
#include "Sources/TeeAntiAlias.h"
#include "Sources/TeeSurfaceTool.h"
#include "Sources/TeeTools.h"
#include "Sources/Teeproco.h"
#include "platform/forms/Forms.h"
#include "tests/support/StreamText.h"

namespace {

// One expected row of the registry. The texts are held by address and the descriptions as function
// pointers, so both are read when a test compares them, not when the table is built.
struct TExpectedTool {
    TClass Class;
    String (*Description)();
    String (*LongDescription)();
    const String* Name;
    const String* Text;
    const char* Editor;
};

// The message arguments must be named objects that outlive the table, because their addresses are
// stored. The class argument supplies three fields, so a row can't mix the descriptions of two
// classes.
#define WT_TOOL(c, name, text, editor) {c::StaticClass(), &c::Description, &c::LongDescription, &name, &text, editor}
// The row order is part of the expectation: row k is compared with registry position first + k,
// and later with tool k of the chart read back. The table is built on the first call, so the class
// references are taken while a test runs.
const std::vector<TExpectedTool>& Gallery() {
    static const std::vector<TExpectedTool> table = {
        WT_TOOL(TCursorTool, TeeMsg_CursorTool, TeeMsg_CursorToolDesc, "TCursorToolEditor"),
        WT_TOOL(TDragMarksTool, TeeMsg_DragMarksTool, TeeMsg_DragMarksDesc, "TDragMarksToolEditor"),
        WT_TOOL(TAxisArrowTool, TeeMsg_AxisArrowTool, TeeMsg_AxisArrowDesc, "TAxisArrowToolEditor"),
        WT_TOOL(TDrawLineTool, TeeMsg_DrawLineTool, TeeMsg_DrawLineDesc, "TDrawLineEdit"),
        WT_TOOL(TNearestTool, TeeMsg_NearestTool, TeeMsg_NearestToolDesc, "TNearestToolEdit"),
        WT_TOOL(TColorBandTool, TeeMsg_ColorBandTool, TeeMsg_ColorBandDesc, "TColorBandToolEditor"),
        WT_TOOL(TColorLineTool, TeeMsg_ColorLineTool, TeeMsg_ColorLineDesc, "TColorLineToolEditor"),
        WT_TOOL(TRotateTool, TeeMsg_RotateTool, TeeMsg_RotateDesc, "TRotateToolEditor"),
        WT_TOOL(TChartImageTool, TeeMsg_ImageTool, TeeMsg_ImageToolDesc, "TChartImageToolEditor"),
        WT_TOOL(TMarksTipTool, TeeMsg_MarksTipTool, TeeMsg_MarksTipDesc, "TMarksTipToolEdit"),
        WT_TOOL(TAnnotationTool, TeeMsg_AnnotationTool, TeeMsg_AnnotationDesc, "TAnnotationToolEdit"),
        WT_TOOL(TSeriesAnimationTool, TeeMsg_SeriesAnimTool, TeeMsg_SeriesAnimationDesc, "TSeriesAnimToolEditor"),
        WT_TOOL(TGridBandTool, TeeMsg_GridBandTool, TeeMsg_GridBandDesc, "TGridBandToolEdit"),
        WT_TOOL(TAxisScrollTool, TeeMsg_AxisScrollTool, TeeMsg_AxisScrollDesc, "TAxisScrollEditor"),
        WT_TOOL(TRectangleTool, TeeMsg_RectangleTool, TeeMsg_RectangleToolDesc, "TAnnotationToolEdit"),
        WT_TOOL(TClipSeriesTool, TeeMsg_ClipSeries, TeeMsg_ClipSeriesDesc, "TSeriesToolEditor"),
        WT_TOOL(TFullScreenTool, TeeMsg_FullScreen, TeeMsg_FullScreenDesc, ""),
    };
    return table;
}
#undef WT_TOOL

// Returns a copy, so a list taken before a start-up or shut-down stays unchanged for comparison
// afterwards. TeeToolTypes is used without a null check and must exist on each call.
std::vector<TClass> Registered() {
    std::vector<TClass> classes;
    for (int i = 0; i < TeeToolTypes->Count(); ++i) classes.push_back(TeeToolTypes->Get(i));
    return classes;
}

TEST(ToolRegistration, TheSeventeenFollowTheAntiAliasToolInTheGallerysOrder) {
    ASSERT_NE(TeeToolTypes, nullptr);
    ASSERT_TRUE(TeeToolsUnit.Started());
    const int first = TeeToolTypes->IndexOf(TCursorTool::StaticClass());
    // With the anti-alias tool at position 0, for example, first is 1, the seventeen rows cover 1
    // to 17 and the surface tool is expected at 18.
    EXPECT_EQ(first, TeeToolTypes->IndexOf(TAntiAliasTool::StaticClass()) + 1);
    const auto& table = Gallery();
    // Stops the test before the loop can ask for a position past the end of the registry.
    ASSERT_LE(first + static_cast<int>(table.size()), TeeToolTypes->Count());
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    for (size_t k = 0; k < table.size(); ++k) {
        const TExpectedTool& t = table[k];
        SCOPED_TRACE(t.Class->Name);
        EXPECT_EQ(TeeToolTypes->Get(first + static_cast<int>(k)), t.Class);
        EXPECT_EQ(t.Description(), *t.Name);
        EXPECT_EQ(t.LongDescription(), *t.Text);
        auto* tool = dynamic_cast<TTeeCustomTool*>(t.Class->CreateComponent(owner.get()));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetEditorClass(), t.Editor);
    }
    EXPECT_EQ(TeeToolTypes->IndexOf(TSurfaceNearestTool::StaticClass()), first + static_cast<int>(table.size()));
}

// Another start-up of the unit adds nothing; only the shut-down balancing it runs nothing
// either, so the program's own registrations stay.
TEST(ToolRegistration, AnotherStartUpRegistersNothingTwice) {
    const std::vector<TClass> before = Registered();
    TeeToolsUnit.StartUp();
    EXPECT_EQ(Registered(), before);
    // This call must stay paired with the start-up above: an extra start left open would keep the
    // next test's single shut-down from removing the tools.
    TeeToolsUnit.ShutDown();
    EXPECT_EQ(Registered(), before);
}

// The shut-down takes out exactly the seventeen; started again (with the unit after it), the
// registry is as the program made it.
TEST(ToolRegistration, ShutDownTakesOutTheSeventeen) {
    const std::vector<TClass> before = Registered();
    // The units stop in the reverse of their starting order. Both go down, which is why the
    // surface tool is also left out of the expected list.
    TeeSurfaceToolUnit.ShutDown();
    TeeToolsUnit.ShutDown();
    std::vector<TClass> expected;
    for (TClass c : before) {
        bool ours = c == TSurfaceNearestTool::StaticClass();
        for (const auto& t : Gallery()) ours = ours || t.Class == c;
        if (!ours) expected.push_back(c);
    }
    // A mismatch here doesn't end the test, so the units are still started again and later tests
    // find the registry filled.
    EXPECT_EQ(Registered(), expected);
    TeeToolsUnit.StartUp();
    // This unit has to start second: the comparison includes order, and the surface tool belongs
    // behind the seventeen.
    TeeSurfaceToolUnit.StartUp();
    EXPECT_EQ(Registered(), before);
}

TEST(ToolRegistration, AChartWithOneOfEachToolReadsBackInBothForms) {
    Application->Initialize();
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    auto* chart = new TChart(owner.get());
    chart->SetName("Chart1");
    int n = 0;
    for (const auto& t : Gallery()) {
        auto* tool = static_cast<TTeeCustomTool*>(t.Class->CreateComponent(owner.get()));
        // The counter is raised before use, giving ChartTool1 to ChartTool17 in table order.
        tool->SetName("ChartTool" + IntToStr(++n));
        chart->Tools()->Add(tool);
    }
    // Serves twice: as the input of the text round and as the expected result of both rounds.
    const String written = ComponentAsText(chart);

    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Each round reads into its own owner, so the repeated component names don't meet those of
        // the first chart or of the other round.
        TOwnedPtr<TComponent> other(new TComponent(nullptr));
        auto* read = new TChart(other.get());
        read->SetName("Chart1");
        if (binary) {
            TMemoryStream stream;
            stream.WriteComponent(chart);
            // Writing leaves the position at the end of the stream, so it is rewound before
            // reading.
            stream.SetPosition(0);
            ASSERT_NO_THROW(stream.ReadComponent(read));
        } else {
            ASSERT_NO_THROW(ReadText(read, written));
        }
        // Must hold before the loop below, which indexes the tools that were read by table row.
        ASSERT_EQ(read->Tools()->Count(), static_cast<int>(Gallery().size()));
        for (size_t k = 0; k < Gallery().size(); ++k)
            EXPECT_EQ(read->Tools()->Get(static_cast<int>(k))->ClassType(), Gallery()[k].Class) << k;
        // Compares the written properties too, which the class checks above don't cover.
        EXPECT_EQ(ComponentAsText(read), written);
    }
}

}  // namespace
