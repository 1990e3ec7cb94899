// Lines: thin pens through the own rasteriser (end point left out, dashes, back mode, pen
// mode), wide pens as filled outlines painted once.
#include <cmath>
#include <utility>

#include "platform/graphics/CanvasImpl.h"
#include "platform/graphics/RowClip.h"
#include "platform/graphics/SolidPixels.h"

using namespace canvas_detail;

namespace canvas_detail {

bool AddToPath(TCanvas& c, std::vector<TPointF> figure, bool closed) {
    auto& st = TCanvasAccess::State(c);
    if (!st.PathRecording) return false;
    st.Figures.push_back(std::move(figure));
    st.Closed.push_back(closed);
    return true;
}

namespace {

void AddDot(const TPointF& centre, int width, int yMin, int yMax, TSpanRows& out) {
    const double h = width / 2.0;
    // The box of the pen's round tip: integer when width and centre match (PenPoint).
    TRect box{ClampCoord(static_cast<int64_t>(std::floor(centre.X - h + 0.5))),
              ClampCoord(static_cast<int64_t>(std::floor(centre.Y - h + 0.5))), 0, 0};
    box.Right = box.Left + width;
    box.Bottom = box.Top + width;
    EllipseSpans(box, yMin, yMax, [&](int y, int x0, int x1) { out.Add(y, x0, x1); });
}

}  // namespace

void WideStroke(const std::vector<TPointF>& ptsIn, bool closed, const TPen& pen, int yMin, int yMax, TSpanRows& out) {
    const int w = DrawnPenWidth(pen);
    const double h = w / 2.0;
    std::vector<TPointF> pts;
    for (const auto& p : ptsIn)
        if (pts.empty() || pts.back().X != p.X || pts.back().Y != p.Y) pts.push_back(p);
    if (closed && pts.size() > 1 && pts.front().X == pts.back().X && pts.front().Y == pts.back().Y) pts.pop_back();
    if (pts.empty()) return;
    if (pts.size() == 1) {
        AddDot(pts[0], w, yMin, yMax, out);
        return;
    }
    const size_t nSeg = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < nSeg; ++i) {
        TPointF a = pts[i], b = pts[(i + 1) % pts.size()];
        double dx = b.X - a.X, dy = b.Y - a.Y;
        const double len = std::hypot(dx, dy);
        if (len == 0) continue;
        dx /= len;
        dy /= len;
        if (!closed && pen.GetEndCap() == pecSquare) {
            if (i == 0) a = {a.X - dx * h, a.Y - dy * h};
            if (i + 1 == nSeg) b = {b.X + dx * h, b.Y + dy * h};
        }
        const double nx = -dy * h, ny = dx * h;
        std::vector<std::vector<TPointF>> quad{{{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}}};
        PolygonSpans(quad, WINDING, yMin, yMax, [&](int y, int x0, int x1) { out.Add(y, x0, x1); }, TPixelSample::Centre);
    }
    // Joins (and round caps) as round tips.
    for (size_t i = 0; i < pts.size(); ++i) {
        const bool end = !closed && (i == 0 || i + 1 == pts.size());
        if (end && pen.GetEndCap() != pecRound) continue;
        AddDot(pts[i], w, yMin, yMax, out);
    }
}

}  // namespace canvas_detail

namespace {

// The clip a stroke asks about, learnt once for the strokes after it: a 3-D chart's clip has
// a band per row, too many to search for every short segment of thousands of courses.
TBoxInClip& StrokeClip() {
    thread_local TBoxInClip clip;
    return clip;
}

// Thin lines of one stroke: the pen, its dashes and the clip are looked at once per stroke, not
// once per segment (a fast line is a million one-pixel segments).
class TThinStroke {
public:
    TThinStroke(TCanvas& c, const TSurface& s)
        : FS(s), FWriter(s, TCanvasAccess::ClipOf(c)), FClip(TCanvasAccess::ClipOf(c)), FInClip(StrokeClip()), FOpaque(c.GetBkMode() == OPAQUE),
          FBounds(DeviceBounds(s)), FStep(TCanvasAccess::State(c).DashStep) {
        auto& st = TCanvasAccess::State(c);
        if (!st.ThinPenKnown) {
            const TPaint pen = TCanvasAccess::PenPaint(c);
            st.ThinPenSolid = TDashPattern(*c.Pen()).Solid() && pen.Kind == TPaint::Solid && pen.Rop2 == R2_COPYPEN;
            st.ThinPenColor = pen.Color;
            st.ThinPenKnown = true;
        }
        FSolid = st.ThinPenSolid;
        FPen.Color = st.ThinPenColor;
        if (!FSolid) {
            FDash = TDashPattern(*c.Pen());
            FPen = TCanvasAccess::PenPaint(c);
            FBack = FPen;
            FBack.Color = c.GetBkColor();
            if (FDash.Solid()) FDashOn.assign(1, 1);
            else
                for (int k = 0; k < FDash.Period(); ++k) FDashOn.push_back(FDash.On(k) ? 1 : 0);
        }
    }
    // On pixels in the pen's paint, gaps in the back colour when opaque.
    void Line(int x0, int y0, int x1, int y1) {
        const TRect box{std::min(x0, x1), std::min(y0, y1), static_cast<int>(std::min<int64_t>(int64_t(std::max(x0, x1)) + 1, kCoordLimit)),
                        static_cast<int>(std::min<int64_t>(int64_t(std::max(y0, y1)) + 1, kCoordLimit))};
        if (FSolid) {
            // The trajectories' case: each pixel copied straight in, looked up in the clip only
            // when the line's box is not wholly inside it.
            const TSolidPixels pixels(FPen.Color);
            const bool inside = Holds(box);
            if (inside && (x0 == x1 || y0 == y1)) AxisLine(x0, y0, x1, y1, pixels);
            else if (inside && box.Left >= FBounds.Left && box.Top >= FBounds.Top && box.Right <= FBounds.Right &&
                     box.Bottom <= FBounds.Bottom)
                pixels.Line(FS.At(x0, y0), FS.Stride, x1 - x0, y1 - y0);
            else if (!inside)
                ThinLinePixels(x0, y0, x1, y1, FBounds, [&](int x, int y, int64_t) {
                    if (Holds({x, y, x + 1, y + 1})) pixels.Pixel(FS.At(x, y));
                });
            else
                ThinLinePixels(x0, y0, x1, y1, FBounds, [&](int x, int y, int64_t) { pixels.Pixel(FS.At(x, y)); });
        } else if (FPen.Rop2 == R2_COPYPEN && FDash.Period() > 0) {
            // Dashes copied in (the axes' dotted grid): each pixel written straight, its dash
            // looked up by stepping the phase, the clip asked only when the box is not inside it.
            const TSolidPixels on(FPen.Color), gap(FBack.Color);
            const bool inside = Holds(box);
            const int64_t start = FStep, period = FDash.Period();
            int64_t last = INT64_MIN, phase = 0;
            ThinLinePixels(x0, y0, x1, y1, FBounds, [&](int x, int y, int64_t i) {
                if (i == last + 1) {
                    if (++phase == period) phase = 0;
                } else {
                    phase = (start + i) % period;
                    if (phase < 0) phase += period;
                }
                last = i;
                const bool dash = FDashOn[size_t(phase)] != 0;
                if ((dash || FOpaque) && (inside || Holds({x, y, x + 1, y + 1}))) (dash ? on : gap).Pixel(FS.At(x, y));
            });
        } else {
            const int64_t start = FStep;
            ThinLinePixels(x0, y0, x1, y1, FBounds, [&](int x, int y, int64_t i) {
                if (FDash.On(start + i)) FWriter.Span(y, x, x + 1, FPen);
                else if (FOpaque) FWriter.Span(y, x, x + 1, FBack);
            });
        }
        FStep += std::max(std::llabs(static_cast<int64_t>(x1) - x0), std::llabs(static_cast<int64_t>(y1) - y0));
    }

    // A one-pixel dot in a colour of its own, copied straight in as SetPixel copies it.
    void Dot(int x, int y, const TSolidPixels& pixels) const {
        if (x < FBounds.Left || x >= FBounds.Right || y < FBounds.Top || y >= FBounds.Bottom) return;
        if (Holds({x, y, x + 1, y + 1})) pixels.Pixel(FS.At(x, y));
    }

    // Vertical lines from y0 to y1, the pixels Line gives each; solid ones a row at a time
    // across all lines, as each line's pixels lie a row apart.
    void Columns(const int* xs, int count, int y0, int y1) {
        if (!FSolid) {
            for (int i = 0; i < count; ++i) {
                FStep = 0;
                Line(xs[i], y0, xs[i], y1);
            }
            return;
        }
        FStep = std::llabs(static_cast<int64_t>(y1) - y0);
        const auto [lo, hi] = AxisRun(y0, y1, FBounds.Top, FBounds.Bottom);
        if (y0 == y1 || lo > hi) return;
        std::vector<size_t> inside;  // byte offsets in a row
        std::vector<int> clipped;
        for (int i = 0; i < count; ++i) {
            const int x = xs[i];
            if (x < FBounds.Left || x >= FBounds.Right) continue;
            if (!FClip || FClip->ContainsRect({x, lo, x + 1, hi + 1})) inside.push_back(size_t(x) * kPixelBytes);
            else clipped.push_back(x);
        }
        const TSolidPixels pixels(FPen.Color);
        for (int y = lo; y <= hi; ++y) {
            uint8_t* const row = FS.At(0, y);
            for (const size_t at : inside) pixels.Pixel(row + at);
            for (const int x : clipped)
                if (FClip->Contains(x, y)) pixels.Pixel(row + size_t(x) * kPixelBytes);
        }
    }

private:
    bool Holds(const TRect& box) const { return !FClip || FInClip.Holds(*FClip, box); }

    // The coordinates a straight line from a to b lights along its axis, the end left out, cut
    // to [from, to): first and last (first > last when none).
    static std::pair<int, int> AxisRun(int a, int b, int from, int to) {
        return {std::max(a < b ? a : b + 1, from), std::min(a < b ? b - 1 : a, to - 1)};
    }

    // A horizontal or vertical solid line inside the clip (grids, frames): the pixels
    // ThinLinePixels gives, the end point left out, written as one run or one column.
    void AxisLine(int x0, int y0, int x1, int y1, const TSolidPixels& pixels) const {
        if (y0 == y1) {
            if (x0 == x1 || y0 < FBounds.Top || y0 >= FBounds.Bottom) return;
            const auto [lo, hi] = AxisRun(x0, x1, FBounds.Left, FBounds.Right);
            if (lo <= hi) pixels.Span(FS.At(lo, y0), hi - lo + 1);
            return;
        }
        if (x0 < FBounds.Left || x0 >= FBounds.Right) return;
        const auto [lo, hi] = AxisRun(y0, y1, FBounds.Top, FBounds.Bottom);
        // In the line's direction: a caller drawing columns to and fro finds its rows cached.
        if (lo <= hi)
            pixels.Column(FS.At(x0, y0 < y1 ? lo : hi), hi - lo + 1, y0 < y1 ? FS.Stride : -ptrdiff_t(FS.Stride));
    }

    const TSurface& FS;
    TSpanWriter FWriter;
    const TRegion* FClip;
    TBoxInClip& FInClip;
    TDashPattern FDash;
    std::vector<uint8_t> FDashOn;  // the pattern's pixels over one period
    TPaint FPen;
    TPaint FBack;
    const bool FOpaque;
    bool FSolid = false;
    const TRect FBounds;
    int64_t& FStep;
};

void StrokePolyline(TCanvas& c, const TPoint* pts, int count, bool closed) {
    const TPen& pen = *c.Pen();
    if (pen.GetStyle() == psClear || count < 1) return;
    TSurface s = TCanvasAccess::SurfaceOf(c);
    if (!s.Valid()) return;
    if (pen.GetWidth() <= 1) {
        TThinStroke stroke(c, s);
        const int n = closed ? count : count - 1;
        for (int i = 0; i < n; ++i) {
            const TPoint& a = pts[i];
            const TPoint& b = pts[(i + 1) % count];
            stroke.Line(DevX(c, a.X), DevY(c, a.Y), DevX(c, b.X), DevY(c, b.Y));
        }
        return;
    }
    TSpanWriter wr(s, TCanvasAccess::ClipOf(c));
    std::vector<TPointF> f;
    for (int i = 0; i < count; ++i) f.push_back(PenPoint(DevX(c, pts[i].X), DevY(c, pts[i].Y), DrawnPenWidth(pen)));
    TSpanRows rows(0, s.Height);
    WideStroke(f, closed, pen, 0, s.Height, rows);
    rows.Finish();
    wr.Rows(rows, TCanvasAccess::PenPaint(c));
}

std::vector<TPointF> DevicePoints(const TCanvas& c, const TPoint* pts, int count) {
    std::vector<TPointF> f;
    for (int i = 0; i < count; ++i) f.push_back({static_cast<double>(DevX(c, pts[i].X)), static_cast<double>(DevY(c, pts[i].Y))});
    return f;
}

}  // namespace

void TCanvas::MoveTo(int x, int y) {
    if (Record(*this, TCanvasOpCode::MoveTo, {x, y})) return;
    FPenPos = {x, y};
    auto& st = TCanvasAccess::State(*this);
    st.DashStep = 0;
    if (st.PathRecording) {
        st.Figures.push_back({{static_cast<double>(DevX(*this, x)), static_cast<double>(DevY(*this, y))}});
        st.Closed.push_back(false);
    }
}

void TCanvas::LineTo(int x, int y) {
    // The operation is built only for a recorder: a million segments allocate nothing.
    if (Record(*this, TCanvasOpCode::LineTo, {x, y})) return;
    auto& st = TCanvasAccess::State(*this);
    if (st.PathRecording) {
        if (st.Figures.empty() || st.Closed.back()) {
            st.Figures.push_back({{static_cast<double>(DevX(*this, FPenPos.X)), static_cast<double>(DevY(*this, FPenPos.Y))}});
            st.Closed.push_back(false);
        }
        st.Figures.back().push_back({static_cast<double>(DevX(*this, x)), static_cast<double>(DevY(*this, y))});
        FPenPos = {x, y};
        return;
    }
    Changing();
    const TPoint seg[2] = {FPenPos, {x, y}};
    StrokePolyline(*this, seg, 2, false);
    FPenPos = {x, y};
    Changed();
}

void TCanvas::PolylineTo(const TPoint* points, int count) {
    if (!points || count < 1) return;
    auto& st = TCanvasAccess::State(*this);
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    // Recorders, paths and wide pens (each segment with its own caps) take the LineTo calls.
    if (GetRecorder() || st.PathRecording || FPen->GetWidth() > 1 || FPen->GetStyle() == psClear || !s.Valid()) {
        for (int i = 0; i < count; ++i) LineTo(points[i].X, points[i].Y);
        return;
    }
    Changing();
    TThinStroke stroke(*this, s);
    int x0 = DevX(*this, FPenPos.X), y0 = DevY(*this, FPenPos.Y);
    for (int i = 0; i < count; ++i) {
        const int x1 = DevX(*this, points[i].X), y1 = DevY(*this, points[i].Y);
        stroke.Line(x0, y0, x1, y1);
        x0 = x1;
        y0 = y1;
    }
    FPenPos = points[count - 1];
    Changed();
}

void TCanvas::VertLines(const int* xs, int count, int y0, int y1) {
    if (!xs || count < 1) return;
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    if (GetRecorder() || TCanvasAccess::State(*this).PathRecording || FPen->GetWidth() > 1 || FPen->GetStyle() == psClear ||
        !s.Valid()) {
        for (int i = 0; i < count; ++i) {
            MoveTo(xs[i], y0);
            LineTo(xs[i], y1);
        }
        return;
    }
    Changing();
    std::vector<int> devX(xs, xs + count);
    for (int& x : devX) x = DevX(*this, x);
    TThinStroke(*this, s).Columns(devX.data(), count, DevY(*this, y0), DevY(*this, y1));
    FPenPos = {xs[count - 1], y1};
    Changed();
}

void TCanvas::DottedLines(const TDottedPoint* points, int count) {
    if (!points || count < 1) return;
    auto& st = TCanvasAccess::State(*this);
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    if (GetRecorder() || st.PathRecording || FPen->GetWidth() > 1 || FPen->GetStyle() == psClear || !s.Valid()) {
        for (int i = 0; i < count; ++i) {
            const TDottedPoint& p = points[i];
            if (p.Colour != clNone) SetPixel(p.Dot.X, p.Dot.Y, p.Colour);
            if (!p.Joined) continue;
            if (i > 0) MoveTo(points[i - 1].Line.X, points[i - 1].Line.Y);
            LineTo(p.Line.X, p.Line.Y);
        }
        return;
    }
    Changing();
    TThinStroke stroke(*this, s);
    // The points of a course mostly share one colour.
    TColor colour = points[0].Colour;
    TSolidPixels dot(ColorToRGB(colour));
    // Where the line to the next point starts, in device pixels.
    int fromX = DevX(*this, FPenPos.X), fromY = DevY(*this, FPenPos.Y);
    for (int i = 0; i < count; ++i) {
        const TDottedPoint& p = points[i];
        if (p.Colour != clNone) {
            if (p.Colour != colour) dot = TSolidPixels(ColorToRGB(colour = p.Colour));
            stroke.Dot(DevX(*this, p.Dot.X), DevY(*this, p.Dot.Y), dot);
        }
        const int toX = DevX(*this, p.Line.X), toY = DevY(*this, p.Line.Y);
        if (p.Joined) {
            if (i > 0) st.DashStep = 0;
            stroke.Line(fromX, fromY, toX, toY);
            FPenPos = p.Line;
        }
        fromX = toX;
        fromY = toY;
    }
    Changed();
}

void TCanvas::Polyline(const TPoint* points, int count) {
    if (!points || count < 1) return;
    if (GetRecorder()) {
        TCanvasOp op{TCanvasOpCode::Polyline};
        op.P.assign(points, points + count);
        Record(*this, std::move(op));
        return;
    }
    if (TCanvasAccess::State(*this).PathRecording && AddToPath(*this, DevicePoints(*this, points, count), false)) return;
    Changing();
    TCanvasAccess::State(*this).DashStep = 0;
    StrokePolyline(*this, points, count, false);
    Changed();
}

void TCanvas::PolyBezier(const TPoint* points, int count) {
    if (!points || count < 4) return;
    TCanvasOp op{TCanvasOpCode::PolyBezier};
    op.P.assign(points, points + count);
    if (Record(*this, std::move(op))) return;
    std::vector<TPoint> flat{points[0]};
    for (int i = 0; i + 3 < count; i += 3) {
        const TPoint &p0 = points[i], &p1 = points[i + 1], &p2 = points[i + 2], &p3 = points[i + 3];
        const double len = std::abs(1.0 * p1.X - p0.X) + std::abs(1.0 * p1.Y - p0.Y) + std::abs(1.0 * p2.X - p1.X) +
                           std::abs(1.0 * p2.Y - p1.Y) + std::abs(1.0 * p3.X - p2.X) + std::abs(1.0 * p3.Y - p2.Y);
        const int steps = static_cast<int>(std::clamp(len / 4.0, 4.0, 512.0));
        for (int k = 1; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps, u = 1 - t;
            const double bx = u * u * u * p0.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X;
            const double by = u * u * u * p0.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y;
            TPoint q{RoundCoord(bx), RoundCoord(by)};
            if (!(q == flat.back())) flat.push_back(q);
        }
    }
    if (AddToPath(*this, DevicePoints(*this, flat.data(), static_cast<int>(flat.size())), false)) return;
    Changing();
    TCanvasAccess::State(*this).DashStep = 0;
    // The end point belongs to a Bezier curve.
    if (Pen()->GetWidth() <= 1 && flat.size() >= 2) {
        TPoint last = flat.back();
        StrokePolyline(*this, flat.data(), static_cast<int>(flat.size()), false);
        TSurface s = TCanvasAccess::SurfaceOf(*this);
        TSpanWriter wr(s, TCanvasAccess::ClipOf(*this));
        if (Pen()->GetStyle() != psClear) wr.Span(DevY(*this, last.Y), DevX(*this, last.X), DevX(*this, last.X) + 1, TCanvasAccess::PenPaint(*this));
    } else {
        StrokePolyline(*this, flat.data(), static_cast<int>(flat.size()), false);
    }
    Changed();
}
