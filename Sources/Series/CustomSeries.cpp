// The line family's parts, their published declarations, copying and the small services the
// drawing and the legend use.
#include "Sources/Series.h"
#include "platform/rtl/Rounding.h"

// Declares the line family's properties and provides the helpers that drawing and the legend
// share: canvas set-up, pointer style, colours and the previous point's position. The style may
// come from an OnGetPointerStyle handler that also changes the pointer, so the pointer is read
// again after asking. DrawLegendShape reuses LinePrepareCanvas for lines, which gives the legend
// symbol the look of the line itself.
void TCustomLineSeries::DeclareProperties(TPropertyTable<TCustomLineSeries>& t) {
    t.Unpublished();
    t.Object("LinePen", &TCustomLineSeries::GetLinePen);
    t.Enum("TreatNulls", &TCustomLineSeries::FTreatNulls, TTreatNullsStyleInfo, tnDontPaint);
}

TCustomSeries::TCustomSeries(TComponent* owner) : TCustomLineSeries(owner) {
    const TNotifyEvent changed = [this](TObject* s) { CanvasChanged(s); };
    FPointer = std::make_unique<TSeriesPointer>(this);
    FAreaLinesPen.reset(CreateChartPen());
    FOutLine = std::make_unique<TChartHiddenPen>(changed);
    FShadow = std::make_unique<TTeeShadow>(changed);
    FAreaBrush = std::make_unique<TChartBrush>(changed);
    FGradient = std::make_unique<TTeeGradient>(changed);
}

TCustomSeries::~TCustomSeries() = default;

void TCustomSeries::DeclareProperties(TPropertyTable<TCustomSeries>& t) {
    using S = TCustomSeries;
    t.Unpublished();
    // AreaChartBrush's style, copied with it.
    t.Enum("AreaBrush", &S::GetAreaBrush, &S::SetAreaBrush, TBrushStyleInfo, bsSolid);
    t.Object("AreaChartBrush", &S::FAreaBrush);
    // With clDefault the area has no colour of its own, and GetAreaBrushColor returns the colour
    // it is handed.
    t.Color("AreaColor", &S::FAreaColor, clDefault);
    t.Object("AreaLinesPen", &S::FAreaLinesPen);
    t.Bool("ClickableLine", &S::FClickableLine, true);
    t.Bool("ColorEachLine", &S::FColorEachLine, true);
    t.Bool("Dark3D", &S::FDark3D, true);
    t.Bool("DrawArea", &S::FDrawArea, false);
    t.Object("Gradient", &S::FGradient);
    t.Bool("InvertedStairs", &S::FInvertedStairs, false);
    // The series brush's style, copied with it.
    t.Enum("LineBrush", &S::GetLineBrush, &S::SetLineBrush, TBrushStyleInfo, bsSolid);
    t.Int("LineHeight", &S::FLineHeight, 0);
    t.Object("OutLine", &S::FOutLine);
    t.Object("Pointer", &S::FPointer);
    t.Object("Shadow", &S::FShadow);
    t.Enum("Stacked", &S::FStacked, TCustomSeriesStackInfo, cssNone).Setter(&S::SetStacked);
    t.Bool("Stairs", &S::FStairs, false);
    // Read, set and copied through the virtual accessors: a point series keeps it in its pointer.
    t.Int("Transparency", &S::FTransparency, 0)
        .Accessors([](S* s) { return s->GetTransparency(); }, [](S* s, TTeeTransparency v) { s->SetTransparency(v); })
        .CopiedThrough<S>();
    t.Event("OnClickPointer");
    t.Event("OnGetPointerStyle");
    t.Copied("ConnectPoints", &S::ConnectPoints);
}

void TCustomSeries::SetParentChart(TCustomAxisPanel* chart) {
    TCustomLineSeries::SetParentChart(chart);
    // A null chart is not passed on here; Removed is where the pointer is unbound.
    if (chart) FPointer->SetParent(chart);
}

void TCustomSeries::Removed() {
    TCustomLineSeries::Removed();
    // A pointer left bound to a chart that may be freed next would draw on nothing.
    FPointer->SetParent(nullptr);
}

// Values outside the percentage range are pulled in before they are stored: 120 becomes 100 and -5
// becomes 0.
void TCustomSeries::SetTransparency(TTeeTransparency v) { SetProperty(FTransparency, std::clamp(v, 0, 100)); }

TSeriesPointerStyle TCustomSeries::DoGetPointerStyle(int valueIndex) {
    return OnGetPointerStyle ? OnGetPointerStyle(this, valueIndex) : FPointer->GetStyle();
}

void TCustomSeries::DrawPointer(int x, int y, TColor colour, int valueIndex) {
    if (!FParent) return;
    TCanvas3D* canvas = FParent->Canvas();
    FPointer->PrepareCanvas(canvas, colour);
    const TSeriesPointerStyle style = DoGetPointerStyle(valueIndex);
    // The handler may have changed the pointer.
    if (OnGetPointerStyle) FPointer->PrepareCanvas(canvas, colour);
    FPointer->Draw(x, y, colour, style);
}

TColor TCustomSeries::GetAreaBrushColor(TColor colour) const {
    // Colouring each point wins over a set area colour, because one fixed colour would hide the
    // differences between points.
    return GetColorEachPoint() || FAreaColor == clDefault ? colour : FAreaColor;
}

void TCustomSeries::LinePrepareCanvas(TCanvas3D* canvas, TColor colour) {
    if (canvas->Monochrome()) colour = clWhite;
    // In 3-D the line is a filled band, so the brush takes the colour and the pen keeps its own
    // for the edges. In 2-D the pen draws the line itself and takes the colour, with the brush
    // cleared.
    if (FParent && FParent->GetView3D()) {
        // A brush with an image is assigned whole, since setting style and colour alone would not
        // carry the image over.
        if (GetBrush()->HasImage()) {
            canvas->AssignBrush(GetBrush(), colour);
        } else {
            canvas->Brush()->SetStyle(GetLineBrush());
            canvas->Brush()->SetColor(colour);
        }
        canvas->AssignVisiblePen(ActiveLinePen());
    } else {
        canvas->Brush()->SetStyle(bsClear);
        canvas->AssignVisiblePenColor(ActiveLinePen(), colour);
    }
}

bool TCustomSeries::RaiseClicked() const {
    // An invisible pointer does not count, as Clicked fires OnClickPointer only while the pointer
    // is visible.
    return TCustomLineSeries::RaiseClicked() || (FPointer->GetVisible() && OnClickPointer);
}

void TCustomSeries::InitDrawValue(int valueIndex) {
    // Index 0 has no predecessor, so the Prev fields keep their values. Count() itself is accepted
    // because only the point before it is read. When drawing starts at index 5, this supplies
    // point 4 as the start of the first segment.
    if (valueIndex <= 0 || valueIndex > Count()) return;
    PrevX = CalcXPos(valueIndex - 1);
    PrevY = CalcYPos(valueIndex - 1);
    PrevOriginPos = GetOriginPos(valueIndex - 1);
    PrevColor = GetValueColor(valueIndex - 1);
}

void TCustomSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    Marks()->ZPosition = StartZ;
    // The arrow length is applied here only when values run along Y; otherwise the position
    // reaches the base class unchanged.
    if (MandatoryIsY()) Marks()->ApplyArrowLength(position);
    TCustomLineSeries::DrawMark(valueIndex, text, position);
}

int TCustomSeries::CalcMarkLength() {
    TMarksCallout* callout = Marks()->GetCallout();
    // The mark stands off by both amounts, so a length of 8 and a distance of 2 ask for 10 pixels.
    // The sum saturates instead of wrapping.
    return AddSat(callout->GetLength(), callout->GetDistance());
}

void TCustomSeries::DrawLegendLine(TColor colour, const TRect& rect) {
    TCanvas3D* canvas = FParent->Canvas();
    // FParent must be set by now, which DrawLegendShape checks. If the legend has a symbol pen,
    // the canvas is left as it is.
    if (!FParent->LegendSymbolPen) LinePrepareCanvas(canvas, colour);
    // The sum is taken in 64 bits and halved towards zero: Top 10 and Bottom 21 give 15.
    canvas->DoHorizLine(rect.Left, rect.Right, int((int64_t(rect.Top) + rect.Bottom) / 2));
}

void TCustomSeries::DrawLegendShape(int valueIndex, const TRect& rect) {
    if (!FParent) return;
    TColor colour = valueIndex == -1 ? GetSeriesColor() : LegendItemColor(valueIndex);
    if (FPointer->GetVisible()) {
        if (ConnectPoints) DrawLegendLine(colour, rect);
        TSeriesPointerStyle style = FPointer->GetStyle();
        // Index -1 stands for the series as a whole, so there is no point to ask the handler
        // about. After the call the colour is taken from the pointer, because the handler may have
        // changed it.
        if (OnGetPointerStyle && valueIndex != -1) {
            style = OnGetPointerStyle(this, valueIndex);
            colour = FPointer->GetColor();
        }
        TeePointerDrawLegend(FPointer.get(), colour, rect, GetLinePen()->GetVisible(), style);
    } else if (ConnectPoints && !FDrawArea) {
        // A connected line without pointers is shown as a filled box in 3-D, like its band, and as
        // a plain line in 2-D. Areas and unconnected points go to the base class.
        if (FParent->GetView3D()) {
            LinePrepareCanvas(FParent->Canvas(), colour);
            FParent->Canvas()->Rectangle(rect);
        } else {
            DrawLegendLine(colour, rect);
        }
    } else {
        TCustomLineSeries::DrawLegendShape(valueIndex, rect);
    }
}
