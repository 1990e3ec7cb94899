#pragma once
// Joins the spans of one row that touch or overlap, fed left to right, so a polygon row reaches
// its sink as disjoint spans. Shared by every polygon rasteriser so their spans stay identical.

#include <algorithm>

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

}  // namespace raster
