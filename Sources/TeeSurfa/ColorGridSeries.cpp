// The colour grid's properties, extents, cell geometry, hit test, bitmap import and gallery.
#include <algorithm>
#include <cmath>

#include "Sources/TeeSurfa/ColorGrid.h"
#include "Sources/Teeconst.h"
#include "Sources/Teeproco.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

TColorGridSeries::TColorGridSeries(TComponent* owner) : TCustom3DGridSeries(owner) {
    FFrame = std::make_unique<TChartHiddenPen>([this](TObject* s) { CanvasChanged(s); });
    FPicture = std::make_unique<TBitmap>();
    FPicture->SetPixelFormat(pf24bit);
    FPicture->SetTransparentMode(tmFixed);
    FPicture->SetTransparentColor(clWhite);
    Marks()->GetCallout()->InitLength(0);
}

TColorGridSeries::~TColorGridSeries() = default;

void TColorGridSeries::DeclareProperties(TPropertyTable<TColorGridSeries>& t) {
    using S = TColorGridSeries;
    t.Bool("CenteredPoints", &S::FCenteredPoints, false);
    t.Enum("DrawPlane3D", &S::FDrawPlane3D, TCanvas3DPlaneInfo, cpZ);
    t.Int("DrawPosition", &S::FDrawPosition, 0);
    t.Object("Frame", &S::FFrame);
    t.Bool("SmoothBitmap", &S::FSmoothBitmap, false);
    t.Int("Transparency", &S::FTransparency, 0);
    t.Int("XGridEvery", &S::FXGridEvery, 1);
    t.Int("ZGridEvery", &S::FZGridEvery, 1);
}

// --- extents --------------------------------------------------------------------------------

double TColorGridSeries::CalcMaxValue(double v) const {
    if (GetIrregularGrid()) return FCenteredPoints ? v - 0.5 : v;
    return FCenteredPoints ? v + 0.5 : v + 1;
}

double TColorGridSeries::MinXValue() { return CalcMinValue(XValues()->MinValue()); }
double TColorGridSeries::MinZValue() { return CalcMinValue(ZValues()->MinValue()); }

// The highest value plus the last step when every step of the grid's last row or column is
// that step; the highest value alone otherwise.
double TColorGridSeries::MaxGridValue(const double* values, int count, int num, int stride, bool& flag,
                                      double& step) {
    double result = 0;
    for (int i = 0; i < count; ++i) result = i == 0 ? values[0] : std::max(result, values[i]);
    flag = false;
    if (num < 1 || count < 1) return result;
    auto at = [&](int64_t k) { return k < count ? values[k] : NAN; };
    double s = num == 1 ? values[0] : std::fabs(at(int64_t(num - 1) * stride) - at(int64_t(num - 2) * stride));
    if (std::isnan(s)) return result;
    for (int j = 2; j <= num - 1; ++j) {
        const double earlier = std::fabs(at(int64_t(num - j) * stride) - at(int64_t(num - j - 1) * stride));
        if (!(std::fabs(earlier - s) <= 1e-12)) return result;
    }
    if (!(s >= 1e-12)) s = 1;
    flag = true;
    step = s;
    return result + s;
}

namespace {
// The distance between the points of successive grid lines: a whole line of points apart
// when the first points all share the value (added line by line), else neighbours.
int LineStride(const double* values, int count, int lineLength) {
    for (int i = 1; i < std::min(lineLength, count); ++i)
        if (values[i] != values[i - 1]) return 1;
    return lineLength;
}
}  // namespace

double TColorGridSeries::MaxXValue() {
    if (!GetIrregularGrid() || Count() == 0) return CalcMaxValue(XValues()->MaxValue());
    const double* x = XValues()->Value.data();
    return CalcMaxValue(
        MaxGridValue(x, Count(), FNumXValues, LineStride(x, Count(), FNumZValues), FXStepFlag, FXStep));
}

// Z the same way: points added X fastest (as generated grids are) keep a row's Z together.
double TColorGridSeries::MaxZValue() {
    if (!GetIrregularGrid() || Count() == 0) return CalcMaxValue(ZValues()->MaxValue());
    const double* z = ZValues()->Value.data();
    return CalcMaxValue(
        MaxGridValue(z, Count(), FNumZValues, LineStride(z, Count(), FNumXValues), FZStepFlag, FZStep));
}

// --- positions ------------------------------------------------------------------------------

int TColorGridSeries::CalcXPos(int valueIndex) {
    const double half = FCenteredPoints ? 0 : 0.5;
    return CalcXPosValue(XValues()->GetValue(valueIndex) + half);
}

int TColorGridSeries::CalcYPos(int valueIndex) {
    const double half = FCenteredPoints ? 0 : 0.5;
    return CalcYPosValue(ZValues()->GetValue(valueIndex) + half);
}

// In doubles: a minimum far out rounds to the edge of int, and a position added to it passes it.
double TColorGridSeries::PositionXValue(int x) const { return double(x) + RoundNearest(XValues()->MinValue()) - 1.0; }
double TColorGridSeries::PositionZValue(int z) const { return double(z) + RoundNearest(ZValues()->MinValue()) - 1.0; }

namespace {
// A value of any point at grid position (x, z), else of any point in that column (row).
bool LineValue(const TCustom3DGridSeries* s, int x, int z, bool column, double& v) {
    int i = s->GridIndex(x, z);
    const int n = column ? s->GetNumZValues() : s->GetNumXValues();
    for (int k = 1; i == -1 && k <= n; ++k) i = column ? s->GridIndex(x, k) : s->GridIndex(k, z);
    if (i == -1) return false;
    v = column ? s->XValues()->Value[size_t(i)] : s->ZValues()->Value[size_t(i)];
    return true;
}
}  // namespace

TRect TColorGridSeries::CellBounds(int x, int z) {
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v) return {};
    // One edge pair along an axis: from this line's point to the next line's, the last line
    // as wide as the one before it.
    auto edges = [&](int pos, int num, bool column, auto pixel, double maxValue) {
        double value = 0, next = 0, prev = 0;
        if (!LineValue(this, column ? pos : x, column ? z : pos, column, value)) return std::pair{0, 0};
        const int low = pixel(CalcMinValue(value));
        if (pos < num && LineValue(this, column ? pos + 1 : x, column ? z : pos + 1, column, next))
            return std::pair{low, pixel(CalcMinValue(next))};
        if (num == 1) return std::pair{low, pixel(CalcMinValue(maxValue + 1))};
        const bool hasPrev = pos > 1 && LineValue(this, column ? pos - 1 : x, column ? z : pos - 1, column, prev);
        const int width = hasPrev ? low - pixel(CalcMinValue(prev)) : 1;
        return std::pair{low, AddSat(low, width)};
    };
    const auto [left, right] =
        edges(x, FNumXValues, true, [h](double d) { return h->CalcXPosValue(d); }, XValues()->MaxValue());
    const auto [bottom, top] =
        edges(z, FNumZValues, false, [v](double d) { return v->CalcYPosValue(d); }, ZValues()->MaxValue());
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

TRect TColorGridSeries::CellBounds(int valueIndex) {
    int x, z;
    if (!GridPositionOf(valueIndex, x, z)) return {};
    return CellBounds(x, z);
}

int TColorGridSeries::Clicked(int x, int y) {
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (Count() == 0 || !h || !v) return -1;
    const double xv = h->CalcPosPoint(x);
    const double zv = v->CalcPosPoint(y);
    const double half = FCenteredPoints ? 0.5 : 0;
    const double* xs = XValues()->Value.data();
    const double* zs = ZValues()->Value.data();
    if (!GetIrregularGrid() || (FXStepFlag && FZStepFlag)) {
        // Whole cells of the grid's step (1 on a regular grid); floor, so that a point left of
        // or below the first cell is outside.
        const double xStep = GetIrregularGrid() ? FXStep : 1;
        const double zStep = GetIrregularGrid() ? FZStep : 1;
        const double row = std::floor((zv + half - ZValues()->MinValue()) / zStep);
        const double column = std::floor((xv + half - XValues()->MinValue()) / xStep);
        if (!(row >= 0 && row < FNumZValues && column >= 0 && column < FNumXValues)) return -1;
        return GridIndex(int(column) + 1, int(row) + 1);
    }
    // Points laid out X fastest: row r starts at r * NumX.
    const int64_t numX = FNumXValues, n = Count();
    // No columns (no index yet): no row would ever be reached.
    if (numX <= 0) return -1;
    int row = -1, column = -1;
    for (int64_t r = 0; row == -1 && (r + 1) * numX < n; ++r)
        if (zs[r * numX] - half <= zv && zv < zs[(r + 1) * numX] - half) row = int(r);
    for (int64_t c = 0; column == -1 && c + 1 < numX && c + 1 < n; ++c)
        if (xs[c] - half <= xv && xv < xs[c + 1] - half) column = int(c);
    if (row == -1 || column == -1) return -1;
    const int64_t i = column + row * numX;
    return i < n ? int(i) : -1;
}

void TColorGridSeries::SetBitmap(TBitmap* bitmap) {
    if (!bitmap) return;
    FPicture->Assign(bitmap);
    FPicture->SetPixelFormat(pf24bit);
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    TUpdateScope update(this);
    Clear();
    FCenteredPoints = true;
    SetNumXValues(w);
    SetNumZValues(h);
    for (int x = 0; x < w; ++x)
        for (int z = 0; z < h; ++z) {
            const TColor c = bitmap->PixelColor(x, z);
            AddXYZ(x + 1, double(c), z + 1, {}, c);
        }
    update.End();
}

void TColorGridSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    const double s = !FCenteredPoints && !GetIrregularGrid() ? 0.5 : 0;
    position.LeftTop.X = CalcXPosValue(XValues()->GetValue(valueIndex) + s) - position.Width / 2;
    position.LeftTop.Y = CalcYPosValue(ZValues()->GetValue(valueIndex) + s) - position.Height / 2;
    TCustom3DGridSeries::DrawMark(valueIndex, text, position);
}

// --- gallery --------------------------------------------------------------------------------

void TColorGridSeries::GalleryChanged3D(bool is3D) {
    TCustom3DGridSeries::GalleryChanged3D(is3D);
    if (!FParent) return;
    FParent->SetView3D(is3D);
    FParent->SetClipPoints(true);
}

void TColorGridSeries::PrepareForGallery(bool enabled) {
    TCustom3DGridSeries::PrepareForGallery(enabled);
    FSampling = true;
    CreateValues(8, 4);
}

void TColorGridSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustom3DGridSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    for (const String* caption : {&TeeMsg_NoGrid, &TeeMsg_BottomAxis, &TeeMsg_LeftAxis}) addSubChart(*caption);
}

void TColorGridSeries::SetSubGallery(int index) {
    switch (index) {
        case 2: GetPen()->Hide(); break;
        case 3: SetDrawPlane3D(cpY); break;
        case 4: SetDrawPlane3D(cpX); break;
        default: TCustom3DGridSeries::SetSubGallery(index); break;
    }
}
