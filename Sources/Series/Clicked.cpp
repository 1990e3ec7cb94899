// The line family's margins, the points kept in the visible range, and which point lies under
// the mouse.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Sources/ReZadozu.h"
#include "Sources/Series/CustomSeries.h"
#include "Sources/VezUdivo.h"
#include "platform/rtl/Rounding.h"

// Works out, in pixels, the margins a line or area series needs, how far its visible range reaches
// and which point a click belongs to. CalcFirstLastVisibleIndex widens the range with
// IsPointInChartRect, and Clicked searches that range, so it relies on the range being computed
// first. A margin grows to the widest part that needs it rather than to the sum of the parts.
void TCustomSeries::InternalCalcMargin(bool sameSide, bool horizontal, int& a, int& b) {
    if (horizontal) FPointer->CalcHorizMargins(a, b);
    else FPointer->CalcVerticalMargins(a, b);
    if (ConnectPoints) {
        if (FStairs) {
            a = std::max(a, GetLinePen()->GetWidth());
            b = std::max(b, GetLinePen()->GetWidth());
        }
        if (FOutLine->GetVisible()) {
            a = std::max(a, FOutLine->GetWidth());
            b = std::max(b, FOutLine->GetWidth());
        }
    }
    if (Marks()->GetVisible() && sameSide) {
        const int length = CalcMarkLength();
        if (MandatoryIsY()) a = std::max(b, length);
        else b = std::max(a, length);
    }
}

void TCustomSeries::CalcHorizMargins(int& left, int& right) {
    TCustomLineSeries::CalcHorizMargins(left, right);
    InternalCalcMargin(!MandatoryIsY(), true, left, right);
}

void TCustomSeries::CalcVerticalMargins(int& top, int& bottom) {
    TCustomLineSeries::CalcVerticalMargins(top, bottom);
    InternalCalcMargin(MandatoryIsY(), false, top, bottom);
    // The band hangs below the line in 3-D, so only the bottom margin grows: 4 becomes 10 for a
    // line height of 10, while 12 stays.
    if (FLineHeight > 0 && !FDrawArea && FParent && FParent->GetView3D() && FLineHeight > bottom) bottom = FLineHeight;
}

bool TCustomSeries::IsPointInChartRect(int valueIndex) {
    if (!FParent) return false;
    // Positions are widened to 64 bits so that adding the pointer size cannot overflow. Touching
    // an edge is not enough: with Left at 50 and x at 45, a size of 5 is out and 6 is in.
    const int64_t x = CalcXPos(valueIndex), y = CalcYPos(valueIndex);
    const int64_t h = FPointer->GetHorizSize(), v = FPointer->GetVertSize();
    const TRect& r = FParent->ChartRect;
    // The pointer's box meets the chart rectangle.
    return x - h < r.Right && x + h > r.Left && y - v < r.Bottom && y + v > r.Top;
}

void TCustomSeries::CalcFirstLastVisibleIndex() {
    TCustomLineSeries::CalcFirstLastVisibleIndex();
    if (VisibleFirst < 0 || VisibleLast < 0) return;
    // Neighbours join while their pointer still reaches into the chart, then while they share the
    // end point's value on the other axis. For values 1, 2, 3, 3, 3, 4 with VisibleLast at 2, the
    // second step moves it to 4.
    TChartValueList* across = NotMandatoryList();
    while (VisibleLast + 1 < Count() && IsPointInChartRect(VisibleLast + 1)) ++VisibleLast;
    while (VisibleLast + 1 < Count() && across->GetValue(VisibleLast + 1) == across->GetValue(VisibleLast)) ++VisibleLast;
    while (VisibleFirst > 0 && IsPointInChartRect(VisibleFirst - 1)) --VisibleFirst;
    while (VisibleFirst > 0 && across->GetValue(VisibleFirst - 1) == across->GetValue(VisibleFirst)) --VisibleFirst;
}

bool TCustomSeries::ClickedPointer(int valueIndex, int px, int py, int x, int y) {
    PreparePointer(valueIndex);
    if (DoGetPointerStyle(valueIndex) == psNothing) return false;
    // The sizes are read after the style was asked for, since a handler may change the pointer.
    // The limit is exclusive: a size of 4 is hit at distance 3, not at 4.
    return std::llabs(int64_t(px) - x) < FPointer->GetHorizSize() && std::llabs(int64_t(py) - y) < FPointer->GetVertSize();
}

int TCustomSeries::Clicked(int x, int y) {
    if (FParent) FParent->Canvas()->Calculate2DPosition(x, y, StartZ);
    const int byBase = TCustomLineSeries::Clicked(x, y);
    if (byBase != -1 || VisibleFirst == -1 || VisibleLast == -1) return byBase;
    const TPoint p{x, y};
    const bool is3D = FParent && FParent->GetView3D();
    const int dx = FParent ? FParent->SeriesWidth3D : 0, dy = FParent ? FParent->SeriesHeight3D : 0;
    const bool vertical = MandatoryIsY();
    // One point before the visible range is included so that the line entering the chart from it
    // can be clicked.
    const int start = FClickableLine ? std::max(0, VisibleFirst - 1) : VisibleFirst;
    int px0 = 0, py0 = 0;
    auto segmentHit = [&](int px, int py) {
        if (is3D) {
            // In 3-D the line is a band swept through the depth. From (10, 50) to (30, 40) with
            // depth 8 by 6, the corners are (30, 40), (38, 34), (18, 44) and (10, 50).
            const TPoint face[4] = {{px, py}, {AddSat(px, dx), SubSat(py, dy)},
                                    {AddSat(px0, dx), SubSat(py0, dy)}, {px0, py0}};
            return PointInPolygon(p, face, 3);
        }
        if (!FStairs) return PointInLine(p, px, py, px0, py0);
        if (FInvertedStairs) return PointInLine(p, px0, py0, px0, py) || PointInLine(p, px0, py, px, py);
        return PointInLine(p, px0, py0, px, py0) || PointInLine(p, px, py0, px, py);
    };
    auto areaHit = [&](int t, int px, int py) {
        const int origin = GetOriginPos(t), prevOrigin = GetOriginPos(t - 1);
        PrevOriginPos = prevOrigin;
        const int a0 = vertical ? py0 : px0, a1 = vertical ? py : px;
        // Stairs have a flat top, so both corners take one value: for 50 then 30 that is 50, or 30
        // when inverted. Without stairs the top slopes from 50 to 30.
        const int a = FStairs ? (FInvertedStairs ? a1 : a0) : a0, b = FStairs ? (FInvertedStairs ? a1 : a0) : a1;
        TPoint quad[4] = {{px0, a}, {px, b}, {px, origin}, {px0, prevOrigin}};
        if (!vertical) {
            quad[0] = {a, py0};
            quad[1] = {b, py};
            quad[2] = {origin, py};
            quad[3] = {prevOrigin, py0};
        }
        return PointInPolygon(p, quad, 3);
    };
    for (int t = start; t <= VisibleLast && t < Count(); ++t) {
        const int px = CalcXPos(t), py = CalcYPos(t);
        if (FPointer->GetVisible() && ClickedPointer(t, px, py, x, y)) {
            if (OnClickPointer) OnClickPointer(this, t, x, y);
            return t;
        }
        if (px == x && py == y) return t;
        // A segment belongs to the point it starts from, hence t - 1. The first round has no
        // previous position yet, so it is skipped there.
        if (t > start && ((FClickableLine && segmentHit(px, py)) || (FDrawArea && areaHit(t, px, py)))) return t - 1;
        px0 = px;
        py0 = py;
    }
    return -1;
}
