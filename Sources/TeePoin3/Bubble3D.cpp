// The bubble series: radius list, sizes and depths from the radius, extents and samples.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "Sources/TeePoin3/Bubble3D.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/Rounding.h"

// Keeps a radius for each point in a value list of its own and draws the point as a circle of that
// size. AddBubble must stage the radius before AddXYZ adds the point, so that both belong to the
// same index. From then on the radius is used in two ways: SizePointer and GetDepthSize turn it
// into pixels on the vertical and depth axes, while ApplyRadius widens the Y and Z extents in axis
// units.
TBubble3DSeries::TBubble3DSeries(TComponent* owner) : TPoint3DSeries(owner) {
    FRadius = new TChartValueList(this, TeeMsg_ValuesBubbleRadius);
    GetPointer()->SetStyle(psCircle);
    GetPointer()->DefaultStyle = psCircle;
    GetLinePen()->Hide();
    GetLinePen()->KeepAsDefaults();
}

void TBubble3DSeries::DeclareProperties(TPropertyTable<TBubble3DSeries>& t) {
    t.Publish("ColorEachPoint", true);
    t.Object("RadiusValues", &TBubble3DSeries::FRadius);
}

int TBubble3DSeries::AddBubble(double x, double y, double z, double radius, const String& label, TColor color) {
    FRadius->StagedValue = radius;
    return AddXYZ(x, y, z, label, color);
}

void TBubble3DSeries::SizePointer(int valueIndex) {
    const int size = GetVertAxis() ? GetVertAxis()->CalcSizeValue(FRadius->GetValue(valueIndex)) : 0;
    GetPointer()->ChangeHorizSize(size);
    GetPointer()->ChangeVertSize(size);
}

namespace {
// Adds in 64 bits and clamps, because int overflow is undefined: 2147483647 + 10 stays 2147483647.
int SaturatedAdd(int a, int b) {
    return int(std::clamp<int64_t>(int64_t(a) + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void TBubble3DSeries::CalcZPositions(int valueIndex) {
    if (GetPointer()->GetDraw3D() && FParent && FParent->Canvas()->SupportsFullRotation()) {
        TPoint3DSeries::CalcZPositions(valueIndex);
        return;
    }
    StartZ = CalcZPos(valueIndex);
    // Middle and end lie one and two depth sizes behind the start: a start of 40 and a size of 12
    // give 52 and 64. A size of zero or less counts as 1, so the bubble keeps some depth.
    const int d = std::max(1, GetDepthSize(valueIndex));
    MiddleZ = SaturatedAdd(StartZ, d);
    EndZ = SaturatedAdd(MiddleZ, d);
}

int TBubble3DSeries::GetDepthSize(int valueIndex) {
    return FParent ? FParent->DepthAxis()->CalcSizeValue(FRadius->GetValue(valueIndex)) : 0;
}

// Starts from the given extent and lets each bubble push it outwards: with a maximum of 12, a
// value of 10 with radius 3 raises it to 13. An empty series returns the value unchanged. Both
// lists must hold Count() values, as they are read through raw pointers.
double TBubble3DSeries::ApplyRadius(double value, const TChartValueList* list, bool increment) const {
    const double* r = FRadius->Value.data();
    const double* v = list->Value.data();
    for (int i = 0; i < Count(); ++i)
        value = increment ? std::max(value, v[i] + r[i]) : std::min(value, v[i] - r[i]);
    return value;
}

double TBubble3DSeries::MaxYValue() { return ApplyRadius(TPoint3DSeries::MaxYValue(), YValues(), true); }
double TBubble3DSeries::MinYValue() { return ApplyRadius(TPoint3DSeries::MinYValue(), YValues(), false); }
double TBubble3DSeries::MaxZValue() { return ApplyRadius(TPoint3DSeries::MaxZValue(), ZValues(), true); }
double TBubble3DSeries::MinZValue() { return ApplyRadius(ZValues()->MinValue(), ZValues(), false); }

// Other series have no radius list to copy from.
bool TBubble3DSeries::IsValidSourceOf(TChartSeries* series) { return dynamic_cast<TBubble3DSeries*>(series); }

void TBubble3DSeries::AddSampleValues(int numValues, bool) {
    const TRandomBounds b = RandomBounds(numValues);
    double x = b.StartX;
    for (int i = 0; i < numValues; ++i) {
        // Named steps: the draws keep the order y, z, divisor.
        const double y = RandomValue(RoundNearest(b.DifY));
        const double z = RandomValue(200);
        const double divisor = RandomValue(15) + 10;
        // The second term keeps the radius above zero while DifY is positive: a DifY of 150 and a
        // divisor of 15 give 10 + 10 = 20.
        AddBubble(x, y, z, RoundNearest(b.DifY / divisor) + b.DifY / 15);
        x += b.StepX;
    }
}

void TBubble3DSeries::PrepareForGallery(bool enabled) {
    TPoint3DSeries::PrepareForGallery(enabled);
    GetPointer()->GetGradient()->SetVisible(true);
}
