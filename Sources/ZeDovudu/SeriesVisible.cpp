#include "Sources/ZeDovudu.h"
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
    const TRect& r = ParentChart()->ChartRect;
    double lo, hi;
    if (axis->GetHorizontal()) {
        lo = axis->CalcPosPoint(axis->GetInverted() ? r.Right - axis->GetMinimumOffset() : r.Left + axis->GetMinimumOffset());
        hi = axis->CalcPosPoint(axis->GetInverted() ? r.Left + axis->GetMaximumOffset() : r.Right - axis->GetMaximumOffset());
    } else {
        lo = axis->CalcPosPoint(axis->GetInverted() ? r.Top : r.Bottom);
        hi = axis->CalcPosPoint(axis->GetInverted() ? r.Bottom : r.Top);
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
        if (!DrawBeyondEnd)
            while (last >= 1 && list->GetValue(last) > hi) --last;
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
    first = p * (ParentChart()->GetPage() - 1);
    if (first >= Count()) first = p * std::max(0, Count() / p - 1);
    last = first + p - 1;
    if (last >= Count()) last = Count() % p + first - 1;
}

String TChartSeries::GetMarkText(int valueIndex) {
    String text = GetXLabel(valueIndex);
    if (OnGetMarkText) OnGetMarkText(this, valueIndex, text);
    return text;
}
