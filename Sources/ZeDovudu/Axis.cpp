/*
 * Builds, copies, streams and destroys a chart axis, and answers how its labels are chosen. An
 * axis enters its panel's axes list at the end of construction, and its place there decides
 * whether it counts as standard or custom. The property table ties published names to fields and
 * setters, and both streaming and Assign work from it. Setters store through SetProperty, which
 * leads to a repaint of the panel, and those that change direction or orientation then rebuild the
 * pixel maps. Depth axes add one rule: the two of a panel share their inversion.
 */
#include <cmath>

#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/AxisPixelMap.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/ValueList.h"
#include "platform/rtl/Rounding.h"

double MinAxisIncrement = 1e-12;
double MinAxisRange = 1e-10;
int TeeAxisClickGap = 3;
int TeeAxisCoordinateClamp = MaxAxisPixels;

// Passing false narrows the clamp to 32767, the largest signed 16-bit value. The variable is
// global, so the choice covers every panel in the process.
void TeeSetAxisCoordinateClamp(bool windowsNT) { TeeAxisCoordinateClamp = windowsNT ? MaxAxisPixels : 32767; }

namespace {

TCustomAxisPanel* PanelOf(TCollection* collection) {
    // A null collection, one of another kind, or one whose owner is no axis panel gives null, and
    // the axis then lives without a panel.
    auto* owned = dynamic_cast<TOwnedCollection*>(collection);
    return owned ? dynamic_cast<TCustomAxisPanel*>(owned->Owner()) : nullptr;
}

// Standard axes (the first six of a panel) are not members of the custom-axes collection.
TCollection* CollectionForNewAxis(TCollection* collection) {
    TCustomAxisPanel* panel = PanelOf(collection);
    // The count is read before the new axis joins the list: with 5 axes present the sixth still
    // gets no collection, with 6 present the seventh is the first custom one.
    return panel && panel->AxesList()->Count() < 6 ? nullptr : collection;
}

}  // namespace

// --- construction -----------------------------------------------------------------------------

TChartAxis::TChartAxis(TCollection* collection)
    : TCollectionItem(CollectionForNewAxis(collection)), FParentChart(PanelOf(collection)) {
    // The panel comes from the constructor's argument and not from the base class, because a
    // standard axis was given no collection to find it through. It must be set before Init, which
    // hands it to the title, the series list and the pens.
    Init();
}

// The panel is found again through its custom-axes collection, so that collection has to exist
// before the first standard axis is made.
TChartAxis::TChartAxis(TCustomAxisPanel* chart) : TChartAxis(chart ? chart->CustomAxes() : nullptr) {}

TNotifyEvent TChartAxis::PenChanged() {
    TCustomAxisPanel* panel = FParentChart;
    // The handler captures the panel pointer and not the axis, so it never reads axis state;
    // without a panel it does nothing.
    return [panel](TObject* sender) {
        if (panel) panel->CanvasChanged(sender);
    };
}

void TChartAxis::Init() {
    SetCalcPosValue();
    FSeriesList = std::make_unique<TCustomSeriesList>(FParentChart);
    FItems = std::make_unique<TAxisItems>(this);
    // AxisValuesFormat is declared with NoDefault, so its starting text is set here.
    FAxisValuesFormat = TeeMsg_DefValueFormat;
    FTitle = std::make_unique<TChartAxisTitle>(FParentChart);
    // DefaultAngle has no initial value in its class, and storing Angle compares against it.
    FTitle->DefaultAngle = 0;
    FTicks = std::make_unique<TDarkGrayPen>(PenChanged());
    FMinorTicks = std::make_unique<TDarkGrayPen>(PenChanged());
    FTicksInner = std::make_unique<TDarkGrayPen>(PenChanged());
    FGrid = std::make_unique<TAxisGridPen>(PenChanged());
    FMinorGrid = std::make_unique<TChartHiddenPen>(PenChanged());
    FAxisPen = std::make_unique<TChartAxisPen>(PenChanged());
    // Joining comes last, so whoever walks the panel's list finds the axis with its pens, title
    // and items in place. The order of joining is the index that IsCustom tests.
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
    // The panel is told while the axis is still listed and still has its series list. Pens, title
    // and items are already gone, and their getters return null from here on.
    if (FParentChart) FParentChart->AxisRemoved(this);
    FSeriesList.reset();
    if (FParentChart && FParentChart->AxesList()) FParentChart->AxesList()->Remove(this);
}

namespace {
// The panel's two depth axes are inverted together.
void InvertTheOtherDepthAxis(TChartAxis* axis, TCustomAxisPanel* chart) {
    if (!chart) return;
    // Any axis other than the panel's DepthAxis is paired with DepthAxis, so callers pass depth
    // axes only.
    TChartAxis* other = axis == chart->DepthAxis() ? static_cast<TChartAxis*>(chart->DepthTopAxis())
                                                   : static_cast<TChartAxis*>(chart->DepthAxis());
    // InternalSetInverted is used because SetInverted on the other depth axis would call back here
    // and the two would invert each other without end. It writes the flag and rebuilds the maps
    // without going through SetProperty.
    if (other && other != axis) other->InternalSetInverted(axis->GetInverted());
}
}  // namespace

void TChartAxis::Assign(TPersistent* source) {
    if (source == this) return;
    TCollectionItem::Assign(source);
    auto* a = dynamic_cast<TChartAxis*>(source);
    // A source that is no axis gets only what the base Assign does; items and maps stay as they
    // were.
    if (!a) return;
    FItems->CopyFrom(a->FItems.get());
    // The copied flags decide the mapping, not the ones this axis had.
    SetCalcPosValue();
    // As SetInverted does for a depth axis.
    if (Is<TChartDepthAxis>()) InvertTheOtherDepthAxis(this, FParentChart);
}

// --- streaming --------------------------------------------------------------------------------

void TChartAxis::DeclareProperties(TPropertyTable<TChartAxis>& t) {
    using A = TChartAxis;
    t.Bool("Automatic", &A::FAutomatic, true).Setter(&A::SetAutomatic);
    t.Bool("AutomaticMaximum", &A::FAutomaticMaximum, true).Setter(&A::SetAutomaticMaximum);
    t.Bool("AutomaticMinimum", &A::FAutomaticMinimum, true).Setter(&A::SetAutomaticMinimum);
    t.Object("Axis", &A::FAxisPen);
    // Its default is the catalogue's, in the language in force.
    t.Str("AxisValuesFormat", &A::FAxisValuesFormat).NoDefault().Stored<A>([](A* a) {
        return a->FAxisValuesFormat != String(TeeMsg_DefValueFormat);
    });
    t.Str("DateTimeFormat", &A::FDateTimeFormat);
    t.Bool("ExactDateTime", &A::FExactDateTime, true);
    t.Object("Grid", &A::FGrid);
    // The grid pen's, copied with it.
    t.Bool("GridCentered", &A::GetGridCentered, &A::SetGridCentered, false);
    t.Float("Increment", &A::FIncrement, 0.0).Setter(&A::SetIncrement);
    t.Bool("Inverted", &A::FInverted, false).Setter(&A::SetInverted);
    // Set by the panel for the standard axes.
    t.Bool("Horizontal", &A::FHorizontal, false).Setter(&A::SetHorizontal).NoDefault().Stored<A>(&A::IsCustom);
    t.Bool("OtherSide", &A::FOtherSide, false).NoDefault().Stored<A>(&A::IsCustom);
    // The items' format, copied with the items.
    t.Bool("Labels", &A::GetLabels, &A::SetLabels, true);
    t.Enum("LabelsAlign", &A::FLabelsAlign, TAxisLabelAlignInfo, alDefault);
    t.Bool("LabelsAlternate", &A::FLabelsAlternate, false);
    t.Int("LabelsAngle", &A::FLabelsAngle, 0).Setter(&A::SetLabelsAngle);
    t.Bool("LabelsExponent", &A::FLabelsExponent, false);
    t.Object("LabelsFont", &A::GetLabelsFont);
    t.Bool("LabelsMultiLine", &A::FLabelsMultiLine, false);
    t.Bool("LabelsOnAxis", &A::FLabelsOnAxis, true);
    t.Int("LabelsSeparation", &A::FLabelsSeparation, 10).Setter(&A::SetLabelsSeparation);
    t.Int("LabelsSize", &A::FLabelsSize, 0).Setter(&A::SetLabelsSize);
    t.Enum("LabelStyle", &A::FLabelStyle, TAxisLabelStyleInfo, talAuto);
    t.Bool("Logarithmic", &A::FLogarithmic, false).Setter(&A::SetLogarithmic);
    t.Float("LogarithmicBase", &A::FLogarithmicBase, 10.0).Setter(&A::SetLogarithmicBase);
    t.Float("Maximum", &A::FMaximumValue, 0.0).Setter(&A::SetMaximum).NoDefault().Stored<A>([](A* a) {
        // The flags decide, not the value, since a fixed maximum of 0 must be stored too. Either
        // flag being on makes the limit a computed one that is not worth storing.
        return !a->FAutomatic && !a->FAutomaticMaximum;
    });
    t.Int("MaximumOffset", &A::FMaximumOffset, 0).Setter(&A::SetMaximumOffset);
    t.Bool("MaximumRound", &A::FMaximumRound, false);
    t.Float("Minimum", &A::FMinimumValue, 0.0).Setter(&A::SetMinimum).NoDefault().Stored<A>([](A* a) {
        // Judged apart from the maximum: with Automatic off and only AutomaticMinimum off, Minimum
        // is stored and Maximum is not.
        return !a->FAutomatic && !a->FAutomaticMinimum;
    });
    t.Int("MinimumOffset", &A::FMinimumOffset, 0).Setter(&A::SetMinimumOffset);
    t.Bool("MinimumRound", &A::FMinimumRound, false);
    t.Object("MinorGrid", &A::FMinorGrid);
    t.Int("MinorTickCount", &A::FMinorTickCount, 3).Setter(&A::SetMinorTickCount);
    t.Int("MinorTickLength", &A::FMinorTickLength, 2).Setter(&A::SetMinorTickLength);
    t.Object("MinorTicks", &A::FMinorTicks);
    t.Float("StartPosition", &A::FStartPosition, 0.0);
    t.Float("EndPosition", &A::FEndPosition, 100.0);
    t.Float("PositionPercent", &A::FPositionPercent, 0.0).Setter(&A::SetPositionPercent);
    t.Enum("PositionUnits", &A::FPositionUnits, TTeeUnitsInfo, muPercent);
    t.Bool("RoundFirstLabel", &A::FRoundFirstLabel, true);
    t.Int("TickInnerLength", &A::FTickInnerLength, 0).Setter(&A::SetTickInnerLength);
    t.Int("TickLength", &A::FTickLength, 4).Setter(&A::SetTickLength);
    t.Object("Ticks", &A::FTicks);
    t.Object("TicksInner", &A::FTicksInner);
    t.Bool("TickOnLabelsOnly", &A::FTickOnLabelsOnly, true);
    t.Object("Title", &A::FTitle);
    t.Int("TitleSize", &A::FTitleSize, 0).Setter(&A::SetTitleSize);
    t.Bool("Visible", &A::FVisible, true);
    // A stored 0 reads back as 0.01; Assign keeps the axis' own depth.
    t.Float("ZPosition", &A::FZPosition, 0.01)
        .Setter(&A::SetZPosition)
        .NoDefault()
        .Stored<A>([](A* a) {
            if (a->IsDepthAxis) return false;
            // The resting depth is 100 on the other side and 0.01 otherwise. The test against
            // 0.011 leaves a margin for rounding, so 0.01 is not stored while 0.5 is.
            return a->FOtherSide ? a->FZPosition != 100 : a->FZPosition > 0.011;
        })
        .NotCopied();
    t.Event("OnDrawLabel");
    // IsDepthAxis is a plain public field with no setter; this entry makes Assign carry it along.
    t.Copied("IsDepthAxis", &A::IsDepthAxis);
}

void TChartDepthAxis::DeclareProperties(TPropertyTable<TChartDepthAxis>& t) { t.Publish("Visible", false); }

// --- questions --------------------------------------------------------------------------------

bool TChartAxis::IsDateTime() const {
    if (!FParentChart) return false;
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        if (!s->GetActive()) continue;
        // The first active series with a value list on this axis decides alone; later series are
        // not asked, even if theirs differ.
        if (TChartValueList* list = s->ValueListOfAxis(const_cast<TChartAxis*>(this))) return list->GetDateTime();
    }
    return false;
}

// Indexes 0 to 5 are the standard axes, so this holds only while they stay at the front of the
// list.
bool TChartAxis::IsCustom() const { return FParentChart && FParentChart->AxesList()->IndexOf(const_cast<TChartAxis*>(this)) >= 6; }

TAxisLabelStyle TChartAxis::CalcLabelStyle() const {
    // A style set by the user wins; only talAuto looks at the series, through the virtual method
    // that depth axes replace.
    return FLabelStyle == talAuto ? InternalCalcLabelStyle() : FLabelStyle;
}

TAxisLabelStyle TChartAxis::InternalCalcLabelStyle() const {
    if (!FParentChart) return talNone;
    auto* self = const_cast<TChartAxis*>(this);
    // With no active series on the axis the answer stays talNone. One such series lifts it to
    // talValue, and a single non-empty label ends the search with talText.
    TAxisLabelStyle result = talNone;
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        if (!s->GetActive() || !s->AssociatedToAxis(self)) continue;
        result = talValue;
        // Point labels run along the axis that does not carry the mandatory values: a series whose
        // mandatory values are Y puts them on a horizontal axis.
        const bool labelsHere = FHorizontal ? s->MandatoryIsY() : !s->MandatoryIsY();
        // Series with Z values never give text. For others the scan stops at the first label
        // found, but passes over every point when all are empty.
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
        // A series without Z values still counts when its Z extent is not flat, for example from 0
        // to 2. If no active series qualifies, the axis shows text.
        if (s->GetActive() && (s->HasZValues() || s->MaxZValue() != s->MinZValue())) return talValue;
    }
    return talText;
}

void TChartDepthAxis::SetInverted(bool v) {
    // The base setter goes first because the helper copies the flag from this axis.
    TChartAxis::SetInverted(v);
    InvertTheOtherDepthAxis(this, FParentChart);
}

// --- setters ----------------------------------------------------------------------------------

void TChartAxis::SetInverted(bool v) {
    SetProperty(FInverted, v);
    // The maps are built from the flag, so they are remade after it is stored; in the reverse
    // order they would keep the old direction.
    SetCalcPosValue();
}
void TChartAxis::SetHorizontal(bool v) {
    SetProperty(FHorizontal, v);
    // This flag also selects which of the two maps CalcPosValue reads.
    SetCalcPosValue();
}
bool TChartAxis::GetLabels() const { return FItems->Format()->GetVisible(); }
void TChartAxis::SetLabels(bool v) { FItems->Format()->SetVisible(v); }
TTeeFont* TChartAxis::GetLabelsFont() const { return FItems->Format()->GetFont(); }
void TChartAxis::SetLabelsFont(TTeeFont* v) { FItems->Format()->SetFont(v); }
// The remainder keeps the sign: 450 becomes 90 and -450 becomes -90.
void TChartAxis::SetLabelsAngle(int v) { SetProperty(FLabelsAngle, v % 360); }
void TChartAxis::SetLabelsSeparation(int v) {
    // The check precedes the store, so a negative value leaves the old separation in force; 0 is
    // accepted.
    if (v < 0) throw AxisException(TeeMsg_AxisLabelSep);
    SetProperty(FLabelsSeparation, v);
}
void TChartAxis::SetPositionPercent(double v) {
    // NaN is caught first because clamp compares, and every comparison with NaN is false, so it
    // would pass through. Infinities end at plus or minus 67108863.
    SetProperty(FPositionPercent, std::isnan(v) ? 0.0 : std::clamp(v, -double(MaxAxisPixels), double(MaxAxisPixels)));
}
void TChartAxis::SetZPosition(double v) {
    SetProperty(FZPosition, v);
    // Zero is replaced directly in the field after the store, so the property never reads back as
    // 0.
    if (FZPosition == 0) FZPosition = 0.01;
}
// Stores the published limit only: the working range in FScale and the maps stay as they are until
// recalculated.
void TChartAxis::InternalSetMinimum(double v) { SetProperty(FMinimumValue, v); }
void TChartAxis::InternalSetMaximum(double v) { SetProperty(FMaximumValue, v); }

void TChartAxis::PropertyChanged() {
    if (FParentChart) FParentChart->Invalidate();
}
