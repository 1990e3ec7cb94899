#pragma once
// What the hostile-values walks share: the values each kind of published property is tried
// with, the paths of the properties below an object, and a chart drawn every way a user can
// ask for it with its work bounded by the pixels it has.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "Sources/Chart.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/HeapBudget.h"
#include "tests/support/PropertyWalk.h"

namespace hostile {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The edges of the type, and one value between them that is far beyond any picture.
inline const int64_t IntegerValues[] = {INT_MIN, 65536, 1000000, INT_MAX};
inline const double FloatValues[] = {INT_MIN, INT_MAX, 65536, 1e6, NaN, Inf, -Inf, 1e308, -1e308};
// Not a colour of the palette nor a system colour: past the 24 bits, negative, the ends.
inline const int64_t ColorValues[] = {INT_MIN, -2, 0x01000000, INT_MAX, 0xFFFFFFFF};
inline const String TextValues[] = {
    String(),
    String(10000, 'W'),
    String("<b>bold</b> &amp; &lt;\"\r\n\t%s %d %n 100% \\\\ \xE2\x80\xAE\xF0\x9F\x98\x80"),
};

// The size every picture of a walk is drawn at.
inline constexpr int PictureWidth = 400, PictureHeight = 300;

// One value for one property: Apply sets it and answers false when the property refuses it
// with the library's own error.
struct Trial {
    String Label;
    std::function<bool(const PropAt&)> Apply;
};

// The values a property of its kind is tried with; none for kinds the walk leaves alone.
std::vector<Trial> TrialsFor(const PropAt& at);

// "Marks.Callout.Length": the dotted paths of every property below obj that TrialsFor has
// values for, sub-objects that are not components of their own walked in place.
void HostilePaths(TPersistent* obj, const String& prefix, std::vector<String>& out, int depth = 0);

// With WT_HOSTILE_TRACE set, names each case on the error stream before it is drawn, so the
// case a sanitizer stops the program on is the last one named.
void TraceCase(const String& what, const String& value);

// Draws, hovers, clicks and drags, flat and in 3-D, draws what the mouse left, to a bitmap and
// to both kinds of metafile (saved and played back): the failure names what went wrong, an
// escaped exception, an error box, or work (records, heap) beyond what the picture can show.
// With only >= 0, draws to one target alone (only counts them round).
testing::AssertionResult DrawEveryWay(TChart* chart, int only = -1);

// Each trial of every path below the subject a fresh scene makes, on a scene of its own.
// makeScene returns the scene (to be kept alive while drawn), its chart and subject.
struct SceneRef {
    std::shared_ptr<void> Keep;
    TChart* Chart = nullptr;
    TPersistent* Subject = nullptr;
};
using SceneMaker = std::function<SceneRef()>;
// The paths (from a probe scene, drawn cleanly first) for which keep(index) is true.
void WalkPaths(const SceneMaker& makeScene, const std::function<bool(size_t index)>& keep = {});

}  // namespace hostile
