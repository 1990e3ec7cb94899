// What the legend shows: its computed style, its series, the text of each item, item height,
// and the symbol's width and plain drawing.
#include <algorithm>

#include "Sources/Chart/Legend.h"
#include "platform/rtl/Rounding.h"

// The content of the legend follows from ComputedStyle, which is worked out here and then decides
// how an item index becomes a text. The measuring methods use the font currently selected on the
// chart's canvas, so callers have to assign the legend's font first. Item height feeds the row
// count, the hit test and the size of squared symbols, which keeps drawing and mouse in step.
void TCustomChartLegend::CalcLegendStyle() {
    if (FLegendStyle != lsAuto) {
        ComputedStyle = FLegendStyle;
        return;
    }
    TCustomAxisPanel* chart = Chart();
    const int active = chart ? chart->CountActiveSeries() : 0;
    // An automatic legend lists values for at most one active series, and series for two or more
    // or whenever it has check boxes.
    ComputedStyle = !FCheckBoxes && active < 2 ? lsValues : lsSeries;
}

bool TCustomChartLegend::ShouldDraw() const {
    if (!GetVisible()) return false;
    if (HasCheckBoxes()) return true;
    TCustomAxisPanel* chart = Chart();
    return chart && chart->CountActiveSeries() > 0;
}

// A series set by hand wins. Next comes the first active series if it is shown in legends, then
// any active one that is. Failing that, the first active series is returned although it is hidden,
// or null if none is active, so callers check both.
TChartSeries* TCustomChartLegend::GetLegendSeries() const {
    if (FSeries) return FSeries;
    TCustomAxisPanel* chart = Chart();
    if (!chart) return nullptr;
    TChartSeries* first = nullptr;  // the chart's first active series
    for (int i = 0; i < chart->SeriesCount() && !first; ++i)
        if (chart->GetSeries(i)->GetActive()) first = chart->GetSeries(i);
    if (first && first->GetShowInLegend()) return first;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->GetSeries(i);
        if (s->GetActive() && s->GetShowInLegend()) return s;
    }
    return first;
}

int TCustomChartLegend::CalcItemHeight() {
    TCustomAxisPanel* chart = Chart();
    int h = chart ? chart->Canvas()->GetFontHeight() : 0;
    // Rows with check boxes are at least 17 high, however small the font.
    if (HasCheckBoxes()) h = std::max(17, h);
    h = AddSat(h, FVertSpacing);
    if (Vertical() && FDividingLines->GetVisible()) h = AddSat(h, FDividingLines->GetWidth());
    return h;
}

// Needs TitleShown and the title's TextBlockHeight to be current. A box top of 30 with a title
// block of 20 puts the first item at 52, plus the height of a visible shadow if the title is not
// transparent.
int TCustomChartLegend::FirstItemTop() const {
    int top = ShapeBounds.Top;
    if (TitleShown) {
        top = AddSat(top, int64_t(FTitle->TextBlockHeight) + 2);
        TTeeShadow* sh = FTitle->GetShadow();
        if (!FTitle->GetTransparent() && sh->GetVisible()) top = AddSat(top, AbsSat(sh->GetVertSize()));
    }
    return top;
}

void TCustomChartLegend::PrepareSymbolPen() {
    if (TCustomAxisPanel* chart = Chart()) chart->LegendSymbolPen = FSymbol->GetDefaultPen() ? nullptr : FSymbol->GetPen();
}

String TCustomChartLegend::FormattedLegend(int index) {
    TCustomAxisPanel* chart = Chart();
    if (!chart) return {};
    switch (ComputedStyle) {
        case lsSeries:
            return chart->SeriesTitleLegend(index, !FCheckBoxes);
        case lsValues:
            return chart->FormattedValueLegend(GetLegendSeries(), index);
        case lsLastValues: {
            TChartSeries* s = chart->SeriesLegend(index, !FCheckBoxes);
            return s ? chart->FormattedValueLegend(s, s->CountLegendItems() - 1) : String();
        }
        case lsSeriesGroups: {
            TSeriesGroups* groups = chart->SeriesGroups();
            return index >= 0 && index < groups->Count() ? groups->Get(index)->GetName() : String();
        }
        default:
            return {};
    }
}

String TCustomChartLegend::FormattedValue(TChartSeries* series, int valueIndex) {
    if (!series || valueIndex < 0) return {};
    String s = series->LegendString(valueIndex, FTextStyle);
    // An item has one row of fixed height, so a text of several lines is joined into one.
    std::replace(s.begin(), s.end(), TeeLineSeparator, ' ');
    return s;
}

// --- symbol -----------------------------------------------------------------------------------------

int TLegendSymbol::CalcWidth(int textWidth) {
    if (!FVisible) return 0;
    if (FSquared) return SubSat(FLegend->CalcItemHeight(), 5);
    if (FWidthUnits == lcsPixels) return FWidth;
    // A width of 30 percent for a text of 72 gives 21.6, rounded to 22.
    return RoundNearest(double(FWidth) * textWidth * 0.01);
}

void TLegendSymbol::Draw(TColor colour, const TRect& r) {
    TCustomAxisPanel* chart = FLegend->Chart();
    if (!chart) return;
    TCanvas3D* c = chart->Canvas();
    if (FShadow->GetVisible() && FShadow->GetSize() != 0) FShadow->Draw(c, r);
    if (!FDefaultPen) c->AssignVisiblePen(FPen.get());
    if (FGradient->GetVisible()) {
        // The item's colour is no setting of the symbol: no repaint for it.
        TNotifyEvent keep = std::move(FGradient->OnChange);
        // The handler is put back before the gradient is drawn, so later changes by the user are
        // reported again.
        FGradient->OnChange = nullptr;
        FGradient->SetEndColor(colour);
        FGradient->OnChange = std::move(keep);
        FGradient->Draw(c, r);
        // The gradient has already filled the box, so the rectangle below may only add the
        // outline.
        c->Brush()->SetStyle(bsClear);
    } else {
        c->Brush()->SetColor(colour);
    }
    TRect box = r;
    // Without an outline the fill is extended by one pixel to the right and down, over the edge a
    // pen would have drawn.
    if (c->Pen()->GetStyle() == psClear && c->Brush()->GetStyle() != bsClear) {
        box.Right = AddSat(box.Right, 1);
        box.Bottom = AddSat(box.Bottom, 1);
    }
    c->Rectangle(box);
}
