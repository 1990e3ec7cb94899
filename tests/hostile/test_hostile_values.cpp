// Every registered series and tool class, with each published property of it and of its
// sub-objects set in turn to a value at the edge of what the property's kind allows (numbers at
// their ends and between them, texts, colours, every enumeration value and ordinals past them,
// empty and full sets): the chart is drawn every way a user can ask, and nothing may escape as
// an exception, show as an error box or take work beyond the picture. Built with the
// sanitizers, any undefined behaviour on the way ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "Sources/TeeSurfa.h"
#include "platform/forms/Forms.h"
#include "tests/hostile/HostileWalk.h"
#include "tests/support/FormChart.h"
#include "tests/support/RegisteredSeries.h"

namespace {

using namespace hostile;

// A shown chart holding one object of the class under test: a series with a few sample
// values and its marks shown, or a tool working on a series of the kind it takes (and on the
// left axis, for an axis tool).
class Scene : public TFormChart<> {
public:
    explicit Scene(TClass cls) : TFormChart({.Form = {440, 340}, .Chart = {400, 300}}) {
        Subject = cls->CreateComponent(Form);
        if (auto* s = dynamic_cast<TChartSeries*>(Subject)) {
            Chart->AddSeries(s);
            s->Marks()->SetVisible(true);
            s->FillSampleValues(3);
        } else if (auto* t = dynamic_cast<TTeeCustomTool*>(Subject)) {
            Chart->Tools()->Add(t);
            if (auto* axisTool = dynamic_cast<TTeeCustomToolAxis*>(t)) axisTool->SetAxis(Chart->LeftAxis());
            if (const TPropInfo* p = GetPropInfo(t, "Series"); p && p->Kind == TPropKind::Component)
                GiveSeries(t, *p);
        }
        Form->Show();
    }
    TComponent* Subject = nullptr;

private:
    void GiveSeries(TTeeCustomTool* tool, const TPropInfo& p) {
        std::vector<TClass> candidates = KnownSeriesClasses();
        // A line first: the plainest host.
        std::erase(candidates, TLineSeries::StaticClass());
        candidates.insert(candidates.begin(), TLineSeries::StaticClass());
        for (TClass c : candidates) {
            if (!c->InheritsFrom(p.RefClass)) continue;
            auto* host = static_cast<TChartSeries*>(c->CreateComponent(Form));
            Chart->AddSeries(host);
            host->FillSampleValues(3);
            p.SetObj(tool, host);
            if (p.GetObj(tool) == host) return;
            host->Free();
        }
    }
};

// The paths of a class are dealt to slices, so a class with many (the pie's) is not one long
// tail of the suite's shards.
constexpr int Slices = 4;

class HostileValues : public ::testing::TestWithParam<std::tuple<TClass, int>> {
protected:
    void SetUp() override { Application->Initialize(); }
};

// The methods of a series that take indexes and data values.
class HostileSeries : public ::testing::TestWithParam<TClass> {
protected:
    void SetUp() override { Application->Initialize(); }
};

std::string ClassName(const testing::TestParamInfo<TClass>& info) { return info.param->Name; }
std::string ClassSlice(const testing::TestParamInfo<std::tuple<TClass, int>>& info) {
    return std::string(std::get<0>(info.param)->Name) + "_" + std::to_string(std::get<1>(info.param));
}

}  // namespace

TEST_P(HostileValues, EveryPropertyAtItsEdges) {
    const auto [cls, slice] = GetParam();
    WalkPaths(
        [cls = cls] {
            auto scene = std::make_shared<Scene>(cls);
            return SceneRef{scene, scene->Chart, scene->Subject};
        },
        [slice = slice](size_t index) { return int(index % Slices) == slice; });
}

// The methods that take an index answer for one just past the values and for -1 as for any
// index they have no value at: a clear error or a plain answer, never a read beside the values.
TEST_P(HostileSeries, IndexesOutsideTheValues) {
    Scene scene(GetParam());
    auto* series = static_cast<TChartSeries*>(scene.Subject);
    for (int index : {series->Count(), -1, INT_MAX, INT_MIN}) {
        TraceCase("index", IntToStr(index));
        try {
            series->GetValueColor(index);
            series->IsNull(index);
            series->GetMarkText(index);
        } catch (const Exception&) {
        }
    }
    EXPECT_TRUE(DrawEveryWay(scene.Chart));
}

// A value no picture can place, added beside finite ones in every place a point takes one:
// drawn every way, it leaves a sane picture (and the automatic ranges finite).
TEST_P(HostileSeries, DataValuesNoPictureCanPlace) {
    for (double v : {NaN, Inf, -Inf, 1e308, -1e308}) {
        for (int place = 0; place < 3; ++place) {
            Scene scene(GetParam());
            auto* series = static_cast<TChartSeries*>(scene.Subject);
            auto* series3D = dynamic_cast<TCustom3DSeries*>(series);
            if (place == 2 && !series3D) continue;
            const char* names[] = {"X", "Y", "Z"};
            TraceCase(names[place], Format("%g", v));
            try {
                if (series3D) series3D->AddXYZ(place == 0 ? v : 1, place == 1 ? v : 1, place == 2 ? v : 1);
                else series->AddXY(place == 0 ? v : 1, place == 1 ? v : 1);
            } catch (const Exception&) {
                continue;
            }
            EXPECT_TRUE(DrawEveryWay(scene.Chart)) << names[place] << " = " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Series, HostileValues,
                         testing::Combine(testing::ValuesIn(KnownSeriesClasses()), testing::Range(0, Slices)), ClassSlice);
INSTANTIATE_TEST_SUITE_P(Series, HostileSeries, testing::ValuesIn(KnownSeriesClasses()), ClassName);
INSTANTIATE_TEST_SUITE_P(Tools, HostileValues,
                         testing::Combine(testing::ValuesIn(RegisteredToolClasses()), testing::Range(0, Slices)), ClassSlice);

// The walk reaches the classes the program registers, the standard series among them.
TEST(HostileValuesWalk, CoversTheRegistries) {
    const std::vector<TClass> series = KnownSeriesClasses(), tools = RegisteredToolClasses();
    for (TClass c : {TLineSeries::StaticClass(), TBarSeries::StaticClass(), TPieSeries::StaticClass()})
        EXPECT_NE(std::find(series.begin(), series.end(), c), series.end()) << c->Name;
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i) {
        if (TClass c = TeeSeriesTypes->Get(i)->SeriesClass) {
            EXPECT_NE(std::find(series.begin(), series.end(), c), series.end()) << c->Name;
        }
    }
    EXPECT_EQ(int(tools.size()), TeeToolTypes->Count());
}
