#include "platform/graphics/RasterShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Rounding.h"

int ClampCoord(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -kCoordLimit, kCoordLimit)); }

int RoundCoord(double v) { return ClampCoord(RoundNearest64(v)); }

TRect NormalizedRect(const TRect& r) {
    int l = ClampCoord(r.Left), t = ClampCoord(r.Top), rr = ClampCoord(r.Right), b = ClampCoord(r.Bottom);
    if (l > rr) std::swap(l, rr);
    if (t > b) std::swap(t, b);
    return {l, t, rr, b};
}

namespace {

// Pixel index whose centre is the first at or after x (x in pixel-corner coordinates).
int FirstPixelFrom(double x) {
    double v = std::ceil(x - 0.5);
    if (!(v > -kCoordLimit)) return -kCoordLimit;  // also NaN
    if (v > kCoordLimit) return kCoordLimit;
    return static_cast<int>(v);
}

// Half-widths of a corner ellipse with half axes (a, b) on the row whose centre is dy from the
// ellipse's centre.
double HalfWidth(double a, double b, double dy) {
    if (b <= 0) return a;
    double t = dy / b;
    double q = 1.0 - t * t;
    return q <= 0 ? 0.0 : a * std::sqrt(q);
}

}  // namespace

void EllipseSpans(const TRect& box, int yMin, int yMax, const TSpanSink& sink) {
    RoundRectSpans(box, box.Right - box.Left, box.Bottom - box.Top, yMin, yMax, sink);
}

void RoundRectSpans(const TRect& boxIn, int cornerWidth, int cornerHeight, int yMin, int yMax,
                    const TSpanSink& sink) {
    TRect box = NormalizedRect(boxIn);
    const int w = box.Right - box.Left, h = box.Bottom - box.Top;
    if (w <= 0 || h <= 0) return;
    const double cw = std::clamp(cornerWidth, 0, w), ch = std::clamp(cornerHeight, 0, h);
    const double a = cw / 2.0, b = ch / 2.0;
    const int y0 = std::max(box.Top, yMin), y1 = std::min(box.Bottom, yMax);
    for (int y = y0; y < y1; ++y) {
        if (a <= 0 || b <= 0) {
            sink(y, box.Left, box.Right);
            continue;
        }
        const double yc = y + 0.5;
        double dy = 0;
        if (yc < box.Top + b) dy = yc - (box.Top + b);
        else if (yc > box.Bottom - b) dy = yc - (box.Bottom - b);
        const double dx = HalfWidth(a, b, dy);
        const int x0 = FirstPixelFrom(box.Left + a - dx);
        const int x1 = FirstPixelFrom(box.Right - a + dx + 1e-9);
        // The last pixel is the one whose centre is at or before the right edge.
        const int x1fix = std::min(x1, box.Right);
        if (x1fix > x0) sink(y, std::max(x0, box.Left), x1fix);
    }
}

void PolygonSpans(const std::vector<std::vector<TPointF>>& polys, int fillMode, int yMin, int yMax,
                  const TSpanSink& sink) {
    struct Edge {
        double X0, Y0, X1, Y1;
        int Dir;
    };
    std::vector<Edge> edges;
    double minY = 1e300, maxY = -1e300;
    for (const auto& poly : polys) {
        const size_t n = poly.size();
        if (n < 2) continue;
        for (size_t i = 0; i < n; ++i) {
            TPointF p = poly[i], q = poly[(i + 1) % n];
            if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(q.X) || !std::isfinite(q.Y)) continue;
            if (p.Y == q.Y) continue;
            int dir = 1;
            if (p.Y > q.Y) {
                std::swap(p, q);
                dir = -1;
            }
            edges.push_back({p.X, p.Y, q.X, q.Y, dir});
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, q.Y);
        }
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.Y0 < b.Y0; });
    const int rowFrom = std::max(yMin, FirstPixelFrom(minY));
    const int rowTo = std::min(yMax, FirstPixelFrom(maxY));
    std::vector<size_t> active;
    std::vector<std::pair<double, int>> xs;
    size_t next = 0;
    for (int y = rowFrom; y < rowTo; ++y) {
        const double yc = y + 0.5;
        while (next < edges.size() && edges[next].Y0 <= yc) active.push_back(next++);
        xs.clear();
        size_t keep = 0;
        for (size_t k = 0; k < active.size(); ++k) {
            const Edge& e = edges[active[k]];
            if (e.Y1 <= yc) continue;  // finished
            active[keep++] = active[k];
            if (e.Y0 > yc) continue;
            double x = e.X0 + (yc - e.Y0) * (e.X1 - e.X0) / (e.Y1 - e.Y0);
            xs.emplace_back(x, e.Dir);
        }
        active.resize(keep);
        if (xs.size() < 2) continue;
        std::sort(xs.begin(), xs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        int lastX1 = INT32_MIN, pendX0 = 0;
        bool pending = false;
        auto emit = [&](int x0, int x1) {
            if (x1 <= x0) return;
            if (pending && x0 <= lastX1) {
                lastX1 = std::max(lastX1, x1);
                return;
            }
            if (pending) sink(y, pendX0, lastX1);
            pendX0 = x0;
            lastX1 = x1;
            pending = true;
        };
        if (fillMode == WINDING) {
            int wind = 0;
            for (size_t k = 0; k + 1 < xs.size(); ++k) {
                wind += xs[k].second;
                if (wind != 0) emit(FirstPixelFrom(xs[k].first), FirstPixelFrom(xs[k + 1].first));
            }
        } else {
            for (size_t k = 0; k + 1 < xs.size(); k += 2)
                emit(FirstPixelFrom(xs[k].first), FirstPixelFrom(xs[k + 1].first));
        }
        if (pending) sink(y, pendX0, lastX1);
    }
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
        for (const auto& s : row) {
            result.push_back({s.X0, s.X0 + 1});
            if (s.X1 - s.X0 > 1) result.push_back({s.X1 - 1, s.X1});
            if (s.X1 - s.X0 > 2) {
                auto inner = CombineSpans({{s.X0 + 1, s.X1 - 1}}, both, RGN_DIFF);
                result.insert(result.end(), inner.begin(), inner.end());
            }
        }
        NormalizeSpans(result);
        out.FRows[y - FY0] = std::move(result);
    }
    return out;
}
