// Every registered series and tool class, with each integer and floating property of it and of
// its sub-objects set in turn to a value at the edge of what the property's type allows: the
// chart is drawn flat and in 3-D and clicked, and nothing may escape as an exception or show as
// an error box. Built with the sanitizers, any undefined behaviour on the way ends the program;
// a paint whose work follows the value instead of the picture keeps it from finishing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"
#include "tests/support/PropertyWalk.h"
#include "tests/support/RegisteredSeries.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const int64_t IntegerValues[] = {INT_MIN, INT_MAX};
const double FloatValues[] = {INT_MIN, INT_MAX, NaN, Inf, -Inf, 1e308, -1e308};

bool IsNumber(const TPropInfo& p) { return p.Kind == TPropKind::Integer || p.Kind == TPropKind::Float; }

// "Marks.Callout.Length": the dotted paths of every writable number below obj, sub-objects that
// are not components of their own walked in place.
void NumberPaths(TPersistent* obj, const String& prefix, std::vector<String>& out, int depth = 0) {
    for (const auto& p : GetPropList(obj)) {
        if (!p->IsReadable()) continue;
        if (IsNumber(*p)) {
            if (p->IsWritable()) out.push_back(prefix + p->Name);
        } else if (p->Kind == TPropKind::Object && depth < 6) {
            TPersistent* sub = p->GetObj(obj);
            if (sub && !sub->Is<TComponent>()) NumberPaths(sub, prefix + p->Name + ".", out, depth + 1);
        }
    }
}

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

// Draws, hovers, clicks and drags, flat and in 3-D, and draws what the mouse left; the failure
// names what went wrong.
testing::AssertionResult DrawAndClick(Scene& scene) {
    TChart* chart = scene.Chart;
    const size_t boxes = Application->MessageBoxLog.size();
    try {
        for (bool view3D : {false, true}) {
            chart->SetView3D(view3D);
            chart->GetView3DOptions()->SetOrthogonal(!view3D);
            chart->Draw();
            chart->SimulateMouse(nmkMove, mbLeft, {}, 190, 140);
            chart->SimulateMouse(nmkDown, mbLeft, {}, 200, 150);
            chart->SimulateMouse(nmkMove, mbLeft, TShiftState{ssLeft}, 230, 170);
            chart->SimulateMouse(nmkUp, mbLeft, {}, 230, 170);
        }
        chart->Draw();
    } catch (const std::exception& e) {
        return testing::AssertionFailure() << "escaped: " << e.what();
    }
    if (Application->MessageBoxLog.size() != boxes)
        return testing::AssertionFailure() << "error box: " << Application->MessageBoxLog.back().Text;
    return testing::AssertionSuccess();
}

// Sets the property to v; false when the property refuses it with the library's own error.
template <class V> bool SetValue(const PropAt& at, V v) {
    try {
        if (at.Prop->Kind == TPropKind::Float) at.Prop->SetFloat(at.Holder, double(v));
        else at.Prop->SetOrd(at.Holder, int64_t(v));
    } catch (const Exception&) {
        return false;
    }
    return true;
}

class HostileValues : public ::testing::TestWithParam<TClass> {
protected:
    void SetUp() override { Application->Initialize(); }

    void Walk() {
        struct Number {
            String Path;
            bool Floating;
        };
        std::vector<Number> numbers;
        {
            Scene probe(GetParam());
            ASSERT_TRUE(DrawAndClick(probe));
            std::vector<String> paths;
            NumberPaths(probe.Subject, "", paths);
            for (const String& path : paths)
                numbers.push_back({path, Resolve(probe.Subject, path).Prop->Kind == TPropKind::Float});
        }
        ASSERT_FALSE(numbers.empty());
        for (const Number& n : numbers) {
            auto each = [&](auto value) {
                Scene scene(GetParam());
                const PropAt at = Resolve(scene.Subject, n.Path);
                ASSERT_NE(at.Prop, nullptr) << n.Path;
                if (!SetValue(at, value)) return;
                EXPECT_TRUE(DrawAndClick(scene)) << n.Path << " = " << value;
            };
            if (n.Floating) {
                for (double v : FloatValues) each(v);
            } else {
                for (int64_t v : IntegerValues) each(v);
            }
        }
    }
};

std::string ClassName(const testing::TestParamInfo<TClass>& info) { return info.param->Name; }

}  // namespace

TEST_P(HostileValues, EveryNumberAtItsEdges) { Walk(); }

INSTANTIATE_TEST_SUITE_P(Series, HostileValues, testing::ValuesIn(KnownSeriesClasses()), ClassName);
INSTANTIATE_TEST_SUITE_P(Tools, HostileValues, testing::ValuesIn(RegisteredToolClasses()), ClassName);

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
