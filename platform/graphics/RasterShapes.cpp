#include "platform/graphics/RasterShapes.h"

#include "platform/graphics/IntegerPolygon.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Rounding.h"

int RoundCoord(double v) { return ClampCoord(RoundNearest64(v)); }

TRect NormalizedRect(const TRect& r) {
    int l = ClampCoord(r.Left), t = ClampCoord(r.Top), rr = ClampCoord(r.Right), b = ClampCoord(r.Bottom);
    if (l > rr) std::swap(l, rr);
    if (t > b) std::swap(t, b);
    return {l, t, rr, b};
}

namespace {

// Pixel index whose sample point (index + offset) is the first at or after x.
int FirstPixelFrom(double x, double offset) {
    double v = std::ceil(x - offset);
    if (!(v > -kCoordLimit)) return -kCoordLimit;  // also NaN
    if (v > kCoordLimit) return kCoordLimit;
    return static_cast<int>(v);
}

// A polygon edge given top-down (Y0 < Y1), Dir +1 where the polygon runs down it, -1 up.
struct TFloatEdge {
    double X0, Y0, X1, Y1;
    int Dir;
};

// The edges of the closed polygon that cross rows to push(edge): level edges and edges with a
// non-finite end are left out. Widens [minY, maxY] to those given.
template <class Push> void ForEachRowEdge(const TPointF* poly, size_t n, double& minY, double& maxY, Push&& push) {
    for (size_t i = 0; i < n; ++i) {
        TPointF p = poly[i], q = poly[(i + 1) % n];
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(q.X) || !std::isfinite(q.Y)) continue;
        if (p.Y == q.Y) continue;
        int dir = 1;
        if (p.Y > q.Y) {
            std::swap(p, q);
            dir = -1;
        }
        push(TFloatEdge{p.X, p.Y, q.X, q.Y, dir});
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, q.Y);
    }
}

__extension__ typedef __int128 TWide;

// The platform's ellipse through pixel centres, in doubled units so that every quantity is an
// integer: semi-axes A = width - 1 and B = height - 1, offsets K = 2|x - cx| and D = 2|y - cy|.
// A pixel is lit when it is the nearest to the curve along its row or along its column, a tie
// going inwards (the midpoint rule): (K - 1)^2 B^2 < A^2 (B^2 - D^2) or
// (D - 1)^2 A^2 < B^2 (A^2 - K^2); the pixels next to an axis (K <= 1, D <= 1) are always lit.
// Returns the largest lit K on the row at D (it has the parity of A), -1 when none.
int64_t EllipseRowReach(int64_t A, int64_t B, int64_t D) {
    if (D > B + 1) return -1;
    const TWide a2 = TWide(A) * A, b2 = TWide(B) * B;
    // Largest k of A's parity, at most `limit`, with fits(k); fits falls as k grows.
    auto largest = [A](int64_t guess, int64_t limit, auto fits) -> int64_t {
        int64_t k = std::min(guess, limit);
        if ((k - A) % 2 != 0) --k;
        while (k + 2 <= limit && fits(k + 2)) k += 2;
        while (k >= 0 && !fits(k)) k -= 2;
        return k;
    };
    int64_t best = -1;
    if (D <= B) {
        // Along the row: (K - 1)^2 B^2 < A^2 (B^2 - D^2).
        const TWide rhs = a2 * (b2 - TWide(D) * D);
        auto fits = [&](int64_t k) { return k <= 1 || TWide(k - 1) * (k - 1) * b2 < rhs; };
        const double est = B > 0 ? 1.0 + static_cast<double>(A) * std::sqrt(1.0 - (double(D) / B) * (double(D) / B)) : 1.0;
        best = largest(static_cast<int64_t>(est) + 1, A + 1, fits);
    }
    // Along the columns: (D - 1)^2 A^2 < B^2 (A^2 - K^2).
    if (D <= 1) return A;
    const TWide lhs = TWide(D - 1) * (D - 1) * a2;
    auto fits = [&](int64_t k) { return lhs < b2 * (a2 - TWide(k) * k); };
    const double t = double(D - 1) / B;
    const double est = t < 1 ? static_cast<double>(A) * std::sqrt(1.0 - t * t) : 0.0;
    return std::max(best, largest(static_cast<int64_t>(est) + 1, A, fits));
}

}  // namespace

void EllipseSpans(const TRect& box, int yMin, int yMax, const TSpanSink& sink) {
    RoundRectSpans(box, box.Right - box.Left, box.Bottom - box.Top, yMin, yMax, sink);
}

// The corners are quarters of the ellipse of a cornerWidth x cornerHeight box placed in each
// corner of the box; between them the sides are straight.
void RoundRectSpans(const TRect& boxIn, int cornerWidth, int cornerHeight, int yMin, int yMax,
                    const TSpanSink& sink) {
    TRect box = NormalizedRect(boxIn);
    const int w = box.Right - box.Left, h = box.Bottom - box.Top;
    if (w <= 0 || h <= 0) return;
    const int cw = std::clamp(cornerWidth, 0, w), ch = std::clamp(cornerHeight, 0, h);
    const int y0 = std::max(box.Top, yMin), y1 = std::min(box.Bottom, yMax);
    if (cw <= 0 || ch <= 0) {
        for (int y = y0; y < y1; ++y) sink(y, box.Left, box.Right);
        return;
    }
    const int64_t A = cw - 1, B = ch - 1;
    // Doubled centre rows of the upper and lower corner ellipses.
    const int64_t topCentre2 = 2 * int64_t(box.Top) + B, bottomCentre2 = 2 * (int64_t(box.Bottom) - ch) + B;
    for (int y = y0; y < y1; ++y) {
        const int64_t D = std::max<int64_t>({0, topCentre2 - 2 * int64_t(y), 2 * int64_t(y) - bottomCentre2});
        const int64_t reach = D == 0 ? A : EllipseRowReach(A, B, D);
        if (reach < 0) continue;
        const int x0 = static_cast<int>(box.Left + (A - reach) / 2);
        const int x1 = static_cast<int>(box.Right - (A - reach) / 2);
        if (x1 > x0) sink(y, x0, x1);
    }
}

void PolygonSpans(const std::vector<std::vector<TPointF>>& polys, int fillMode, int yMin, int yMax,
                  const TSpanSink& sink, TPixelSample sample) {
    const double off = sample == TPixelSample::Centre ? 0.5 : 0.0;
    std::vector<TFloatEdge> edges;
    double minY = 1e300, maxY = -1e300;
    for (const auto& poly : polys)
        if (poly.size() >= 2) ForEachRowEdge(poly.data(), poly.size(), minY, maxY, [&](const TFloatEdge& e) { edges.push_back(e); });
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const TFloatEdge& a, const TFloatEdge& b) { return a.Y0 < b.Y0; });
    const int rowFrom = std::max(yMin, FirstPixelFrom(minY, off));
    const int rowTo = std::min(yMax, FirstPixelFrom(maxY, off));
    std::vector<size_t> active;
    std::vector<std::pair<double, int>> xs;
    size_t next = 0;
    for (int y = rowFrom; y < rowTo; ++y) {
        const double yc = y + off;
        while (next < edges.size() && edges[next].Y0 <= yc) active.push_back(next++);
        xs.clear();
        size_t keep = 0;
        for (size_t k = 0; k < active.size(); ++k) {
            const TFloatEdge& e = edges[active[k]];
            if (e.Y1 <= yc) continue;  // finished
            active[keep++] = active[k];
            if (e.Y0 > yc) continue;
            double x = e.X0 + (yc - e.Y0) * (e.X1 - e.X0) / (e.Y1 - e.Y0);
            xs.emplace_back(x, e.Dir);
        }
        active.resize(keep);
        if (xs.size() < 2) continue;
        std::sort(xs.begin(), xs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        raster::FillRowCrossings(xs.data(), static_cast<int>(xs.size()), fillMode, y,
                                 [off](double x) { return FirstPixelFrom(x, off); }, sink);
    }
}

// PolygonSpans' rule on fixed arrays: the same edges, crossings and merging, so the same spans.
bool SmallPolygonSpans(const TPointF* poly, int n, int fillMode, int yMin, int yMax, std::vector<TRowSpan>& out) {
    out.clear();
    if (n > 8) return false;
    if (n < 2) return true;
    TFloatEdge edges[8];
    int count = 0;
    double minY = 1e300, maxY = -1e300;
    ForEachRowEdge(poly, size_t(n), minY, maxY, [&](const TFloatEdge& e) { edges[count++] = e; });
    if (count == 0) return true;
    const int rowFrom = std::max(yMin, FirstPixelFrom(minY, 0));
    const int rowTo = std::min(yMax, FirstPixelFrom(maxY, 0));
    std::pair<double, int> xs[8];
    for (int y = rowFrom; y < rowTo; ++y) {
        const double yc = y;
        int m = 0;
        for (int k = 0; k < count; ++k) {
            const TFloatEdge& e = edges[k];
            if (e.Y1 <= yc || e.Y0 > yc) continue;
            m = raster::InsertCrossing(xs, m, e.X0 + (yc - e.Y0) * (e.X1 - e.X0) / (e.Y1 - e.Y0), e.Dir);
        }
        if (m < 2) continue;
        auto push = [&](int row, int x0, int x1) { out.push_back({row, x0, x1}); };
        raster::FillRowCrossings(xs, m, fillMode, y, [](double x) { return FirstPixelFrom(x, 0); }, push);
    }
    return true;
}

void NormalizeSpans(std::vector<TRegionSpan>& spans) {
    spans.erase(std::remove_if(spans.begin(), spans.end(), [](const TRegionSpan& s) { return s.X1 <= s.X0; }),
                spans.end());
    if (spans.size() < 2) return;
    std::sort(spans.begin(), spans.end(), [](const TRegionSpan& a, const TRegionSpan& b) { return a.X0 < b.X0; });
    size_t out = 0;
    for (size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].X0 <= spans[out].X1) spans[out].X1 = std::max(spans[out].X1, spans[i].X1);
        else spans[++out] = spans[i];
    }
    spans.resize(out + 1);
}

std::vector<TRegionSpan> CombineSpans(const std::vector<TRegionSpan>& a, const std::vector<TRegionSpan>& b, int mode) {
    if (mode == RGN_COPY) return a;
    auto op = [mode](bool x, bool y) {
        switch (mode) {
            case RGN_AND: return x && y;
            case RGN_OR: return x || y;
            case RGN_XOR: return x != y;
            case RGN_DIFF: return x && !y;
            default: return x;
        }
    };
    std::vector<int> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const auto& s : a) xs.insert(xs.end(), {s.X0, s.X1});
    for (const auto& s : b) xs.insert(xs.end(), {s.X0, s.X1});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<TRegionSpan> out;
    size_t ia = 0, ib = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        const int x = xs[k];
        while (ia < a.size() && a[ia].X1 <= x) ++ia;
        while (ib < b.size() && b[ib].X1 <= x) ++ib;
        const bool inA = ia < a.size() && a[ia].X0 <= x;
        const bool inB = ib < b.size() && b[ib].X0 <= x;
        if (!op(inA, inB)) continue;
        if (!out.empty() && out.back().X1 == x) out.back().X1 = xs[k + 1];
        else out.push_back({x, xs[k + 1]});
    }
    return out;
}

// ---- TSpanRows --------------------------------------------------------------------------

void TSpanRows::Add(int y, int x0, int x1) {
    if (y < FY0 || y >= Y1() || x1 <= x0) return;
    FRows[y - FY0].push_back({x0, x1});
}

void TSpanRows::Finish() {
    for (auto& r : FRows) NormalizeSpans(r);
}

const std::vector<TRegionSpan>& TSpanRows::Row(int y) const {
    static const std::vector<TRegionSpan> none;
    if (y < FY0 || y >= Y1()) return none;
    return FRows[y - FY0];
}

bool TSpanRows::Contains(int x, int y) const {
    for (const auto& s : Row(y))
        if (x >= s.X0 && x < s.X1) return true;
    return false;
}

bool TSpanRows::Empty() const {
    for (const auto& r : FRows)
        if (!r.empty()) return false;
    return true;
}

TSpanRows TSpanRows::Subtract(const TSpanRows& a, const TSpanRows& b) {
    TSpanRows out(a.Y0(), a.Y1());
    for (int y = a.Y0(); y < a.Y1(); ++y) out.FRows[y - a.Y0()] = CombineSpans(a.Row(y), b.Row(y), RGN_DIFF);
    return out;
}

TSpanRows TSpanRows::Boundary() const {
    TSpanRows out(FY0, Y1());
    for (int y = FY0; y < Y1(); ++y) {
        const auto& row = Row(y);
        if (row.empty()) continue;
        const auto both = CombineSpans(Row(y - 1), Row(y + 1), RGN_AND);
        std::vector<TRegionSpan> result;
        for (const auto& s : row)
            ForBoundaryRuns(s, both.data(), both.size(), [&result](int x0, int x1) { result.push_back({x0, x1}); });
        NormalizeSpans(result);
        out.FRows[y - FY0] = std::move(result);
    }
    return out;
}

bool IntegerPolygonSpans(const TPoint* poly, int n, int fillMode, int yMin, int yMax, std::vector<TRowSpan>& out) {
    out.clear();
    return ForIntegerPolygonSpans(poly, n, fillMode, yMin, yMax, [&](int y, int x0, int x1) { out.push_back({y, x0, x1}); });
}
