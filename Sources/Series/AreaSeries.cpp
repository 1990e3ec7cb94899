// The area and horizontal area series: their own origin, stack groups, depth slots, legend,
// marks and gallery look.
#include <algorithm>

#include "Sources/Series/CustomSeries.h"
#include "Sources/Series/LineSeries.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/Rounding.h"

namespace {

// A horizontal area's ramp runs across its length.
class TRightLeftGradient : public TTeeGradient {
    WT_CLASS(TRightLeftGradient, TTeeGradient)
public:
    using TTeeGradient::TTeeGradient;
    static void DeclareProperties(TPropertyTable<TRightLeftGradient>& t) { t.Publish("Direction", gdRightLeft); }

private:
    TPropertyDefaults<TRightLeftGradient> FDefaults{this};
};

}  // namespace

TAreaSeries::TAreaSeries(TComponent* owner) : TCustomSeries(owner) {
    ConnectPoints = true;
    GetPointer()->InitVisible(false);
    DrawBeyondEnd = true;
    SingleFunctionResult = false;
}

void TAreaSeries::DeclareProperties(TPropertyTable<TAreaSeries>& t) {
    using S = TAreaSeries;
    for (const char* name : {"AreaBrush", "AreaChartBrush", "AreaColor", "AreaLinesPen", "ClickableLine", "ColorEachLine",
                             "Dark3D", "Gradient", "InvertedStairs", "LinePen", "Pointer", "Stairs", "Transparency",
                             "TreatNulls", "OnClickPointer"})
        t.Publish(name);
    t.Publish("DrawArea", true);
    t.Publish("Pen").Stored(false);
    // A view of Stacked, which carries it.
    t.Enum("MultiArea", &S::GetMultiArea, &S::SetMultiArea, TMultiAreaInfo, maNone);
    t.Int("StackGroup", &S::FStackGroup, 0);
    t.Bool("UseYOrigin", &S::FUseYOrigin, false);
    t.Float("YOrigin", &S::FYOrigin, 0);
}

// The base copy may overwrite the three origin and group fields, so they are saved before it runs
// and put back below when the source's area settings don't apply.
void TAreaSeries::Assign(TPersistent* source) {
    const int group = FStackGroup;
    const bool useOrigin = FUseYOrigin;
    const double origin = FYOrigin;
    TCustomSeries::Assign(source);
    auto* s = dynamic_cast<TAreaSeries*>(source);
    // Another area is copied as it is; any other type is made an area.
    if (!s) SetDrawArea(true);
    ConnectPoints = true;
    // The test works both ways: a horizontal area and a plain area are related whichever one is
    // the source. Two different descendants of the area class are not, although the cast above
    // succeeds for both. A common base class passes this test but fails the cast, so the next line
    // needs both checks.
    const bool related = source && (source->InheritsFrom(ClassType()) || InheritsFrom(source->ClassType()));
    if (!related || !s) {
        // Hidden again because a source of another type, such as one that shows pointers, may have
        // just switched them on.
        GetPointer()->Hide();
        // Nothing of an unrelated class's area settings.
        FStackGroup = group;
        FUseYOrigin = useOrigin;
        FYOrigin = origin;
    }
}

TMultiArea TAreaSeries::GetMultiArea() const {
    switch (GetStacked()) {
        case cssStack: return maStacked;
        case cssStack100: return maStacked100;
        default: return maNone;
    }
}

void TAreaSeries::SetMultiArea(TMultiArea value) {
    // GetMultiArea reports maNone for a Stacked value other than the two stack kinds, so assigning
    // maNone over such a value returns here and leaves Stacked untouched.
    if (value == GetMultiArea()) return;
    SetStacked(value == maStacked ? cssStack : value == maStacked100 ? cssStack100 : cssNone);
}

// Narrows the base test by stack group: areas that pass it share a stack and, through CalcZOrder,
// a depth slot. A series that is not an area fails the cast and never matches.
bool TAreaSeries::SameClassOrigin(TChartSeries* series) {
    auto* area = dynamic_cast<TAreaSeries*>(series);
    return TCustomSeries::SameClassOrigin(series) && area && area->FStackGroup == FStackGroup;
}

// Stacked areas of one group stand in one depth slot, taken from the first active member in chart
// order. With areas A and B in group 0 and C in group 1, A gets a slot by the base rule, B copies
// A's, and C finds no partner and gets its own. This relies on the chart working out the order
// from the first series to the last, since the slot is read from an earlier series.
void TAreaSeries::CalcZOrder() {
    if (GetMultiArea() == maNone || !FParent) {
        TCustomSeries::CalcZOrder();
        return;
    }
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->GetSeries(i);
        // Stopping at the series itself means that a later member of the group, whose slot may not
        // be set yet, is not asked.
        if (s == this) break;
        if (s->GetActive() && SameClassOrigin(s)) {
            DepthSlot = s->GetZOrder();
            return;
        }
    }
    // The first of its group: a slot of its own, by the rule of any series.
    TSavedValue<TCustomSeriesStack> stacked(FStacked, cssNone);
    // The base call sees an unstacked series and so hands out a separate slot. The real setting
    // returns when the saved value leaves scope, even if the call throws.
    TCustomSeries::CalcZOrder();
}

// Within a stack the order depends on the direction of the value axis alone, so zOrder is ignored:
// forward normally, backward when the axis is inverted. Without an axis it is forward.
bool TAreaSeries::DrawSeriesForward(int zOrder) {
    if (GetMultiArea() == maNone) return TCustomSeries::DrawSeriesForward(zOrder);
    TChartAxis* axis = MandatoryAxis();
    return !(axis && axis->GetInverted());
}

// A fixed origin is one pixel position for all points, so the index matters only in the base
// version, which answers when UseYOrigin is off.
int TAreaSeries::GetOriginPos(int valueIndex) {
    return FUseYOrigin ? CalcPosValue(FYOrigin) : TCustomSeries::GetOriginPos(valueIndex);
}

// Widens a range limit so that the axis reaches the origin the area is filled from. For values
// from 20 to 50, an origin of 0 turns the minimum into 0 and leaves the maximum at 50; an origin
// of 80 raises the maximum to 80 and leaves the minimum at 20.
double TAreaSeries::WithOrigin(double value, bool isMin) const {
    if (!FUseYOrigin) return value;
    return isMin ? std::min(value, FYOrigin) : std::max(value, FYOrigin);
}

// The origin belongs to the value axis, so the two X limits are widened only when values run along
// X, as in the horizontal area; the two Y limits below do the opposite.
double TAreaSeries::MaxXValue() {
    const double v = TCustomSeries::MaxXValue();
    return MandatoryIsY() ? v : WithOrigin(v, false);
}
double TAreaSeries::MinXValue() {
    const double v = TCustomSeries::MinXValue();
    return MandatoryIsY() ? v : WithOrigin(v, true);
}
double TAreaSeries::MaxYValue() {
    const double v = TCustomSeries::MaxYValue();
    return MandatoryIsY() ? WithOrigin(v, false) : v;
}
double TAreaSeries::MinYValue() {
    const double v = TCustomSeries::MinYValue();
    return MandatoryIsY() ? WithOrigin(v, true) : v;
}

// Without a chart both output arguments keep the caller's values. The canvas brush colour is read
// before anything is changed, as the input from which the area brush colour is chosen.
void TAreaSeries::PrepareLegendCanvas(int, TColor& backColor, TBrushStyle& brushStyle) {
    if (!FParent) return;
    TCanvas3D* canvas = FParent->Canvas();
    backColor = GetAreaBrushColor(canvas->Brush()->GetColor());
    canvas->AssignVisiblePen(GetAreaLinesPen());
    brushStyle = GetAreaChartBrush()->GetStyle();
}

void TAreaSeries::DrawLegendShape(int valueIndex, const TRect& rect) {
    if (!FParent) return;
    TCanvas3D* canvas = FParent->Canvas();
    // The gradient is the whole symbol: a box drawn over it would hide it.
    if (GetGradient()->GetVisible()) {
        GetGradient()->Draw(canvas, rect);
        return;
    }
    if (GetAreaChartBrush()->HasImage()) {
        TChartBrush* brush = GetAreaChartBrush();
        const TColor colour = brush->GetColor() == clDefault ? LegendItemColor(valueIndex) : brush->GetColor();
        TColor back = GetAreaBrushColor(canvas->Brush()->GetColor());
        // A pattern whose two colours are equal would show as a plain block, so white takes the
        // place of the background.
        if (back == colour) back = clWhite;
        FParent->SetBrushCanvas(colour, brush, back);
    }
    TCustomSeries::DrawLegendShape(valueIndex, rect);
}

void TAreaSeries::SetGalleryFormat() {
    GetGradient()->SetVisible(true);
    SetSeriesColor(FParent ? FParent->GetDefaultColor(clTeeGallery2) : ::GetDefaultColor(clTeeGallery2));
    // The start colour is read back from the series, so the series colour has to be set first.
    GetGradient()->SetStartColor(GetSeriesColor());
    GetGradient()->SetEndColor(FParent ? FParent->GetDefaultColor(clTeeGallery1) : ::GetDefaultColor(clTeeGallery1));
}

void TAreaSeries::GalleryChanged3D(bool is3D) {
    TCustomSeries::GalleryChanged3D(is3D);
    // Applied after the base call so that the gallery's gradient and colours have the last word.
    SetGalleryFormat();
}

void TAreaSeries::PrepareForGallery(bool enabled) {
    TCustomSeries::PrepareForGallery(enabled);
    SetGalleryFormat();
}

void TAreaSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustomSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    // The captions follow the order of cases 1 to 9 in SetSubGallery, from stairs to gradient.
    // Inserting or moving one means renumbering the cases there.
    for (const String* caption : {&TeeMsg_Stairs, &TeeMsg_Marks, &TeeMsg_Colors, &TeeMsg_Hollow, &TeeMsg_NoLines,
                                  &TeeMsg_Stack, &TeeMsg_Stack100, &TeeMsg_Points, &TeeMsg_Gradient})
        addSubChart(*caption);
}

void TAreaSeries::SetSubGallery(int index) {
    switch (index) {
        case 1: SetStairs(true); break;
        case 2: Marks()->SetVisible(true); break;
        case 3: SetColorEachPoint(true); break;
        case 4: SetAreaBrush(bsClear); break;
        case 5: GetAreaLinesPen()->Hide(); break;
        case 6: SetMultiArea(maStacked); break;
        case 7: SetMultiArea(maStacked100); break;
        case 8: GetPointer()->Show(); break;
        case 9: GetGradient()->SetVisible(true); break;
        default: TCustomSeries::SetSubGallery(index); break;
    }
}

// --- horizontal area ------------------------------------------------------------------------------

THorizAreaSeries::THorizAreaSeries(TComponent* owner) : TAreaSeries(owner) {
    SetHorizontal();
    // The lists swap roles: Y holds the positions and is kept ascending, while X holds the values
    // and stays in the order the points were added.
    XValues()->InitOrder(loNone);
    YValues()->InitOrder(loAscending);
    // This replaces the gradient held so far, so a pointer taken to an earlier one does not
    // survive construction.
    FGradient = std::make_unique<TRightLeftGradient>([this](TObject* s) { CanvasChanged(s); });
}

void THorizAreaSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    TMarksCallout* callout = Marks()->GetCallout();
    // With length 8 and distance 2 the sum is 10. A mark 40 wide and 20 high moves right by 20 +
    // 10 = 30, and its top goes 10 above the arrow's level. The arrow then runs level from 2 to 10
    // pixels beyond the point.
    const int length = AddSat(callout->GetLength(), callout->GetDistance());
    position.LeftTop.Y = SubSat(position.ArrowTo.Y, position.Height / 2);
    position.LeftTop.X = AddSat(position.LeftTop.X, int64_t(position.Width / 2) + length);
    position.ArrowTo.X = AddSat(position.ArrowTo.X, length);
    position.ArrowFrom.Y = position.ArrowTo.Y;
    position.ArrowFrom.X = AddSat(position.ArrowFrom.X, callout->GetDistance());
    TCustomSeries::DrawMark(valueIndex, text, position);
}
