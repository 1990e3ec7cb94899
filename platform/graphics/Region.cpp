/*
 * Builds pixel regions from shapes, combines them and answers questions about them. Shapes are
 * rasterised into spans per row, cut to a limit rectangle, and FromRows turns the rows into bands.
 * Builders and Combine leave the bands sorted by y, with no empty ones and with touching bands of
 * equal spans merged; Kind, the binary searches and equality rest on that form. Copies share their
 * bands, so writers go through Own and readers through Data.
 */
#include "platform/graphics/Region.h"

#include <algorithm>

#include "platform/graphics/RasterShapes.h"

// A region without bands may hold a null pointer, and Data then refers to this one list, so all
// such regions give the same address from Bands.
const std::vector<TRegionBand>& TRegion::NoBands() {
    static const std::vector<TRegionBand> none;
    return none;
}

// Gives the bands for writing: creates them when there are none and copies them when another
// region shares them, so that region never sees the change. A reference taken from Data earlier
// may still point at the old list.
std::vector<TRegionBand>& TRegion::Own() {
    if (!FBands) FBands = std::make_shared<std::vector<TRegionBand>>();
    else if (FBands.use_count() > 1) FBands = std::make_shared<std::vector<TRegionBand>>(*FBands);
    return *FBands;
}

void TRegion::Normalize() {
    if (!FBands) return;
    std::vector<TRegionBand>& bands = Own();
    std::vector<TRegionBand> out;
    for (auto& b : bands) {
        if (b.Y1 <= b.Y0 || b.Spans.empty()) continue;
        // Rows 3 to 4 and 4 to 5 with equal spans become one band 3 to 5; a gap or a difference in
        // spans starts a new band.
        if (!out.empty() && out.back().Y1 == b.Y0 && out.back().Spans == b.Spans) out.back().Y1 = b.Y1;
        else out.push_back(std::move(b));
    }
    bands = std::move(out);
}

TRegion TRegion::FromRect(const TRect& r) {
    TRegion g;
    TRect n = NormalizedRect(r);
    if (n.IsEmpty()) return g;
    g.Own().push_back({n.Top, n.Bottom, {{n.Left, n.Right}}});
    return g;
}

TRegion TRegion::FromRows(int y0, const std::vector<std::vector<TRegionSpan>>& rows) {
    TRegion g;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto spans = rows[i];
        NormalizeSpans(spans);
        int y = y0 + static_cast<int>(i);
        // A row without spans goes in as an empty band; Normalize drops it, which leaves a gap in
        // y.
        g.Own().push_back({y, y + 1, std::move(spans)});
    }
    g.Normalize();
    return g;
}

namespace {
// The rows y0..y1 of a shape, cut to within; produce is handed the rows it is to give.
TRegion FromSpanSource(int y0, int y1, const TRect& within, const std::function<void(int, int, const TSpanSink&)>& produce) {
    // Cut before the rows are allocated and the shape is run, so both cost only the rows inside
    // within.
    y0 = std::max(y0, within.Top);
    y1 = std::min(y1, within.Bottom);
    if (y1 <= y0) return {};
    std::vector<std::vector<TRegionSpan>> rows(static_cast<size_t>(y1 - y0));
    produce(y0, y1, [&](int y, int x0, int x1) {
        x0 = std::max(x0, within.Left);
        x1 = std::min(x1, within.Right);
        if (y >= y0 && y < y1 && x0 < x1) rows[static_cast<size_t>(y - y0)].push_back({x0, x1});
    });
    return TRegion::FromRows(y0, rows);
}
}  // namespace

TRegion TRegion::FromEllipse(const TRect& r, const TRect& within) {
    TRect n = NormalizedRect(r);
    return FromSpanSource(n.Top, n.Bottom, within,
                          [&](int y0, int y1, const TSpanSink& s) { EllipseSpans(n, y0, y1, s); });
}

TRegion TRegion::FromRoundRect(const TRect& r, int cornerWidth, int cornerHeight, const TRect& within) {
    TRect n = NormalizedRect(r);
    return FromSpanSource(n.Top, n.Bottom, within, [&](int y0, int y1, const TSpanSink& s) {
        RoundRectSpans(n, cornerWidth, cornerHeight, y0, y1, s);
    });
}

TRegion TRegion::FromPolygon(const TPoint* points, int count, int fillMode, const TRect& within) {
    if (!points || count < 3) return {};
    std::vector<std::vector<TPointF>> polys(1);
    // maxY serves as an exclusive end: a point on a bottom edge is outside, so points from y 0 to
    // 10 cover rows 0 to 9.
    int minY = kCoordLimit, maxY = -kCoordLimit;
    for (int i = 0; i < count; ++i) {
        int x = ClampCoord(points[i].X), y = ClampCoord(points[i].Y);
        polys[0].push_back({static_cast<double>(x), static_cast<double>(y)});
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return FromSpanSource(minY, maxY, within,
                          [&](int y0, int y1, const TSpanSink& s) { PolygonSpans(polys, fillMode, y0, y1, s); });
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, int mode) {
    if (mode == RGN_COPY) return a;
    const std::vector<TRegionBand>& ab = a.Data();
    const std::vector<TRegionBand>& bb = b.Data();
    std::vector<int> ys;
    for (const auto& band : ab) ys.insert(ys.end(), {band.Y0, band.Y1});
    for (const auto& band : bb) ys.insert(ys.end(), {band.Y0, band.Y1});
    // Between two neighbouring cuts neither region changes, so one span combination serves the
    // whole strip. Rows 0 to 10 and 5 to 15 give the cuts 0, 5, 10 and 15, and RGN_AND can keep
    // only the strip 5 to 10.
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    static const std::vector<TRegionSpan> none;
    TRegion out;
    size_t ia = 0, ib = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y = ys[k];
        while (ia < ab.size() && ab[ia].Y1 <= y) ++ia;
        while (ib < bb.size() && bb[ib].Y1 <= y) ++ib;
        const auto& sa = ia < ab.size() && ab[ia].Y0 <= y ? ab[ia].Spans : none;
        const auto& sb = ib < bb.size() && bb[ib].Y0 <= y ? bb[ib].Spans : none;
        auto spans = CombineSpans(sa, sb, mode);
        if (!spans.empty()) out.Own().push_back({y, ys[k + 1], std::move(spans)});
    }
    out.Normalize();
    return out;
}

int TRegion::Kind() const {
    if (Data().empty()) return NULLREGION;
    if (Data().size() == 1 && Data()[0].Spans.size() == 1) return SIMPLEREGION;
    return COMPLEXREGION;
}

TRect TRegion::Bounds() const {
    if (Data().empty()) return {};
    TRect r{INT32_MAX, Data().front().Y0, INT32_MIN, Data().back().Y1};
    for (const auto& b : Data()) {
        r.Left = std::min(r.Left, b.Spans.front().X0);
        r.Right = std::max(r.Right, b.Spans.back().X1);
    }
    return r;
}

bool TRegion::Contains(int x, int y) const {
    // Finds the first band whose exclusive end is beyond y; if it starts after y, the row lies in
    // a gap.
    auto it = std::upper_bound(Data().begin(), Data().end(), y, [](int v, const TRegionBand& b) { return v < b.Y1; });
    if (it == Data().end() || it->Y0 > y) return false;
    for (const auto& s : it->Spans)
        if (x >= s.X0 && x < s.X1) return true;
    return false;
}

bool TRegion::ContainsRect(const TRect& r) const {
    if (r.Left >= r.Right || r.Top >= r.Bottom) return true;
    auto it = std::upper_bound(Data().begin(), Data().end(), r.Top, [](int v, const TRegionBand& b) { return v < b.Y1; });
    // Bands are sorted and disjoint: the rows from Top on must follow one another without a gap.
    for (int y = r.Top; y < r.Bottom; y = it->Y1, ++it) {
        if (it == Data().end() || it->Y0 > y) return false;
        // Touching spans are merged, so a row holds r only if one span covers it from Left to
        // Right; the first span ending after Left is the sole candidate.
        const auto span = std::upper_bound(it->Spans.begin(), it->Spans.end(), r.Left,
                                           [](int v, const TRegionSpan& s) { return v < s.X1; });
        if (span == it->Spans.end() || span->X0 > r.Left || span->X1 < r.Right) return false;
    }
    return true;
}

bool TRegion::IntersectsRect(const TRect& r) const {
    return !Combine(*this, FromRect(r), RGN_AND).IsEmpty();
}

void TRegion::Offset(int dx, int dy) {
    if (!FBands) return;
    // Own parts the bands from any copies, which stay where they were. The sums are made in 64
    // bits so that they cannot overflow before the clamp.
    for (auto& b : Own()) {
        b.Y0 = ClampCoord(static_cast<int64_t>(b.Y0) + dy);
        b.Y1 = ClampCoord(static_cast<int64_t>(b.Y1) + dy);
        for (auto& s : b.Spans) {
            s.X0 = ClampCoord(static_cast<int64_t>(s.X0) + dx);
            s.X1 = ClampCoord(static_cast<int64_t>(s.X1) + dx);
        }
    }
    Normalize();
}

std::vector<TRect> TRegion::Rects() const {
    std::vector<TRect> out;
    for (const auto& b : Data())
        for (const auto& s : b.Spans) out.push_back({s.X0, b.Y0, s.X1, b.Y1});
    return out;
}
