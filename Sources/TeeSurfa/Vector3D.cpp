// The vector series: its lists and pens, extents with the ends, drawing, and sample vectors.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sources/TeeSurfa/Vector3D.h"
#include "Sources/Teeproco.h"
#include "platform/rtl/Rounding.h"

// Draws each point as a line from its own position to an end position kept in three further value
// lists, with an optional arrow head at either end. AddVector stages the end before the point is
// added, and the extent methods take in both ends so that the axes cover whole vectors. DrawValue
// draws the line first, then works out one angle from the projected ends and passes its sine and
// cosine to DrawArrowHead for each visible head.
TVector3DSeries::TVector3DSeries(TComponent* owner) : TCustom3DPaletteSeries(owner) {
    XValues()->InitDateTime(false);
    FEndX = new TChartValueList(this, TeeMsg_ValuesArrowEndX);
    FEndY = new TChartValueList(this, TeeMsg_ValuesArrowEndY);
    FEndZ = new TChartValueList(this, TeeMsg_ValuesVectorEndZ);
    FStartArrow = std::make_unique<TChartHiddenPen>([this](TObject* s) { CanvasChanged(s); });
    FStartArrow->SetColor(clDefault);
    FStartArrow->KeepAsDefaults();
    FEndArrow.reset(CreateChartPen());
    FEndArrow->SetColor(clDefault);
    FEndArrow->KeepAsDefaults();
}

TVector3DSeries::~TVector3DSeries() = default;

void TVector3DSeries::DeclareProperties(TPropertyTable<TVector3DSeries>& t) {
    using S = TVector3DSeries;
    t.Int("ArrowHeight", &S::FArrowHeight, 4);
    t.Int("ArrowWidth", &S::FArrowWidth, 4);
    t.Object("EndArrow", &S::FEndArrow);
    t.Object("EndXValues", &S::FEndX);
    t.Object("EndYValues", &S::FEndY);
    t.Object("EndZValues", &S::FEndZ);
    t.Object("StartArrow", &S::FStartArrow);
}

int TVector3DSeries::AddVector(double x, double y, double z, double endX, double endY, double endZ,
                               const String& label, TColor color) {
    // AddXYZ has no parameters for the end, so the three end values must be staged before it is
    // called.
    FEndX->StagedValue = endX;
    FEndY->StagedValue = endY;
    FEndZ->StagedValue = endZ;
    return AddXYZ(x, y, z, label, color);
}

// Either end can be the outermost: a vector from x = 5 back to x = 2 sets the maximum by its start
// and the minimum by its end.
double TVector3DSeries::MaxXValue() { return std::max(TCustom3DPaletteSeries::MaxXValue(), FEndX->MaxValue()); }
double TVector3DSeries::MinXValue() { return std::min(TCustom3DPaletteSeries::MinXValue(), FEndX->MinValue()); }
double TVector3DSeries::MaxYValue() { return std::max(TCustom3DPaletteSeries::MaxYValue(), FEndY->MaxValue()); }
double TVector3DSeries::MinYValue() { return std::min(TCustom3DPaletteSeries::MinYValue(), FEndY->MinValue()); }
double TVector3DSeries::MaxZValue() { return std::max(ZValues()->MaxValue(), FEndZ->MaxValue()); }
double TVector3DSeries::MinZValue() { return std::min(ZValues()->MinValue(), FEndZ->MinValue()); }

// A null pointer or a series of another type fails the cast and gives false.
bool TVector3DSeries::IsValidSourceOf(TChartSeries* series) { return dynamic_cast<TVector3DSeries*>(series); }

void TVector3DSeries::DrawValue(int valueIndex) {
    if (!FParent) return;
    TCanvas3D* c = FParent->Canvas();
    c->SetBackMode(cbmTransparent);
    const TColor color = GetValueColor(valueIndex);
    c->AssignVisiblePenColor(GetPen(), color);
    const int x0 = CalcXPos(valueIndex), y0 = CalcYPos(valueIndex), z0 = CalcZPos(valueIndex);
    const int x1 = CalcXPosValue(FEndX->GetValue(valueIndex));
    const int y1 = CalcYPosValue(FEndY->GetValue(valueIndex));
    const int z1 = FParent->DepthAxis()->CalcPosValue(FEndZ->GetValue(valueIndex));
    c->MoveTo3D(x0, y0, z0);
    c->LineTo3D(x1, y1, z1);
    const bool start = FStartArrow->GetVisible(), end = FEndArrow->GetVisible();
    if (!start && !end) return;
    // The direction on screen, Y up.
    const TPoint p0 = c->Calculate3DPosition(x0, y0, z0);
    const TPoint p1 = c->Calculate3DPosition(x1, y1, z1);
    // Screen Y grows downwards, hence p0.Y minus p1.Y: from (100,100) to (140,60) gives atan2(40,
    // 40), 45 degrees upwards. Widening to double before subtracting avoids integer overflow, and
    // ends that project to the same pixel give angle 0.
    const double a = std::atan2(double(p0.Y) - p1.Y, double(p1.X) - p0.X);
    const double s = std::sin(a), cs = std::cos(a);
    if (start) DrawArrowHead(x0, y0, z0, FStartArrow.get(), color, s, cs);
    if (end) DrawArrowHead(x1, y1, z1, FEndArrow.get(), color, s, cs);
}

// Both barbs start ArrowWidth back along the segment and ArrowHeight to either side.
void TVector3DSeries::DrawArrowHead(int x, int y, int z, TChartPen* pen, TColor color, double s, double c) {
    TCanvas3D* canvas = FParent->Canvas();
    // clDefault, which the constructor sets on both arrow pens, means the head takes the vector's
    // own colour.
    if (pen->GetColor() == clDefault)
        canvas->AssignVisiblePenColor(pen, color);
    else
        canvas->AssignVisiblePen(pen);
    const double w = FArrowWidth, h = FArrowHeight;
    // Offsets are rounded to 64 bits and added with saturation, so a huge arrow size stops at the
    // int limits instead of wrapping round.
    auto at = [](int base, double offset) { return AddSat(base, RoundNearest64(offset)); };
    // For a vector pointing right (s = 0, c = 1) with both sizes 4 and the tip at (100,50), the
    // stroke goes from (96,46) to the tip and on to (96,54), all at the tip's depth.
    canvas->MoveTo3D(at(x, -w * c - h * s), at(y, w * s - h * c), z);
    canvas->LineTo3D(x, y, z);
    canvas->LineTo3D(at(x, -w * c + h * s), at(y, w * s + h * c), z);
}

void TVector3DSeries::AddSampleValues(int numValues, bool) {
    // Also keeps the division by numValues below from meeting zero.
    if (numValues <= 0) return;
    const double r = 0.6 * numValues;
    // The angle makes four full turns over the whole set, whatever its size: 16 vectors step by a
    // quarter turn each.
    const double step = 8 * std::numbers::pi / numValues;
    double x = 0, t = 0;
    for (int i = 0; i < numValues; ++i) {
        const double s = std::sin(t), c = std::cos(t);
        // Start and end share the x offset, so the samples advance one unit per vector; the first
        // one, with s = 0 and c = 1, has both ends at (0, 0, 1) and so no length.
        AddVector(s + x, x, c, 2 * s + x, s * c * r + x, c * x + c);
        x += 1;
        t += step;
    }
}
