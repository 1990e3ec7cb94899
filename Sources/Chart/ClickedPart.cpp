// The chart's hit test: which part lies under a point, in the order in which the parts cover
// one another on the screen.
#include "Sources/Chart/CustomChart.h"

// Finds the chart part under a point by asking the parts in turn and returning at the first hit,
// so the order of the tests decides which of two overlapping parts wins. The legend is asked at
// one of two places, depending on whether it is hand-placed or docked. The result carries only the
// fields that suit the part: an item index, a series or an axis.
void TCustomChart::CalcClickedPart(const TPoint& pos, TChartClickedPart& part) {
    part = CalcNeedClickedPart(pos, false);
}

TChartClickedPart TCustomChart::CalcNeedClickedPart(const TPoint& pos, bool onlyNeeded) {
    const int x = pos.X, y = pos.Y;
    TChartClickedPart part;

    // A hand-placed legend is drawn after the series, over them.
    if (const int item = LegendClickedAt(x, y, true); item != -1) {
        part.Style = cpLegend;
        part.ValueIndex = item;
        return part;
    }

    // Backwards, so that where two series overlap the later one in the list wins.
    for (int i = SeriesCount() - 1; i >= 0; --i) {
        TChartSeries* s = GetSeries(i);
        if (!s->GetActive()) continue;
        // A series nobody listens to is passed over together with its marks, and the search goes
        // on to what lies beneath it.
        if (onlyNeeded && !s->RaiseClicked() && !OnClickSeries) continue;
        int index = s->Clicked(x, y);
        if (index != -1) {
            part = {cpSeries, index, s, nullptr};
            return part;
        }
        // Marks are tried right after their own series, so the marks of a later series win over
        // the points of an earlier one.
        if (s->Marks() && s->Marks()->GetVisible()) {
            index = s->Marks()->Clicked(x, y);
            if (index != -1) {
                part = {cpSeriesMarks, index, s, nullptr};
                return part;
            }
        }
    }

    for (int i = 0; i < AxesList()->Count(); ++i) {
        TChartAxis* axis = AxesList()->Get(i);
        if (axis->Clicked(x, y)) {
            part = {cpAxis, -1, nullptr, axis};
            return part;
        }
        if (axis->GetTitle()->Clicked(x, y)) {
            part = {cpAxisTitle, -1, nullptr, axis};
            return part;
        }
    }

    if (const int item = LegendClickedAt(x, y, false); item != -1) {
        part.Style = cpLegend;
        part.ValueIndex = item;
        return part;
    }

    const std::pair<TChartTitle*, TChartClickedPartStyle> titles[] = {
        {GetTitle(), cpTitle}, {GetSubTitle(), cpSubTitle}, {GetFoot(), cpFoot}, {GetSubFoot(), cpSubFoot}};
    for (const auto& [title, style] : titles) {
        if (title->Clicked(x, y)) {
            part.Style = style;
            return part;
        }
    }

    // Over the plot area of a chart without an active series the style stays cpNone, as it does
    // outside every part.
    if (PointInRect(ChartRect, x, y) && CountActiveSeries() > 0) part.Style = cpChartRect;
    return part;
}

// --- the legend's part ---------------------------------------------------------------------------

int TCustomChart::LegendClickedAt(int x, int y, bool customPositioned) {
    // The two calls in the hit test ask for opposite positions, so the legend itself is tested in
    // at most one of them. A hidden legend is never hit.
    if (!FLegend->GetVisible() || FLegend->GetCustomPosition() != customPositioned) return -1;
    return FLegend->Clicked(x, y);
}

bool TCustomChart::LegendMouseDown(int x, int y, int index) { return FLegend->DoMouseDown(x, y, index); }
