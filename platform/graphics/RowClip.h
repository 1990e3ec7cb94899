#pragma once
// The visible spans of each row of a shape, looked up once per shape: the surface's width cut
// by the clip region's band of that row. Filling code then clips a span or a pixel without
// searching the region's bands again and again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/Region.h"

class TRowClip {
public:
    // Rows y0..y1-1 of a surface width x height under clip (none: whole rows). The clip must
    // outlive every use until the next Reset.
    void Reset(int width, int height, const TRegion* clip, int y0, int y1);
    // The smallest rectangle holding every visible pixel of the rows (may be empty).
    TRect Bounds() const { return FBounds; }
    // No clip: every pixel within the bounds is visible.
    bool Whole() const { return FWhole; }
    bool Visible(int x, int y) const {
        if (y < FY0 || y >= FY1 || x < 0 || x >= FWidth) return false;
        if (FWhole) return true;
        const TRow& r = FRows[static_cast<std::size_t>(y - FY0)];
        for (const TRegionSpan* s = r.Begin; s != r.End; ++s) {
            if (x < s->X0) return false;
            if (x < s->X1) return true;
        }
        return false;
    }
    // Calls fn(x0, x1) for the visible parts of [x0, x1) on row y, in increasing x.
    template <class Fn> void ForVisible(int y, int x0, int x1, Fn&& fn) const {
        if (y < FY0 || y >= FY1) return;
        if (x0 < 0) x0 = 0;
        if (x1 > FWidth) x1 = FWidth;
        if (x1 <= x0) return;
        if (FWhole) {
            fn(x0, x1);
            return;
        }
        const TRow& r = FRows[static_cast<std::size_t>(y - FY0)];
        for (const TRegionSpan* s = r.Begin; s != r.End; ++s) {
            if (s->X1 <= x0) continue;
            if (s->X0 >= x1) break;
            fn(s->X0 > x0 ? s->X0 : x0, s->X1 < x1 ? s->X1 : x1);
        }
    }

private:
    struct TRow {
        const TRegionSpan* Begin = nullptr;
        const TRegionSpan* End = nullptr;
    };
    int FWidth = 0;
    int FY0 = 0;
    int FY1 = 0;
    bool FWhole = true;  // no clip: every row visible from 0 to the width
    TRect FBounds;
    std::vector<TRow> FRows;
};

// Whether boxes lie wholly inside one clip, asked for thousands of small boxes in a row. A
// clip whose rows are each one span without a gap, the left ends first falling then rising
// and the right ends first rising then falling (a convex shape cut by rectangles: a 3-D
// chart's clip), holds a box exactly when it holds the box's top and bottom rows; any other
// clip is asked row by row.
class TBoxInClip {
public:
    // Region::ContainsRect's answer.
    bool Holds(const TRegion& clip, const TRect& box) {
        if (box.Left >= box.Right || box.Top >= box.Bottom) return true;
        if (&clip.Bands() != &FClip.Bands()) Learn(clip);
        if (!FConvex) return clip.ContainsRect(box);
        if (box.Top < FY0 || int64_t(box.Bottom) - FY0 > int64_t(FRows.size())) return false;
        const TRegionSpan top = FRows[size_t(box.Top - FY0)], bottom = FRows[size_t(box.Bottom - 1 - FY0)];
        return top.X0 <= box.Left && top.X1 >= box.Right && bottom.X0 <= box.Left && bottom.X1 >= box.Right;
    }

private:
    void Learn(const TRegion& clip);
    TRegion FClip;  // kept, so that the bands the rows were read from stay as they are
    bool FConvex = false;
    int FY0 = 0;
    std::vector<TRegionSpan> FRows;  // the one span of each row from FY0 on
};
