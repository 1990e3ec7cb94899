// The start-up the program gets, seen from a test program linked as the program is: nothing here
// starts a unit, everything comes from the start-up tables linked with the libraries.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/TeeAntiAlias.h"
#include "Sources/TeeExport.h"
#include "Sources/TeePoin3.h"
#include "Sources/TeeSurfa.h"
#include "Sources/TeeSurfaceTool.h"
#include "Sources/TeeTools.h"
#include "Sources/Teeconst.h"
#include "Sources/Units.h"
#include "Sources/ZuzAzuvazi.h"
#include "app/core/Unit5State.h"
#include "platform/forms/Forms.h"
#include "tests/support/StreamText.h"

namespace {

// The classes of the registries that streams create by name (export formats are no such).
std::vector<TClass> StreamedClasses() {
    std::vector<TClass> classes;
    if (TeeSeriesTypes)
        for (int i = 0; i < TeeSeriesTypes->Count(); ++i)
            for (TClass c : {TeeSeriesTypes->Get(i)->SeriesClass, TeeSeriesTypes->Get(i)->FunctionClass})
                if (c) classes.push_back(c);
    if (TeeToolTypes)
        for (int i = 0; i < TeeToolTypes->Count(); ++i) classes.push_back(TeeToolTypes->Get(i));
    for (TClass c : TeeFilterClasses()) classes.push_back(c);
    return classes;
}

std::vector<String> Names(const TList* list) {
    std::vector<String> names;
    for (int i = 0; list && i < list->Count(); ++i) names.push_back(static_cast<TClass>(list->Get(i))->Name);
    return names;
}

}  // namespace

TEST(ProgramStartUp, EveryUnitOfBothTablesHasStarted) {
    ASSERT_FALSE(ChartUnits.Units().empty());
    for (TUnit* unit : ChartUnits.Units()) EXPECT_TRUE(unit->Started()) << unit->Name();
    EXPECT_TRUE(Unit5::Unit.Started());
    EXPECT_EQ(PSI.Rows(), 300);
    EXPECT_FALSE(TeeMsg_DefaultFontName.empty());
}

// The classes the program needs by name are registered, in the order the table gives, and
// every registered class can be found by its name, as stream readers find it.
TEST(ProgramStartUp, EveryRegisteredClassIsFoundByName) {
    ASSERT_NE(TeeSeriesTypes, nullptr);
    ASSERT_NE(TeeToolTypes, nullptr);
    EXPECT_NE(TeeSeriesTypes->Find(TSurfaceSeries::StaticClass()), nullptr);
    EXPECT_NE(TeeSeriesTypes->Find(TPoint3DSeries::StaticClass()), nullptr);
    const int rotate = TeeToolTypes->IndexOf(TRotateTool::StaticClass());
    EXPECT_GE(rotate, 0);
    EXPECT_GT(TeeToolTypes->IndexOf(TSurfaceNearestTool::StaticClass()), rotate);
    // The anti-alias unit starts before the tool unit.
    const int antiAlias = TeeToolTypes->IndexOf(TAntiAliasTool::StaticClass());
    EXPECT_GE(antiAlias, 0);
    EXPECT_LT(antiAlias, rotate);
    EXPECT_EQ(Names(TeeExportFormats),
              (std::vector<String>{"TBMPExportFormat", "TEMFExportFormat", "TJPEGExportFormat", "TPNGExportFormat"}));
    EXPECT_EQ(TeeFilterClasses().size(), 21u);

    const std::vector<TClass> classes = StreamedClasses();
    for (TClass c : classes) EXPECT_EQ(GetClass(c->Name), c) << c->Name;
    for (const char* name : {"TChartAxis", "TChartDepthAxis", "TChartAxisTitle", "TSeriesMarks"})
        EXPECT_NE(GetClass(name), nullptr) << name;
    // The standard series are known to streams but offered in the gallery only on request.
    for (const char* name : {"TLineSeries", "THorizLineSeries", "TPointSeries", "TAreaSeries", "THorizAreaSeries",
                             "TFastLineSeries"}) {
        ASSERT_NE(GetClass(name), nullptr) << name;
        EXPECT_EQ(TeeSeriesTypes->Find(GetClass(name)), nullptr) << name;
    }
}

// A chart holding what the program's chart holds reads back from its stream whole.
TEST(ProgramStartUp, AChartStreamWithTheProgramsSeriesAndToolsReadsBack) {
    Application->Initialize();
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    auto* chart = new TChart(owner.get());
    chart->SetName("Chart1");
    auto* surface = new TSurfaceSeries(owner.get());
    surface->SetName("Series1");
    surface->SetParentChart(chart);
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z) surface->AddXYZ(x, x * z, z);
    auto* points = new TPoint3DSeries(owner.get());
    points->SetName("Series2");
    points->SetParentChart(chart);
    points->AddXYZ(1, 2, 3);
    points->AddXYZ(2, 1, 0);
    auto* rotate = new TRotateTool(owner.get());
    rotate->SetName("ChartTool1");
    rotate->SetInverted(true);
    rotate->SetParentChart(chart);
    auto* nearest = new TSurfaceNearestTool(owner.get());
    nearest->SetName("ChartTool2");
    nearest->SetSeries(surface);
    chart->Tools()->Add(nearest);
    const String written = ComponentAsText(chart);

    TMemoryStream binary;
    binary.WriteComponent(chart);
    binary.SetPosition(0);
    TOwnedPtr<TComponent> other(new TComponent(nullptr));
    auto* read = new TChart(other.get());
    read->SetName("Chart1");
    ASSERT_NO_THROW(binary.ReadComponent(read));

    ASSERT_EQ(read->SeriesCount(), 2);
    ASSERT_EQ(read->Tools()->Count(), 2);
    EXPECT_EQ(read->GetSeries(0)->ClassType(), TSurfaceSeries::StaticClass());
    EXPECT_EQ(read->GetSeries(1)->ClassType(), TPoint3DSeries::StaticClass());
    EXPECT_EQ(read->Tools()->Get(0)->ClassType(), TRotateTool::StaticClass());
    auto* readNearest = dynamic_cast<TSurfaceNearestTool*>(read->Tools()->Get(1));
    ASSERT_NE(readNearest, nullptr);
    EXPECT_EQ(readNearest->GetSeries(), read->GetSeries(0));
    EXPECT_EQ(ComponentAsText(read), written);
}
