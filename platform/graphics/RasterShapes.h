#pragma once
// Pixel coverage of the platform's shapes, row by row. Used by the canvas and by regions so
// that a region of a shape holds exactly the pixels the shape fills.
// Vertices lie on pixel corners. Polygons sample each pixel at its corner point (x, y), a point
// on a left or top edge being inside and one on a right or bottom edge outside (the platform's
// rule); the bodies of wide pens sample pixel centres. Ellipses and rounded corners follow the
// midpoint rule through pixel centres (see RasterShapes.cpp).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics/Region.h"
#include "platform/graphics/Types.h"

// Called once per covered row with one span [x0, x1); rows come in increasing y.
using TSpanSink = std::function<void(int y, int x0, int x1)>;

// Coordinates are limited to this range before any arithmetic.
constexpr int kCoordLimit = 1 << 27;
// Inline: every point of every shape passes through it.
inline int ClampCoord(int64_t v) {
    return static_cast<int>(v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : v);
}
TRect NormalizedRect(const TRect& r);  // sorted and clamped
// Nearest (ties to even) and clamped to the coordinate limit; NaN gives 0.
int RoundCoord(double v);

void EllipseSpans(const TRect& box, int yMin, int yMax, const TSpanSink& sink);
void RoundRectSpans(const TRect& box, int cornerWidth, int cornerHeight, int yMin, int yMax, const TSpanSink& sink);

struct TPointF {
    double X = 0;
    double Y = 0;
};

enum class TPixelSample { Corner, Centre };

// Spans of a set of closed polygons (even-odd or winding), rows yMin..yMax-1 only.
// A row may produce several spans (called in increasing x).
void PolygonSpans(const std::vector<std::vector<TPointF>>& polys, int fillMode, int yMin, int yMax,
                  const TSpanSink& sink, TPixelSample sample = TPixelSample::Corner);

struct TRowSpan {
    int Y, X0, X1;
};
// The spans PolygonSpans gives for one polygon of at most 8 points (corner sampling), into
// out, without allocating beyond out's capacity; false (out empty) for more points.
bool SmallPolygonSpans(const TPointF* poly, int n, int fillMode, int yMin, int yMax, std::vector<TRowSpan>& out);
// The same spans as SmallPolygonSpans for at most 8 integer points within +-2^20, found by
// stepping each edge in integers (see IntegerPolygon.h); false (out empty) otherwise.
bool IntegerPolygonSpans(const TPoint* poly, int n, int fillMode, int yMin, int yMax, std::vector<TRowSpan>& out);

// Rows of spans in a box, a compact pixel set (for outlines and masks).
class TSpanRows {
public:
    TSpanRows() = default;
    TSpanRows(int y0, int y1) : FY0(y0), FRows(y1 > y0 ? y1 - y0 : 0) {}
    void Add(int y, int x0, int x1);  // may overlap; normalised by Finish
    void Finish();                    // sorts and merges every row
    int Y0() const { return FY0; }
    int Y1() const { return FY0 + static_cast<int>(FRows.size()); }
    const std::vector<TRegionSpan>& Row(int y) const;
    bool Contains(int x, int y) const;
    bool Empty() const;
    // Pixels of a minus pixels of b, row by row.
    static TSpanRows Subtract(const TSpanRows& a, const TSpanRows& b);
    // Pixels whose four neighbours are not all in the set (the set's thin boundary).
    TSpanRows Boundary() const;
private:
    int FY0 = 0;
    std::vector<std::vector<TRegionSpan>> FRows;
};

// The pixels of span s of a set's row that lie on the set's thin boundary (TSpanRows::Boundary),
// given the n spans, sorted and apart, that the rows above and below both hold: runs in
// increasing x. Inside its two end pixels, a pixel with the set above and below is inside.
template <class Fn> void ForBoundaryRuns(TRegionSpan s, const TRegionSpan* both, size_t n, Fn&& run) {
    if (s.X1 <= s.X0) return;
    run(s.X0, s.X0 + 1);
    int x = s.X0 + 1;
    const int end = s.X1 - 1;
    for (size_t k = 0; k < n && x < end; ++k) {
        if (both[k].X0 > x) run(x, both[k].X0 < end ? both[k].X0 : end);
        if (both[k].X1 > x) x = both[k].X1;
    }
    if (x < end) run(x, end);
    if (s.X1 - s.X0 > 1) run(s.X1 - 1, s.X1);
}

// Sorted, merged copy of spans.
void NormalizeSpans(std::vector<TRegionSpan>& spans);
// Boolean combination of two normalised span lists.
std::vector<TRegionSpan> CombineSpans(const std::vector<TRegionSpan>& a, const std::vector<TRegionSpan>& b, int mode);
