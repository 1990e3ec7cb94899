// The legend under the mouse: which item a point hits, and what pressing an item's box does.
#include "Sources/Chart/Legend.h"

// Hit testing repeats the geometry of the last drawing to turn a point into a value index, and a
// press on that index then toggles or selects a series or group. Clicked relies on the row and
// column counts, bounds and last shown value that the layout left behind, and answers -1 for a
// miss. DoMouseDown takes such an index and returns whether the press is used up.
int TCustomChartLegend::Clicked(int x, int y) {
    TCustomAxisPanel* chart = Chart();
    if (!chart) return -1;
    TRect r = GetRectLegend();
    if (OnExtraSpace) {
        int extra = 0;
        OnExtraSpace(this, extra);
        r.Right -= extra;
    }
    if (!PointInRect(r, x, y)) return -1;

    chart->Canvas()->AssignFont(GetFont());
    const int h = CalcItemHeight();
    const int top = FirstItemTop() + 1;
    int row = -1;
    for (int i = 0; i < RowCount; ++i) {
        const int rowTop = top + h * i;
        // Both ends count as inside, so a point on the edge shared by two rows goes to the upper
        // one.
        if (y >= rowTop && y <= rowTop + h) {
            row = FInverted ? RowCount - 1 - i : i;
            break;
        }
    }
    if (row < 0) return -1;
    if (Vertical()) return row + FFirstValue;

    if (ColumnCount < 1) return -1;
    const int columnWidth = GetWidth() / ColumnCount;
    int index = -1;
    for (int c = 0; c < ColumnCount; ++c) {
        const int left = ShapeBounds.Left + 1 + columnWidth * c;
        if (x < left || x > left + columnWidth) continue;
        if (FInverted) {
            index = ColumnCount * row + (ColumnCount - c - 1);
            // The gaps of a short row must not count as items. Ten items in four columns leave
            // rest 2, so the top left cell gives 8 + 3 - 2 = 9, the last item.
            const int rest = (LastShownValue - FFirstValue + 1) % ColumnCount;
            if (rest > 0) index -= ColumnCount - rest;
        } else {
            index = ColumnCount * row + c;
        }
    }
    // A short last row of an inverted legend moves the reduced index below 0.
    if (index < 0 || index > ItemCount - 1) return -1;
    return index + FFirstValue;
}

bool TCustomChartLegend::DoMouseDown(int, int, int index) {
    if (!HasCheckBoxes() || index == -1) return false;
    TCustomAxisPanel* chart = Chart();
    if (!chart) return true;
    if (ComputedStyle == lsSeriesGroups) {
        TSeriesGroups* groups = chart->SeriesGroups();
        if (index < 0 || index >= groups->Count()) return true;
        if (FCheckBoxesStyle == cbsRadio) {
            for (int g = 0; g < groups->Count(); ++g) groups->Get(g)->SetActive(g == index ? gaYes : gaNo);
        } else {
            TSeriesGroup* group = groups->Get(index);
            // A group in any state other than gaNo is switched off.
            group->SetActive(group->GetActive() == gaNo ? gaYes : gaNo);
        }
    } else if (FCheckBoxesStyle == cbsRadio) {
        for (int i = 0;; ++i) {
            // The series are walked until the chart returns null, so exactly the one at index ends
            // up active.
            TChartSeries* s = chart->SeriesLegend(i, false);
            if (!s) break;
            s->SetActive(i == index);
        }
    } else if (TChartSeries* s = chart->SeriesLegend(index, false)) {
        s->SetActive(!s->GetActive());
    }
    return true;
}
