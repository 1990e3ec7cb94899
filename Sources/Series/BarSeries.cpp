// The bar series' parts, their published declarations, copying, the mode shared by all bar
// series of one class, the gallery and the legend.
#include <algorithm>

#include "Sources/Series/BarSeries.h"
#include "Sources/Series/PieSeries.h"
#include "Sources/Teeconst.h"

namespace {

// A horizontal bar's ramp runs along its length.
class THorizBarSeriesGradient : public TBarSeriesGradient {
    WT_CLASS(THorizBarSeriesGradient, TBarSeriesGradient)
public:
    using TBarSeriesGradient::TBarSeriesGradient;
    // Only the starting direction differs from the vertical bars' gradient.
    static void DeclareProperties(TPropertyTable<THorizBarSeriesGradient>& t) { t.Publish("Direction", gdLeftRight); }

private:
    // Base class members are built first, so this one follows the base class' own defaults and
    // this class' direction has the last word.
    TPropertyDefaults<THorizBarSeriesGradient> FDefaults{this};
};

constexpr TColor kBarShadowColor = 0x808080;

}  // namespace

void TBarSeriesGradient::DeclareProperties(TPropertyTable<TBarSeriesGradient>& t) {
    t.Publish("Visible", true);
    t.Bool("Relative", &TBarSeriesGradient::FRelative, false);
}

TCustomBarSeries::TCustomBarSeries(TComponent* owner) : TChartSeries(owner) {
    // The parts share one handler that reports their changes to the series. It holds a plain
    // pointer to the series, which is sound because the series owns these parts.
    const TNotifyEvent changed = [this](TObject* s) { CanvasChanged(s); };
    FGradient = std::make_unique<TBarSeriesGradient>(changed);
    FShadow = std::make_unique<TTeeShadow>(changed);
    FShadow->InitValues(kBarShadowColor, 0);
    FTickLines = std::make_unique<TChartHiddenPen>(changed);
    Marks()->InitVisible(true);
    // The callout length also counts in CalcMarkLength, so it widens the chart's margins as well
    // as the gap between bar and mark.
    Marks()->GetCallout()->InitLength(20);
}

TCustomBarSeries::~TCustomBarSeries() = default;

void TCustomBarSeries::ReplaceGradient(std::unique_ptr<TBarSeriesGradient> gradient) {
    // The new gradient arrives without a handler, so it is connected here; otherwise its changes
    // would not reach the series. It must not be null. The move then destroys the previous
    // gradient.
    gradient->OnChange = [this](TObject* s) { CanvasChanged(s); };
    FGradient = std::move(gradient);
}

void TCustomBarSeries::DeclareProperties(TPropertyTable<TCustomBarSeries>& t) {
    using S = TCustomBarSeries;
    // The series' brush and pen travel as BarBrush and BarPen.
    t.Publish("Brush").Stored(false);
    t.Publish("Pen").Stored(false);
    // Not copied: a copy keeps its own way of sizing.
    t.Bool("AutoBarSize", &S::FAutoBarSize, false).NotCopied();
    t.Bool("AutoMarkPosition", &S::FAutoMarkPosition, true);
    t.Object("BarBrush", &S::GetBarBrush);
    t.Object("BarPen", &S::GetBarPen);
    t.Enum("BarStyle", &S::FBarStyle, TBarStyleInfo, bsRectangle);
    t.Int("BarWidthPercent", &S::FBarWidthPercent, 70);
    // Properties with a rule beyond storing the value name their setter: BevelSize and
    // Transparency clamp it, MultiBar and SideMargins pass it on to the other series.
    t.Int("BevelSize", &S::FBevelSize, 1).Setter(&S::SetBevelSize);
    t.Bool("Dark3D", &S::FDark3D, true);
    t.Int("DarkPen", &S::FDarkPen, 0);
    t.Int("DepthPercent", &S::FDepthPercent, 100);
    t.Object("Gradient", &S::FGradient);
    t.Enum("MultiBar", &S::FMultiBar, TMultiBarInfo, mbSide).Setter(&S::SetMultiBar);
    t.Int("OffsetPercent", &S::FOffsetPercent, 0);
    t.Object("Shadow", &S::FShadow);
    t.Bool("SideMargins", &S::FSideMargins, true).Setter(&S::SetSideMargins);
    t.Int("StackGroup", &S::FStackGroup, 0);
    t.Object("TickLines", &S::FTickLines);
    t.Int("Transparency", &S::FTransparency, 0).Setter(&S::SetTransparency);
    t.Bool("UseYOrigin", &S::FUseYOrigin, true);
    t.Float("YOrigin", &S::FYOrigin, 0).NoDefault();
    t.Event("OnGetBarStyle");
    // Published by each class under its own name; a copy of either kind takes it.
    t.Unpublished();
    t.Int("CustomBarSize", &S::FCustomBarSize, 0);
}

// Values outside the percent range go to its nearest end, so 150 becomes 100 and -5 becomes 0.
void TCustomBarSeries::SetTransparency(TTeeTransparency v) { SetProperty(FTransparency, std::clamp(v, 0, 100)); }

void TCustomBarSeries::SetMultiBar(TMultiBar v) {
    if (FMultiBar == v) return;
    // The field is written directly and the repaint waits until the other series have the mode
    // too. Otherwise a pass could see series of one class in different modes, while the slot
    // counts assume a common one.
    FMultiBar = v;
    SetOtherBars(true);
    Repaint();
}

void TCustomBarSeries::SetSideMargins(bool v) {
    SetProperty(FSideMargins, v);
    // The value is stored first, because this call copies it from the field. It runs even when the
    // value did not change.
    SetOtherBars(true);
}

void TCustomBarSeries::SetParentChart(TCustomAxisPanel* chart) {
    // SetOtherBars reads the parent, so the base class has to set it first. A series that leaves
    // its chart has no parent and keeps its mode.
    TChartSeries::SetParentChart(chart);
    SetOtherBars(false);
}

void TCustomBarSeries::SetOtherBars(bool setOthers) {
    if (!FParent) return;
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        auto* s = dynamic_cast<TCustomBarSeries*>(FParent->GetSeries(i));
        // Series of classes derived from this one take part as well; other kinds of bar series
        // keep their own mode.
        if (!s || !s->InheritsFrom(ClassType())) continue;
        if (!setOthers) {
            // The first match ends the search. If it is this series itself, it takes its own
            // values and nothing changes.
            FMultiBar = s->FMultiBar;
            FSideMargins = s->FSideMargins;
            return;
        }
        // The fields are written without their setters, which would each start a round of their
        // own over the chart.
        s->FMultiBar = FMultiBar;
        s->FSideMargins = FSideMargins;
    }
}

TBarStyle TCustomBarSeries::GetBarStyle(int valueIndex) {
    TBarStyle style = FBarStyle;
    // The handler receives the series' style as its starting value, so leaving it alone keeps that
    // style.
    if (OnGetBarStyle) OnGetBarStyle(this, valueIndex, style);
    return style;
}

// --- samples and gallery ------------------------------------------------------------------------

int TCustomBarSeries::NumSampleValues() {
    // As many samples as another bar series already has let the bars fill the same categories.
    // Alone, or beside empty ones, the series gets 6.
    if (!FParent || FParent->SeriesCount() < 2) return 6;
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->GetSeries(i);
        if (s != this && s->Is<TCustomBarSeries>() && s->Count() > 0) return s->Count();
    }
    return 6;
}

void TCustomBarSeries::AddSampleValues(int numValues, bool /*onlyMandatory*/) {
    // Bars beside another series of their class stand at its categories when it has some of
    // its own (beyond its last one, one apart); else at 0, 1, 2 ...
    TChartSeries* other = nullptr;
    for (int i = 0; FParent && i < FParent->SeriesCount() && !other; ++i) {
        TChartSeries* s = FParent->GetSeries(i);
        if (s != this && SameClass(s) && s->Count() > 0 && HasNoMandatoryValues(s)) other = s;
    }
    // Points that were there before keep their categories; only those added from this index on are
    // moved.
    const int first = Count();
    TChartSeries::AddSampleValues(numValues, true);
    if (!other) return;
    TChartValueList* categories = other->NotMandatoryList();
    const int last = categories->Count() - 1;
    for (int i = first; i < Count(); ++i) {
        const int k = i - first;
        // Beyond the other series' last category the points go on in steps of 1. With its
        // categories at 0, 2 and 5, five new points land at 0, 2, 5, 6 and 7.
        const double at = k <= last ? categories->GetValue(k) : categories->GetValue(last) + (k - last);
        if (MandatoryIsY()) SetXValue(i, at);
        else SetYValue(i, at);
    }
}

void TCustomBarSeries::PrepareForGallery(bool enabled) {
    TChartSeries::PrepareForGallery(enabled);
    SetBarWidthPercent(85);
    SetBarStyle(bsRectGradient);
    FGradient->SetVisible(true);
    // This goes through the setter, so it also changes the other series of the class in the
    // gallery chart.
    SetMultiBar(mbNone);
    SetDarkPen(130);
}

void TCustomBarSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TChartSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    // The order of the captions is a contract with SetSubGallery, which receives only the index:
    // Colors is 1 and Gradient 5, the stack entries are 6 to 8 and the two side entries 9 and 10.
    for (const String* caption : {&TeeMsg_Colors, &TeeMsg_Pyramid, &TeeMsg_Ellipse, &TeeMsg_InvPyramid, &TeeMsg_Gradient})
        addSubChart(*caption);
    if (SubGalleryStack())
        for (const String* caption : {&TeeMsg_Stack, &TeeMsg_Stack100, &TeeMsg_SelfStack}) addSubChart(*caption);
    for (const String* caption : {&TeeMsg_Sides, &TeeMsg_SideAll}) addSubChart(*caption);
}

void TCustomBarSeries::SetSubGallery(int index) {
    switch (index) {
        case 1: SetColorEachPoint(true); return;
        case 2: SetBarStyle(bsPyramid); return;
        case 3: SetBarStyle(bsEllipse); return;
        case 4: SetBarStyle(bsInvPyramid); return;
        case 5: SetBarStyle(bsRectGradient); return;
        default: break;
    }
    // Without the stack entries the last two move up.
    const int entry = !SubGalleryStack() && (index == 6 || index == 7) ? index + 3 : index;
    // For a class without stack entries, index 6 has become 9 here and selects mbSide. Indexes
    // outside 6 to 10 belong to the base class, among them 0.
    if (entry < 6 || entry > 10) {
        TChartSeries::SetSubGallery(index);
        return;
    }
    // A mode of several series shows on a chart with one only after a second one joins it.
    if (FParent && FParent->SeriesCount() == 1) {
        FillSampleValues(2);
        // Passing this series' own class makes the cast valid and lets the two series share a
        // mode.
        auto* other = static_cast<TCustomBarSeries*>(CreateNewSeries(Owner(), FParent, ClassType()));
        other->SetTitle({});
        other->FillSampleValues(2);
        other->Marks()->Hide();
        other->SetBarWidthPercent(FBarWidthPercent);
        Marks()->Hide();
        // The chart now holds two series, so the inner call does not create a third. It gets the
        // untranslated index because it does the translation itself.
        other->SetSubGallery(index);
    }
    static constexpr TMultiBar modes[] = {mbStacked, mbStacked100, mbSelfStack, mbSide, mbSideAll};
    // Entry 6 picks mbStacked and entry 10 mbSideAll. When the second series has just spread the
    // mode to this one, the setter finds it unchanged and returns.
    SetMultiBar(modes[entry - 6]);
}

// --- legend -----------------------------------------------------------------------------------

void TCustomBarSeries::PrepareBarPen(int valueIndex) { AssignDarkPen(this, GetBarPen(), FDarkPen, valueIndex); }

void TCustomBarSeries::SetPenBrushBar(TColor color, int valueIndex) {
    // The pen comes first, then the brush. A bar brush without a colour of its own uses the
    // chart's colour as background. A parent chart is required here.
    PrepareBarPen(valueIndex);
    TChartBrush* brush = GetBarBrush();
    FParent->SetBrushCanvas(color, brush, brush->GetColor() == clDefault ? FParent->GetColor() : brush->GetColor());
}

void TCustomBarSeries::PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) {
    PrepareBarPen(valueIndex);
    TChartBrush* brush = GetBarBrush();
    brushStyle = brush->GetStyle();
    // The colour and style are handed back to the caller instead of being set on the canvas.
    // Without a parent the default colour is passed on as it is.
    backColor = brush->GetColor() == clDefault && FParent ? FParent->GetColor() : brush->GetColor();
}

void TCustomBarSeries::DrawLegendShape(int valueIndex, const TRect& rect) {
    // An image brush has to be on the canvas before the base class draws the shape. The canvas'
    // current colour is kept, so the legend colour chosen earlier is not lost.
    if (FParent && GetBarBrush()->HasImage()) {
        TCanvas3D* canvas = FParent->Canvas();
        canvas->AssignBrush(GetBarBrush(), canvas->Brush()->GetColor());
    }
    TChartSeries::DrawLegendShape(valueIndex, rect);
}

// --- the two classes ----------------------------------------------------------------------------

TBarSeries::TBarSeries(TComponent* owner) : TCustomBarSeries(owner) { YValues()->InitName(TeeMsg_ValuesBar); }

void TBarSeries::DeclareProperties(TPropertyTable<TBarSeries>& t) {
    // Width is only this class' name for the common bar size, so both classes work on the same
    // field.
    t.Int("CustomBarWidth", &TBarSeries::GetCustomBarWidth, &TBarSeries::SetCustomBarWidth, 0);
}

THorizBarSeries::THorizBarSeries(TComponent* owner) : TCustomBarSeries(owner) {
    SetHorizontal();
    // The values lie along x here and must stay in the order they were added, while y holds the
    // categories and is kept ascending.
    XValues()->InitOrder(loNone);
    YValues()->InitOrder(loAscending);
    // The common constructor has already made a gradient for vertical bars; this replaces it with
    // one that runs from left to right.
    ReplaceGradient(std::make_unique<THorizBarSeriesGradient>());
    XValues()->InitName(TeeMsg_ValuesBar);
}

void THorizBarSeries::DeclareProperties(TPropertyTable<THorizBarSeries>& t) {
    // For a horizontal bar the thickness is its height, hence the other name for the same size.
    t.Int("CustomBarHeight", &THorizBarSeries::GetCustomBarHeight, &THorizBarSeries::SetCustomBarHeight, 0);
}
