// The path recorder: shapes, lines and text drawn between BeginPath and EndPath become
// figures that are filled, stroked, widened or turned into a clip region.
#include <cmath>

#include "platform/graphics/CanvasImpl.h"

using namespace canvas_detail;

namespace {

// Gathers figures in device coordinates while recording, then turns them into rows of pixel spans.
// BeginPath empties the store, EndPath makes it ready, and only a ready path can be painted,
// widened or made a region. Painting and region calls use the path up; WidenPath replaces it with
// another ready one. Figures and Closed run in parallel, one flag per figure, so whoever pushes to
// one must push to the other.
void ClearPath(TCanvas::Impl& st) {
    st.Figures.clear();
    st.Closed.clear();
    st.PathReady = false;
    st.PathWinding = false;
}

// Rows the path may touch: the surface's rows, or the path's own (bounded) when there is none.
void PathRows(const TCanvas& c, const TCanvas::Impl& st, int& y0, int& y1) {
    TSurface s = TCanvasAccess::SurfaceOf(c);
    if (s.Valid()) {
        y0 = 0;
        y1 = s.Height;
        return;
    }
    double lo = 1e300, hi = -1e300;
    for (const auto& f : st.Figures)
        for (const auto& p : f) {
            lo = std::min(lo, p.Y);
            hi = std::max(hi, p.Y);
        }
    y0 = RoundCoord(std::floor(lo));
    // The range is half open, hence the + 1: points from 2 to 7 give rows 2 up to 8. The cap of
    // 65536 rows keeps a far-off point from asking for a huge row store.
    y1 = std::min(RoundCoord(std::ceil(hi)) + 1, y0 + (1 << 16));
}

TSpanRows PathFill(const TCanvas& c, const TCanvas::Impl& st) {
    int y0 = 0, y1 = 0;
    PathRows(c, st, y0, y1);
    TSpanRows rows(y0, y1);
    if (y1 <= y0) return rows;
    // A widened path consists of many rectangles and overrides the canvas's own fill mode.
    const int mode = st.PathWinding ? WINDING : c.GetPolyFillMode();
    PolygonSpans(st.Figures, mode, y0, y1, [&](int y, int a, int b) { rows.Add(y, a, b); });
    rows.Finish();
    return rows;
}

// Pixels the pen lights go to the result, those between dashes to gaps when the caller wants them.
// Wide pens are stroked undashed and add no gaps.
TSpanRows PathStroke(TCanvas& c, const TCanvas::Impl& st, TSpanRows* gaps) {
    TSurface s = TCanvasAccess::SurfaceOf(c);
    int y0 = 0, y1 = 0;
    PathRows(c, st, y0, y1);
    TSpanRows rows(y0, y1);
    const TPen& pen = *c.Pen();
    if (pen.GetStyle() == psClear) return rows;
    const int w = DrawnPenWidth(pen);
    for (size_t i = 0; i < st.Figures.size(); ++i) {
        const auto& f = st.Figures[i];
        if (f.empty()) continue;
        if (w > 1) {
            std::vector<TPointF> pf;
            for (const auto& p : f) pf.push_back(PenPoint(RoundCoord(p.X), RoundCoord(p.Y), w));
            WideStroke(pf, st.Closed[i], pen, y0, y1, rows);
            continue;
        }
        const TDashPattern dash(pen);
        // The dash pattern starts afresh with each figure but runs on across its segments.
        int64_t step = 0;
        // A closed figure has one more segment, from its last point back to the first. Empty
        // figures were skipped above, so size() - 1 cannot wrap round.
        const size_t n = st.Closed[i] ? f.size() : f.size() - 1;
        const TRect bounds = s.Valid() ? DeviceBounds(s) : TRect{-kCoordLimit, y0, kCoordLimit, y1};
        for (size_t k = 0; k < n; ++k) {
            const TPointF a = f[k], b = f[(k + 1) % f.size()];
            const int ax = RoundCoord(a.X), ay = RoundCoord(a.Y), bx = RoundCoord(b.X), by = RoundCoord(b.Y);
            const int64_t start = step;
            ThinLinePixels(ax, ay, bx, by, bounds, [&](int x, int y, int64_t j) {
                if (dash.On(start + j)) rows.Add(y, x, x + 1);
                else if (gaps) gaps->Add(y, x, x + 1);
            });
            // The longer side is the segment's pixel count, its end point left out: (0,0) to
            // (10,4) adds 10, and the next segment goes on at pattern pixel 10.
            step += std::max(std::llabs(static_cast<int64_t>(bx) - ax), std::llabs(static_cast<int64_t>(by) - ay));
        }
    }
    rows.Finish();
    if (gaps) gaps->Finish();
    return rows;
}

void PaintPath(TCanvas& c, bool fill, bool stroke) {
    auto& st = TCanvasAccess::State(c);
    if (!st.PathReady) return;
    TSurface s = TCanvasAccess::SurfaceOf(c);
    if (s.Valid()) {
        c.Changing();
        TSpanWriter wr(s, TCanvasAccess::ClipOf(c));
        int y0 = 0, y1 = 0;
        PathRows(c, st, y0, y1);
        TSpanRows gaps(y0, y1);
        // Found before the fill, which leaves these pixels out: the pen's mode then combines with
        // what was on the surface, not with fresh brush colour.
        TSpanRows outline = stroke ? PathStroke(c, st, c.GetBkMode() == OPAQUE ? &gaps : nullptr) : TSpanRows(y0, y1);
        // A clear brush that carries a bitmap still fills.
        if (fill && (c.Brush()->GetStyle() != bsClear || c.Brush()->GetBitmap()))
            wr.Rows(TSpanRows::Subtract(PathFill(c, st), outline), TCanvasAccess::BrushPaint(c, true));
        if (stroke) {
            const TPaint pen = TCanvasAccess::PenPaint(c);
            wr.Rows(outline, pen);
            TPaint back = pen;
            back.Color = c.GetBkColor();
            // Where segments cross, one's gap may lie on another's dash; the dash wins.
            if (!gaps.Empty()) wr.Rows(TSpanRows::Subtract(gaps, outline), back);
        }
        c.Changed();
    }
    // Outside the surface check, so the path is used up even when there was nothing to paint on.
    ClearPath(st);
}

TRegion RegionOfRows(const TSpanRows& rows) {
    std::vector<std::vector<TRegionSpan>> r;
    // Empty rows are pushed too, since a row's place in the list tells its y.
    for (int y = rows.Y0(); y < rows.Y1(); ++y) r.push_back(rows.Row(y));
    return TRegion::FromRows(rows.Y0(), r);
}

}  // namespace

void TCanvas::BeginPath() {
    if (Record(*this, TCanvasOpCode::BeginPath)) return;
    ClearPath(*FImpl);
    FImpl->PathRecording = true;
}

void TCanvas::EndPath() {
    if (Record(*this, TCanvasOpCode::EndPath)) return;
    // A stray EndPath leaves an earlier ready path as it is.
    if (!FImpl->PathRecording) return;
    FImpl->PathRecording = false;
    FImpl->PathReady = true;
}

void TCanvas::AbortPath() {
    if (Record(*this, TCanvasOpCode::AbortPath)) return;
    ClearPath(*FImpl);
    FImpl->PathRecording = false;
}

void TCanvas::CloseFigure() {
    if (Record(*this, TCanvasOpCode::CloseFigure)) return;
    // Later LineTo calls see the closed flag and open a new figure at the pen position.
    if (FImpl->PathRecording && !FImpl->Closed.empty()) FImpl->Closed.back() = true;
}

bool TCanvas::InPath() const { return FImpl->PathRecording; }

void TCanvas::FillPath() {
    if (Record(*this, TCanvasOpCode::FillPath)) return;
    PaintPath(*this, true, false);
}

void TCanvas::StrokePath() {
    if (Record(*this, TCanvasOpCode::StrokePath)) return;
    PaintPath(*this, false, true);
}

void TCanvas::StrokeAndFillPath() {
    if (Record(*this, TCanvasOpCode::StrokeAndFillPath)) return;
    PaintPath(*this, true, true);
}

void TCanvas::WidenPath() {
    if (Record(*this, TCanvasOpCode::WidenPath)) return;
    if (!FImpl->PathReady) return;
    TSpanRows rows = PathStroke(*this, *FImpl, nullptr);
    // The rows had to be taken from the old figures first; clearing also drops the ready flag,
    // which is set again below.
    ClearPath(*FImpl);
    // The stroke becomes a set of pixel rectangles: exact, and filled the same by any rule.
    for (int y = rows.Y0(); y < rows.Y1(); ++y)
        for (const auto& s : rows.Row(y)) {
            // Spans leave out X1, so its value is the right edge itself: 3 to 7 on row 5 gives the
            // corners (3,5), (7,5), (7,6) and (3,6).
            const double l = s.X0, r = s.X1, t = y, b = y + 1;
            FImpl->Figures.push_back({{l, t}, {r, t}, {r, b}, {l, b}});
            FImpl->Closed.push_back(true);
        }
    FImpl->PathReady = true;
    FImpl->PathWinding = true;
}

bool TCanvas::SelectClipPath(int mode) {
    // True here means only that the call was recorded, not that a path was ready.
    if (Record(*this, TCanvasOpCode::SelectClipPath, {mode})) return true;
    if (!FImpl->PathReady) return false;
    TRegion rgn = RegionOfRows(PathFill(*this, *FImpl));
    ClearPath(*FImpl);
    ExtSelectClipRgn(rgn, mode);
    return true;
}

TRegion TCanvas::PathToRegion() {
    // Not offered to a recorder, as the caller needs the region at once; without a ready path it
    // is empty.
    if (!FImpl->PathReady) return {};
    TRegion rgn = RegionOfRows(PathFill(*this, *FImpl));
    ClearPath(*FImpl);
    return rgn;
}
