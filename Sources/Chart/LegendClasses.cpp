// The legend's classes: construction, defaults, setters, copying and published properties.
#include "Sources/Chart/CaptionText.h"
#include "Sources/Chart/Legend.h"
#include "Sources/Teeconst.h"

// --- gradient ---------------------------------------------------------------------------------------

TChartLegendGradient::TChartLegendGradient(TNotifyEvent onChange) : TTeeGradient(std::move(onChange)) {
    SetDirection(gdRightLeft);
    SetStartColor(clSilver);
    SetEndColor(clWhite);
}

void TChartLegendGradient::Publish(TPublisher<TChartLegendGradient>& p) {
    using G = TChartLegendGradient;
    p.Enum("Direction", &G::GetDirection, &G::SetDirection, TGradientDirectionInfo, gdRightLeft);
    p.Color("EndColor", &G::GetEndColor, &G::SetEndColor, clWhite);
    p.Color("StartColor", &G::GetStartColor, &G::SetStartColor, clSilver);
}

// --- symbol -----------------------------------------------------------------------------------------

TLegendSymbol::TLegendSymbol(TCustomChartLegend* legend)
    : FLegend(legend),
      FGradient(std::make_unique<TTeeGradient>(ChangeHandler())),
      FPen(std::make_unique<TChartPen>(ChangeHandler())),
      FShadow(std::make_unique<TTeeShadow>(ChangeHandler())) {
    FShadow->InitValues(FShadow->GetColor(), 3);
}

TLegendSymbol::~TLegendSymbol() = default;

TCustomTeePanel* TLegendSymbol::Panel() const { return FLegend ? FLegend->GetParent() : nullptr; }

void TLegendSymbol::Repaint() {
    if (TCustomTeePanel* p = Panel()) p->Invalidate();
}

void TLegendSymbol::SetWidth(int v) {
    if (TCustomTeePanel* p = Panel()) p->SetIntegerProperty(FWidth, v);
    else FWidth = v;
}

void TLegendSymbol::Assign(TPersistent* source) {
    auto* s = dynamic_cast<TLegendSymbol*>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    FContinuous = s->FContinuous;
    FDefaultPen = s->FDefaultPen;
    FGradient->Assign(s->FGradient.get());
    FPen->Assign(s->FPen.get());
    FPosition = s->FPosition;
    FShadow->Assign(s->FShadow.get());
    FSquared = s->FSquared;
    FVisible = s->FVisible;
    FWidth = s->FWidth;
    FWidthUnits = s->FWidthUnits;
    OnDraw = s->OnDraw;
}

void TLegendSymbol::Publish(TPublisher<TLegendSymbol>& p) {
    using S = TLegendSymbol;
    p.Bool("Continuous", &S::GetContinuous, &S::SetContinuous, false);
    p.Bool("DefaultPen", &S::GetDefaultPen, &S::SetDefaultPen, true);
    p.Object("Gradient", &S::GetGradient);
    p.Object("Pen", &S::GetPen);
    p.Enum("Position", &S::GetPosition, &S::SetPosition, TLegendSymbolPositionInfo, spLeft);
    p.Object("Shadow", &S::GetShadow);
    p.Bool("Squared", &S::GetSquared, &S::SetSquared, false);
    p.Bool("Visible", &S::GetVisible, &S::SetVisible, true);
    p.Int("Width", &S::GetWidth, &S::SetWidth, 20);
    p.Enum("WidthUnits", &S::GetWidthUnits, &S::SetWidthUnits, TLegendSymbolSizeInfo, lcsPercent);
}

// --- items ------------------------------------------------------------------------------------------

void TLegendItem::Edited() {
    if (!FOwner) return;
    FOwner->Custom = true;
    if (FOwner->Legend()) FOwner->Legend()->Repaint();
}

void TLegendItem::SetText(const String& v) {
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
    if (index < 0) throw EListError(Format("List index out of bounds (%d)", index));
    if (index >= Count()) SetCount(index + 1);
    auto* item = static_cast<TLegendItem*>(TList::Get(index));
    if (!item) {
        item = new TLegendItem(this);
        Put(index, item);
    }
    return item;
}

TLegendItem* TLegendItems::Find(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return static_cast<TLegendItem*>(TList::Get(index));
}

void TLegendItems::ClearItems() {
    for (int i = 0; i < Count(); ++i) delete static_cast<TLegendItem*>(TList::Get(i));
    TList::Clear();
}

void TLegendItems::Clear() {
    ClearItems();
    if (FLegend) FLegend->Repaint();
}

// --- title --------------------------------------------------------------------------------------------

TLegendTitle::TLegendTitle(TCustomTeePanel* panel) : TTeeShape(panel), FText(std::make_unique<TStringList>()) {
    DefaultTransparent = true;
    SetTransparent(true);
    GetFont()->InitStyle(TFontStyles{fsBold});
    GetShadow()->InitValues(clSilver, 2);
    FText->OnChange = [this](TObject*) { Repaint(); };
}

TLegendTitle::~TLegendTitle() = default;

void TLegendTitle::Assign(TPersistent* source) {
    if (auto* t = dynamic_cast<TLegendTitle*>(source)) {
        FText->Assign(t->FText.get());
        FTextAlignment = t->FTextAlignment;
    }
    TTeeShape::Assign(source);
}

void TLegendTitle::Publish(TPublisher<TLegendTitle>& p) {
    using T = TLegendTitle;
    p.Object("Brush", &T::GetBrush);
    p.Object("Frame", &T::GetPen);
    p.Object("Text", &T::GetText);
    p.Enum("TextAlignment", &T::GetTextAlignment, &T::SetTextAlignment, TAlignmentInfo, taLeftJustify);
    p.Enum("TextFormat", &T::GetTextFormat, &T::SetTextFormat, TTextFormatInfo, ttfNormal);
    p.Int("Transparency", &T::GetTransparency, &T::SetTransparency, 0);
    p.Bool("Transparent", &T::GetTransparent, &T::SetTransparent, true).Stored<T>(&T::TransparentStored);
}

void TLegendTitle::SetTextAlignment(TAlignment v) {
    if (FTextAlignment == v) return;
    FTextAlignment = v;
    Repaint();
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
    if (panel) FDividingLines->OnChange = [panel](TObject* s) { panel->CanvasChanged(s); };
}

TCustomChartLegend::~TCustomChartLegend() = default;

TTeeGradient* TCustomChartLegend::CreateGradient() { return new TChartLegendGradient(ChangeHandler()); }

TCustomAxisPanel* TCustomChartLegend::Chart() const { return dynamic_cast<TCustomAxisPanel*>(FParent); }

void TCustomChartLegend::Assign(TPersistent* source) {
    if (auto* l = dynamic_cast<TCustomChartLegend*>(source)) {
        FAlignment = l->FAlignment;
        FCheckBoxes = l->FCheckBoxes;
        FCheckBoxesStyle = l->FCheckBoxesStyle;
        FCurrentPage = l->FCurrentPage;
        FDividingLines->Assign(l->FDividingLines.get());
        FFirstValue = l->FFirstValue;
        FFontSeriesColor = l->FFontSeriesColor;
        FHorizMargin = l->FHorizMargin;
        FInverted = l->FInverted;
        FLeftPercent = l->FLeftPercent;
        FLegendStyle = l->FLegendStyle;
        FMaxNumRows = l->FMaxNumRows;
        FPositionUnits = l->FPositionUnits;
        FResizeChart = l->FResizeChart;
        FSymbol->Assign(l->FSymbol.get());
        FTextStyle = l->FTextStyle;
        FTitle->Assign(l->FTitle.get());
        FTopPos = l->FTopPos;
        FTopPercent = l->FTopPercent;
        FVertMargin = l->FVertMargin;
        FVertSpacing = l->FVertSpacing;
        CalcLegendStyle();
    }
    TTeeCustomShapePosition::Assign(source);
}

int TCustomChartLegend::GetSymbolWidth() const { return FSymbol->GetWidth(); }
void TCustomChartLegend::SetSymbolWidth(int v) { FSymbol->SetWidth(v); }

void TCustomChartLegend::SetSeries(TChartSeries* v) {
    FSeries = v;
    Repaint();
}

void TCustomChartLegend::SetLegendStyle(TLegendStyle v) {
    if (FLegendStyle == v) return;
    FLegendStyle = v;
    CalcLegendStyle();
    Repaint();
}

void TCustomChartLegend::SetFirstValue(int v) {
    if (v < 0) throw LegendException(TeeMsg_LegendFirstValue);
    Set(FFirstValue, v);
}

void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle v) {
    if (FCheckBoxesStyle == v) return;
    FCheckBoxesStyle = v;
    if (v == cbsRadio) {
        if (TCustomAxisPanel* chart = Chart()) {
            bool first = true;
            for (int i = 0; i < chart->SeriesCount(); ++i) {
                TChartSeries* s = chart->GetSeries(i);
                if (!s->GetActive() || !s->GetShowInLegend()) continue;
                if (first) first = false;
                else s->SetActive(false);
            }
        }
    }
    Repaint();
}

void TChartLegend::Publish(TPublisher<TChartLegend>& p) {
    using L = TChartLegend;
    p.Enum("Alignment", &L::GetAlignment, &L::SetAlignment, TLegendAlignmentInfo, laRight);
    p.Enum("Bevel", &L::GetBevel, &L::SetBevel, TBevelCutInfo, bvNone);
    p.Int("BevelWidth", &L::GetBevelWidth, &L::SetBevelWidth, 2);
    p.Object("Brush", &L::GetBrush);
    p.Bool("CheckBoxes", &L::GetCheckBoxes, &L::SetCheckBoxes, false);
    p.Enum("CheckBoxesStyle", &L::GetCheckBoxesStyle, &L::SetCheckBoxesStyle, TCheckBoxesStyleInfo, cbsCheck);
    p.Color("Color", &L::GetColor, &L::SetColor, clWhite);
    p.Int("ColorWidth", &L::GetColorWidth, &L::SetColorWidth, 20);
    p.Bool("CurrentPage", &L::GetCurrentPage, &L::SetCurrentPage, true);
    p.Object("DividingLines", &L::GetDividingLines);
    p.Int("FirstValue", &L::GetFirstValue, &L::SetFirstValue, 0);
    p.Object("Font", &L::GetFont);
    p.Bool("FontSeriesColor", &L::GetFontSeriesColor, &L::SetFontSeriesColor, false);
    p.Object("Frame", &L::GetPen);
    p.Object("Gradient", &L::GetGradient).Stored<L>(&L::HasGradient);
    p.Int("HorizMargin", &L::GetHorizMargin, &L::SetHorizMargin, 0);
    p.Bool("Inverted", &L::GetInverted, &L::SetInverted, false);
    p.Int("LeftPercent", &L::GetLeftPercent, &L::SetLeftPercent, 0);
    p.Enum("LegendStyle", &L::GetLegendStyle, &L::SetLegendStyle, TLegendStyleInfo, lsAuto);
    p.Int("MaxNumRows", &L::GetMaxNumRows, &L::SetMaxNumRows, 10);
    p.Object("Picture", &L::GetPicture).Stored<L>(&L::HasPicture);
    p.Enum("PositionUnits", &L::GetPositionUnits, &L::SetPositionUnits, TTeeUnitsInfo, muPixels);
    p.Bool("ResizeChart", &L::GetResizeChart, &L::SetResizeChart, true);
    p.Object("Shadow", &L::GetShadow);
    p.Enum("ShapeStyle", &L::GetShapeStyle, &L::SetShapeStyle, TChartObjectShapeStyleInfo, fosRectangle);
    p.Object("Symbol", &L::GetSymbol);
    p.Enum("TextStyle", &L::GetTextStyle, &L::SetTextStyle, TLegendTextStyleInfo, ltsLeftValue);
    p.Object("Title", &L::GetTitle);
    p.Int("TopPos", &L::GetTopPos, &L::SetTopLeftPos, 10);
    p.Int("TopPercent", &L::GetTopPercent, &L::SetTopPercent, 0);
    p.Int("Transparency", &L::GetTransparency, &L::SetTransparency, 0);
    p.Bool("Transparent", &L::GetTransparent, &L::SetTransparent, false).Stored<L>(&L::TransparentStored);
    p.Int("VertMargin", &L::GetVertMargin, &L::SetVertMargin, 0);
    p.Int("VertSpacing", &L::GetVertSpacing, &L::SetVertSpacing, 0);
    p.Bool("Visible", &L::GetVisible, &L::SetVisible, true);
}
