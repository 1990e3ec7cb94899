// The line and horizontal line series, and the point series: defaults, copying, legend and
// marks.
#include "Sources/Series/CustomSeries.h"
#include "Sources/Series/LineSeries.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/Rounding.h"

namespace {

// What the line-type series publish in common, in stream order.
template <class T> void PublishLineTypes(TPropertyTable<T>& t, std::initializer_list<const char*> names) {
    for (const char* name : names) t.Publish(name);
    // The line pen is the series' pen: written once, as LinePen.
    t.Publish("Pen").Stored(false);
}

// The point beyond the axis end stays in the visible range, and a function over the series
// gives its two ends rather than one middle point.
void KeepEnds(TChartSeries* s) {
    s->DrawBeyondEnd = true;
    s->SingleFunctionResult = false;
}

}  // namespace

// --- line ------------------------------------------------------------------------------------------

TLineSeries::TLineSeries(TComponent* owner) : TCustomSeries(owner) {
    // These settings follow the base constructor and so override its state: the points are joined,
    // and the pointer starts hidden until a gallery style or the user shows it.
    ConnectPoints = true;
    GetPointer()->InitVisible(false);
    KeepEnds(this);
}

void TLineSeries::DeclareProperties(TPropertyTable<TLineSeries>& t) {
    PublishLineTypes(t, {"Brush", "ClickableLine", "ColorEachLine", "Dark3D", "Gradient", "InvertedStairs", "LineBrush",
                         "LineHeight", "LinePen", "OutLine", "Pointer", "Shadow", "Stacked", "Stairs", "Transparency",
                         "TreatNulls", "OnClickPointer"});
}

void TLineSeries::Assign(TPersistent* source) {
    TCustomSeries::Assign(source);
    auto* s = dynamic_cast<TChartSeries*>(source);
    // The test runs after the inherited copy, which may have brought over a shown pointer. It
    // passes for a source of this object's own class or a descendant, and for a line series of
    // another kind, such as a plain line assigned to a horizontal one. A source that is no chart
    // series gives a null s and also hides the pointer.
    if (!s || !(s->InheritsFrom(ClassType()) || s->Is<TLineSeries>())) GetPointer()->Hide();
    // Both settings come after the inherited copy, so that an area or point source cannot leave
    // this series filled or unconnected.
    SetDrawArea(false);
    ConnectPoints = true;
}

void TLineSeries::PrepareLegendCanvas(int, TColor&, TBrushStyle& brushStyle) {
    if (FParent) FParent->Canvas()->AssignVisiblePen(GetLinePen());
    brushStyle = GetLineBrush();
}

void TLineSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustomSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    // The eight captions stand in the order of cases 1 to 8 in SetSubGallery, from stairs to
    // outline. A caption added or moved here needs the same change there, or the gallery applies
    // another style than the one it names.
    for (const String* caption : {&TeeMsg_Stairs, &TeeMsg_Points, &TeeMsg_Height, &TeeMsg_Hollow, &TeeMsg_Colors,
                                  &TeeMsg_Marks, &TeeMsg_NoBorder, &TeeMsg_Outline})
        addSubChart(*caption);
}

void TLineSeries::SetSubGallery(int index) {
    switch (index) {
        case 1: SetStairs(true); break;
        case 2: GetPointer()->Show(); break;
        case 3: SetLineHeight(5); break;
        case 4: SetLineBrush(bsClear); break;
        case 5: SetColorEachPoint(true); break;
        case 6: Marks()->SetVisible(true); break;
        case 7: GetLinePen()->Hide(); break;
        case 8: GetOutLine()->Show(); break;
        default: TCustomSeries::SetSubGallery(index); break;
    }
}

// --- horizontal line ------------------------------------------------------------------------------

THorizLineSeries::THorizLineSeries(TComponent* owner) : TLineSeries(owner) {
    SetHorizontal();
    // Every point is drawn: the points are ordered along Y, not along the axis that clips.
    ClipToAxis = false;
    // The base constructor has set up an ordinary line; here the value lists change roles, so Y is
    // kept ascending and X stays as entered.
    XValues()->InitOrder(loNone);
    YValues()->InitOrder(loAscending);
}

int THorizLineSeries::CalcMarkLength() { return FParent ? FParent->MaxMarkWidth() : 0; }

void THorizLineSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    TMarksCallout* callout = Marks()->GetCallout();
    // The mark is moved sideways from the place the caller gave it. With callout length 8 and
    // distance 2, length is 10. A mark of width 40 with LeftTop.X 80 moves by 20 + 10 to 110; on
    // the left side length becomes -50, the move is 20 - 50, and LeftTop.X is 50, so the right
    // edge lies at 90. The saturating sums keep huge callout settings from overflowing.
    int length = AddSat(callout->GetLength(), callout->GetDistance());
    const bool left = GetOriginPos(valueIndex) > position.ArrowFrom.X;
    if (left) length = SubSat(0, int64_t(length) + position.Width);
    position.LeftTop.X = AddSat(position.LeftTop.X, int64_t(position.Width / 2) + length);
    position.LeftTop.Y = AddSat(position.LeftTop.Y, position.Height / 2);
    position.ArrowTo.X = AddSat(position.ArrowTo.X, length);
    position.ArrowFrom.X = left ? SubSat(position.ArrowFrom.X, callout->GetDistance())
                                : AddSat(position.ArrowFrom.X, callout->GetDistance());
    TCustomSeries::DrawMark(valueIndex, text, position);
}

// --- point -----------------------------------------------------------------------------------------

TPointSeries::TPointSeries(TComponent* owner) : TCustomSeries(owner) {
    SetFixed();
    Marks()->GetCallout()->InitLength(0);
}

void TPointSeries::DeclareProperties(TPropertyTable<TPointSeries>& t) {
    // The default given here agrees with what SetFixed leaves behind in the constructor.
    t.Publish("ClickableLine", false);
    t.Publish("Pointer");
    t.Publish("Stacked");
    t.Publish("Transparency");
    t.Publish("OnClickPointer");
}

void TPointSeries::SetFixed() {
    GetPointer()->SetVisible(true);
    SetDrawArea(false);
    ConnectPoints = false;
    SetClickableLine(false);
}

// Another point series is copied as it is; any other type is made a point series.
void TPointSeries::Assign(TPersistent* source) {
    TCustomSeries::Assign(source);
    if (!dynamic_cast<TPointSeries*>(source)) SetFixed();
    // Repeated outside the test because a point source skips SetFixed, and its copied flag could
    // be on.
    ConnectPoints = false;
}

void TPointSeries::SetColorEachPoint(bool value) {
    TCustomSeries::SetColorEachPoint(value);
    // Turning colours per point on gives up the pointer's own colour; turning them off again does
    // not bring it back.
    if (value) GetPointer()->SetColor(clDefault);
}

TTeeTransparency TPointSeries::GetTransparency() const { return GetPointer()->GetTransparency(); }

void TPointSeries::SetTransparency(TTeeTransparency value) { GetPointer()->SetTransparency(value); }

void TPointSeries::PrepareForGallery(bool enabled) {
    TCustomSeries::PrepareForGallery(enabled);
    if (!FParent) return;
    // The pointer shrinks to 4 in a chart narrower than 50, and the second series of the chart
    // gets triangles, so that two series in one gallery picture can be told apart.
    GetPointer()->SetSize(FParent->GetWidth() < 50 ? 4 : 6);
    if (FParent->SeriesCount() > 1 && FParent->GetSeries(1) == this) GetPointer()->SetStyle(psTriangle);
}

void TPointSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustomSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    for (const String* caption : {&TeeMsg_Colors, &TeeMsg_Marks, &TeeMsg_Hollow, &TeeMsg_NoBorder, &TeeMsg_Gradient})
        addSubChart(*caption);
    // The shapes come last, as cases 6 to 13 of SetSubGallery, so a series that refuses them still
    // has its first five captions on cases 1 to 5.
    if (!CanDoExtra()) return;
    for (const String* caption : {&TeeMsg_Point2D, &TeeMsg_Triangle, &TeeMsg_Star, &TeeMsg_Circle, &TeeMsg_DownTri,
                                  &TeeMsg_Cross, &TeeMsg_Diamond, &TeeMsg_Hexagon})
        addSubChart(*caption);
}

void TPointSeries::SetSubGallery(int index) {
    TSeriesPointer* p = GetPointer();
    switch (index) {
        case 1: SetColorEachPoint(true); break;
        case 2: Marks()->SetVisible(true); break;
        case 3: p->GetBrush()->SetStyle(bsClear); break;
        case 4: p->GetPen()->Hide(); break;
        case 5: p->GetGradient()->SetVisible(true); break;
        case 6: p->SetDraw3D(false); break;
        case 7: p->SetStyle(psTriangle); break;
        case 8: p->SetStyle(psStar); break;
        case 9:
            p->SetStyle(psCircle);
            p->SetHorizSize(8);
            p->SetVertSize(8);
            break;
        case 10: p->SetStyle(psDownTriangle); break;
        case 11: p->SetStyle(psCross); break;
        case 12: p->SetStyle(psDiamond); break;
        case 13: p->SetStyle(psHexagon); break;
        default: TCustomSeries::SetSubGallery(index); break;
    }
}

// The cast relies on the six hatches being consecutive enum values starting at 2. For n = 7, k is
// 1 and the style is 3; for n = -1 the remainder -1 becomes 5 and the style is 7.
TBrushStyle GetDefaultPattern(int n) {
    // Non-negative even for a negative n, so the cycle never leaves the hatches.
    const int k = ((n % 6) + 6) % 6;
    return static_cast<TBrushStyle>(k + 2);
}
