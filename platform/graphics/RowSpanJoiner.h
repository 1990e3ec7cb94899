#pragma once
// One polygon row from its edge crossings to disjoint spans, shared by every polygon rasteriser
// so that their spans stay identical.

#include <algorithm>
#include <utility>

#include "platform/graphics/Region.h"

namespace raster {

template <class Sink>
class TRowSpanJoiner {
public:
    TRowSpanJoiner(int y, Sink& sink) : FY(y), FSink(sink) {}
    // Empty spans (x1 <= x0) are dropped.
    void Add(int x0, int x1) {
        if (x1 <= x0) return;
        if (FPending && x0 <= FX1) {
            FX1 = std::max(FX1, x1);
            return;
        }
        Flush();
        FX0 = x0;
        FX1 = x1;
        FPending = true;
    }
    void Flush() {
        if (FPending) FSink(FY, FX0, FX1);
        FPending = false;
    }

private:
    int FY;
    Sink& FSink;
    int FX0 = 0, FX1 = 0;
    bool FPending = false;
};

// Puts crossing (x, dir) into the first m crossings of a row kept in x order; an equal x goes
// after those already there, so crossings keep their edges' order. Returns the new count.
template <class X> int InsertCrossing(std::pair<X, int>* xs, int m, X x, int dir) {
    int at = m;
    while (at > 0 && xs[at - 1].first > x) {
        xs[at] = xs[at - 1];
        --at;
    }
    xs[at] = {x, dir};
    return m + 1;
}

// Fills between the crossings of row y (sorted by x; each a pair of x and edge direction) by the
// fill rule, joins what touches and hands the spans to sink(y, x0, x1). toPixel turns a crossing's
// x into the first pixel column at or right of it.
template <class Crossing, class ToPixel, class Sink>
void FillRowCrossings(const Crossing* xs, int m, int fillMode, int y, ToPixel toPixel, Sink& sink) {
    TRowSpanJoiner joiner(y, sink);
    if (fillMode == WINDING) {
        int wind = 0;
        for (int k = 0; k + 1 < m; ++k) {
            wind += xs[k].second;
            if (wind != 0) joiner.Add(toPixel(xs[k].first), toPixel(xs[k + 1].first));
        }
    } else {
        for (int k = 0; k + 1 < m; k += 2) joiner.Add(toPixel(xs[k].first), toPixel(xs[k + 1].first));
    }
    joiner.Flush();
}

}  // namespace raster
