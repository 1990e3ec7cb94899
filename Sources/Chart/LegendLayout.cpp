// The legend's layout: which items fit in how many rows and columns, the size and place of the
// box, where symbols and texts start, and the room the chart gives up for it.
#include "Sources/Chart/LegendLayout.h"

#include <algorithm>
#include <cstdlib>

#include "Sources/Rezozed.h"
#include "platform/rtl/Rounding.h"

namespace {

int ShadowVert(TTeeShadow* s) { return s->GetVisible() ? s->GetVertSize() : 0; }
int ShadowHoriz(TTeeShadow* s) { return s->GetVisible() ? s->GetHorizSize() : 0; }

}  // namespace

void TCustomChartLegend::DrawLegend() {
    if (!Chart()) return;
    TLegendLayout(*this).Run();
}

TLegendLayout::TLegendLayout(TCustomChartLegend& legend)
    : L(legend), Chart(legend.Chart()), C(Chart->Canvas()) {}

void TLegendLayout::Run() {
    // However the drawing ends, a throwing event handler must neither leave the entity open nor
    // move the stored position of a hand-placed box.
    const TEntityScope entity(C, "Legend");
    L.CalcLegendStyle();
    FrameWidth = L.GetPen()->GetVisible() ? L.GetPen()->GetWidth() : 0;
    if (L.GetBevel() != bvNone) FrameWidth = L.GetBevelWidth();

    Custom = L.GetCustomPosition();
    if (Custom && L.GetPositionUnits() == muPercent) ApplyPercentPosition();
    const TPoint origin{Chart->ChartBounds.Left, Chart->ChartBounds.Top};
    if (Custom) OffsetRect(L.ShapeBounds, origin.X, origin.Y);
    const TScopeExit placeBack([&] {
        if (Custom) OffsetRect(L.ShapeBounds, -origin.X, -origin.Y);
    });

    StartPaging();
    L.ItemCount = CountItems();

    Chart->LegendSymbolBackColor = L.GetColor();
    C->AssignFont(L.GetFont());
    SpaceWidth = C->TextWidth(" ");
    ItemHeight = L.CalcItemHeight();
    TopMargin = RoundNearest(ItemHeight * 0.1);

    TLegendTitle* title = L.GetTitle();
    L.TitleShown = title->GetVisible() && title->GetText()->Count() > 0;
    if (L.TitleShown) {
        title->CalcHeight();
        C->AssignFont(L.GetFont());
    }

    if (L.Vertical()) LayOutVertical();
    else LayOutHorizontal();

    const bool drawn = L.LastShownValue >= L.GetFirstValue();
    if (drawn) {
        CalcHeight();
        if (L.Vertical()) PlaceVertical();
        else PlaceHorizontal();
        LegendChartRect(&L, L.ShapeBounds);
        L.Draw();
        if (L.TitleShown) {
            title->CalcShapeBounds(L.ShapeBounds);
            title->Draw();
            title->DrawText();
            C->AssignFont(L.GetFont());
        }
        DrawItems();
    }
    GiveUpRoom(drawn);
}

void TLegendLayout::ApplyPercentPosition() {
    TRect& b = L.ShapeBounds;
    const int w = b.Right - b.Left;
    const int h = b.Bottom - b.Top;
    b.Left = RoundNearest(L.GetLeftPercent() * double(Chart->GetWidth()) * 0.01);
    b.Top = RoundNearest(L.GetTopPercent() * double(Chart->GetHeight()) * 0.01);
    b.Right = ClampToInt(int64_t(b.Left) + w);
    b.Bottom = ClampToInt(int64_t(b.Top) + h);
}

void TLegendLayout::StartPaging() {
    TChartPage* pages = Chart->Pages();
    if (pages->GetMaxPointsPerPage() <= 0) return;
    if (L.ComputedStyle == lsValues) {
        if (L.GetCurrentPage()) L.FFirstValue = std::max(0, pages->FirstValueIndex());
    } else {
        L.FFirstValue = 0;
    }
}

int TLegendLayout::CountItems() {
    int n = 0;
    switch (L.ComputedStyle) {
        case lsSeries:
        case lsLastValues:
            for (int i = 0; i < Chart->SeriesCount(); ++i) {
                TChartSeries* s = Chart->GetSeries(i);
                if (s->GetShowInLegend() && (s->GetActive() || L.GetCheckBoxes())) ++n;
            }
            break;
        case lsValues: {
            TChartSeries* s = L.GetLegendSeries();
            if (s && s->GetShowInLegend()) n = s->CountLegendItems();
            break;
        }
        case lsSeriesGroups:
            n = Chart->SeriesGroups()->Count();
            break;
        default:
            break;
    }
    n = std::max(0, n - L.GetFirstValue());
    const int perPage = Chart->Pages()->GetMaxPointsPerPage();
    if (L.ComputedStyle == lsValues && L.GetCurrentPage() && perPage > 0) n = std::min(n, perPage);
    return n;
}

int TLegendLayout::FitRows(int top, int size) const {
    if (Chart->ChartRect.Bottom <= top || size <= 0) return 0;
    const int64_t room = int64_t(Chart->ChartHeight) - 2 * FrameWidth - top + Chart->ChartRect.Top;
    return int(std::clamp<int64_t>(room / size, 0, L.ItemCount));
}

int TLegendLayout::FitColumns(int size) const {
    if (Chart->ChartRect.Right <= 8 || size <= 0) return 0;
    const int64_t room = int64_t(Chart->ChartWidth) - 2 * FrameWidth - 8;
    return int(std::clamp<int64_t>(room / size, 0, L.ItemCount));
}

void TLegendLayout::LayOutVertical() {
    if (!Custom) {
        TTeeShadow* shadow = Chart->GetShadow();
        const int s = shadow->GetVisible() && shadow->GetVertSize() < 0 ? 2 * std::abs(shadow->GetVertSize()) : 0;
        const TRect& bounds = Chart->ChartBounds;
        const int h = bounds.Bottom - bounds.Top;
        L.ShapeBounds.Top = RoundNearest(L.GetTopPos() * double(h - s) * 0.01) + s + bounds.Top;
    }
    L.ColumnCount = 1;
    L.RowCount = FitRows(L.FirstItemTop(), ItemHeight);
    L.LastShownValue = L.GetFirstValue() + std::min(L.ItemCount, L.RowCount) - 1;
    CalcTexts();
}

void TLegendLayout::LayOutHorizontal() {
    L.LastShownValue = L.GetFirstValue() + L.ItemCount - 1;
    CalcTexts();
    CalcColumnWidths();
    L.SymbolWidth = L.GetSymbol()->CalcWidth(TextWidth);
    if (!Custom) {
        if (L.GetAlignment() == laBottom) {
            int below = FrameWidth + 1 + ShadowVert(L.GetShadow());
            if (L.OnExtraSpace) L.OnExtraSpace(&L, below);
            L.ShapeBounds.Bottom = Chart->ChartRect.Bottom - below;
        } else {
            L.ShapeBounds.Top = Chart->ChartRect.Top + FrameWidth + 1;
        }
    }
    int itemWidth = L.SymbolWidth + TextWidth + 8;
    if (L.HasCheckBoxes()) itemWidth += 27;
    L.ColumnCount = FitColumns(itemWidth);
    L.RowCount = L.ColumnCount > 0
                     ? std::min((L.ItemCount + L.ColumnCount - 1) / L.ColumnCount, L.GetMaxNumRows())
                     : 0;
    L.RowCount = std::max(0, L.RowCount);
    L.LastShownValue = L.GetFirstValue() + std::min(L.ItemCount, L.ColumnCount * L.RowCount) - 1;
}

void TLegendLayout::CalcTexts() {
    const int first = L.GetFirstValue();
    const int n = std::max(0, L.LastShownValue - first + 1);
    Texts.assign(size_t(n), {});
    for (int j = 0; j < n; ++j) {
        const String text = LegendItemText(&L, first + j);
        std::array<String, 2>& cols = Texts[size_t(j)];
        const size_t sep = text.find(TeeColumnSeparator);
        if (sep == String::npos) {
            cols[0] = text;
            continue;
        }
        cols[0] = text.substr(0, sep);
        const String rest = text.substr(sep + 1);
        cols[1] = rest.substr(0, rest.find(TeeColumnSeparator));
    }
}

int TLegendLayout::ItemNumber(int valueIndex) const {
    return L.GetInverted() ? L.LastShownValue - valueIndex : valueIndex - L.GetFirstValue();
}

const std::array<String, 2>& TLegendLayout::TextsOf(int valueIndex) const {
    return Texts[size_t(valueIndex - L.GetFirstValue())];
}

void TLegendLayout::CalcColumnWidths() {
    if (L.AutoTextColumnWidths) {
        const bool html = L.GetTextFormat() == ttfHtml;
        TLegendItems* items = L.Item();
        int widths[2] = {0, 0};
        for (int v = L.GetFirstValue(); v <= L.LastShownValue; ++v) {
            const TLegendItem* edited = items->Custom ? items->Find(ItemNumber(v)) : nullptr;
            for (int c = 0; c < 2; ++c) {
                const String& text = edited ? (c == 0 ? edited->GetText() : edited->GetText2()) : TextsOf(v)[size_t(c)];
                if (text.empty()) continue;
                const int w = html ? HtmlTextExtent(C, text).cx : C->TextWidth(text);
                widths[c] = std::max(widths[c], w);
            }
        }
        L.TextColumnWidths[0] = widths[0];
        L.TextColumnWidths[1] = widths[1];
    }
    TextWidth = 0;
    for (int w : L.TextColumnWidths)
        if (w > 0) TextWidth += w + SpaceWidth - 1;
}

void TLegendLayout::CalcHeight() {
    int h = ItemHeight * L.RowCount + 2 + 2 * TopMargin;
    TLegendTitle* title = L.GetTitle();
    if (L.TitleShown) {
        h += title->TextBlockHeight + 4;
        if (!title->GetTransparent() && title->GetShadow()->GetVisible())
            h += std::abs(title->GetShadow()->GetVertSize());
    }
    TLegendSymbol* symbol = L.GetSymbol();
    if (symbol->GetVisible() && symbol->GetShadow()->GetVisible() &&
        symbol->GetShadow()->GetVertSize() > ItemHeight / 6)
        h += symbol->GetShadow()->GetVertSize() - ItemHeight / 6;
    if (L.GetAlignment() == laBottom && !Custom) L.ShapeBounds.Top = L.ShapeBounds.Bottom - h;
    else L.ShapeBounds.Bottom = L.ShapeBounds.Top + h;
}

void TLegendLayout::PlaceVertical() {
    TRect& b = L.ShapeBounds;
    const TLegendAlignment align = L.GetAlignment();
    if (!Custom) {
        if (align == laLeft) b.Left = Chart->ChartRect.Left + FrameWidth + 1;
        else b.Right = Chart->ChartRect.Right - ShadowHoriz(L.GetShadow()) - (FrameWidth + 1);
    }
    CalcColumnWidths();
    int width = TextWidth + 12;
    TLegendSymbol* symbol = L.GetSymbol();
    if (L.ComputedStyle != lsSeriesGroups) {
        L.SymbolWidth = symbol->CalcWidth(width);
        width += L.SymbolWidth;
        if (symbol->GetVisible()) width += 2;
        if (symbol->GetShadow()->GetVisible()) width += std::abs(symbol->GetShadow()->GetHorizSize());
    } else {
        L.SymbolWidth = 0;
    }
    if (L.OnExtraSpace) L.OnExtraSpace(&L, width);
    if (L.TitleShown) {
        width = std::max(width, L.GetTitle()->TotalWidth());
        C->AssignFont(L.GetFont());
    }
    if (align == laRight && !Custom) {
        b.Left = b.Right - width;
        if (L.HasCheckBoxes()) b.Left -= 15;
    }
    int x = b.Left;
    if (L.HasCheckBoxes()) {
        CheckX = x + 4;
        x = CheckX + 11;
    }
    b.Right = x + width;
    PlaceSymbolAndText(x);
}

void TLegendLayout::PlaceHorizontal() {
    const int columns = L.ColumnCount;
    int w = columns * (TextWidth + L.SymbolWidth) + 8 + 6 * (columns - 1) + 4 + 2 * columns;
    if (L.HasCheckBoxes()) w += 15 * columns + 4;
    if (L.TitleShown) {
        w = std::max(w, L.GetTitle()->TotalWidth());
        C->AssignFont(L.GetFont());
    }
    w = std::min(w, Chart->ChartWidth);
    const int half = w / 2;
    TRect& b = L.ShapeBounds;
    if (!Custom) {
        const TRect& bounds = Chart->ChartBounds;
        b.Left = RoundNearest(L.GetTopPos() * double(bounds.Right - bounds.Left - 2 * half) * 0.01) +
                 Chart->ChartXCenter - half;
    }
    b.Right = b.Left + 2 * half;
    int x = b.Left;
    if (L.HasCheckBoxes()) {
        CheckX = x + 4;
        x += 15;
    }
    PlaceSymbolAndText(x);
}

void TLegendLayout::PlaceSymbolAndText(int x) {
    TLegendSymbol* symbol = L.GetSymbol();
    if (symbol->GetVisible() && symbol->GetPosition() == spLeft) {
        SymbolX = x + 6;
        TextX = SymbolX + L.SymbolWidth + 6;
        TTeeShadow* shadow = symbol->GetShadow();
        const int hs = shadow->GetHorizSize();
        if (shadow->GetVisible() && hs != 0) {
            TextX += std::abs(hs);
            if (hs < 0) SymbolX += std::abs(hs);
        }
    } else {
        TextX = x + 6 + (symbol->GetVisible() ? 0 : 2);
        SymbolX = TextX + TextWidth;
    }
}

void TLegendLayout::GiveUpRoom(bool drawn) {
    TRect& r = Chart->ChartRect;
    if (L.GetResizeChart() && !Custom) {
        const TRect& b = L.ShapeBounds;
        const TLegendAlignment align = L.GetAlignment();
        if (drawn) {
            switch (align) {
                case laLeft: r.Left = b.Right; break;
                case laRight: r.Right = b.Left; break;
                case laTop: r.Top = b.Bottom + ShadowVert(Chart->GetShadow()); break;
                case laBottom: r.Bottom = b.Top; break;
            }
        }
        if (L.Vertical()) {
            const int m = L.GetHorizMargin() != 0 ? L.GetHorizMargin() : 3 * Chart->ChartWidth / 100;
            if (align == laRight) r.Right -= m;
            else r.Left += m;
        } else {
            const int m = L.GetVertMargin() != 0 ? L.GetVertMargin() : 4 * Chart->ChartHeight / 100;
            if (align == laBottom) r.Bottom -= m;
            else r.Top += m;
        }
    }
    Chart->ReCalcWidthHeight();
}
