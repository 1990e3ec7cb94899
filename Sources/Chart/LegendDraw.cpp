// Drawing the legend's items: texts in their columns, symbols, check boxes and dividing lines,
// each item's place remembered for the hit test and for editing.
#include <algorithm>

#include "Sources/Chart/LegendLayout.h"

namespace {

bool FirstColumnRight(TLegendTextStyle s) {
    switch (s) {
        case ltsLeftValue: case ltsLeftPercent: case ltsXValue: case ltsValue: case ltsPercent:
        case ltsXAndValue: case ltsXAndPercent:
            return true;
        default:
            return false;
    }
}

bool SecondColumnRight(TLegendTextStyle s) {
    return s == ltsRightValue || s == ltsRightPercent || s == ltsXAndValue || s == ltsXAndPercent;
}

}  // namespace

void TLegendLayout::DrawItems() {
    TChartSeries* legendSeries = L.GetLegendSeries();
    TLegendItems* items = L.Item();
    if (!items->Custom) items->ClearItems();
    // The symbol pen handed to the chart is the legend's own: the chart keeps it only while
    // the items are drawn.
    const TSavedValue pen(Chart->LegendSymbolPen);
    const TSavedValue drawing(Chart->DrawingLegend, true);
    const int first = L.GetFirstValue();
    const int last = L.LastShownValue;
    if (L.GetInverted())
        for (int v = last; v >= first; --v) DrawItem(v, last - v, legendSeries);
    else
        for (int v = first; v <= last; ++v) DrawItem(v, v - first, legendSeries);
}

void TLegendLayout::DrawItem(int v, int k, TChartSeries* legendSeries) {
    if (k >= L.ItemCount) return;
    C->Brush()->SetColor(L.GetColor());
    C->Brush()->SetStyle(bsClear);
    C->SetBackMode(cbmTransparent);
    L.PrepareSymbolPen();

    int textX = TextX, symbolX = SymbolX, checkX = CheckX;
    int y = L.FirstItemTop() + 1 + TopMargin;
    int row = k;
    if (!L.Vertical()) {
        row = k / L.ColumnCount;
        const int shift = (k % L.ColumnCount) * (TextWidth + L.SymbolWidth + (L.HasCheckBoxes() ? 23 : 8));
        textX += shift;
        symbolX += shift;
        checkX += shift;
    }
    y += ItemHeight * row + L.GetVertSpacing() / 2;
    LegendChartPos(&L, v, textX, y, symbolX);

    if (L.GetFontSeriesColor()) {
        TColor colour = clNone;
        if (L.ComputedStyle == lsSeries || L.ComputedStyle == lsLastValues) {
            if (TChartSeries* s = Chart->SeriesLegend(v, !L.GetCheckBoxes())) colour = s->GetSeriesColor();
        } else if (L.ComputedStyle == lsValues && legendSeries) {
            colour = legendSeries->LegendItemColor(v);
        }
        if (colour != clNone) C->Font()->SetColor(colour);
    }

    DrawTexts(v, k, textX - 2, y);

    TLegendItems* items = L.Item();
    TRect symbol;
    if (items->Custom && items->Find(k)) {
        symbol = items->Find(k)->SymbolRect;
    } else {
        const bool continuous = L.GetSymbol()->GetContinuous();
        const int shown = L.LastShownValue - L.GetFirstValue() + 1;
        symbol.Left = symbolX;
        symbol.Right = symbolX + L.SymbolWidth;
        symbol.Top = continuous && k > 0 ? y : y + 2;
        symbol.Bottom = y + ItemHeight + 1;
        if (!(continuous && k < shown - 1)) symbol.Bottom -= L.GetVertSpacing() + 3;
        items->Get(k)->SymbolRect = symbol;
    }
    DrawSymbolAndCheckBox(v, k, symbol, checkX, y, legendSeries);
    DrawDividingLine(k, L.HasCheckBoxes() ? checkX : std::min(symbolX, textX), y);
}

int TLegendLayout::DrawTexts(int v, int k, int x, int y) {
    TLegendItems* items = L.Item();
    TLegendItem* edited = items->Custom ? items->Find(k) : nullptr;
    const std::array<String, 2>& texts = TextsOf(v);
    const bool html = L.GetTextFormat() == ttfHtml;
    const int textY = y + (L.HasCheckBoxes() ? 1 : 0);
    for (int c = 0; c < 2; ++c) {
        const int width = L.TextColumnWidths[c];
        bool right = false;
        if (L.ComputedStyle != lsSeries)
            right = c == 0 ? FirstColumnRight(L.GetTextStyle()) : SecondColumnRight(L.GetTextStyle());
        int drawX = right ? x + width : x;
        int align = right ? TA_RIGHT : TA_LEFT;
        String text = texts[size_t(c)];
        if (edited) {
            text = c == 0 ? edited->GetText() : edited->GetText2();
            if (c == 0) {
                drawX = edited->Left;
                align = edited->Align;
            }
        }
        C->SetTextAlign(align);
        if (!text.empty()) C->TextOut(drawX, textY, text, html);
        if (c == 0 && !edited) {
            TLegendItem* item = items->Get(k);
            item->Left = drawX;
            item->Top = textY;
            item->Record(texts[0], texts[1]);
            item->Align = align;
        }
        x += width + SpaceWidth;
    }
    C->SetTextAlign(TA_LEFT);
    return x;
}

void TLegendLayout::DrawSymbol(TChartSeries* series, int valueIndex, const TRect& r) {
    TLegendSymbol* symbol = L.GetSymbol();
    if (symbol->OnDraw) symbol->OnDraw(symbol, series, valueIndex, r);
    else if (L.SymbolWidth > 0) {
        if (series) series->DrawLegend(valueIndex, r);
        else symbol->Draw(clWhite, r);
    }
}

void TLegendLayout::DrawSymbolAndCheckBox(int v, int k, const TRect& symbol, int checkX, int y,
                                          TChartSeries* legendSeries) {
    (void)k;
    const int checkY = y + (ItemHeight - L.GetVertSpacing() - 11) / 2 - 1;
    const bool checkBox = L.GetCheckBoxesStyle() == cbsCheck;
    auto drawCheck = [&](bool checked) {
        TeeDrawCheckBox(checkX, checkY, C->ReferenceCanvas(), checked, L.GetColor(), checkBox);
    };
    switch (L.ComputedStyle) {
        case lsSeriesGroups:
            if (L.GetCheckBoxes()) {
                TSeriesGroups* groups = Chart->SeriesGroups();
                if (v < groups->Count()) drawCheck(groups->Get(v)->GetActive() == gaYes);
            }
            break;
        case lsSeries:
        case lsLastValues:
            if (!L.GetCheckBoxes()) {
                if (TChartSeries* s = Chart->ActiveSeriesLegend(v)) DrawSymbol(s, -1, symbol);
            } else if (TChartSeries* s = Chart->SeriesLegend(v, false)) {
                drawCheck(s->GetActive());
                DrawSymbol(s, -1, symbol);
            }
            break;
        case lsValues:
            if (legendSeries) DrawSymbol(legendSeries, legendSeries->LegendToValueIndex(v), symbol);
            else DrawSymbol(nullptr, v, symbol);
            break;
        default:
            break;
    }
}

void TLegendLayout::DrawDividingLine(int k, int itemX, int y) {
    TChartHiddenPen* pen = L.GetDividingLines();
    if (k == 0 || !pen->GetVisible()) return;
    if (!L.Vertical() && k >= L.ColumnCount) return;
    C->AssignVisiblePen(pen);
    const int o = L.GetPen()->GetVisible() ? (L.GetPen()->GetWidth() + 1) / 2 : 0;
    const TRect& b = L.ShapeBounds;
    if (L.Vertical()) {
        const int lineY = y - L.GetVertSpacing() / 2;
        C->DoHorizLine(b.Left + o, b.Right - o, lineY);
    } else {
        C->DoVertLine(itemX - 3, y, b.Bottom - o);
    }
}
