// The legend's layout: which items fit in how many rows and columns, the size and place of the
// box, where symbols and texts start, and the room the chart gives up for it.
#include "Sources/Chart/LegendLayout.h"

#include <algorithm>

#include "Sources/Rezozed.h"
#include "platform/rtl/Rounding.h"

namespace {

// The layout of one drawing goes from style and item count through font measures to rows, columns,
// box edges and the x of symbol and text, and ends with a new chart rectangle. Run fixes this
// order, and each step reads what earlier steps left in the layout object and in the legend. A
// vertical legend counts its rows before any text is measured. A horizontal one has to measure its
// texts first, because its column count depends on their width. Sums of coordinates go through
// saturating helpers or 64-bit values, so extreme settings do not wrap around.
int ShadowVert(TTeeShadow* s) { return s->GetVisible() ? s->GetVertSize() : 0; }
int ShadowHoriz(TTeeShadow* s) { return s->GetVisible() ? s->GetHorizSize() : 0; }

}  // namespace

void TCustomChartLegend::DrawLegend() {
    if (!Chart()) return;
    // The layout object lives for this one drawing, so no measured value carries over into the
    // next.
    TLegendLayout(*this).Run();
}

// Canvas is read through Chart, so Chart has to be declared before it in the class. The legend
// must have a chart here, which DrawLegend checks.
TLegendLayout::TLegendLayout(TCustomChartLegend& legend)
    : Legend(legend), Chart(legend.Chart()), Canvas(Chart->Canvas()) {}

void TLegendLayout::Run() {
    // However the drawing ends, a throwing event handler must neither leave the entity open nor
    // move the stored position of a hand-placed box.
    const TEntityScope entity(Canvas, "Legend");
    // Paging and counting both depend on ComputedStyle, so it is settled before them.
    Legend.CalcLegendStyle();
    FrameWidth = Legend.GetPen()->GetVisible() ? Legend.GetPen()->GetWidth() : 0;
    // A bevel replaces the pen's width and does not add to it: pen 1 with bevel 2 gives 2.
    if (Legend.GetBevel() != bvNone) FrameWidth = Legend.GetBevelWidth();

    Custom = Legend.GetCustomPosition();
    // The percentages yield a position relative to the chart's corner, so this has to come before
    // the shift by origin.
    if (Custom && Legend.GetPositionUnits() == muPercent) ApplyPercentPosition();
    const TPoint origin{Chart->ChartBounds.Left, Chart->ChartBounds.Top};
    // A hand-placed box is stored relative to the chart's corner but laid out in absolute
    // coordinates. With ChartBounds.Left at 100, a stored Left of 20 is 120 until the guard below
    // takes the same 100 off again.
    if (Custom) OffsetRect(Legend.ShapeBounds, origin.X, origin.Y);
    const TScopeExit placeBack([&] {
        if (Custom) OffsetRect(Legend.ShapeBounds, -origin.X, -origin.Y);
    });

    // CountItems subtracts the first value, so the page's start must be set before it runs.
    StartPaging();
    Legend.ItemCount = CountItems();

    Chart->LegendSymbolBackColor = Legend.GetColor();
    Canvas->AssignFont(Legend.GetFont());
    SpaceWidth = Canvas->TextWidth(" ");
    ItemHeight = Legend.CalcItemHeight();
    // An item height of 16 gives 1.6, rounded to 2.
    TopMargin = RoundNearest(ItemHeight * 0.1);

    TLegendTitle* title = Legend.GetTitle();
    Legend.TitleShown = title->GetVisible() && title->GetText()->Count() > 0;
    if (Legend.TitleShown) {
        // The title's height is needed by FirstItemTop during the layout. Measuring it selects the
        // title's font, so the legend's own font is assigned again afterwards.
        title->CalcHeight();
        Canvas->AssignFont(Legend.GetFont());
    }

    if (Legend.Vertical()) LayOutVertical();
    else LayOutHorizontal();

    // When no item fits, LastShownValue is one below the first value. Then nothing is placed or
    // drawn.
    const bool drawn = Legend.LastShownValue >= Legend.GetFirstValue();
    if (drawn) {
        // The height starts from the edge that the layout step has already set, and from its row
        // count.
        CalcHeight();
        if (Legend.Vertical()) PlaceVertical();
        else PlaceHorizontal();
        LegendChartRect(&Legend, Legend.ShapeBounds);
        Legend.Draw();
        if (Legend.TitleShown) {
            title->CalcShapeBounds(Legend.ShapeBounds);
            title->Draw();
            title->DrawText();
            Canvas->AssignFont(Legend.GetFont());
        }
        DrawItems();
    }
    // This also runs when nothing was drawn, since the margin is still taken in that case.
    GiveUpRoom(drawn);
}

// Moves the corner and keeps the size. In a chart 400 wide, 25 percent puts Left at 100, and a box
// 80 wide then ends at 180.
void TLegendLayout::ApplyPercentPosition() {
    TRect& b = Legend.ShapeBounds;
    const int w = b.Right - b.Left;
    const int h = b.Bottom - b.Top;
    b.Left = RoundNearest(Legend.GetLeftPercent() * double(Chart->GetWidth()) * 0.01);
    b.Top = RoundNearest(Legend.GetTopPercent() * double(Chart->GetHeight()) * 0.01);
    b.Right = AddSat(b.Left, w);
    b.Bottom = AddSat(b.Top, h);
}

// Without paging the first value stays as it was set. With paging, a values legend that follows
// the current page starts at that page's first value, one that does not keeps its own start, and
// the other styles start at 0.
void TLegendLayout::StartPaging() {
    TChartPage* pages = Chart->Pages();
    if (pages->GetMaxPointsPerPage() <= 0) return;
    if (Legend.ComputedStyle == lsValues) {
        if (Legend.GetCurrentPage()) Legend.FFirstValue = std::max(0, pages->FirstValueIndex());
    } else {
        Legend.FFirstValue = 0;
    }
}

int TLegendLayout::CountItems() {
    int n = 0;
    switch (Legend.ComputedStyle) {
        case lsSeries:
        case lsLastValues:
            for (int i = 0; i < Chart->SeriesCount(); ++i) {
                TChartSeries* s = Chart->GetSeries(i);
                // With check boxes an inactive series keeps its item, because its box is the way
                // to switch it on again.
                if (s->GetShowInLegend() && (s->GetActive() || Legend.GetCheckBoxes())) ++n;
            }
            break;
        case lsValues: {
            TChartSeries* s = Legend.GetLegendSeries();
            if (s && s->GetShowInLegend()) n = s->CountLegendItems();
            break;
        }
        case lsSeriesGroups:
            n = Chart->SeriesGroups()->Count();
            break;
        default:
            break;
    }
    // Ten items from first value 4 leave 6, and a first value past the end leaves 0.
    n = std::max(0, n - Legend.GetFirstValue());
    const int perPage = Chart->Pages()->GetMaxPointsPerPage();
    if (Legend.ComputedStyle == lsValues && Legend.GetCurrentPage() && perPage > 0) n = std::min(n, perPage);
    return n;
}

// Counts whole rows between top and the lower end of the chart area, at most one per item. With
// ChartRect.Top 10, ChartHeight 200, frame 1, top 20 and rows of 16, the room is 188, which holds
// 11.
int TLegendLayout::FitRows(int top, int size) const {
    if (Chart->ChartRect.Bottom <= top || size <= 0) return 0;
    const int64_t room = int64_t(Chart->ChartHeight) - 2 * int64_t(FrameWidth) - top + Chart->ChartRect.Top;
    return int(std::clamp<int64_t>(room / size, 0, Legend.ItemCount));
}

// A chart width of 400 with frame 1 leaves 390, so items 90 wide go into 4 columns.
int TLegendLayout::FitColumns(int size) const {
    if (Chart->ChartRect.Right <= 8 || size <= 0) return 0;
    const int64_t room = int64_t(Chart->ChartWidth) - 2 * int64_t(FrameWidth) - 8;
    return int(std::clamp<int64_t>(room / size, 0, Legend.ItemCount));
}

void TLegendLayout::LayOutVertical() {
    if (!Custom) {
        TTeeShadow* shadow = Chart->GetShadow();
        // Only a shadow with a negative vertical size counts, and with twice its size: -3 reserves
        // 6.
        const int s = shadow->GetVisible() && shadow->GetVertSize() < 0 ? MulSat(2, AbsSat(shadow->GetVertSize())) : 0;
        const TRect& bounds = Chart->ChartBounds;
        const double h = double(bounds.Bottom) - bounds.Top;
        Legend.ShapeBounds.Top = AddSat(RoundNearest(Legend.GetTopPos() * (h - s) * 0.01), int64_t(s) + bounds.Top);
    }
    Legend.ColumnCount = 1;
    // FirstItemTop reads the box's top, so the top has to be set by now, by hand or from TopPos.
    Legend.RowCount = FitRows(Legend.FirstItemTop(), ItemHeight);
    // With first value 5, ten items and four rows, the last shown value is 8. With no rows it is
    // 4, which Run takes as nothing to draw.
    Legend.LastShownValue = Legend.GetFirstValue() + std::min(Legend.ItemCount, Legend.RowCount) - 1;
    CalcTexts();
}

void TLegendLayout::LayOutHorizontal() {
    // A provisional end that takes in all items, because their texts must be measured before the
    // columns can be counted. The last line of this method sets the real end.
    Legend.LastShownValue = Legend.GetFirstValue() + Legend.ItemCount - 1;
    CalcTexts();
    CalcColumnWidths();
    // The symbol's width can be a percentage of the text width, so it follows CalcColumnWidths.
    Legend.SymbolWidth = Legend.GetSymbol()->CalcWidth(TextWidth);
    if (!Custom) {
        if (Legend.GetAlignment() == laBottom) {
            int below = AddSat(FrameWidth, int64_t(ShadowVert(Legend.GetShadow())) + 1);
            if (Legend.OnExtraSpace) Legend.OnExtraSpace(&Legend, below);
            Legend.ShapeBounds.Bottom = SubSat(Chart->ChartRect.Bottom, below);
        } else {
            Legend.ShapeBounds.Top = AddSat(Chart->ChartRect.Top, int64_t(FrameWidth) + 1);
        }
    }
    const int itemWidth = AddSat(Legend.SymbolWidth, int64_t(TextWidth) + (Legend.HasCheckBoxes() ? 35 : 8));
    Legend.ColumnCount = FitColumns(itemWidth);
    const int columns = Legend.ColumnCount;
    // Rounds up, so a partly filled row counts: ten items in four columns need 3 rows, unless
    // MaxNumRows is lower.
    Legend.RowCount = columns > 0 ? std::min((Legend.ItemCount + columns - 1) / columns, Legend.GetMaxNumRows()) : 0;
    Legend.RowCount = std::max(0, Legend.RowCount);
    // Four columns and two rows show eight of ten items, so the last value is the first plus 7.
    Legend.LastShownValue = Legend.GetFirstValue() + std::min(Legend.ItemCount, columns * Legend.RowCount) - 1;
}

void TLegendLayout::CalcTexts() {
    const int first = Legend.GetFirstValue();
    const int n = std::max(0, Legend.LastShownValue - first + 1);
    Texts.assign(size_t(n), {});
    for (int j = 0; j < n; ++j) {
        const String text = LegendItemText(&Legend, first + j);
        std::array<String, 2>& cols = Texts[size_t(j)];
        // Only the first two columns are kept. Text after a second separator is dropped, and a
        // text without a separator leaves the second column empty.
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

// Inverted legends count from the end: with values 0 to 4 shown, value 4 is item 0.
int TLegendLayout::ItemNumber(int valueIndex) const {
    return Legend.GetInverted() ? Legend.LastShownValue - valueIndex : valueIndex - Legend.GetFirstValue();
}

// The index must lie in the range CalcTexts last ran for, since nothing is checked here.
const std::array<String, 2>& TLegendLayout::TextsOf(int valueIndex) const {
    return Texts[size_t(valueIndex - Legend.GetFirstValue())];
}

void TLegendLayout::CalcColumnWidths() {
    if (Legend.AutoTextColumnWidths) {
        const bool html = Legend.GetTextFormat() == ttfHtml;
        TLegendItems* items = Legend.Item();
        int widths[2] = {0, 0};
        for (int v = Legend.GetFirstValue(); v <= Legend.LastShownValue; ++v) {
            // Edited items are found by their number in drawing order, not by value index. Where
            // none is found, the computed text is measured.
            const TLegendItem* edited = items->Custom ? items->Find(ItemNumber(v)) : nullptr;
            for (int c = 0; c < 2; ++c) {
                const String& text = edited ? (c == 0 ? edited->GetText() : edited->GetText2()) : TextsOf(v)[size_t(c)];
                if (text.empty()) continue;
                const int w = html ? HtmlTextExtent(Canvas, text).cx : Canvas->TextWidth(text);
                widths[c] = std::max(widths[c], w);
            }
        }
        Legend.TextColumnWidths[0] = widths[0];
        Legend.TextColumnWidths[1] = widths[1];
    }
    TextWidth = 0;
    // Each column that has a width adds that width plus a space less one pixel. Widths 40 and 25
    // with a space of 4 give 43 + 28 = 71, and an empty column adds nothing.
    for (int w : Legend.TextColumnWidths)
        if (w > 0) TextWidth = AddSat(TextWidth, int64_t(w) + SpaceWidth - 1);
}

// Five rows of 16 with a margin of 2 give 80 + 6 = 86, and a title block of 20 raises that to 110.
void TLegendLayout::CalcHeight() {
    int h = AddSat(MulSat(ItemHeight, Legend.RowCount), 2 + 2 * int64_t(TopMargin));
    TLegendTitle* title = Legend.GetTitle();
    if (Legend.TitleShown) {
        h = AddSat(h, int64_t(title->TextBlockHeight) + 4);
        if (!title->GetTransparent() && title->GetShadow()->GetVisible())
            h = AddSat(h, AbsSat(title->GetShadow()->GetVertSize()));
    }
    TLegendSymbol* symbol = Legend.GetSymbol();
    // A symbol's shadow may use a sixth of the item height for free, and only the excess counts.
    // At height 18, a shadow of 5 adds 2.
    if (symbol->GetVisible() && symbol->GetShadow()->GetVisible() &&
        symbol->GetShadow()->GetVertSize() > ItemHeight / 6)
        h = AddSat(h, int64_t(symbol->GetShadow()->GetVertSize()) - ItemHeight / 6);
    // A bottom legend has its lower edge fixed by LayOutHorizontal and grows upwards. Otherwise
    // the top is the fixed edge.
    if (Legend.GetAlignment() == laBottom && !Custom) Legend.ShapeBounds.Top = SubSat(Legend.ShapeBounds.Bottom, h);
    else Legend.ShapeBounds.Bottom = AddSat(Legend.ShapeBounds.Top, h);
}

void TLegendLayout::PlaceVertical() {
    TRect& b = Legend.ShapeBounds;
    const TLegendAlignment align = Legend.GetAlignment();
    if (!Custom) {
        if (align == laLeft) b.Left = AddSat(Chart->ChartRect.Left, int64_t(FrameWidth) + 1);
        else b.Right = SubSat(Chart->ChartRect.Right, int64_t(ShadowHoriz(Legend.GetShadow())) + FrameWidth + 1);
    }
    CalcColumnWidths();
    int width = AddSat(TextWidth, 12);
    TLegendSymbol* symbol = Legend.GetSymbol();
    if (Legend.ComputedStyle != lsSeriesGroups) {
        // A percentage symbol is measured against the text width including the 12 pixels added
        // above.
        Legend.SymbolWidth = symbol->CalcWidth(width);
        width = AddSat(width, Legend.SymbolWidth);
        if (symbol->GetVisible()) width = AddSat(width, 2);
        if (symbol->GetShadow()->GetVisible()) width = AddSat(width, AbsSat(symbol->GetShadow()->GetHorizSize()));
    } else {
        Legend.SymbolWidth = 0;
    }
    // The handler may change the width, so it is called before any edge is derived from it.
    if (Legend.OnExtraSpace) Legend.OnExtraSpace(&Legend, width);
    if (Legend.TitleShown) {
        width = std::max(width, Legend.GetTitle()->TotalWidth());
        Canvas->AssignFont(Legend.GetFont());
    }
    if (align == laRight && !Custom) {
        // The 15 pixels for the check boxes are taken off here and added to x below, so Right
        // comes back to where it was. Right 500 and width 120 with boxes give Left 365, x 380 and
        // Right 500 again.
        b.Left = SubSat(b.Right, int64_t(width) + (Legend.HasCheckBoxes() ? 15 : 0));
    }
    int x = b.Left;
    if (Legend.HasCheckBoxes()) {
        CheckX = AddSat(x, 4);
        x = AddSat(x, 15);
    }
    b.Right = AddSat(x, width);
    PlaceSymbolAndText(x);
}

void TLegendLayout::PlaceHorizontal() {
    const int columns = Legend.ColumnCount;
    // Three columns with text 60 and symbol 20 come to 240 + 8 + 12 + 4 + 6 = 270, and check boxes
    // add 49.
    int64_t w = int64_t(columns) * (int64_t(TextWidth) + Legend.SymbolWidth) + 8 + 6 * int64_t(columns - 1) + 4 +
                2 * int64_t(columns);
    if (Legend.HasCheckBoxes()) w += 15 * int64_t(columns) + 4;
    if (Legend.TitleShown) {
        w = std::max<int64_t>(w, Legend.GetTitle()->TotalWidth());
        Canvas->AssignFont(Legend.GetFont());
    }
    // The box is built from two equal halves around the centre, so an odd width of 271 becomes
    // 270.
    const int half = ClampToInt(std::min<int64_t>(w, Chart->ChartWidth)) / 2;
    TRect& b = Legend.ShapeBounds;
    if (!Custom) {
        const TRect& bounds = Chart->ChartBounds;
        // For a horizontal legend TopPos moves the box sideways from the centre, as a percentage
        // of the free width. With bounds 500 wide and half 135, the free width is 230, and a
        // TopPos of 10 shifts the box by 23.
        b.Left = AddSat(RoundNearest(Legend.GetTopPos() * (double(bounds.Right) - bounds.Left - 2.0 * half) * 0.01),
                        int64_t(Chart->ChartXCenter) - half);
    }
    b.Right = AddSat(b.Left, 2 * int64_t(half));
    int x = b.Left;
    if (Legend.HasCheckBoxes()) {
        CheckX = AddSat(x, 4);
        x = AddSat(x, 15);
    }
    PlaceSymbolAndText(x);
}

// For x 100 and a symbol 20 wide on the left, the symbol starts at 106 and the text at 132. A
// shadow of -3 falls to the left, so both move right by 3, to 109 and 135. A positive shadow moves
// only the text.
void TLegendLayout::PlaceSymbolAndText(int x) {
    TLegendSymbol* symbol = Legend.GetSymbol();
    if (symbol->GetVisible() && symbol->GetPosition() == spLeft) {
        SymbolX = AddSat(x, 6);
        TextX = AddSat(SymbolX, int64_t(Legend.SymbolWidth) + 6);
        TTeeShadow* shadow = symbol->GetShadow();
        const int hs = shadow->GetHorizSize();
        if (shadow->GetVisible() && hs != 0) {
            TextX = AddSat(TextX, AbsSat(hs));
            if (hs < 0) SymbolX = AddSat(SymbolX, AbsSat(hs));
        }
    } else {
        // With the symbol on the right, the text comes first and the symbol follows the full text
        // width, so symbols line up whatever the length of each text.
        TextX = AddSat(x, symbol->GetVisible() ? 6 : 8);
        SymbolX = AddSat(TextX, TextWidth);
    }
}

void TLegendLayout::GiveUpRoom(bool drawn) {
    const TRect& r = Chart->ChartRect;
    int64_t left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
    // A hand-placed legend, or one that must not resize the chart, passes the rectangle on
    // unchanged.
    if (Legend.GetResizeChart() && !Custom) {
        const TRect& b = Legend.ShapeBounds;
        const TLegendAlignment align = Legend.GetAlignment();
        if (drawn) {
            switch (align) {
                case laLeft: left = b.Right; break;
                case laRight: right = b.Left; break;
                case laTop: top = int64_t(b.Bottom) + ShadowVert(Chart->GetShadow()); break;
                case laBottom: bottom = b.Top; break;
            }
        }
        if (Legend.Vertical()) {
            // A margin of 0 stands for an automatic one: 3 percent of the width, so 12 for a width
            // of 400. The vertical margin below works the same way with 4 percent of the height.
            const int64_t m =
                Legend.GetHorizMargin() != 0 ? Legend.GetHorizMargin() : 3 * int64_t(Chart->ChartWidth) / 100;
            if (align == laRight) right -= m;
            else left += m;
        } else {
            const int64_t m =
                Legend.GetVertMargin() != 0 ? Legend.GetVertMargin() : 4 * int64_t(Chart->ChartHeight) / 100;
            if (align == laBottom) bottom -= m;
            else top += m;
        }
    }
    Chart->SetChartRect(left, top, right, bottom);
}
