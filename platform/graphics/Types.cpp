/*
 * Combines, tests and moves rectangles without shared state; intersection and union zero an empty
 * result, while moving and growing clamp edges to the int range.
 */
#include "platform/graphics/Types.h"

#include <algorithm>

bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
    // Built in a local first, so out may be the same object as a or b.
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    if (r.IsEmpty()) {
        out = TRect{};
        return false;
    }
    out = r;
    return true;
}

bool UnionRect(TRect& out, const TRect& a, const TRect& b) {
    // An empty operand is skipped, so its stray coordinates can't stretch the result.
    if (a.IsEmpty()) out = b;
    else if (b.IsEmpty()) out = a;
    else out = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
    if (out.IsEmpty()) {
        out = TRect{};
        return false;
    }
    return true;
}

bool PtInRect(const TRect& r, const TPoint& p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

namespace {
int Sat(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

void OffsetRect(TRect& r, int dx, int dy) {
    // Each edge clamps on its own: with Right 5 short of INT32_MAX, dx = 10 moves Left by 10 but
    // Right by 5.
    r.Left = Sat(static_cast<int64_t>(r.Left) + dx);
    r.Right = Sat(static_cast<int64_t>(r.Right) + dx);
    r.Top = Sat(static_cast<int64_t>(r.Top) + dy);
    r.Bottom = Sat(static_cast<int64_t>(r.Bottom) + dy);
}

void InflateRect(TRect& r, int dx, int dy) {
    r.Left = Sat(static_cast<int64_t>(r.Left) - dx);
    r.Right = Sat(static_cast<int64_t>(r.Right) + dx);
    r.Top = Sat(static_cast<int64_t>(r.Top) - dy);
    r.Bottom = Sat(static_cast<int64_t>(r.Bottom) + dy);
}
