// Drawing the legend's items: texts in their columns, symbols, check boxes and dividing lines,
// each item's place remembered for the hit test and for editing.
#include <algorithm>

#include "Sources/Chart/LegendLayout.h"
#include "platform/rtl/Rounding.h"

namespace {

// Values, percentages and X values are right-aligned so that they line up at the column's edge.
// With ltsLeftValue only the first column is, with ltsRightValue only the second, with
// ltsXAndValue both.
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
    TChartSeries* legendSeries = Legend.GetLegendSeries();
    TLegendItems* items = Legend.Item();
    // Edited items survive the redraw; otherwise the list is rebuilt from what is drawn now.
    if (!items->Custom) items->ClearItems();
    // The symbol pen handed to the chart is the legend's own: the chart keeps it only while
    // the items are drawn.
    const TSavedValue pen(Chart->LegendSymbolPen);
    const TSavedValue drawing(Chart->DrawingLegend, true);
    // Here v is the index of the series, group or value, and k = 0, 1, 2... its place in the
    // legend. With first 2 and last 5, the inverted order puts v = 5 at k = 0 and v = 2 at k = 3.
    // A last value of -1 runs neither loop.
    const int first = Legend.GetFirstValue();
    const int last = Legend.LastShownValue;
    if (Legend.GetInverted())
        for (int v = last; v >= first; --v) DrawItem(v, last - v, legendSeries);
    else
        for (int v = first; v <= last; ++v) DrawItem(v, v - first, legendSeries);
}

void TLegendLayout::DrawItem(int v, int k, TChartSeries* legendSeries) {
    if (k >= Legend.ItemCount) return;
    // Set again for each item, because drawing the previous symbol, perhaps in a user's OnDraw,
    // can change the canvas.
    Canvas->Brush()->SetColor(Legend.GetColor());
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetBackMode(cbmTransparent);
    Legend.PrepareSymbolPen();

    int textX = TextX, symbolX = SymbolX, checkX = CheckX;
    int y = AddSat(Legend.FirstItemTop(), int64_t(TopMargin) + 1);
    int row = k;
    if (!Legend.Vertical()) {
        // Items fill a horizontal legend row by row. With 3 columns, k = 4 falls in row 1, column
        // 1; with TextWidth 50, SymbolWidth 10 and no check boxes it is shifted by 50 + 10 + 8 =
        // 68 pixels.
        row = k / Legend.ColumnCount;
        const int itemWidth = AddSat(TextWidth, int64_t(Legend.SymbolWidth) + (Legend.HasCheckBoxes() ? 23 : 8));
        const int shift = MulSat(k % Legend.ColumnCount, itemWidth);
        textX = AddSat(textX, shift);
        symbolX = AddSat(symbolX, shift);
        checkX = AddSat(checkX, shift);
    }
    // Half the spacing goes above the item; DrawDividingLine takes the same half off again to find
    // the border between two items.
    y = AddSat(y, int64_t(ItemHeight) * row + Legend.GetVertSpacing() / 2);
    // Must run before anything is placed, since texts, symbol and dividing line all use the values
    // the handler may change. checkX is not passed, so a check box follows only a changed y.
    LegendChartPos(&Legend, v, textX, y, symbolX);

    if (Legend.GetFontSeriesColor()) {
        TColor colour = clNone;
        if (Legend.ComputedStyle == lsSeries || Legend.ComputedStyle == lsLastValues) {
            // With check boxes the legend lists inactive series too, so the lookup has to count
            // them for v to mean the same series.
            if (TChartSeries* s = Chart->SeriesLegend(v, !Legend.GetCheckBoxes())) colour = s->GetSeriesColor();
        } else if (Legend.ComputedStyle == lsValues && legendSeries) {
            colour = legendSeries->LegendItemColor(v);
        }
        // Series groups, and lines for which no series is found, leave the font colour alone.
        if (colour != clNone) Canvas->Font()->SetColor(colour);
    }

    DrawTexts(v, k, SubSat(textX, 2), y);

    TLegendItems* items = Legend.Item();
    TRect symbol;
    if (items->Custom && items->Find(k)) {
        symbol = items->Find(k)->SymbolRect;
    } else {
        const bool continuous = Legend.GetSymbol()->GetContinuous();
        const int shown = Legend.LastShownValue - Legend.GetFirstValue() + 1;
        symbol.Left = symbolX;
        symbol.Right = AddSat(symbolX, Legend.SymbolWidth);
        // With y = 100, ItemHeight 20 and spacing 4, a separate symbol runs from 102 to 121 - 7 =
        // 114. A continuous one in the middle of a vertical legend runs from 100 to 121, meeting
        // the next item at 120; the first keeps its gap above and the last its gap below.
        symbol.Top = continuous && k > 0 ? y : AddSat(y, 2);
        symbol.Bottom = AddSat(y, int64_t(ItemHeight) + 1);
        if (!(continuous && k < shown - 1)) symbol.Bottom = SubSat(symbol.Bottom, int64_t(Legend.GetVertSpacing()) + 3);
        items->Get(k)->SymbolRect = symbol;
    }
    DrawSymbolAndCheckBox(v, k, symbol, checkX, y, legendSeries);
    // The line goes left of whatever comes first in the item; without a check box that may be the
    // text, when the symbol is on its right.
    DrawDividingLine(k, Legend.HasCheckBoxes() ? checkX : std::min(symbolX, textX), y);
}

int TLegendLayout::DrawTexts(int v, int k, int x, int y) {
    TLegendItems* items = Legend.Item();
    TLegendItem* edited = items->Custom ? items->Find(k) : nullptr;
    const std::array<String, 2>& texts = TextsOf(v);
    const bool html = Legend.GetTextFormat() == ttfHtml;
    const int textY = AddSat(y, Legend.HasCheckBoxes() ? 1 : 0);
    for (int c = 0; c < 2; ++c) {
        const int width = Legend.TextColumnWidths[c];
        bool right = false;
        if (Legend.ComputedStyle != lsSeries)
            right = c == 0 ? FirstColumnRight(Legend.GetTextStyle()) : SecondColumnRight(Legend.GetTextStyle());
        // Right-aligned text is anchored at the column's right edge: x = 10 and width 40 give 50.
        int drawX = right ? AddSat(x, width) : x;
        int align = right ? TA_RIGHT : TA_LEFT;
        String text = texts[size_t(c)];
        // An edited item supplies both texts but the position of the first column only; the second
        // is still placed by the column widths.
        if (edited) {
            text = c == 0 ? edited->GetText() : edited->GetText2();
            if (c == 0) {
                drawX = edited->Left;
                align = edited->Align;
            }
        }
        Canvas->SetTextAlign(align);
        if (!text.empty()) Canvas->TextOut(drawX, textY, text, html);
        if (c == 0 && !edited) {
            TLegendItem* item = items->Get(k);
            // Stored once, in the first column's pass. Record is used because SetText would mark
            // the list as edited and ask for a repaint during drawing.
            item->Left = drawX;
            item->Top = textY;
            item->Record(texts[0], texts[1]);
            item->Align = align;
        }
        // An empty text still takes up its column, so the second column stays aligned from item to
        // item.
        x = AddSat(x, int64_t(width) + SpaceWidth);
    }
    Canvas->SetTextAlign(TA_LEFT);
    return x;
}

void TLegendLayout::DrawSymbol(TChartSeries* series, int valueIndex, const TRect& r) {
    TLegendSymbol* symbol = Legend.GetSymbol();
    // A handler replaces the built-in drawing entirely and is called even when SymbolWidth is 0.
    if (symbol->OnDraw) symbol->OnDraw(symbol, series, valueIndex, r);
    else if (Legend.SymbolWidth > 0) {
        if (series) series->DrawLegend(valueIndex, r);
        else symbol->Draw(clWhite, r);
    }
}

void TLegendLayout::DrawSymbolAndCheckBox(int v, int k, const TRect& symbol, int checkX, int y,
                                          TChartSeries* legendSeries) {
    (void)k;
    // With ItemHeight 20 and spacing 4 this is (20 - 4 - 11) / 2 - 1 = 1, so the box starts one
    // pixel below y.
    const int checkY = AddSat(y, (int64_t(ItemHeight) - Legend.GetVertSpacing() - 11) / 2 - 1);
    const bool checkBox = Legend.GetCheckBoxesStyle() == cbsCheck;
    auto drawCheck = [&](bool checked) {
        TeeDrawCheckBox(checkX, checkY, Canvas->ReferenceCanvas(), checked, Legend.GetColor(), checkBox);
    };
    switch (Legend.ComputedStyle) {
        case lsSeriesGroups:
            if (Legend.GetCheckBoxes()) {
                TSeriesGroups* groups = Chart->SeriesGroups();
                // A v beyond the last group draws no box. Groups have no symbol in either case.
                if (v < groups->Count()) drawCheck(groups->Get(v)->GetActive() == gaYes);
            }
            break;
        case lsSeries:
        case lsLastValues:
            if (!Legend.GetCheckBoxes()) {
                // The index -1 says that the symbol stands for the whole series, not for one of
                // its points.
                if (TChartSeries* s = Chart->ActiveSeriesLegend(v)) DrawSymbol(s, -1, symbol);
            } else if (TChartSeries* s = Chart->SeriesLegend(v, false)) {
                drawCheck(s->GetActive());
                DrawSymbol(s, -1, symbol);
            }
            break;
        case lsValues:
            // A legend line is not necessarily the point of the same index, so the series
            // translates v.
            if (legendSeries) DrawSymbol(legendSeries, legendSeries->LegendToValueIndex(v), symbol);
            else DrawSymbol(nullptr, v, symbol);
            break;
        default:
            break;
    }
}

void TLegendLayout::DrawDividingLine(int k, int itemX, int y) {
    TChartHiddenPen* pen = Legend.GetDividingLines();
    // Lines separate items, so the first has none before it.
    if (k == 0 || !pen->GetVisible()) return;
    // A vertical line runs down to the legend's bottom through all rows, so only the first row
    // draws them: with 3 columns, k = 1 and k = 2.
    if (!Legend.Vertical() && k >= Legend.ColumnCount) return;
    Canvas->AssignVisiblePen(pen);
    // Half the frame's pen width, rounded up, keeps the line's ends off the frame: width 3 gives
    // 2, a hidden frame 0.
    const int o = Legend.GetPen()->GetVisible() ? int((int64_t(Legend.GetPen()->GetWidth()) + 1) / 2) : 0;
    const TRect& b = Legend.ShapeBounds;
    if (Legend.Vertical()) {
        const int lineY = SubSat(y, Legend.GetVertSpacing() / 2);
        Canvas->DoHorizLine(AddSat(b.Left, o), SubSat(b.Right, o), lineY);
    } else {
        Canvas->DoVertLine(SubSat(itemX, 3), y, SubSat(b.Bottom, o));
    }
}
