/*
 * Turns published properties into test cases and draws a chart once for each. TrialsFor lists the
 * values for one property, HostilePaths collects the dotted names of the properties that have such
 * a list, and WalkPaths joins the two: a probe scene gives the paths and their trial counts, then
 * each trial gets a scene of its own. A value that the setter accepts goes on to DrawEveryWay,
 * which watches heap, message boxes, metafile records and escaped exceptions. The lists depend on
 * the current property values, so makeScene must build the same scene every time.
 */
#include "tests/hostile/HostileWalk.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/graphics/Bitmap.h"

namespace hostile {

namespace {

// Runs set, answering false when the library refuses the value with its own error.
bool Refusable(const std::function<void()>& set) {
    // Only Exception counts as a refusal; an error of another type passes through to the caller of
    // Apply.
    try {
        set();
    } catch (const Exception&) {
        return false;
    }
    return true;
}

template <class V> String ValueLabel(V v) {
    if constexpr (std::is_same_v<V, double>) return Format("%g", v);
    else return Format("%" PRId64, int64_t(v));
}

// Looked up afresh inside Apply, so the text goes to the strings of the holder Apply is given and
// no pointer from an earlier scene is kept.
TStrings* StringsAt(const PropAt& at) {
    return at.Prop->Kind == TPropKind::Object ? dynamic_cast<TStrings*>(at.Prop->GetObj(at.Holder)) : nullptr;
}

String TextLabel(const String& s) { return s.size() > 40 ? Format("text of %d chars", int(s.size())) : "\"" + s + "\""; }

}  // namespace

std::vector<Trial> TrialsFor(const PropAt& at) {
    const TPropInfo& p = *at.Prop;
    std::vector<Trial> out;
    // The trial captures the value but not the property, which arrives with Apply. Captured
    // references to at or p would dangle once TrialsFor returns.
    auto ordinal = [&](int64_t v, String label) {
        out.push_back({std::move(label), [v](const PropAt& a) { return Refusable([&] { a.Prop->SetOrd(a.Holder, v); }); }});
    };
    // Comes before the IsWritable test because the text is put into the existing strings object,
    // which needs no setter on the property.
    if (TStrings* strings = StringsAt(at); strings) {
        for (const String& s : TextValues)
            out.push_back({TextLabel(s), [s](const PropAt& a) { return Refusable([&] { StringsAt(a)->SetText(s); }); }});
        return out;
    }
    // An empty list also tells HostilePaths that it may look inside an object property.
    if (!p.IsWritable()) return out;
    switch (p.Kind) {
    case TPropKind::Integer:
        for (int64_t v : IntegerValues) ordinal(v, ValueLabel(v));
        break;
    case TPropKind::Float:
        for (double v : FloatValues)
            out.push_back({ValueLabel(v), [v](const PropAt& a) { return Refusable([&] { a.Prop->SetFloat(a.Holder, v); }); }});
        break;
    case TPropKind::Color:
        for (int64_t v : ColorValues) ordinal(v, Format("colour %" PRId64, v));
        break;
    case TPropKind::Boolean:
        // The other state opens the paths the default leaves shut (a gradient, a shadow).
        ordinal(p.GetOrd(at.Holder) ? 0 : 1, p.GetOrd(at.Holder) ? "false" : "true");
        break;
    case TPropKind::Enumeration: {
        const int64_t n = p.Enum ? int64_t(p.Enum->Names.size()) : 0;
        // Runs from one below the first name to one past the last, leaving out the current value.
        // With three names and ordinal 1 set, the trials are -1, 0, 2 and 3.
        for (int64_t v = -1; v <= n; ++v)
            if (v != p.GetOrd(at.Holder)) ordinal(v, v >= 0 && v < n ? p.Enum->Names[size_t(v)] : "ordinal " + ValueLabel(v));
        break;
    }
    case TPropKind::Set: {
        const size_t n = p.Enum ? p.Enum->Names.size() : 0;
        ordinal(0, "empty set");
        // Three names give (1 << 3) - 1 = 7, all three bits set. The bound of 63 keeps the shifted
        // bit below the sign bit of int64_t.
        if (n > 0 && n < 63) ordinal((int64_t(1) << n) - 1, "full set");
        break;
    }
    case TPropKind::Text:
        for (const String& s : TextValues)
            out.push_back({TextLabel(s), [s](const PropAt& a) { return Refusable([&] { a.Prop->SetStr(a.Holder, s); }); }});
        break;
    default: break;
    }
    return out;
}

void TraceCase(const String& what, const String& value) {
    // The environment is read once, at the first call; setting the variable later has no effect.
    static const bool on = std::getenv("WT_HOSTILE_TRACE") != nullptr;
    if (on) std::fprintf(stderr, "hostile case: %s = %s\n", what.c_str(), value.c_str());
}

void HostilePaths(TPersistent* obj, const String& prefix, std::vector<String>& out, int depth) {
    for (const auto& p : GetPropList(obj)) {
        if (!p->IsReadable()) continue;
        const String path = prefix + p->Name;
        if (!TrialsFor({obj, p.get()}).empty()) {
            out.push_back(path);
        } else if (p->Kind == TPropKind::Object && depth < 6) {
            TPersistent* sub = p->GetObj(obj);
            if (sub && !sub->Is<TComponent>() && !sub->Is<TCollection>()) HostilePaths(sub, path + ".", out, depth + 1);
        }
    }
}

namespace {

// Under the sanitizers a paint costs some thirty times what it costs in a plain build, mostly
// in the allocator: there a walk case draws to one target, the next case of the path to the
// next, so every path still meets every target.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
constexpr bool Sanitized = __has_feature(address_sanitizer);
#else
constexpr bool Sanitized = false;
#endif

// Targets must stay last: it is the number of real targets, and DrawEveryWay takes only modulo it.
enum TTarget { FlatWithMouse, View3DWithMouse, ToBitmap, EnhancedMetafile, PlainMetafile, Targets };

}  // namespace

testing::AssertionResult DrawEveryWay(TChart* chart, int only) {
    // A few full-size pictures, their buffers and their records: far below what a paint whose
    // work follows a value instead of the pixels takes.
    constexpr size_t Pixels = size_t(PictureWidth) * PictureHeight;
    // 256 bytes for each of the 400 x 300 pixels, 30,720,000 in all.
    THeapBudget budget(256 * Pixels);
    // Boxes logged earlier are not held against this drawing; only a change in the count fails it.
    const size_t boxes = Application->MessageBoxLog.size();
    const TRect picture{0, 0, PictureWidth, PictureHeight};
    // A negative only selects every target. With only = 7, 7 % 5 = 2 selects ToBitmap.
    auto drawn = [only](TTarget target) { return only < 0 || only % Targets == target; };
    // Set before each stage, so that a failure found after a throw can still name the stage that
    // was running.
    String step = "flat";
    try {
        // Flat goes first, so after a full run the bitmap and metafiles are made with the chart
        // left in 3-D and in the state the mouse left.
        for (bool view3D : {false, true}) {
            if (!drawn(view3D ? View3DWithMouse : FlatWithMouse)) continue;
            step = view3D ? "3-D" : "flat";
            chart->SetView3D(view3D);
            chart->GetView3DOptions()->SetOrthogonal(!view3D);
            chart->Draw();
            chart->SimulateMouse(nmkMove, mbLeft, {}, 190, 140);
            chart->SimulateMouse(nmkDown, mbLeft, {}, 200, 150);
            chart->SimulateMouse(nmkMove, mbLeft, TShiftState{ssLeft}, 230, 170);
            chart->SimulateMouse(nmkUp, mbLeft, {}, 230, 170);
        }
        if (drawn(FlatWithMouse) || drawn(View3DWithMouse)) {
            step = "after the mouse";
            chart->Draw();
        }
        if (drawn(ToBitmap)) {
            step = "bitmap";
            const std::unique_ptr<TBitmap> bitmap(chart->TeeCreateBitmap(clWhite, picture, pf24bit));
        }
        for (bool enhanced : {true, false}) {
            if (!drawn(enhanced ? EnhancedMetafile : PlainMetafile)) continue;
            step = enhanced ? "enhanced metafile" : "plain metafile";
            std::unique_ptr<TMetafile> metafile(chart->TeeCreateMetafile(enhanced, picture));
            // A record per pixel is already more than anything a reader can show.
            if (size_t(metafile->RecordCount()) > Pixels)
                return testing::AssertionFailure() << step << " of " << metafile->RecordCount() << " records";
            // The bytes are dropped: the call is there for what saving may throw or allocate. The
            // playback below draws from the metafile object.
            metafile->SaveToBytes();
            TBitmap replayed(PictureWidth, PictureHeight);
            replayed.Canvas()->Draw(0, 0, metafile.get());
        }
    } catch (const std::exception& e) {
        // Asked before the exception is reported, since a refused allocation arrives here as an
        // exception too and would otherwise be named only by its what() text.
        if (budget.Exceeded())
            return testing::AssertionFailure() << step << ": the paint asked for more than " << 256 * Pixels
                                               << " bytes of heap";
        return testing::AssertionFailure() << step << ": escaped: " << e.what();
    }
    // Needed even though nothing escaped: code inside the paint may have caught the failed
    // allocation and carried on.
    if (budget.Exceeded())
        return testing::AssertionFailure() << step << ": an allocation past " << 256 * Pixels << " bytes was refused";
    if (Application->MessageBoxLog.size() != boxes)
        return testing::AssertionFailure() << "error box: " << Application->MessageBoxLog.back().Text;
    return testing::AssertionSuccess();
}

void WalkPaths(const SceneMaker& makeScene, const std::function<bool(size_t)>& keep) {
    struct Path {
        String Name;
        size_t Trials;
    };
    std::vector<Path> paths;
    {
        const SceneRef probe = makeScene();
        // If the untouched scene already fails to draw, the walk stops here, as later failures
        // could not be blamed on a value. The ASSERT macros return from WalkPaths only, not from
        // the calling test.
        ASSERT_TRUE(DrawEveryWay(probe.Chart));
        std::vector<String> names;
        HostilePaths(probe.Subject, "", names);
        for (const String& name : names) paths.push_back({name, TrialsFor(Resolve(probe.Subject, name)).size()});
    }
    ASSERT_FALSE(paths.empty());
    for (size_t i = 0; i < paths.size(); ++i) {
        if (keep && !keep(i)) continue;
        for (size_t t = 0; t < paths[i].Trials; ++t) {
            // A new scene for each value keeps one trial's setting, and whatever the mouse
            // changed, out of the next.
            const SceneRef scene = makeScene();
            const PropAt at = Resolve(scene.Subject, paths[i].Name);
            ASSERT_NE(at.Prop, nullptr) << paths[i].Name;
            const std::vector<Trial> trials = TrialsFor(at);
            // Guards the index t below: the list was rebuilt from this scene, and its length can
            // shift with the current value of an enumeration.
            ASSERT_EQ(trials.size(), paths[i].Trials) << paths[i].Name;
            TraceCase(paths[i].Name, trials[t].Label);
            if (!trials[t].Apply(at)) continue;
            // EXPECT lets the walk go on to the next value after a failure. In a sanitized build
            // path 3, trial 4 gives 7 and so draws the bitmap only.
            EXPECT_TRUE(DrawEveryWay(scene.Chart, Sanitized ? int(i + t) : -1))
                << paths[i].Name << " = " << trials[t].Label;
        }
    }
}

}  // namespace hostile
