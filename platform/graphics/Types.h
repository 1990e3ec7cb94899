#pragma once
// Screen geometry values of the platform: integer points, sizes and rectangles.
// A rectangle's Right and Bottom are exclusive for filling (the platform's rule).

#include <cstddef>
#include <cstdint>

#include "platform/rtl/Rounding.h"

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // Saturated: a rectangle spanning more than the int range is as wide as the range allows.
    int Width() const { return SubSat(Right, Left); }
    int Height() const { return SubSat(Bottom, Top); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, AddSat(left, width), AddSat(top, height)};
}
// The smallest rectangle holding count >= 1 points, its Right and Bottom the largest coordinates
// themselves (inclusive). Inline: fills take it per polygon.
inline TRect PointsBox(const TPoint* points, size_t count) {
    TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (size_t i = 1; i < count; ++i) {
        const TPoint p = points[i];
        r.Left = p.X < r.Left ? p.X : r.Left;
        r.Top = p.Y < r.Top ? p.Y : r.Top;
        r.Right = p.X > r.Right ? p.X : r.Right;
        r.Bottom = p.Y > r.Bottom ? p.Y : r.Bottom;
    }
    return r;
}
// Intersection; false (and an all-zero result) when the two do not overlap.
bool IntersectRect(TRect& out, const TRect& a, const TRect& b);
bool UnionRect(TRect& out, const TRect& a, const TRect& b);
// Right and Bottom excluded, as the platform's PtInRect.
bool PtInRect(const TRect& r, const TPoint& p);
void OffsetRect(TRect& r, int dx, int dy);
void InflateRect(TRect& r, int dx, int dy);
