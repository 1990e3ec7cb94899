// Which points a drawing pass looks at: those inside the axis range, or those of one page.
#include <algorithm>

#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/ValueList.h"
#include "platform/rtl/Rounding.h"

void TChartSeries::CalcFirstLastVisibleIndex() {
    VisibleFirst = VisibleLast = -1;
    const int n = Count() - 1;
    if (n < 0) return;
    TChartValueList* list = NotMandatoryList();
    TChartAxis* axis = MandatoryIsY() ? GetHorizAxis() : GetVertAxis();
    if (!ClipToAxis || !axis || !ParentChart() || list->GetOrder() == loNone) {
        VisibleFirst = 0;
        VisibleLast = n;
        return;
    }
    // The values at the ends of the chart rectangle, each end moved inwards by its offset.
    const TRect& r = ParentChart()->ChartRect;
    const int minOffset = axis->GetMinimumOffset(), maxOffset = axis->GetMaximumOffset();
    const bool inverted = axis->GetInverted();
    double lo, hi;
    if (axis->GetHorizontal()) {
        lo = axis->CalcPosPoint(inverted ? SubSat(r.Right, minOffset) : AddSat(r.Left, minOffset));
        hi = axis->CalcPosPoint(inverted ? AddSat(r.Left, maxOffset) : SubSat(r.Right, maxOffset));
    } else {
        lo = axis->CalcPosPoint(inverted ? AddSat(r.Top, minOffset) : SubSat(r.Bottom, minOffset));
        hi = axis->CalcPosPoint(inverted ? SubSat(r.Bottom, maxOffset) : AddSat(r.Top, maxOffset));
    }
    if (lo > hi) std::swap(lo, hi);
    int first = 0;
    if (list->GetValue(0) <= lo)
        while (list->GetValue(first) < lo)
            if (++first > n) return;
    int last;
    if (list->GetValue(n) <= hi) {
        last = n;
    } else {
        last = first;
        while (last < n && list->GetValue(last) < hi) ++last;
        if (!DrawBeyondEnd) {
            while (last >= 1 && list->GetValue(last) > hi) --last;
            // Nothing before the maximum: no point is visible.
            if (last < first || list->GetValue(last) > hi) return;
        }
    }
    VisibleFirst = first;
    VisibleLast = last;
}

void TChartSeries::CalcFirstLastPage(int& first, int& last) {
    if (Count() == 0) {
        first = last = -1;
        return;
    }
    const int p = ParentChart() ? ParentChart()->GetPointsPerPage() : 0;
    if (p < 1) {
        first = 0;
        last = Count() - 1;
        return;
    }
    // Wide: a page of the int range's size ends past it.
    const int64_t n = Count();
    int64_t from = int64_t(p) * (std::max(ParentChart()->GetPage(), 1) - 1);
    if (from >= n) from = p * std::max<int64_t>(0, n / p - 1);
    int64_t to = from + p - 1;
    if (to >= n) to = n % p + from - 1;
    first = static_cast<int>(from);
    last = static_cast<int>(to);
}
