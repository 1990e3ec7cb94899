#pragma once
// PolygonSpans' spans (corner sampling) of a small polygon with integer vertices, found by
// stepping each edge row by row in integers, handed straight to the caller.
//
// For vertices within +-2^20 the floating-point crossing X0 + (y - Y0) (X1 - X0) / (Y1 - Y0)
// never rounds across an integer: a crossing that is not an integer lies at least
// 1 / (Y1 - Y0) >= 2^-21 from one, and each of the two roundings moves it by less than 2^-31.
// So its ceiling is the exact rational ceiling, which an edge steps without dividing. Two
// crossings that the floating-point order puts the other way round share their ceiling, so
// sorting the ceilings gives the same spans in either fill mode.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/graphics/Region.h"
#include "platform/graphics/RowSpanJoiner.h"
#include "platform/graphics/Types.h"

constexpr int kExactPolygonCoord = 1 << 20;
constexpr int kIntegerPolygonPoints = 8;

namespace integer_polygon {

// One edge from its upper end (X0, Y0) down to row Y1 (exclusive); its crossing of the current
// row is X0 + Q + (R > 0) with 0 <= R < D.
struct TEdge {
    // Set by Init and StartAt before use: left uninitialised, eight of them cost nothing.
    int Y0, Y1, Dir;
    int64_t X0, DX, D, StepQ, StepR, Q, R;
    void Init(TPoint p, TPoint q, int dir) {
        Y0 = p.Y;
        Y1 = q.Y;
        Dir = dir;
        X0 = p.X;
        DX = int64_t(q.X) - p.X;
        D = int64_t(q.Y) - p.Y;
        StepQ = FloorDiv(DX, D);
        StepR = DX - StepQ * D;
    }
    void StartAt(int y) {
        const int64_t num = (int64_t(y) - Y0) * DX;
        Q = FloorDiv(num, D);
        R = num - Q * D;
    }
    // The crossing of the current row; moves on to the next row.
    int Next() {
        const int x = static_cast<int>(X0 + Q + (R > 0 ? 1 : 0));
        Q += StepQ;
        R += StepR;
        if (R >= D) {
            R -= D;
            ++Q;
        }
        return x;
    }
    // d > 0. Small cells' edges mostly move by less than a row's height: no division then.
    static int64_t FloorDiv(int64_t a, int64_t d) {
        if (a >= 0) return a < d ? 0 : a / d;
        return a >= -d ? -1 : -((-a + d - 1) / d);
    }
};

// The edges of one side of a polygon whose boundary goes down once and up once, in increasing
// y; each row crosses exactly one of them. The edge at hand is a copy, so that stepping it
// row after row stays in registers.
struct TSide {
    const TEdge* Edges[kIntegerPolygonPoints];
    int Count = 0;
    int At = -1;
    TEdge Edge;
    // Moves on to the edge crossing row y (at or below the current one); the last row the
    // edge crosses + 1.
    int StartRow(int y) {
        if (At < 0 || Edge.Y1 <= y) {
            do ++At;
            while (Edges[At]->Y1 <= y);
            Edge = *Edges[At];
            Edge.StartAt(y);
        }
        return Edge.Y1;
    }
};

}  // namespace integer_polygon

// Calls sink(y, x0, x1) for the spans of rows yMin..yMax-1 in increasing y (and x). False when
// the polygon has more than kIntegerPolygonPoints points or one beyond +-kExactPolygonCoord.
template <class Sink>
bool ForIntegerPolygonSpans(const TPoint* poly, int n, int fillMode, int yMin, int yMax, Sink&& sink) {
    using integer_polygon::TEdge;
    if (n > kIntegerPolygonPoints) return false;
    for (int i = 0; i < n; ++i)
        if (std::llabs(poly[i].X) > kExactPolygonCoord || std::llabs(poly[i].Y) > kExactPolygonCoord) return false;
    if (n < 2) return true;
    TEdge edges[kIntegerPolygonPoints];
    int count = 0, turns = 0, minY = kExactPolygonCoord + 1, maxY = -kExactPolygonCoord - 1;
    for (int i = 0; i < n; ++i) {
        TPoint p = poly[i], q = poly[i + 1 < n ? i + 1 : 0];
        if (p.Y == q.Y) continue;
        const int dir = p.Y < q.Y ? 1 : -1;
        if (dir < 0) std::swap(p, q);
        if (count > 0 && edges[count - 1].Dir != dir) ++turns;
        edges[count++].Init(p, q, dir);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, q.Y);
    }
    if (count == 0) return true;
    if (edges[count - 1].Dir != edges[0].Dir) ++turns;
    const int rowFrom = std::max(yMin, minY), rowTo = std::min(yMax, maxY);
    if (turns == 2) {
        // Down once and up once: every row crosses one edge of each side, and both fill
        // modes fill between the two crossings.
        integer_polygon::TSide down, up;
        int first = 0;  // the first edge of the downward run, in boundary order
        while (edges[first].Dir != 1 || edges[first > 0 ? first - 1 : count - 1].Dir == 1) ++first;
        for (int k = 0; k < count; ++k) {
            const TEdge& e = edges[first + k < count ? first + k : first + k - count];
            if (e.Dir == 1) down.Edges[down.Count++] = &e;
            else up.Edges[count - 1 - k] = &e, ++up.Count;  // upward in boundary order: stored reversed
        }
        // Runs of rows that cross the same two edges.
        for (int y = rowFrom; y < rowTo;) {
            const int runEnd = std::min({down.StartRow(y), up.StartRow(y), rowTo});
            TEdge a = down.Edge, b = up.Edge;
            for (; y < runEnd; ++y) {
                const int xa = a.Next(), xb = b.Next();
                if (xa < xb) sink(y, xa, xb);
                else if (xb < xa) sink(y, xb, xa);
            }
            down.Edge = a;
            up.Edge = b;
        }
        return true;
    }
    std::pair<int, int> xs[kIntegerPolygonPoints];
    bool started[kIntegerPolygonPoints] = {};
    for (int y = rowFrom; y < rowTo; ++y) {
        int m = 0;
        for (int k = 0; k < count; ++k) {
            TEdge& e = edges[k];
            if (y < e.Y0 || y >= e.Y1) continue;
            if (!started[k]) {
                e.StartAt(y);
                started[k] = true;
            }
            m = raster::InsertCrossing(xs, m, e.Next(), e.Dir);
        }
        if (m < 2) continue;
        raster::FillRowCrossings(xs, m, fillMode, y, [](int x) { return x; }, sink);
    }
    return true;
}
