// Every published property of every registered class, driven by the property tables. Series,
// functions and tools are met in a chart, the chart itself as the stream's root, picture filters
// in an anti-alias tool's list, the parts a chart registers (axes, titles, marks) in place, and
// any other component on its own. A default object holds its declared defaults (a component
// writes nothing but its class); a property set to another value comes back from the binary and
// the text form of the stream that carries it; Assign to a new object of the class gives the
// same stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <functional>
#include <map>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/ReZadozu.h"
#include "Sources/Series.h"
#include "Sources/TeeAntiAlias.h"
#include "Sources/TeePoin3.h"
#include "Sources/TeeSurfa.h"
#include "Sources/TeeSurfaceTool.h"
#include "tests/support/RegisteredSeries.h"
#include "Sources/TeeTools.h"
#include "Sources/ZuzAzuvazi.h"
#include "Sources/Teeproco.h"
#include "platform/classes/Filer.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"
#include "tests/support/PropertyWalk.h"

namespace {

// A moving function of the tests' own, so the walk meets a registered function class.
class TWalkMovingFunction : public TTeeMovingFunction {
    WT_CLASS(TWalkMovingFunction, TTeeMovingFunction)
public:
    using TTeeMovingFunction::TTeeMovingFunction;
};

std::vector<TClass> StandardSeries() {
    return {TLineSeries::StaticClass(), THorizLineSeries::StaticClass(), TPointSeries::StaticClass(),
            TAreaSeries::StaticClass(), THorizAreaSeries::StaticClass(), TFastLineSeries::StaticClass(),
            TBarSeries::StaticClass(),  THorizBarSeries::StaticClass(), TPieSeries::StaticClass()};
}

// The library's units start while the program loads; only what the walk needs besides is added here.
void StartChartUnits() {
    RegisterTeeFunction(TWalkMovingFunction::StaticClass(), &TeeMsg_GalleryPoint3D, &TeeMsg_Gallery3D, 1);
    // The standard series enter the gallery only on request; the walk lists them itself.
    for (TClass c : StandardSeries()) RegisterTeeSeries(c, &TeeMsg_GalleryLine);
}

void ShutChartUnits() {
    for (TClass c : StandardSeries()) UnRegisterTeeSeries({c});
    UnRegisterTeeFunctions({TWalkMovingFunction::StaticClass()});
}

// Every series, function and tool class the registries hold.
std::vector<TClass> RegisteredChartClasses() {
    std::vector<TClass> v = RegisteredSeriesClasses();
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i)
        if (TClass c = TeeSeriesTypes->Get(i)->FunctionClass; c && std::find(v.begin(), v.end(), c) == v.end())
            v.push_back(c);
    for (TClass c : RegisteredToolClasses()) v.push_back(c);
    return v;
}

// --- where the walk meets a class ----------------------------------------------------------------

// InChart: a series, function or tool named "Subject" in the chart. Filter: the one filter of an
// anti-alias tool named "Subject". Part: an object the chart or a line series named "Subject"
// holds (PartPath). Alone: a component named "Subject" in a plain component that is the stream's
// root (a form's own controls then stay out of the stream). None: a class that cannot be made,
// or a chart element that is no series, function or tool (ancestors streams may name, whose
// objects are always one of their descendants), met through its registered descendants.
enum class TPlace { Chart, InChart, Filter, Part, Alone, None };

// The first object of exactly class cls below obj, depth first in table order, as a path.
bool FindPart(TPersistent* obj, TClass cls, const String& prefix, String& path) {
    for (const auto& p : GetPropList(obj)) {
        if (p->Kind != TPropKind::Object || !p->IsReadable()) continue;
        TPersistent* sub = p->GetObj(obj);
        if (!sub || sub->Is<TComponent>()) continue;
        if (sub->ClassType() == cls) {
            path = prefix + p->Name;
            return true;
        }
        if (FindPart(sub, cls, prefix + p->Name + ".", path)) return true;
    }
    return false;
}

// --- the property tree -------------------------------------------------------------------------

// Whether test holds for the property and every sub-object on the way to it.
bool AllAlong(TPersistent* obj, const String& path, const std::function<bool(TPersistent*, const TPropInfo&)>& test) {
    size_t start = 0;
    for (;;) {
        const size_t dot = path.find('.', start);
        const TPropInfo* p = GetPropInfo(obj, path.substr(start, dot == String::npos ? String::npos : dot - start));
        if (!p || !test(obj, *p)) return false;
        if (dot == String::npos) return true;
        obj = p->GetObj(obj);
        start = dot + 1;
    }
}

bool StoredAlong(TPersistent* obj, const String& path) {
    return AllAlong(obj, path, [](TPersistent* o, const TPropInfo& p) { return p.IsStored(o); });
}

bool CopiedAlong(TPersistent* obj, const String& path) {
    return AllAlong(obj, path, [](TPersistent*, const TPropInfo& p) { return !p.KeptByAssign; });
}

// --- the fixture -------------------------------------------------------------------------------

class PublishedRoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StartChartUnits();
        // Settings that need a platform function (the surface's fast brush) are offered.
        SavedBrushColorFunc = TeeSetDCBrushColor;
        if (!TeeSetDCBrushColor) TeeSetDCBrushColor = [](TCanvas*, TColor c) { return c; };
    }
    static void TearDownTestSuite() {
        TeeSetDCBrushColor = SavedBrushColorFunc;
        ShutChartUnits();
    }
    static inline TTeeSetDCColorFunc SavedBrushColorFunc = nullptr;
    void SetUp() override { Application->Initialize(); }

    // A form with a chart named Chart1: what each case writes, reads back or assigns into.
    struct Scene : TFormChart<> {
        Scene() : TFormChart(TFormChartLook{}) { Chart->SetName("Chart1"); }
        ~Scene() {
            if (Holder) Holder->Free();
        }
        TComponent* Find(const String& name) const { return Chart->FindComponent(name); }
        // The root that holds a component walked on its own.
        TComponent* MakeHolder() {
            Holder = new TComponent(nullptr);
            Holder->SetName("Holder");
            return Holder;
        }
        TComponent* Holder = nullptr;
    };

    static TPlace PlaceOf(TClass cls) {
        static std::map<TClass, TPlace> known;
        if (auto it = known.find(cls); it != known.end()) return it->second;
        return known[cls] = FindPlace(cls);
    }
    static TPlace FindPlace(TClass cls) {
        if (cls == TChart::StaticClass()) return TPlace::Chart;
        if (cls->InheritsFrom(TTeeFilter::StaticClass())) return cls->NewInCollection ? TPlace::Filter : TPlace::None;
        if (cls->InheritsFrom(TChartSeries::StaticClass()) || cls->InheritsFrom(TTeeFunction::StaticClass()) ||
            cls->InheritsFrom(TTeeCustomTool::StaticClass()))
            return cls->NewWithOwner ? TPlace::InChart : TPlace::None;
        if (cls->InheritsFrom(TCustomChartElement::StaticClass())) return TPlace::None;
        if (!PartPath(cls).empty()) return TPlace::Part;
        return cls->NewWithOwner ? TPlace::Alone : TPlace::None;
    }

    // Where a part of class cls lies: below the chart ("LeftAxis.Title") or below its line
    // series ("Subject.Marks"); empty when neither holds one.
    static String PartPath(TClass cls) {
        static std::map<TClass, String> known;
        if (auto it = known.find(cls); it != known.end()) return it->second;
        return known[cls] = FindPartPath(cls);
    }
    static String FindPartPath(TClass cls) {
        Scene scene;
        NewSubject(scene, TLineSeries::StaticClass());
        String path;
        if (FindPart(scene.Chart, cls, "", path) || FindPart(scene.Find("Subject"), cls, "Subject.", path)) return path;
        return {};
    }

    // The object of class cls in a scene made by Make, or read back into one.
    static TPersistent* ObjectIn(Scene& scene, TClass cls, const String& partPath) {
        switch (PlaceOf(cls)) {
        case TPlace::Chart: return scene.Chart;
        case TPlace::InChart: return scene.Find("Subject");
        case TPlace::Filter: {
            auto* tool = dynamic_cast<TAntiAliasTool*>(scene.Find("Subject"));
            return tool && tool->GetFilters()->Count() > 0 ? tool->GetFilters()->Get(0) : nullptr;
        }
        case TPlace::Part: {
            const bool inSeries = partPath.rfind("Subject.", 0) == 0;
            TPersistent* holder = inSeries ? static_cast<TPersistent*>(scene.Find("Subject")) : scene.Chart;
            const PropAt at = holder ? Resolve(holder, inSeries ? partPath.substr(8) : partPath) : PropAt{};
            return at.Prop ? at.Prop->GetObj(at.Holder) : nullptr;
        }
        case TPlace::Alone: return scene.Holder ? scene.Holder->FindComponent("Subject") : nullptr;
        case TPlace::None: break;
        }
        return nullptr;
    }

    // A new object of class cls placed in the scene as PlaceOf says.
    static TPersistent* Make(Scene& scene, TClass cls, const String& partPath) {
        switch (PlaceOf(cls)) {
        case TPlace::Chart:
        case TPlace::InChart: return NewSubject(scene, cls);
        case TPlace::Filter: {
            auto* tool = static_cast<TAntiAliasTool*>(NewSubject(scene, TAntiAliasTool::StaticClass()));
            return tool->GetFilters()->Add(cls);
        }
        case TPlace::Part:
            NewSubject(scene, TLineSeries::StaticClass());
            return ObjectIn(scene, cls, partPath);
        case TPlace::Alone: {
            TComponent* c = cls->CreateComponent(scene.MakeHolder());
            c->SetName("Subject");
            return c;
        }
        case TPlace::None: break;
        }
        return nullptr;
    }

    // The component whose stream carries the object, and the one that is read back.
    static TComponent* Carrier(Scene& scene, TClass cls, const String& partPath) {
        switch (PlaceOf(cls)) {
        case TPlace::InChart:
        case TPlace::Filter: return scene.Find("Subject");
        case TPlace::Part: return partPath.rfind("Subject.", 0) == 0 ? scene.Find("Subject") : scene.Chart;
        case TPlace::Alone: return scene.Holder;
        default: return scene.Chart;
        }
    }
    static TComponent* StreamRoot(Scene& scene, TClass cls) {
        return PlaceOf(cls) == TPlace::Alone ? scene.Holder : scene.Chart;
    }

    // A new object of cls named "Subject" in the scene's chart, owned by the chart: a series
    // joins it, a tool joins its tools, a function is attached to a series named "Host".
    static TComponent* NewSubject(Scene& scene, TClass cls) {
        if (cls == TChart::StaticClass()) return scene.Chart;
        TComponent* c = cls->CreateComponent(scene.Chart);
        if (auto* s = dynamic_cast<TChartSeries*>(c)) {
            scene.Chart->AddSeries(s);
        } else if (auto* t = dynamic_cast<TTeeCustomTool*>(c)) {
            scene.Chart->Tools()->Add(t);
        } else if (auto* f = dynamic_cast<TTeeFunction*>(c)) {
            TComponent* host = RegisteredSeriesClasses().front()->CreateComponent(scene.Chart);
            host->SetName("Host");
            scene.Chart->AddSeries(static_cast<TChartSeries*>(host));
            static_cast<TChartSeries*>(host)->SetFunction(f);
        }
        c->SetName("Subject");
        return c;
    }

    // Series of each registered class offered to a component property, in the chart so they
    // travel with it; the first one the property keeps stays.
    static bool SetComponent(Scene& scene, const PropAt& at) {
        int n = 0;
        for (TClass cls : RegisteredSeriesClasses()) {
            if (!cls->InheritsFrom(at.Prop->RefClass)) continue;
            auto* candidate = static_cast<TChartSeries*>(cls->CreateComponent(scene.Chart));
            candidate->SetName("Candidate" + IntToStr(++n));
            scene.Chart->AddSeries(candidate);
            try {
                at.Prop->SetObj(at.Holder, candidate);
            } catch (const Exception&) {
            }
            if (at.Prop->GetObj(at.Holder) == candidate) return true;
            candidate->Free();
        }
        return false;
    }

    // Gives the property a value other than its present one; false when none of the
    // candidate values sticks.
    static bool SetToAnother(Scene& scene, const PropAt& at) {
        const TPropInfo& p = *at.Prop;
        TPersistent* h = at.Holder;
        auto tryEach = [&](const auto& candidates, const auto& set, const auto& get, const auto& before) {
            for (const auto& v : candidates) {
                if (v == before) continue;
                try {
                    set(v);
                } catch (const Exception&) {
                    continue;
                }
                if (get() == v) return true;
            }
            return false;
        };
        // The declared default comes first: an object made with another value must then
        // still write it.
        switch (p.Kind) {
        case TPropKind::Boolean:
        case TPropKind::Integer:
        case TPropKind::Enumeration:
        case TPropKind::Set:
        case TPropKind::Color: {
            const int64_t cur = p.GetOrd(h);
            std::vector<int64_t> c{p.DefOrd};
            const int64_t n = p.Enum ? int64_t(p.Enum->Names.size()) : 0;
            if (p.Kind == TPropKind::Boolean) c.push_back(!cur);
            else if (p.Kind == TPropKind::Enumeration) for (int64_t k = 1; k < n; ++k) c.push_back((cur + k) % n);
            else if (p.Kind == TPropKind::Set) for (int64_t k = 0; k < n; ++k) c.push_back(cur ^ (int64_t{1} << k));
            else if (p.Kind == TPropKind::Color) c.insert(c.end(), {0x123456, 0x00FF00, 0xFF, 0});
            else c.insert(c.end(), {cur + 1, cur + 2, cur - 1, 2, 5, 50, 1000});
            return tryEach(c, [&](int64_t v) { p.SetOrd(h, v); }, [&] { return p.GetOrd(h); }, cur);
        }
        case TPropKind::Float: {
            const double cur = p.GetFloat(h);
            const std::vector<double> c{p.DefFloat, cur + 1.5, cur + 0.25, cur - 1.5, 7.5, 42};
            return tryEach(c, [&](double v) { p.SetFloat(h, v); }, [&] { return p.GetFloat(h); }, cur);
        }
        case TPropKind::Text: {
            const String cur = p.GetStr(h);
            const std::vector<String> c{p.DefStr, cur + "Q", "Q", "#0.0"};
            return tryEach(c, [&](const String& v) { p.SetStr(h, v); }, [&] { return p.GetStr(h); }, cur);
        }
        case TPropKind::Component: return SetComponent(scene, at);
        case TPropKind::Object: {
            TPersistent* sub = p.GetObj(h);
            if (auto* strings = dynamic_cast<TStrings*>(sub)) return strings->Add("Q") >= 0;
            if (auto* items = dynamic_cast<TCollection*>(sub)) {
                // Filters are made by their registered classes, not by the abstract base.
                TClass cls = items->ItemClass();
                if (cls->InheritsFrom(TTeeFilter::StaticClass())) cls = TeeFilterClasses().front();
                return items->Add(cls) != nullptr;
            }
            return false;
        }
        case TPropKind::Event: return false;
        }
        return false;
    }

    static std::vector<uint8_t> WriteBinary(TComponent* root) {
        TMemoryStream m;
        m.WriteComponent(root);
        return m.Bytes();
    }
    static std::vector<uint8_t> ThroughText(const std::vector<uint8_t>& binary) {
        TMemoryStream in;
        in.WriteBuffer(binary.data(), int64_t(binary.size()));
        in.SetPosition(0);
        TStringStream text("");
        ObjectBinaryToText(&in, &text);
        text.SetPosition(0);
        TMemoryStream out;
        ObjectTextToBinary(&text, &out);
        return out.Bytes();
    }
    static void ReadInto(TComponent* root, const std::vector<uint8_t>& binary) {
        TMemoryStream m;
        m.WriteBuffer(binary.data(), int64_t(binary.size()));
        m.SetPosition(0);
        m.ReadComponent(root);
    }
};

// --- the cases ---------------------------------------------------------------------------------

TEST_F(PublishedRoundTrip, TheRegistriesHoldSeriesFunctionsAndTools) {
    bool series = false, function = false, tool = false;
    for (TClass cls : RegisteredChartClasses()) {
        series |= cls->InheritsFrom(TChartSeries::StaticClass());
        function |= cls->InheritsFrom(TTeeFunction::StaticClass());
        tool |= cls->InheritsFrom(TTeeCustomTool::StaticClass());
    }
    EXPECT_TRUE(series && function && tool);
}

// The walk only meets what is published: these were once left out of the tables, so a chart
// stream lost them without a trace.
TEST_F(PublishedRoundTrip, OnceForgottenPropertiesArePublished) {
    struct Case {
        TClass Class;
        std::vector<const char*> Paths;
    };
    const std::vector<const char*> series{"Active", "Brush", "DataSource", "HorizAxis", "Marks.Visible", "Pen",
                                          "PercentFormat", "SeriesColor", "Title", "ValueFormat", "VertAxis",
                                          "OnClick", "OnGetMarkText", "XValues.DateTime", "XValues.Name",
                                          "XValues.Order", "YValues.ValueSource", "ZValues.Order"};
    std::vector<const char*> surface = series;
    surface.push_back("OnGetColor");
    const Case cases[] = {
        {TPoint3DSeries::StaticClass(), series},
        {TSurfaceSeries::StaticClass(), surface},
        {TWalkMovingFunction::StaticClass(), {"Period", "PeriodAlign", "PeriodStyle"}},
    };
    for (const Case& c : cases) {
        Scene scene;
        TComponent* subject = NewSubject(scene, c.Class);
        for (const char* path : c.Paths) EXPECT_NE(Resolve(subject, path).Prop, nullptr) << c.Class->Name << "." << path;
    }
}

// A default object writes its class and the properties declared to be stored whatever their
// value (no default, no stored rule), nothing else.
bool AlwaysStored(const TPropInfo& p) { return !p.HasDefault && !p.StoredFn && p.StoredConst; }

void ExpectOnlyItsClass(TComponent* subject) {
    const String text = ComponentToText(subject);
    SCOPED_TRACE(text);
    std::vector<String> lines;
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != String::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), Format("object %s: %s", subject->Name(), subject->ClassName()));
    EXPECT_EQ(lines.back(), "end");
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const String& line = lines[i];
        const size_t eq = line.find(" = ");
        const PropAt at = Resolve(subject, line.substr(2, eq == String::npos ? String::npos : eq - 2));
        EXPECT_TRUE(at.Prop && AlwaysStored(*at.Prop)) << line;
    }
}

// The same for an object that is no stream's root (a filter, a part): what the writer would
// write of it is only what is stored whatever its value.
void ExpectAtItsDefaults(TPersistent* object) {
    std::vector<String> paths;
    CollectPaths(object, "", paths);
    for (const String& path : paths) {
        const PropAt at = Resolve(object, path);
        const TPropInfo& p = *at.Prop;
        if (p.Kind == TPropKind::Event || p.Kind == TPropKind::Object || p.Kind == TPropKind::Component) continue;
        if (!StoredAlong(object, path) || p.IsDefault(at.Holder)) continue;
        EXPECT_TRUE(AlwaysStored(p)) << object->ClassName() << "." << path << " = " << ValueText(at);
    }
}

// A component in a chart writes only its class; any other object is checked as the writer sees it.
void ExpectDefaults(TPersistent* object, TPlace place) {
    if (place == TPlace::Chart || place == TPlace::InChart) ExpectOnlyItsClass(static_cast<TComponent*>(object));
    else ExpectAtItsDefaults(object);
}

// Every class the walk takes: the registries' series, functions and tools, the chart, and every
// class the program registers for streams; each once.
std::vector<TClass> WalkedClasses() {
    std::vector<TClass> v = RegisteredChartClasses();
    v.push_back(TChart::StaticClass());
    for (TClass c : RegisteredClasses())
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    return v;
}

// A class that cannot be made is met through a registered descendant that the walk takes.
TEST_F(PublishedRoundTrip, EveryRegisteredClassIsWalked) {
    const std::vector<TClass> classes = WalkedClasses();
    for (TClass cls : classes) {
        if (PlaceOf(cls) != TPlace::None) continue;
        const bool descendant = std::any_of(classes.begin(), classes.end(), [cls](TClass c) {
            return c != cls && c->InheritsFrom(cls) && PlaceOf(c) != TPlace::None;
        });
        EXPECT_TRUE(descendant) << cls->Name << " is neither walked nor an ancestor of a walked class";
    }
    // The places other than the chart's own elements are met too.
    for (TPlace place : {TPlace::Filter, TPlace::Part, TPlace::Alone})
        EXPECT_TRUE(std::any_of(classes.begin(), classes.end(), [place](TClass c) { return PlaceOf(c) == place; }))
            << int(place);
}

TEST_F(PublishedRoundTrip, DefaultObjectsWriteOnlyTheirClass) {
    for (TClass cls : WalkedClasses()) {
        if (PlaceOf(cls) == TPlace::None) continue;
        SCOPED_TRACE(cls->Name);
        Scene scene;
        ExpectDefaults(Make(scene, cls, PartPath(cls)), PlaceOf(cls));
    }
}

// The same with every sub-object made on demand read once (a marks' callout and symbol, a
// gradient's sub-gradient, a filter's region): what is made starts at the defaults its class
// declares, so it is stored and still writes nothing.
TEST_F(PublishedRoundTrip, SubObjectsMadeOnDemandStartAtTheirDefaults) {
    for (TClass cls : WalkedClasses()) {
        if (PlaceOf(cls) == TPlace::None) continue;
        SCOPED_TRACE(cls->Name);
        Scene scene;
        TPersistent* subject = Make(scene, cls, PartPath(cls));
        std::vector<String> paths;
        CollectPaths(subject, "", paths);
        ExpectDefaults(subject, PlaceOf(cls));
    }
}

TEST_F(PublishedRoundTrip, EveryPropertyComesBackFromBothFormsAndThroughAssign) {
    for (TClass cls : WalkedClasses()) {
        if (PlaceOf(cls) == TPlace::None) continue;
        const String part = PartPath(cls);
        std::vector<String> paths;
        {
            Scene scene;
            CollectPaths(Make(scene, cls, part), "", paths);
        }
        for (const String& path : paths) {
            SCOPED_TRACE(Format("%s.%s", cls->Name, path));
            Scene scene;
            TPersistent* subject = Make(scene, cls, part);
            const PropAt at = Resolve(subject, path);
            // The name is how the copy is found; events keep no handler to compare; what is
            // never stored does not travel.
            if (path == "Name" || at.Prop->Kind == TPropKind::Event || !at.Prop->StoredConst) continue;
            // What the object refuses in its present state (the page of a one-page chart), or
            // does not store in it whatever the value (a standard axis' side, the maximum of an
            // automatic axis), has nothing to carry. A value the object declines to store only
            // because it takes it for the default must come back all the same.
            const bool storedBefore = StoredAlong(subject, path);
            if (!at.Prop->IsWritable() || !SetToAnother(scene, at)) continue;
            if (!storedBefore && !StoredAlong(subject, path)) continue;
            const String expected = ValueText(at);
            const String carrierText = ComponentToText(Carrier(scene, cls, part));
            const std::vector<uint8_t> binary = WriteBinary(StreamRoot(scene, cls));
            for (const bool viaText : {false, true}) {
                SCOPED_TRACE(viaText ? "text form" : "binary form");
                Scene back;
                TPersistent* copy = nullptr;
                try {
                    if (PlaceOf(cls) == TPlace::Alone) back.MakeHolder();
                    ReadInto(StreamRoot(back, cls), viaText ? ThroughText(binary) : binary);
                    copy = ObjectIn(back, cls, part);
                } catch (const Exception& e) {
                    ADD_FAILURE() << "reading fails: " << e.Message;
                    continue;
                }
                if (!copy) {
                    ADD_FAILURE() << "the subject is not read back";
                    continue;
                }
                EXPECT_EQ(ValueText(Resolve(copy, path)), expected);
                EXPECT_EQ(ComponentToText(Carrier(back, cls, part)), carrierText);
            }
            // A class may keep a property out of Assign by declaring it so.
            if (!CopiedAlong(subject, path)) continue;
            // Assign refills a series from its source, and a refill clears first.
            if (auto* series = dynamic_cast<TChartSeries*>(subject)) series->Clear();
            Scene other;
            TPersistent* assigned = Make(other, cls, part);
            try {
                assigned->Assign(subject);
            } catch (const Exception& e) {
                ADD_FAILURE() << "Assign fails: " << e.Message;
                continue;
            }
            EXPECT_EQ(ComponentToText(Carrier(other, cls, part)), ComponentToText(Carrier(scene, cls, part)))
                << "through Assign";
        }
    }
}

// A stream naming a handler for an event reads, whatever the handler.
TEST_F(PublishedRoundTrip, EveryEventReads) {
    for (TClass cls : WalkedClasses()) {
        const TPlace place = PlaceOf(cls);
        if (place != TPlace::InChart && place != TPlace::Alone) continue;
        std::vector<String> paths;
        Scene scene;
        auto* subject = static_cast<TComponent*>(Make(scene, cls, {}));
        CollectPaths(subject, "", paths);
        for (const String& path : paths) {
            if (Resolve(subject, path).Prop->Kind != TPropKind::Event) continue;
            SCOPED_TRACE(Format("%s.%s", cls->Name, path));
            EXPECT_NO_THROW(TextToComponent(Format("object Subject: %s\n  %s = Handler\nend\n", cls->Name, path), subject));
        }
    }
}

}  // namespace
