// How bar series share the category axis: counting before each drawing pass, the bar
// thickness, the slots, the stacking origins, the margins and ranges the bars ask for, the
// depth, the drawing direction and the visible points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Sources/Series.h"
#include "platform/rtl/Rounding.h"

namespace {

}  // namespace

// --- counting ---------------------------------------------------------------------------------

void TCustomBarSeries::DoBeforeDrawChart() {
    // The figures are rebuilt from zero on each pass, after the base class has done its part.
    // CalcBarWidth, CategoryPos and the range methods read them later, so this has to run before
    // them. Without a parent chart the reset values stay, and Slots() turns the 0 bars into one
    // slot.
    TChartSeries::DoBeforeDrawChart();
    BarOrder = 1;
    PreviousCount = 0;
    NumBars = 0;
    MaxBarPoints = -1;
    ClassSeriesCount = 0;
    if (!FParent) return;
    std::vector<int> groups;
    bool found = false;
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->GetSeries(i);
        if (!s->GetActive()) continue;
        // A series of another class takes no slot, but one with its values on y can raise the
        // number of category positions, which makes the bars thinner.
        if (!SameClass(s)) {
            if (s->MandatoryIsY() && MaxBarPoints < s->Count()) MaxBarPoints = s->Count();
            continue;
        }
        // The flag is set before the counting below, so this series does not push its own slot.
        // With three active mbSide series, the second one ends with NumBars 3, BarOrder 2 and the
        // first one's points in PreviousCount.
        found = found || s == this;
        ++ClassSeriesCount;
        if (MaxBarPoints < s->Count()) MaxBarPoints = s->Count() + (FSideMargins && s->Count() >= 1 ? 1 : 0);
        switch (FMultiBar) {
            case mbNone:
            case mbSelfStack: NumBars = 1; break;
            case mbSide:
            case mbSideAll:
                ++NumBars;
                if (!found) ++BarOrder;
                break;
            case mbStacked:
            case mbStacked100: {
                const int group = static_cast<TCustomBarSeries*>(s)->FStackGroup;
                // A stack takes one slot however many series it holds. Stack groups 0, 0 and 1
                // give two slots, numbered in the order in which the groups are first met.
                if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
                    groups.push_back(group);
                    ++NumBars;
                    if (!found) ++BarOrder;
                }
                break;
            }
        }
        if (!found) PreviousCount += s->Count();
    }
    // Counting alone is not enough when a group returns later. For groups 0, 1, 0 the third series
    // would have counted up to slot 3, but its group stands first in the list, so it moves to slot
    // 1 with its stack. In the modes without groups the list is empty and BarOrder stays as
    // counted.
    if (auto at = std::find(groups.begin(), groups.end(), FStackGroup); at != groups.end())
        BarOrder = int(at - groups.begin()) + 1;
    // A page size replaces the counted maximum, so bars sized by MaxBarPoints are as thick on a
    // partly filled last page as on a full one.
    const int perPage = FParent->GetPointsPerPage();
    // Self-stacked, the series are the categories: one position each (one bar wide would
    // cover them all).
    if (FMultiBar == mbSelfStack) MaxBarPoints = perPage != 0 ? perPage : ClassSeriesCount + (FSideMargins ? 1 : 0);
    else if (perPage > 0) MaxBarPoints = perPage;
}

// --- thickness and margins --------------------------------------------------------------------

void TCustomBarSeries::CalcBarWidth() {
    // A custom size is taken as it is: neither the percentage, the slots nor the rounding to an
    // even number applies to it.
    if (FCustomBarSize != 0) {
        BarWidth = FCustomBarSize;
        return;
    }
    TChartAxis* axis = CategoryAxis();
    // MaxBarPoints is a divisor below, and it is -1 until a series has been counted. The bars get
    // no thickness then, nor without a category axis.
    if (MaxBarPoints <= 0 || !axis) {
        BarWidth = 0;
        return;
    }
    // The sizes are kept in 64 bits until the final clamp, so that differences and percentages of
    // large pixel values do not overflow.
    const int64_t size = axis->AxisLength;
    int64_t space;
    if (FAutoBarSize) {
        // The thickness follows the axis range and not the number of points. An axis of 500 pixels
        // from 0 to 8 gives 500 / (2 + 8) = 50 pixels per category.
        space = RoundNearest64(double(size) / (2 + axis->Maximum() - axis->Minimum()));
    } else if (axis->GetAutomatic()) {
        // An automatic axis shares its length among the positions: 600 pixels and 6 positions give
        // 100. With 70 percent and two slots, 70 / 2 = 35 pixels remain per bar, which become 36
        // below.
        space = size / MaxBarPoints;
    } else {
        // The span of the categories and one step more; self-stacked, the series are the
        // categories. A single category spans one axis unit (a span of 0 would give bars
        // without width).
        TChartValueList* list = NotMandatoryList();
        // The axis range is fixed by hand here, so the room is measured between the pixels of the
        // categories themselves. Three self-stacked series count as categories 0 to 2, whatever
        // their own points hold.
        const bool self = FMultiBar == mbSelfStack;
        const int n = self ? ClassSeriesCount : Count();
        const double lo = self ? 0 : list->MinValue(), hi = self ? n - 1 : list->MaxValue();
        const double delta = hi == lo ? 1 : n > 0 ? (hi - lo) / n : 0;
        // On an inverted axis the pixels run the other way, so the distance is taken without its
        // sign. The first position is widened before the subtraction to keep it from overflowing.
        space = std::llabs(int64_t(axis->CalcPosValue(hi + delta)) - axis->CalcPosValue(lo)) / MaxBarPoints;
    }
    // The percentage applies to the whole category, and the slots divide what is left. The rest
    // stays as the gap between neighbouring categories, so the bars of one category touch.
    int64_t width = RoundNearest64(FBarWidthPercent * 0.01 * double(space)) / Slots();
    // Even, so a bar's halves are equal.
    if (width > 0 && width % 2 != 0) ++width;
    BarWidth = ClampToInt(width);
}

// Side by side over all points, a category holds one bar; otherwise it holds all the slots.
// Without side margins half of that is enough, as only half a group hangs over the outermost
// category. Two slots of 36 pixels ask for 72 with side margins and 36 without.
int TCustomBarSeries::BarMargin() const {
    const int64_t margin = FMultiBar == mbSideAll ? BarWidth : int64_t(BarWidth) * Slots();
    return ClampToInt(FSideMargins ? margin : margin / 2);
}

// The thickness has to be computed first, because BarMargin reads it. The room is added to what
// the base class already asked for, and the sums saturate instead of wrapping.
void TCustomBarSeries::CategoryMargins(int& a, int& b) {
    CalcBarWidth();
    const int margin = BarMargin();
    a = AddSat(a, margin);
    b = AddSat(b, margin);
}

// The font goes to the canvas first, since the text is measured with the canvas' current font. A
// text of 14 pixels, a callout of 20 and a visible frame of width 1 on both sides give 14 + 20 + 2
// = 36.
int TCustomBarSeries::CalcMarkLength(int valueIndex) {
    if (Count() == 0 || !Marks()->GetVisible() || !FParent) return 0;
    FParent->Canvas()->AssignFont(Marks()->GetFont());
    int64_t length = int64_t(InternalCalcMarkLength(valueIndex)) + Marks()->GetCallout()->GetLength();
    TChartPen* frame = Marks()->GetFrame();
    if (frame->GetVisible()) length += 2 * int64_t(frame->GetWidth());
    return ClampToInt(length);
}

// Vertical bars have their categories along x and need the room at left and right; the vertical
// counterpart below serves horizontal bars. For one series only one of the two adds category room.
void TCustomBarSeries::CalcHorizMargins(int& left, int& right) {
    TChartSeries::CalcHorizMargins(left, right);
    if (MandatoryIsY()) CategoryMargins(left, right);
}

void TCustomBarSeries::CalcVerticalMargins(int& top, int& bottom) {
    TChartSeries::CalcVerticalMargins(top, bottom);
    if (!MandatoryIsY()) CategoryMargins(top, bottom);
}

// The height does not depend on the text, so the index is ignored. It relies on CalcMarkLength
// having set the font of the marks.
int TBarSeries::InternalCalcMarkLength(int) { return FParent ? FParent->Canvas()->GetFontHeight() : 0; }

void TBarSeries::CalcVerticalMargins(int& top, int& bottom) {
    TCustomBarSeries::CalcVerticalMargins(top, bottom);
    int m = CalcMarkLength(0);
    if (m <= 0) return;
    m = AddSat(m, 1);
    // An inverted axis swaps the side on which positive bars end, so both kinds of room swap sides
    // with it.
    const bool inverted = GetVertAxis() && GetVertAxis()->GetInverted();
    // Marks go beyond the bars' ends: below bars under the origin, above those over it.
    if (GetUseYOrigin() && MinYValue() < GetYOrigin()) (inverted ? top : bottom) = AddSat(inverted ? top : bottom, m);
    // Room beyond the upper ends is left out only when the origin is in use and nothing rises over
    // it. Values -5 and 10 around an origin of 0 get room on both sides; without an origin only
    // this side gets it.
    if (!(GetUseYOrigin() && MaxYValue() <= GetYOrigin()))
        (inverted ? bottom : top) = AddSat(inverted ? bottom : top, m);
}

int THorizBarSeries::InternalCalcMarkLength(int valueIndex) {
    // Index -1 asks for the widest mark of the chart. Widths differ from text to text, so the
    // margin cannot be taken from one point as it is for vertical bars.
    if (valueIndex == -1) return FParent ? FParent->MaxMarkWidth() : 0;
    return Marks()->TextWidth(valueIndex);
}

void THorizBarSeries::CalcHorizMargins(int& left, int& right) {
    TCustomBarSeries::CalcHorizMargins(left, right);
    int m = CalcMarkLength(-1);
    if (m >= 1) m = AddSat(m, 1);
    const bool inverted = GetHorizAxis() && GetHorizAxis()->GetInverted();
    if (GetUseYOrigin() && MinXValue() < GetYOrigin()) left = AddSat(left, m);
    if (!(GetUseYOrigin() && MaxXValue() <= GetYOrigin()))
        (inverted ? left : right) = AddSat(inverted ? left : right, m);
}

// --- positions --------------------------------------------------------------------------------

int TCustomBarSeries::CategoryPos(int valueIndex) {
    // The result is the low edge of the bar, left or top, and not its centre. CalcSelectionPos
    // adds the half back.
    const bool vertical = MandatoryIsY();
    const int half = BarWidth / 2;
    int pos;
    if (FMultiBar == mbSideAll) {
        // The points of all series stand in one row. After a series with 4 points, point 0 of the
        // next one goes to category 4.
        const double category = double(valueIndex) + PreviousCount;
        pos = AddSat(vertical ? CalcXPosValue(category) : CalcYPosValue(category), -half);
    } else if (FMultiBar == mbSelfStack) {
        // All points of a self-stacked series share one category, the place of the series in the
        // chart's list, so the index plays no part.
        pos = AddSat(vertical ? CalcXPosValue(MinXValue()) : CalcYPosValue(MinYValue()), -half);
    } else {
        // The slots are centred as a group around the category's pixel. Three bars of 20 pixels
        // start at -30, -10 and +10 from it: for the first, 20 * (1 - 1.5 - 1) = -30.
        pos = vertical ? TChartSeries::CalcXPos(valueIndex) : TChartSeries::CalcYPos(valueIndex);
        if (FMultiBar == mbNone) pos = SubSat(pos, half);
        else pos = AddSat(pos, RoundNearest64(double(BarWidth) * (BarOrder - 0.5 * NumBars - 1)));
    }
    // The offset is a share of the thickness, so 50 percent of a 36 pixel bar moves it by 18
    // pixels. It applies in all modes.
    if (FOffsetPercent != 0) pos = AddSat(pos, RoundNearest64(FOffsetPercent * double(BarWidth) * 0.01));
    return pos;
}

// The pixel of a stacked sum; a category whose total is 0 has nothing to share out and sits at
// the value 0.
int TCustomBarSeries::ValuePos(int valueIndex) {
    if (FMultiBar == mbNone || FMultiBar == mbSide || FMultiBar == mbSideAll)
        return MandatoryIsY() ? TChartSeries::CalcYPos(valueIndex) : TChartSeries::CalcXPos(valueIndex);
    // The far end of a stacked bar is its origin plus its own value. For mbStacked100 this sum
    // becomes a share: an origin of 10, a value of 30 and a total of 50 give 40 * 100 / 50 = 80.
    const double v = PointOrigin(valueIndex, false) + MandatoryList()->GetValue(valueIndex);
    if (FMultiBar != mbStacked100) return CalcPosValue(v);
    const double total = PointOrigin(valueIndex, true);
    return CalcPosValue(total == 0 ? 0 : v * 100 / total);
}

// The engine asks in x and y. Each of the two methods picks the category or the value position by
// the direction of the bars, so the calculations exist once.
int TCustomBarSeries::CalcXPos(int valueIndex) { return MandatoryIsY() ? CategoryPos(valueIndex) : ValuePos(valueIndex); }

int TCustomBarSeries::CalcYPos(int valueIndex) { return MandatoryIsY() ? ValuePos(valueIndex) : CategoryPos(valueIndex); }

void TCustomBarSeries::CalcSelectionPos(int valueIndex, int& x, int& y) {
    TChartSeries::CalcSelectionPos(valueIndex, x, y);
    int& across = MandatoryIsY() ? x : y;
    across = AddSat(across, BarWidth / 2);
}

// --- origins ------------------------------------------------------------------------------------

bool TCustomBarSeries::StacksWith(TChartSeries* series) const {
    // The cast comes first because only bar series have a stack group. Inactive series are left
    // out, so hiding one closes the gap in the stack.
    auto* bar = dynamic_cast<TCustomBarSeries*>(series);
    return bar && series->GetActive() && SameClass(series) && bar->FStackGroup == FStackGroup;
}

double TCustomBarSeries::PointOrigin(int valueIndex, bool sumAll) {
    if (Stacked()) {
        // A point this series does not have stands on 0.
        if (!FParent || valueIndex < 0 || valueIndex >= Count()) return 0;
        // A value of 0 counts as positive and so sits on top of the positive stack.
        const bool negative = MandatoryList()->GetValue(valueIndex) < 0;
        double sum = 0;
        for (int i = 0; i < FParent->SeriesCount(); ++i) {
            TChartSeries* s = FParent->GetSeries(i);
            // Without sumAll only the series before this one add up, so the order in the chart is
            // the order of the stack, counted from the origin outwards.
            if (!sumAll && s == this) break;
            if (!StacksWith(s) || s->Count() <= valueIndex) continue;
            // With values 5, -3 and 4 in three series, the third bar starts at 5 and the second at
            // 0, as nothing negative precedes it.
            const double g = s->GetOriginValue(valueIndex);
            // Positive and negative values stack apart.
            if (negative ? g < 0 : g > 0) sum += g;
        }
        return sum;
    }
    if (FMultiBar == mbSelfStack) {
        TChartValueList* list = MandatoryList();
        double sum = 0;
        // Here the earlier points of the same series carry the bar, and their signs are not kept
        // apart. For values 2, 3 and 4 the last one starts at 5. The sum is rebuilt on each call.
        for (int i = 0; i < std::min(valueIndex, Count()); ++i) sum += list->GetValue(i);
        return sum;
    }
    return FYOrigin;
}

int TCustomBarSeries::InternalGetOriginPos(int valueIndex, int defaultPos) {
    const double p = PointOrigin(valueIndex, false);
    switch (FMultiBar) {
        case mbStacked:
        case mbSelfStack: return CalcPosValue(p);
        case mbStacked100: {
            const double total = PointOrigin(valueIndex, true);
            // The zero-total rule matches ValuePos. Otherwise the two ends of an empty bar would
            // lie at different places.
            return CalcPosValue(total == 0 ? 0 : p * 100 / total);
        }
        // Only bars that do not stack look at UseYOrigin. Without it they start at the pixel the
        // caller passes, an end of the value axis.
        default: return FUseYOrigin ? CalcPosValue(p) : defaultPos;
    }
}

int TBarSeries::GetOriginPos(int valueIndex) {
    return InternalGetOriginPos(valueIndex, GetVertAxis() ? GetVertAxis()->EndPixel : 0);
}

int THorizBarSeries::GetOriginPos(int valueIndex) {
    return InternalGetOriginPos(valueIndex, GetHorizAxis() ? GetHorizAxis()->StartPixel : 0);
}

// --- ranges ---------------------------------------------------------------------------------------

double TCustomBarSeries::MaxMandatoryValue(double value) {
    if (FMultiBar == mbStacked100) return 100;
    double r = value;
    TChartValueList* list = MandatoryList();
    if (FMultiBar == mbSelfStack) {
        r = list->Total();
    } else if (FMultiBar == mbStacked) {
        // The stack below lifts each point, so the highest own value need not be the highest end:
        // a 3 on top of 10 reaches 13.
        for (int i = 0; i < Count(); ++i) r = std::max(r, PointOrigin(i, false) + list->GetValue(i));
    }
    // The origin belongs to the range, or the foot of the bars would be cut off. Values from 10 to
    // 20 with an origin of 0 therefore still need an axis from 0.
    return FUseYOrigin ? std::max(r, FYOrigin) : r;
}

double TCustomBarSeries::MinMandatoryValue(double value) {
    if (FMultiBar == mbStacked100) return 0;
    double r = value;
    TChartValueList* list = MandatoryList();
    // Negative stacks reach further down than the series' own minimum: a -3 under a -4 ends at -7.
    if (FMultiBar == mbStacked || FMultiBar == mbSelfStack)
        for (int i = 0; i < Count(); ++i) r = std::min(r, PointOrigin(i, false) + list->GetValue(i));
    return FUseYOrigin ? std::min(r, FYOrigin) : r;
}

double TCustomBarSeries::MaxXValue() {
    if (!MandatoryIsY()) return MaxMandatoryValue(TChartSeries::MaxXValue());
    // The last category follows from the points before it: 4 earlier points and 3 own ones end at
    // 4 + 3 - 1 = 6. A self-stacked series starts and ends at the same category.
    if (FMultiBar == mbSideAll) return double(Count()) + PreviousCount - 1;
    return FMultiBar == mbSelfStack ? MinXValue() : TChartSeries::MaxXValue();
}

double TCustomBarSeries::MinXValue() {
    if (!MandatoryIsY()) return MinMandatoryValue(TChartSeries::MinXValue());
    // Each self-stacked series is one bar, at its place in the chart's list.
    if (FMultiBar == mbSelfStack && FParent) return FParent->SeriesList()->IndexOf(this);
    return TChartSeries::MinXValue();
}

double TCustomBarSeries::MaxYValue() {
    if (MandatoryIsY()) return MaxMandatoryValue(TChartSeries::MaxYValue());
    if (FMultiBar == mbSideAll) return double(Count()) + PreviousCount - 1;
    return FMultiBar == mbSelfStack ? MinYValue() : TChartSeries::MaxYValue();
}

double TCustomBarSeries::MinYValue() {
    if (MandatoryIsY()) return MinMandatoryValue(TChartSeries::MinYValue());
    if (FMultiBar == mbSelfStack && FParent) return FParent->SeriesList()->IndexOf(this);
    return TChartSeries::MinYValue();
}

// --- depth and direction --------------------------------------------------------------------------

void TCustomBarSeries::CalcDepthPositions() {
    TChartSeries::CalcDepthPositions();
    if (FDepthPercent == 0) return;
    // Half of the depth to be removed comes off each side, so the bar stays centred in its row.
    // With Z from 0 to 40 and 50 percent, 40 * 50 * 0.005 = 10 leaves 10 to 30. A percentage of 0
    // returned above and keeps the full depth.
    const int d = ClampToInt(RoundNearest64((int64_t(EndZ) - StartZ) * (100.0 - FDepthPercent) * 0.005));
    StartZ = AddSat(StartZ, d);
    EndZ = SubSat(EndZ, d);
}

// All bar series of one class that share the room stand in one depth row: the first one's.
void TCustomBarSeries::CalcZOrder() {
    if (FMultiBar != mbNone && FParent) {
        for (int i = 0; i < FParent->SeriesCount(); ++i) {
            TChartSeries* s = FParent->GetSeries(i);
            if (!s->GetActive() || (s != this && !SameClass(s))) continue;
            // The first active series of the class decides. If it is another one, its row is
            // copied, so that row must have been set already; if it is this one, the search ends
            // and the base class assigns a row.
            if (s != this) {
                DepthSlot = s->GetZOrder();
                return;
            }
            break;
        }
    }
    TChartSeries::CalcZOrder();
}

bool TBarSeries::MoreSameZOrder() { return GetMultiBar() != mbSideAll && TCustomBarSeries::MoreSameZOrder(); }

bool TBarSeries::DrawSeriesForward(int zOrder) {
    switch (GetMultiBar()) {
        case mbNone:
        case mbSide:
        case mbSideAll: return TCustomBarSeries::DrawSeriesForward(zOrder);
        // A stack grows the other way on screen when its axis is inverted, so the drawing order
        // turns with it.
        default: return !(GetVertAxis() && GetVertAxis()->GetInverted());
    }
}

bool THorizBarSeries::DrawSeriesForward(int zOrder) {
    switch (GetMultiBar()) {
        case mbNone: return TCustomBarSeries::DrawSeriesForward(zOrder);
        // Horizontal bars side by side are drawn backwards whatever the axis direction, unlike the
        // vertical ones, which leave this to the base class.
        case mbSide:
        case mbSideAll: return false;
        default: return !(GetHorizAxis() && GetHorizAxis()->GetInverted());
    }
}

// --- visible points ---------------------------------------------------------------------------------

void TCustomBarSeries::CalcFirstLastVisibleIndex() {
    if (FMultiBar == mbSelfStack) {
        // The points share one category, so they are visible together. An empty series gives -1
        // for both ends.
        VisibleFirst = Count() > 0 ? 0 : -1;
        VisibleLast = Count() - 1;
        return;
    }
    if (FParent && FParent->GetPointsPerPage() == 1) {
        // Pages count from 1 and points from 0, so page 3 shows point 2. A series too short for
        // the page shows nothing.
        VisibleFirst = FParent->GetPage() - 1;
        if (VisibleFirst >= Count()) VisibleFirst = -1;
        VisibleLast = VisibleFirst;
        return;
    }
    TChartSeries::CalcFirstLastVisibleIndex();
    // With nothing visible there is no range to widen. Otherwise each end first moves out while
    // the next bar still overlaps the chart, then over points at the same category, so that these
    // are not split.
    if (VisibleFirst < 0 || VisibleLast < 0) return;
    // A bar whose position lies outside the axis range may still reach into the chart.
    TChartValueList* across = NotMandatoryList();
    while (VisibleLast < Count() - 1 && IsPointInChartRect(VisibleLast + 1)) ++VisibleLast;
    while (VisibleLast < Count() - 1 && across->GetValue(VisibleLast + 1) == across->GetValue(VisibleLast)) ++VisibleLast;
    while (VisibleFirst >= 1 && IsPointInChartRect(VisibleFirst - 1)) --VisibleFirst;
    while (VisibleFirst >= 1 && across->GetValue(VisibleFirst - 1) == across->GetValue(VisibleFirst)) --VisibleFirst;
}

bool TCustomBarSeries::IsPointInChartRect(int valueIndex) {
    if (!FParent) return false;
    // The edges may come in reverse order, and the comparison needs them sorted. A bar that merely
    // touches the border of the chart does not count as inside.
    const TRect r = OrientRectangle(CalcBarBounds(valueIndex));
    const TRect& c = FParent->ChartRect;
    return r.Left < c.Right && r.Right > c.Left && r.Top < c.Bottom && r.Bottom > c.Top;
}
