// Where a bar's mark stands, and which bar lies under the mouse.
#include <algorithm>
#include <cstdint>

#include "Sources/Series/BarSeries.h"
#include "Sources/VezUdivo.h"
#include "platform/rtl/Rounding.h"

namespace {

// Saturating sums keep a point at the edge of the int range from wrapping to the other side.
void Move(TPoint& p, int dx, int dy) { p = {AddSat(p.X, dx), AddSat(p.Y, dy)}; }

}  // namespace

// --- marks ----------------------------------------------------------------------------------------

// Above a bar that grows upwards, below one that grows downwards, centred across it.
void TBarSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    TMarksCallout* callout = Marks()->GetCallout();
    const int h = BarWidth / 2, distance = callout->GetDistance();
    int d = AddSat(callout->GetLength(), distance);
    // A bar of zero height counts as growing upwards. With length 8 and distance 2, d is 10: the
    // mark and the arrow's end rise by 10, the arrow's start by 2.
    if (GetOriginPos(valueIndex) >= position.ArrowFrom.Y) {
        Move(position.ArrowFrom, 0, SubSat(0, distance));
    } else {
        // The negative d moves the mark down, past its own height as well: for length 8, distance
        // 2 and height 20 it is -30, which the moves below turn into 30 pixels downwards.
        d = SubSat(0, int64_t(d) + position.Height);
        Move(position.ArrowFrom, 0, distance);
    }
    Move(position.LeftTop, h, SubSat(0, d));
    Move(position.ArrowTo, h, SubSat(0, d));
    Move(position.ArrowFrom, h, 0);
    // Overlap is resolved once the position is final and before it is drawn, against the marks
    // from VisibleFirst onwards.
    if (GetAutoMarkPosition()) Marks()->AntiOverlap(VisibleFirst, valueIndex, position);
    TCustomBarSeries::DrawMark(valueIndex, text, position);
}

// Right of a bar that grows rightwards, left of one that grows leftwards, centred across it.
void THorizBarSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    TMarksCallout* callout = Marks()->GetCallout();
    const int h = BarWidth / 2, distance = callout->GetDistance();
    int d = AddSat(callout->GetLength(), distance);
    const bool leftwards = GetOriginPos(valueIndex) > position.ArrowFrom.X;
    // A mark 40 wide with length 8 and distance 2 gets d = -50, so its left edge shifts by 20 - 50
    // = -30. A bar of zero length counts as rightwards.
    if (leftwards) d = SubSat(0, int64_t(d) + position.Width);
    position.LeftTop = {AddSat(position.LeftTop.X, int64_t(position.Width / 2) + d),
                        AddSat(position.LeftTop.Y, int64_t(position.Height / 2) + h)};
    Move(position.ArrowTo, d, h);
    Move(position.ArrowFrom, leftwards ? SubSat(0, distance) : distance, h);
    TCustomBarSeries::DrawMark(valueIndex, text, position);
}

// --- hit test ---------------------------------------------------------------------------------------

int TCustomBarSeries::Clicked(int x, int y) {
    if (VisibleFirst < 0 || VisibleLast < 0) return -1;
    // The visible range may reach past the list, so it is cut to the last valid index. The first
    // bar hit wins where bars overlap.
    const int last = std::min(VisibleLast, Count() - 1);
    for (int i = VisibleFirst; i <= last; ++i)
        // A null point draws no bar to click.
        if (!IsNull(i) && InternalClicked(i, {x, y})) return i;
    return -1;
}

bool TCustomBarSeries::InternalClicked(int valueIndex, const TPoint& p) {
    if (!FParent) return false;
    TCanvas3D* canvas = FParent->Canvas();
    const bool view3D = FParent->GetView3D();
    const int lo = CategoryPos(valueIndex), hi = AddSat(lo, BarWidth);
    auto across = [lo, hi](int v) { return v >= lo && v <= hi; };
    // Only a flat view can reject by raw mouse position; in 3-D the point has to be brought onto
    // the bar's front plane first.
    if (!view3D && !across(Across(p))) return false;
    int a = ValuePos(valueIndex), b = GetOriginPos(valueIndex);
    if (a > b) std::swap(a, b);
    const TBarStyle style = GetBarStyle(valueIndex);
    const bool pointed = style == bsPyramid || style == bsCone, turned = style == bsInvPyramid || style == bsInvCone;
    if (pointed || turned) {
        // The apex where DrawBar puts it: the top of vertical bars, the right of horizontal ones.
        const bool apexAtLow = MandatoryIsY() == pointed;
        // On screen the low end is the top or the left. A vertical pyramid has its apex at a, a
        // horizontal one at b, and the inverted shapes swap the two.
        const int apex = apexAtLow ? a : b, base = apexAtLow ? b : a;
        const int mid = AddSat(lo, BarWidth / 2);
        if (!view3D) return PointInTriangle(p, At(lo, base), At(mid, apex), At(hi, base));
        const TPoint corners[3] = {canvas->Calculate3DPosition(At(lo, base), StartZ),
                                   canvas->Calculate3DPosition(At(mid, apex), MiddleZ),
                                   canvas->Calculate3DPosition(At(hi, base), StartZ)};
        return PointInPolygon(p, corners, 2);
    }
    TPoint q = p;
    if (view3D) {
        // A copy is converted, since the pyramid test above compares the unconverted point with
        // projected corners.
        canvas->Calculate2DPosition(q.X, q.Y, StartZ);
        if (!across(Across(q))) return false;
    }
    if (style == bsEllipse) {
        const TPoint c0 = At(lo, a), c1 = At(hi, b);
        return PointInEllipse(q, c0.X, c0.Y, c1.X, c1.Y);
    }
    // Both edges count as hits, and the swap above has made a the lower end for bars growing
    // either way.
    return Along(q) >= a && Along(q) <= b;
}
