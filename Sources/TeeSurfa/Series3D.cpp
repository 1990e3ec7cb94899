/*
 * Adds a third coordinate to chart points by keeping a Z list beside the inherited X and Y and
 * tying it to the depth axis. Z is staged in that list before the inherited add runs, so both
 * belong to the same new point. Pixel depths come from the depth axis on request, so they need a
 * parent chart; without one the depth is 0.
 */
#include "Sources/TeeSurfa/Series3D.h"

TCustom3DSeries::TCustom3DSeries(TComponent* owner) : TChartSeries(owner) {
    FZValues = new TChartValueList(this, "Z");
    XValues()->InitOrder(loNone);
    // Unordered X has no visible index range to clip to.
    ClipToAxis = false;
}

void TCustom3DSeries::DeclareProperties(TPropertyTable<TCustom3DSeries>& t) {
    t.Int("TimesZOrder", &TCustom3DSeries::FTimesZOrder, 3);
    t.Object("ZValues", &TCustom3DSeries::FZValues);
}

int TCustom3DSeries::AddXYZ(double x, double y, double z, const String& text, TColor color) {
    FZValues->StagedValue = z;
    return AddXY(x, y, text, color);
}

// The stored number becomes Y: values[2][5] = 7 adds the point X 2, Y 7, Z 5. Rows may differ in
// length, and an empty row adds nothing.
void TCustom3DSeries::AddArray(const std::vector<std::vector<double>>& values) {
    TUpdateScope update(this);
    for (size_t x = 0; x < values.size(); ++x)
        for (size_t z = 0; z < values[x].size(); ++z) AddXYZ(double(x), values[x][z], double(z));
    update.End();
}

void TCustom3DSeries::SetZValue(int valueIndex, double value) {
    if (valueIndex < 0 || valueIndex >= FZValues->Count())
        throw EListError("List index out of bounds (" + IntToStr(valueIndex) + ")");
    FZValues->Value[size_t(valueIndex)] = value;
    // The element was written straight into the array, so the list must be told that it changed.
    FZValues->MarkDirty();
}

int TCustom3DSeries::CalcZPos(int valueIndex) const {
    if (!FParent) return 0;
    return FParent->DepthAxis()->CalcPosValue(FZValues->Value[size_t(valueIndex)]);
}

bool TCustom3DSeries::BackFaced() const {
    if (!FParent) return false;
    const int r = FParent->GetView3DOptions()->GetRotationInteger();
    // The inequality works as XOR: at 180 degrees a normal axis gives true and an inverted one
    // false. Exactly 90 or 270 counts as the front.
    return FParent->DepthAxis()->GetInverted() != (r > 90 && r < 270);
}

void TCustom3DSeries::CalcZOrder() {
    TChartSeries::CalcZOrder();
    if (FParent) FParent->MaxZOrder = FTimesZOrder;
}

void TCustom3DSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    // Index -1 belongs to no point, so ZPosition stays as it was.
    if (valueIndex != -1) Marks()->ZPosition = CalcZPos(valueIndex);
    TChartSeries::DrawMark(valueIndex, text, position);
}

bool TCustom3DSeries::IsValidSourceOf(TChartSeries* series) {
    return dynamic_cast<TCustom3DSeries*>(series) != nullptr;
}

void TCustom3DSeries::PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) {
    TChartSeries::PrepareLegendCanvas(valueIndex, backColor, brushStyle);
    if (FParent && FParent->LegendSymbolContinuous()) FParent->Canvas()->Pen()->SetStyle(psClear);
}

bool TCustom3DSeries::AssociatedToAxis(TChartAxis* axis) const {
    if (axis && axis->IsDepthAxis) return true;
    return TChartSeries::AssociatedToAxis(axis);
}

TChartValueList* TCustom3DSeries::ValueListOfAxis(TChartAxis* axis) const {
    if (axis && axis->IsDepthAxis) return FZValues;
    return TChartSeries::ValueListOfAxis(axis);
}
