#pragma once
// A line-like series' points as the ends of the lines it draws, through the maps of its pass.
// A point on the pixel the pen stands at is no line; points on the pen's pixel column are
// skipped, or folded into the fewest lines that set the same pixels, where the canvas only
// sets pixels. A dense series then costs the canvas a few lines per column, not one per point.
// A series with rules at each point (pointers, colours, nulls) takes each point with its pixel
// and may still hand its lines to a run that folds them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Sources/ReZadozu.h"
#include "Sources/ZeDovudu.h"
#include "platform/graphics/Types.h"

// A thin solid pen in copy mode sets each pixel of a line but the end one, and a pixel set twice
// looks as set once: only the set of pixels counts. The plain canvas alone is known to draw so,
// unscaled: a recorder (a metafile, or a mapping mode that scales), a path or a derived canvas
// takes the calls themselves.
bool DrawsPixelSets(TCanvas3D& canvas);

// Lines between points on one pixel column, drawn as the fewest lines that set the same pixels.
// Such a walk of lines sets the column from its lowest to its highest point, but for the last
// point when no earlier line of the walk set it (a line leaves out its end). The walk drawn
// instead goes from the entry to one extreme, the other, and the last point, in the order that
// sets the last point just when the walk did; so any run of such lines may be folded, whatever
// comes before or after it.
class TColumnFold {
public:
    // The pen stands at p.
    explicit TColumnFold(TPoint p) : FX(p.X), FEntry(p.Y), FLow(p.Y), FHigh(p.Y), FLast(p.Y) {}
    // A line to p; writes at most four points.
    void LineTo(TPoint p, TPoint*& out) {
        if (p.X == FX) return LineTo(p.Y);
        Flush(out);
        *out++ = p;
        *this = TColumnFold(p);
    }
    // Lines to n points on the column, their Y values mapped by map; returns the last pixel.
    // Only the extremes count, and the last point: it was set before its own line when an
    // earlier point, before the closing run on its pixel, reached it.
    template <class Map>
    int LinesTo(const double* ys, int n, const Map& map) {
        double low = ys[0], high = ys[0];
        // The extreme values give the extreme pixels only where the map keeps the values' order
        // (not a logarithmic one), and a NaN has no place in it.
        bool ordered = map.Monotone();
        for (int k = 0; ordered && k < n; ++k) {
            const double v = ys[k];
            if (v != v) {
                ordered = false;
                break;
            }
            // Written so that each compiles to one instruction on the accumulator.
            low = low < v ? low : v;
            high = high > v ? high : v;
        }
        if (!ordered) {
            for (int k = 0; k < n; ++k) LineTo(map(ys[k]));
            return FLast;
        }
        const int a = map(low), b = map(high), last = map(ys[n - 1]);
        const int lowest = std::min({FLow, a, b}), highest = std::max({FHigh, a, b});
        if (lowest == highest || (a == FLast && b == FLast)) return FLast;
        bool set = last > lowest && last < highest;
        if (!set) {
            int k = n - 1;
            while (k >= 0 && map(ys[k]) == last) --k;
            set = last >= FLow && last <= FHigh;
            for (; !set && k >= 0; --k) set = map(ys[k]) == last;
        }
        FLow = lowest;
        FHigh = highest;
        FLast = last;
        FLastSet = set;
        return last;
    }
    // The column and the lowest and highest pixel its lines set.
    struct TSpan {
        int X, Low, High;
    };
    TSpan Span() const { return {FX, FLow, FHigh}; }
    // The column's lines so far; writes at most three points.
    void Flush(TPoint*& out) {
        int walk[3] = {FLow, FHigh, FLast};
        if (FLast == FHigh) walk[0] = FLastSet ? FHigh : FLow, walk[1] = FLastSet ? FLow : FHigh;
        else if (FLast == FLow) walk[0] = FLastSet ? FLow : FHigh, walk[1] = FLastSet ? FHigh : FLow;
        int y = FEntry;
        for (const int next : walk)
            if (next != y) *out++ = {FX, y = next};
        *this = TColumnFold({FX, FLast});
    }

private:
    void LineTo(int y) {
        if (y == FLast) return;
        FLastSet = y >= FLow && y <= FHigh;
        FLow = std::min(FLow, y);
        FHigh = std::max(FHigh, y);
        FLast = y;
    }
    int FX, FEntry, FLow, FHigh, FLast;
    bool FLastSet = false;
};

class TPointMapper {
public:
    // How the points of the pen's column are drawn.
    enum class TColumn : uint8_t {
        Each,  // every point a line of its own
        Skip,  // the first point's line only
        Fold,  // folded by Fold(), which the caller's lines then go through too
    };
    struct TStyle {
        TColumn Column = TColumn::Each;
        // A corner before each line: across then up, or (inverted) up then across.
        bool Stairs = false, InvertedStairs = false;
    };

    // The pen stands at pen; x and y are the pass's maps.
    TPointMapper(const TAxisPixelMap& x, const TAxisPixelMap& y, TPoint pen)
        : FMapX(x), FMapY(y), FPen(pen), FFold(pen), FMonotone(x.Monotone()) {}

    // Points from .. to of xs and ys: lineTo(TPoint) gets each line's end (a stairs corner
    // first), then pointDone() is called; folded columns go to Fold() instead.
    template <class LineTo, class PointDone>
    void Walk(const double* xs, const double* ys, int from, int to, const TStyle& style, LineTo&& lineTo,
              PointDone&& pointDone) {
        const bool folds = style.Column != TColumn::Each;
        // Kept in locals: the lines written may not be told apart from the members.
        int px = FPen.X, py = FPen.Y;
        double low = FColumnLow, high = FColumnHigh;
        for (int i = from; i <= to; ++i) {
            const double v = xs[i];
            const int x = ColumnOf(v, px, low, high);
            if (x == px && folds) {
                // The column's further points at once, skipped or folded (a stairs corner on the
                // column is no line).
                int end = i + 1;
                while (end <= to && xs[end] >= low && xs[end] <= high) ++end;
                if (style.Column == TColumn::Fold) py = FFold.LinesTo(ys + i, end - i, FMapY);
                i = end - 1;
                continue;
            }
            const int y = FMapY(ys[i]);
            if (x == px && y == py) continue;
            if (style.Stairs) lineTo(style.InvertedStairs ? TPoint{px, y} : TPoint{x, py});
            lineTo(TPoint{x, y});
            px = x;
            py = y;
            pointDone();
        }
        FPen = {px, py};
        FColumnLow = low;
        FColumnHigh = high;
    }
    // Every point from .. to, in that direction (from above to walks down): point(i, pixel)
    // for each, the pen left at the last. For a series with rules at each point of its own
    // (pointers, colours, nulls) that draws its lines itself.
    template <class Point> void Each(const double* xs, const double* ys, int from, int to, Point&& point) {
        const int step = from <= to ? 1 : -1;
        int px = FPen.X, py = FPen.Y;
        double low = FColumnLow, high = FColumnHigh;
        for (int i = from;; i += step) {
            px = ColumnOf(xs[i], px, low, high);
            py = FMapY(ys[i]);
            point(i, TPoint{px, py});
            if (i == to) break;
        }
        FPen = {px, py};
        FColumnLow = low;
        FColumnHigh = high;
    }
    // Where the pen stands after the points walked.
    TPoint Pen() const { return FPen; }
    // The column being folded, for a caller that folds.
    TColumnFold& Fold() { return FFold; }

private:
    // The column of X value v, px that of the pen: values from low to high are known to land
    // there, and the range grows along a run of points on one column.
    int ColumnOf(double v, int px, double& low, double& high) const {
        if (v >= low && v <= high) return px;
        const int x = FMapX(v);
        if (FMonotone) {
            if (x != px || !(low <= high)) low = high = v;
            else if (v > high) high = FMapX.PixelEdge(v, true);
            else if (v < low) low = FMapX.PixelEdge(v, false);
        }
        return x;
    }
    const TAxisPixelMap FMapX, FMapY;
    TPoint FPen;
    TColumnFold FFold;
    const bool FMonotone;
    // X values known to land on the pen's column: the map is monotone, so a run of points on
    // one column maps its first two and then only compares.
    double FColumnLow = NAN, FColumnHigh = NAN;
};

// Lines a series draws one at a time, each with its rules, gathered where the canvas only sets
// pixels (DrawsPixelSets): a run goes on while each line starts where the last one ended, in
// the same pen colour, and goes to the canvas as one polyline with each column's lines folded.
class TLineRun {
public:
    explicit TLineRun(TCanvas3D& canvas) : FCanvas(canvas) {}
    TLineRun(const TLineRun&) = delete;
    TLineRun& operator=(const TLineRun&) = delete;
    // Lines from `from` through the n points of to, in the canvas's pen as it stands. False,
    // with every line held drawn, where the canvas takes the calls themselves: the caller then
    // draws these as it would have.
    bool Lines(TPoint from, const TPoint* to, int n);
    // The run held, in its own pen colour; the canvas keeps the colour it has.
    void Flush();

private:
    TCanvas3D& FCanvas;
    bool FHeld = false;
    TPoint FFrom{}, FEnd{};
    TColor FColour = clNone;
    TColumnFold FFold{{}};
    std::vector<TPoint> FPoints;
};
