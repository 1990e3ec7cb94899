#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu.h"
#include "platform/rtl/Rounding.h"

double MinAxisIncrement = 1e-12;
double MinAxisRange = 1e-10;
int TeeAxisClickGap = 3;
int TeeAxisCoordinateClamp = 0x3FFFFFF;

void TeeSetAxisCoordinateClamp(bool windowsNT) { TeeAxisCoordinateClamp = windowsNT ? 0x3FFFFFF : 32767; }

namespace {

TCustomAxisPanel* PanelOf(TCollection* collection) {
    auto* owned = dynamic_cast<TOwnedCollection*>(collection);
    return owned ? dynamic_cast<TCustomAxisPanel*>(owned->Owner()) : nullptr;
}

// Standard axes (the first six of a panel) are not members of the custom-axes collection.
TCollection* CollectionForNewAxis(TCollection* collection) {
    TCustomAxisPanel* panel = PanelOf(collection);
    return panel && panel->AxesList()->Count() < 6 ? nullptr : collection;
}

}  // namespace

// --- construction -----------------------------------------------------------------------------

TChartAxis::TChartAxis(TCollection* collection)
    : TCollectionItem(CollectionForNewAxis(collection)), FParentChart(PanelOf(collection)) {
    Init();
}

TChartAxis::TChartAxis(TCustomAxisPanel* chart) : TChartAxis(chart ? chart->CustomAxes() : nullptr) {}

TNotifyEvent TChartAxis::PenChanged() {
    TCustomAxisPanel* panel = FParentChart;
    return [panel](TObject* sender) {
        if (panel) panel->CanvasChanged(sender);
    };
}

void TChartAxis::Init() {
    SetCalcPosValue();
    FSeriesList = std::make_unique<TCustomSeriesList>(FParentChart);
    FItems = std::make_unique<TAxisItems>(this);
    FAxisValuesFormat = TeeMsg_DefValueFormat;
    FTitle = std::make_unique<TChartAxisTitle>(FParentChart);
    FTitle->DefaultAngle = 0;
    FTicks = std::make_unique<TDarkGrayPen>(PenChanged());
    FMinorTicks = std::make_unique<TDarkGrayPen>(PenChanged());
    FTicksInner = std::make_unique<TDarkGrayPen>(PenChanged());
    FGrid = std::make_unique<TAxisGridPen>(PenChanged());
    FMinorGrid = std::make_unique<TChartHiddenPen>(PenChanged());
    FAxisPen = std::make_unique<TChartAxisPen>(PenChanged());
    if (FParentChart) FParentChart->AxesList()->Add(this);
}

TChartAxis::~TChartAxis() {
    FMinorTicks.reset();
    FTicks.reset();
    FTicksInner.reset();
    FGrid.reset();
    FMinorGrid.reset();
    FAxisPen.reset();
    FTitle.reset();
    FItems.reset();
    if (FParentChart) FParentChart->AxisRemoved(this);
    FSeriesList.reset();
    if (FParentChart && FParentChart->AxesList()) FParentChart->AxesList()->Remove(this);
}

void TChartAxis::Assign(TPersistent* source) {
    auto* a = dynamic_cast<TChartAxis*>(source);
    if (!a) {
        TCollectionItem::Assign(source);
        return;
    }
    if (a == this) return;
    FAxisPen->Assign(a->FAxisPen.get());
    FItems->CopyFrom(a->FItems.get());
    FLabelsAlign = a->FLabelsAlign;
    FLabelsAlternate = a->FLabelsAlternate;
    FLabelsAngle = a->FLabelsAngle;
    FLabelsExponent = a->FLabelsExponent;
    FLabelsMultiLine = a->FLabelsMultiLine;
    FLabelsSeparation = a->FLabelsSeparation;
    FLabelsSize = a->FLabelsSize;
    FLabelStyle = a->FLabelStyle;
    FLabelsOnAxis = a->FLabelsOnAxis;
    FTicks->Assign(a->FTicks.get());
    FTicksInner->Assign(a->FTicksInner.get());
    FTitleSize = a->FTitleSize;
    FGrid->Assign(a->FGrid.get());
    FMinorTicks->Assign(a->FMinorTicks.get());
    FMinorGrid->Assign(a->FMinorGrid.get());
    FTickLength = a->FTickLength;
    FMinorTickLength = a->FMinorTickLength;
    FMinorTickCount = a->FMinorTickCount;
    FTickInnerLength = a->FTickInnerLength;
    FAxisValuesFormat = a->FAxisValuesFormat;
    FIncrement = a->FIncrement;
    FMaximumValue = a->FMaximumValue;
    FMaximumOffset = a->FMaximumOffset;
    FMaximumRound = a->FMaximumRound;
    FMinimumValue = a->FMinimumValue;
    FMinimumOffset = a->FMinimumOffset;
    FMinimumRound = a->FMinimumRound;
    FAutomatic = a->FAutomatic;
    FAutomaticMaximum = a->FAutomaticMaximum;
    FAutomaticMinimum = a->FAutomaticMinimum;
    FTitle->Assign(a->FTitle.get());
    FDateTimeFormat = a->FDateTimeFormat;
    FGrid->SetCentered(a->FGrid->GetCentered());
    FLogarithmic = a->FLogarithmic;
    FLogarithmicBase = a->FLogarithmicBase;
    FInverted = a->FInverted;
    FExactDateTime = a->FExactDateTime;
    FRoundFirstLabel = a->FRoundFirstLabel;
    FTickOnLabelsOnly = a->FTickOnLabelsOnly;
    IsDepthAxis = a->IsDepthAxis;
    FStartPosition = a->FStartPosition;
    FEndPosition = a->FEndPosition;
    FPositionPercent = a->FPositionPercent;
    FPositionUnits = a->FPositionUnits;
    FVisible = a->FVisible;
    FHorizontal = a->FHorizontal;
    FOtherSide = a->FOtherSide;
    // The copied flags decide the mapping, not the ones this axis had.
    SetCalcPosValue();
}

// --- streaming --------------------------------------------------------------------------------

void TChartAxis::Publish(TPublisher<TChartAxis>& p) {
    using A = TChartAxis;
    p.Bool("Automatic", &A::GetAutomatic, &A::SetAutomatic, true);
    p.Bool("AutomaticMaximum", &A::GetAutomaticMaximum, &A::SetAutomaticMaximum, true);
    p.Bool("AutomaticMinimum", &A::GetAutomaticMinimum, &A::SetAutomaticMinimum, true);
    p.Object("Axis", &A::GetAxis);
    p.Str("AxisValuesFormat", &A::GetAxisValuesFormat, &A::SetAxisValuesFormat)
        .Stored<A>([](A* a) { return a->FAxisValuesFormat != String(TeeMsg_DefValueFormat); })
        .NoDefault();
    p.Str("DateTimeFormat", &A::GetDateTimeFormat, &A::SetDateTimeFormat);
    p.Bool("ExactDateTime", &A::GetExactDateTime, &A::SetExactDateTime, true);
    p.Object("Grid", &A::GetGrid);
    p.Bool("GridCentered", &A::GetGridCentered, &A::SetGridCentered, false);
    p.Float("Increment", &A::GetIncrement, &A::SetIncrement, 0.0);
    p.Bool("Inverted", &A::GetInverted, [](A* a, bool v) { a->SetInverted(v); }, false);
    p.Bool("Horizontal", &A::GetHorizontal, &A::SetHorizontal).Stored<A>(&A::IsCustom).NoDefault();
    p.Bool("OtherSide", &A::GetOtherSide, &A::SetOtherSide).Stored<A>(&A::IsCustom).NoDefault();
    p.Bool("Labels", &A::GetLabels, &A::SetLabels, true);
    p.Enum("LabelsAlign", &A::GetLabelsAlign, &A::SetLabelsAlign, TAxisLabelAlignInfo, alDefault);
    p.Bool("LabelsAlternate", &A::GetLabelsAlternate, &A::SetLabelsAlternate, false);
    p.Int("LabelsAngle", &A::GetLabelsAngle, &A::SetLabelsAngle, 0);
    p.Bool("LabelsExponent", &A::GetLabelsExponent, &A::SetLabelsExponent, false);
    p.Object("LabelsFont", &A::GetLabelsFont);
    p.Bool("LabelsMultiLine", &A::GetLabelsMultiLine, &A::SetLabelsMultiLine, false);
    p.Bool("LabelsOnAxis", &A::GetLabelsOnAxis, &A::SetLabelsOnAxis, true);
    p.Int("LabelsSeparation", &A::GetLabelsSeparation, &A::SetLabelsSeparation, 10);
    p.Int("LabelsSize", &A::GetLabelsSize, &A::SetLabelsSize, 0);
    p.Enum("LabelStyle", &A::GetLabelStyle, &A::SetLabelStyle, TAxisLabelStyleInfo, talAuto);
    p.Bool("Logarithmic", &A::GetLogarithmic, &A::SetLogarithmic, false);
    p.Float("LogarithmicBase", &A::GetLogarithmicBase, &A::SetLogarithmicBase, 10.0);
    p.Float("Maximum", &A::GetMaximum, &A::SetMaximum)
        .Stored<A>([](A* a) { return !a->FAutomatic && !a->FAutomaticMaximum; })
        .NoDefault();
    p.Int("MaximumOffset", &A::GetMaximumOffset, &A::SetMaximumOffset, 0);
    p.Bool("MaximumRound", &A::GetMaximumRound, &A::SetMaximumRound, false);
    p.Float("Minimum", &A::GetMinimum, &A::SetMinimum)
        .Stored<A>([](A* a) { return !a->FAutomatic && !a->FAutomaticMinimum; })
        .NoDefault();
    p.Int("MinimumOffset", &A::GetMinimumOffset, &A::SetMinimumOffset, 0);
    p.Bool("MinimumRound", &A::GetMinimumRound, &A::SetMinimumRound, false);
    p.Object("MinorGrid", &A::GetMinorGrid);
    p.Int("MinorTickCount", &A::GetMinorTickCount, &A::SetMinorTickCount, 3);
    p.Int("MinorTickLength", &A::GetMinorTickLength, &A::SetMinorTickLength, 2);
    p.Object("MinorTicks", &A::GetMinorTicks);
    p.Float("StartPosition", &A::GetStartPosition, &A::SetStartPosition, 0.0);
    p.Float("EndPosition", &A::GetEndPosition, &A::SetEndPosition, 100.0);
    p.Float("PositionPercent", &A::GetPositionPercent, &A::SetPositionPercent, 0.0);
    p.Enum("PositionUnits", &A::GetPositionUnits, &A::SetPositionUnits, TTeeUnitsInfo, muPercent);
    p.Bool("RoundFirstLabel", &A::GetRoundFirstLabel, &A::SetRoundFirstLabel, true);
    p.Int("TickInnerLength", &A::GetTickInnerLength, &A::SetTickInnerLength, 0);
    p.Int("TickLength", &A::GetTickLength, &A::SetTickLength, 4);
    p.Object("Ticks", &A::GetTicks);
    p.Object("TicksInner", &A::GetTicksInner);
    p.Bool("TickOnLabelsOnly", &A::GetTickOnLabelsOnly, &A::SetTickOnLabelsOnly, true);
    p.Object("Title", &A::GetTitle);
    p.Int("TitleSize", &A::GetTitleSize, &A::SetTitleSize, 0);
    p.Bool("Visible", &A::GetVisible, &A::SetVisible, true);
    p.Float("ZPosition", &A::GetZPosition, &A::SetZPosition)
        .Stored<A>([](A* a) {
            if (a->IsDepthAxis) return false;
            return a->FOtherSide ? a->FZPosition != 100 : a->FZPosition > 0.011;
        })
        .NoDefault()
        .NotCopied();
    p.Event("OnDrawLabel");
}

void TChartDepthAxis::Publish(TPublisher<TChartDepthAxis>& p) {
    p.Bool("Visible", &TChartDepthAxis::GetVisible, &TChartDepthAxis::SetVisible, false);
}

// --- questions --------------------------------------------------------------------------------

bool TChartAxis::IsDateTime() const {
    if (!FParentChart) return false;
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        if (!s->GetActive()) continue;
        if (TChartValueList* list = s->ValueListOfAxis(const_cast<TChartAxis*>(this))) return list->GetDateTime();
    }
    return false;
}

bool TChartAxis::IsCustom() const { return FParentChart && FParentChart->AxesList()->IndexOf(const_cast<TChartAxis*>(this)) >= 6; }

TAxisLabelStyle TChartAxis::CalcLabelStyle() const {
    return FLabelStyle == talAuto ? InternalCalcLabelStyle() : FLabelStyle;
}

TAxisLabelStyle TChartAxis::InternalCalcLabelStyle() const {
    if (!FParentChart) return talNone;
    auto* self = const_cast<TChartAxis*>(this);
    TAxisLabelStyle result = talNone;
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        if (!s->GetActive() || !s->AssociatedToAxis(self)) continue;
        result = talValue;
        const bool labelsHere = FHorizontal ? s->MandatoryIsY() : !s->MandatoryIsY();
        if (!s->HasZValues() && labelsHere)
            for (int t = 0; t < s->Count(); ++t)
                if (!s->GetXLabel(t).empty()) return talText;
    }
    return result;
}

TAxisLabelStyle TChartDepthAxis::InternalCalcLabelStyle() const {
    if (!FParentChart) return talText;
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        if (s->GetActive() && (s->HasZValues() || s->MaxZValue() != s->MinZValue())) return talValue;
    }
    return talText;
}

void TChartDepthAxis::SetInverted(bool v) {
    TChartAxis::SetInverted(v);
    if (!FParentChart) return;
    TChartAxis* other = this == FParentChart->DepthAxis() ? static_cast<TChartAxis*>(FParentChart->DepthTopAxis())
                                                          : static_cast<TChartAxis*>(FParentChart->DepthAxis());
    if (other && other != this) other->InternalSetInverted(v);
}

// --- setters ----------------------------------------------------------------------------------

namespace {
template <class V> void SetProp(TCustomAxisPanel* panel, V& field, V value) {
    if (field == value) return;
    field = value;
    if (panel) panel->Invalidate();
}
}  // namespace

void TChartAxis::SetAxisValuesFormat(const String& v) { SetProp(FParentChart, FAxisValuesFormat, v); }
void TChartAxis::SetDateTimeFormat(const String& v) { SetProp(FParentChart, FDateTimeFormat, v); }
void TChartAxis::SetExactDateTime(bool v) { SetProp(FParentChart, FExactDateTime, v); }
void TChartAxis::SetInverted(bool v) { SetProp(FParentChart, FInverted, v); }
void TChartAxis::SetHorizontal(bool v) {
    SetProp(FParentChart, FHorizontal, v);
    SetCalcPosValue();
}
void TChartAxis::SetOtherSide(bool v) { SetProp(FParentChart, FOtherSide, v); }
bool TChartAxis::GetLabels() const { return FItems->Format()->GetVisible(); }
void TChartAxis::SetLabels(bool v) { FItems->Format()->SetVisible(v); }
TTeeFont* TChartAxis::GetLabelsFont() const { return FItems->Format()->GetFont(); }
void TChartAxis::SetLabelsFont(TTeeFont* v) { FItems->Format()->SetFont(v); }
void TChartAxis::SetLabelsAlign(TAxisLabelAlign v) { SetProp(FParentChart, FLabelsAlign, v); }
void TChartAxis::SetLabelsAlternate(bool v) { SetProp(FParentChart, FLabelsAlternate, v); }
void TChartAxis::SetLabelsAngle(int v) { SetProp(FParentChart, FLabelsAngle, v % 360); }
void TChartAxis::SetLabelsExponent(bool v) { SetProp(FParentChart, FLabelsExponent, v); }
void TChartAxis::SetLabelsMultiLine(bool v) { SetProp(FParentChart, FLabelsMultiLine, v); }
void TChartAxis::SetLabelsOnAxis(bool v) { SetProp(FParentChart, FLabelsOnAxis, v); }
void TChartAxis::SetLabelsSeparation(int v) {
    if (v < 0) throw AxisException(TeeMsg_AxisLabelSep);
    SetProp(FParentChart, FLabelsSeparation, v);
}
void TChartAxis::SetLabelsSize(int v) { SetProp(FParentChart, FLabelsSize, v); }
void TChartAxis::SetLabelStyle(TAxisLabelStyle v) { SetProp(FParentChart, FLabelStyle, v); }
void TChartAxis::SetMaximumOffset(int v) { SetProp(FParentChart, FMaximumOffset, v); }
void TChartAxis::SetMaximumRound(bool v) { SetProp(FParentChart, FMaximumRound, v); }
void TChartAxis::SetMinimumOffset(int v) { SetProp(FParentChart, FMinimumOffset, v); }
void TChartAxis::SetMinimumRound(bool v) { SetProp(FParentChart, FMinimumRound, v); }
void TChartAxis::SetMinorTickCount(int v) { SetProp(FParentChart, FMinorTickCount, v); }
void TChartAxis::SetMinorTickLength(int v) { SetProp(FParentChart, FMinorTickLength, v); }
void TChartAxis::SetStartPosition(double v) { SetProp(FParentChart, FStartPosition, v); }
void TChartAxis::SetEndPosition(double v) { SetProp(FParentChart, FEndPosition, v); }
void TChartAxis::SetPositionPercent(double v) { SetProp(FParentChart, FPositionPercent, v); }
void TChartAxis::SetPositionUnits(TTeeUnits v) { SetProp(FParentChart, FPositionUnits, v); }
void TChartAxis::SetRoundFirstLabel(bool v) { SetProp(FParentChart, FRoundFirstLabel, v); }
void TChartAxis::SetTickInnerLength(int v) { SetProp(FParentChart, FTickInnerLength, v); }
void TChartAxis::SetTickLength(int v) { SetProp(FParentChart, FTickLength, v); }
void TChartAxis::SetTickOnLabelsOnly(bool v) { SetProp(FParentChart, FTickOnLabelsOnly, v); }
void TChartAxis::SetTitleSize(int v) { SetProp(FParentChart, FTitleSize, v); }
void TChartAxis::SetVisible(bool v) { SetProp(FParentChart, FVisible, v); }
void TChartAxis::SetZPosition(double v) {
    SetProp(FParentChart, FZPosition, v);
    if (FZPosition == 0) FZPosition = 0.01;
}
void TChartAxis::InternalSetMinimum(double v) { SetProp(FParentChart, FMinimumValue, v); }
void TChartAxis::InternalSetMaximum(double v) { SetProp(FParentChart, FMaximumValue, v); }
