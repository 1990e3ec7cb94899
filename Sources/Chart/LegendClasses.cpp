// The legend's classes: construction, defaults, setters, copying and published properties.
#include "Sources/Chart/CaptionText.h"
#include "Sources/Chart/Legend.h"
#include "Sources/Teeconst.h"

// --- gradient ---------------------------------------------------------------------------------------

void TChartLegendGradient::DeclareProperties(TPropertyTable<TChartLegendGradient>& t) {
    // Restates three inherited properties with the legend's own defaults, so an untouched legend
    // gradient runs from silver to white.
    t.Publish("Direction", gdRightLeft);
    t.Publish("EndColor", clWhite);
    t.Publish("StartColor", clSilver);
}

// --- symbol -----------------------------------------------------------------------------------------

TLegendSymbol::TLegendSymbol(TCustomChartLegend* legend)
    : FLegend(legend),
      FGradient(std::make_unique<TTeeGradient>(ChangeHandler())),
      FPen(std::make_unique<TChartPen>(ChangeHandler())),
      FShadow(std::make_unique<TTeeShadow>(ChangeHandler())) {
    // The shadow's present colour is handed back unchanged, so only its size is set here.
    FShadow->InitValues(FShadow->GetColor(), 3);
}

TLegendSymbol::~TLegendSymbol() = default;

// The panel is looked up through the legend on every call instead of being stored; without a
// legend the result is nullptr.
TCustomTeePanel* TLegendSymbol::Panel() const { return FLegend ? FLegend->GetParent() : nullptr; }

// Changes to the gradient, pen and shadow arrive here through ChangeHandler, and those to plain
// settings through PropertyChanged. Without a panel there is nothing to repaint.
void TLegendSymbol::Repaint() {
    if (TCustomTeePanel* p = Panel()) p->Invalidate();
}

// The constructor sets none of the plain fields, so a new flag or number needs its default stated
// in this table.
void TLegendSymbol::DeclareProperties(TPropertyTable<TLegendSymbol>& t) {
    using S = TLegendSymbol;
    t.Bool("Continuous", &S::FContinuous, false);
    t.Bool("DefaultPen", &S::FDefaultPen, true);
    t.Object("Gradient", &S::FGradient);
    t.Object("Pen", &S::FPen);
    t.Enum("Position", &S::FPosition, TLegendSymbolPositionInfo, spLeft);
    t.Object("Shadow", &S::FShadow);
    t.Bool("Squared", &S::FSquared, false);
    t.Bool("Visible", &S::FVisible, true);
    t.Int("Width", &S::FWidth, 20);
    t.Enum("WidthUnits", &S::FWidthUnits, TLegendSymbolSizeInfo, lcsPercent);
    t.Copied("OnDraw", &S::OnDraw);
}

// --- items ------------------------------------------------------------------------------------------

void TLegendItem::Edited() {
    // Custom has to be set before the repaint, because DrawItems deletes the items of a list that
    // is not Custom and the new text would go with them.
    if (!FOwner) return;
    FOwner->Custom = true;
    if (FOwner->Legend()) FOwner->Legend()->Repaint();
}

void TLegendItem::SetText(const String& v) {
    // Writing back the same text must not mark the list as edited, or the legend would stop
    // following the chart for no reason.
    if (FText == v) return;
    FText = v;
    Edited();
}

void TLegendItem::SetText2(const String& v) {
    if (FText2 == v) return;
    FText2 = v;
    Edited();
}

TLegendItem* TLegendItems::Get(int index) {
    // Only a negative index is an error. Get(4) on an empty list raises the count to 5 and creates
    // item 4 alone; places 0 to 3 stay empty until they are asked for.
    if (index < 0) throw EListError(Format("List index out of bounds (%d)", index));
    if (index >= Count()) SetCount(index + 1);
    auto* item = static_cast<TLegendItem*>(TList::Get(index));
    if (!item) {
        item = new TLegendItem(this);
        Put(index, item);
    }
    return item;
}

// Creates nothing, unlike Get, and also returns nullptr for a place inside the list that was never
// filled.
TLegendItem* TLegendItems::Find(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return static_cast<TLegendItem*>(TList::Get(index));
}

void TLegendItems::ClearItems() {
    // The list owns its items, so they are deleted before the pointers are dropped; deleting an
    // empty place does nothing. The call below must name TList, since this class's own Clear calls
    // ClearItems and would recurse without end.
    for (int i = 0; i < Count(); ++i) delete static_cast<TLegendItem*>(TList::Get(i));
    TList::Clear();
}

// Kept apart from ClearItems because DrawItems and the destructor empty the list too, and neither
// should ask for a repaint.
void TLegendItems::Clear() {
    ClearItems();
    if (FLegend) FLegend->Repaint();
}

// --- title --------------------------------------------------------------------------------------------

TLegendTitle::TLegendTitle(TCustomTeePanel* panel) : TTeeShape(panel), FText(std::make_unique<TStringList>()) {
    GetFont()->InitStyle(TFontStyles{fsBold});
    GetShadow()->InitValues(clSilver, 2);
    // Lines can be changed directly on the list that GetText returns, without passing a setter, so
    // the list itself reports changes.
    FText->OnChange = [this](TObject*) { Repaint(); };
}

TLegendTitle::~TLegendTitle() = default;

void TLegendTitle::DeclareProperties(TPropertyTable<TLegendTitle>& t) {
    using T = TLegendTitle;
    t.Publish("Brush");
    t.Publish("Frame");
    t.Object("Text", &T::FText);
    t.Enum("TextAlignment", &T::FTextAlignment, TAlignmentInfo, taLeftJustify);
    t.Publish("TextFormat");
    t.Publish("Transparency");
    t.Publish("Transparent", true);
}

String TLegendTitle::GetCaption() const { return CaptionOf(FText.get()); }

void TLegendTitle::SetCaption(const String& v) { SetCaptionOf(FText.get(), v); }

// --- legend ---------------------------------------------------------------------------------------------

TCustomChartLegend::TCustomChartLegend(TCustomTeePanel* panel)
    : TTeeCustomShapePosition(panel),
      FDividingLines(std::make_unique<TChartHiddenPen>()),
      FItems(std::make_unique<TLegendItems>(this)),
      FSymbol(std::make_unique<TLegendSymbol>(this)),
      FTitle(std::make_unique<TLegendTitle>(panel)) {
    // The dividing lines have no change handler without a panel. The handler holds the panel as a
    // plain pointer, so the panel must outlive this pen.
    if (panel) FDividingLines->OnChange = [panel](TObject* s) { panel->CanvasChanged(s); };
}

TCustomChartLegend::~TCustomChartLegend() = default;

// Gives the legend's shape the gradient class with the defaults declared above.
TTeeGradient* TCustomChartLegend::CreateGradient() { return new TChartLegendGradient(ChangeHandler()); }

// Returns nullptr when the parent is missing or is not an axis panel, so callers have to test the
// result.
TCustomAxisPanel* TCustomChartLegend::Chart() const { return dynamic_cast<TCustomAxisPanel*>(FParent); }

void TCustomChartLegend::DeclareProperties(TPropertyTable<TCustomChartLegend>& t) {
    using L = TCustomChartLegend;
    // The settings are only declared here; TChartLegend publishes them by name.
    t.Unpublished();
    t.Enum("Alignment", &L::FAlignment, TLegendAlignmentInfo, laRight);
    t.Bool("CheckBoxes", &L::FCheckBoxes, false);
    // A setter is named where a change needs more than storing the value: here the radio rule, for
    // FirstValue the range check, for LegendStyle the new computed style.
    t.Enum("CheckBoxesStyle", &L::FCheckBoxesStyle, TCheckBoxesStyleInfo, cbsCheck).Setter(&L::SetCheckBoxesStyle);
    // The symbol's Width, copied with it.
    t.Int("ColorWidth", &L::GetColorWidth, &L::SetColorWidth, 20);
    t.Bool("CurrentPage", &L::FCurrentPage, true);
    t.Object("DividingLines", &L::FDividingLines);
    t.Int("FirstValue", &L::FFirstValue, 0).Setter(&L::SetFirstValue);
    t.Bool("FontSeriesColor", &L::FFontSeriesColor, false);
    t.Int("HorizMargin", &L::FHorizMargin, 0);
    t.Bool("Inverted", &L::FInverted, false);
    t.Int("LeftPercent", &L::FLeftPercent, 0);
    t.Enum("LegendStyle", &L::FLegendStyle, TLegendStyleInfo, lsAuto).Setter(&L::SetLegendStyle);
    t.Int("MaxNumRows", &L::FMaxNumRows, 10);
    t.Enum("PositionUnits", &L::FPositionUnits, TTeeUnitsInfo, muPixels);
    t.Bool("ResizeChart", &L::FResizeChart, true);
    t.Object("Symbol", &L::FSymbol);
    t.Enum("TextStyle", &L::FTextStyle, TLegendTextStyleInfo, ltsLeftValue);
    t.Object("Title", &L::FTitle);
    t.Int("TopPos", &L::FTopPos, 10);
    t.Int("TopPercent", &L::FTopPercent, 0);
    t.Int("VertMargin", &L::FVertMargin, 0);
    t.Int("VertSpacing", &L::FVertSpacing, 0);
}

void TCustomChartLegend::Assign(TPersistent* source) {
    TTeeCustomShapePosition::Assign(source);
    // ComputedStyle is derived and not in the property table, so it is worked out again after a
    // copy. Another kind of shape brings no legend settings, which leaves it as it was.
    if (dynamic_cast<TCustomChartLegend*>(source)) CalcLegendStyle();
}

int TCustomChartLegend::GetSymbolWidth() const { return FSymbol->GetWidth(); }
void TCustomChartLegend::SetSymbolWidth(int v) { FSymbol->SetWidth(v); }

void TCustomChartLegend::SetSeries(TChartSeries* v) {
    // The legend only refers to the series and never deletes it.
    FSeries = v;
    Repaint();
}

void TCustomChartLegend::SetLegendStyle(TLegendStyle v) {
    if (FLegendStyle == v) return;
    FLegendStyle = v;
    // Reads the new FLegendStyle, so it follows the assignment, and it comes before the repaint
    // that draws by its result.
    CalcLegendStyle();
    Repaint();
}

void TCustomChartLegend::SetFirstValue(int v) {
    // Zero is the lowest value allowed, because DrawItems starts its index loop here.
    if (v < 0) throw LegendException(TeeMsg_LegendFirstValue);
    SetProperty(FFirstValue, v);
}

void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle v) {
    if (FCheckBoxesStyle == v) return;
    FCheckBoxesStyle = v;
    if (v == cbsRadio) {
        if (TCustomAxisPanel* chart = Chart()) {
            bool first = true;
            for (int i = 0; i < chart->SeriesCount(); ++i) {
                TChartSeries* s = chart->GetSeries(i);
                // Inactive series and those not shown in the legend are passed over, so a hidden
                // active series stays active. With A active, B inactive and C active, all shown, A
                // is kept, B is skipped and C is switched off. Going back to check boxes switches
                // nothing on again.
                if (!s->GetActive() || !s->GetShowInLegend()) continue;
                if (first) first = false;
                else s->SetActive(false);
            }
        }
    }
    Repaint();
}

// The settings and the shape's, in the published order.
void TChartLegend::DeclareProperties(TPropertyTable<TChartLegend>& t) {
    // A setting added to TCustomChartLegend stays unpublished until its name is listed here.
    for (const char* name :
         {"Alignment", "Bevel", "BevelWidth", "Brush", "CheckBoxes", "CheckBoxesStyle", "Color", "ColorWidth",
          "CurrentPage", "DividingLines", "FirstValue", "Font", "FontSeriesColor", "Frame", "Gradient", "HorizMargin",
          "Inverted", "LeftPercent", "LegendStyle", "MaxNumRows", "Picture", "PositionUnits", "ResizeChart", "Shadow",
          "ShapeStyle", "Symbol", "TextStyle", "Title", "TopPos", "TopPercent", "Transparency", "Transparent",
          "VertMargin", "VertSpacing", "Visible"})
        t.Publish(name);
}
