// The iso-surface series: a cell's boundary walked from its lowest corner with the level
// crossings on its edges, each band the part of that boundary between two levels; banded
// side walls.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Sources/ReZadozu/Blend.h"
#include "Sources/ReZadozu/Utils.h"
#include "Sources/TeeSurfa/IsoSurface.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

TIsoSurfaceSeries::TIsoSurfaceSeries(TComponent* owner) : TSurfaceSeries(owner) {
    FBandPen.reset(CreateChartPen());
    FSides = std::make_unique<TSurfaceSides>(this);
    // The cell outline is off for this series: a visible one is what a stream carries.
    GetPen()->Hide();
    GetPen()->KeepAsDefaults();
}

TIsoSurfaceSeries::~TIsoSurfaceSeries() = default;

void TIsoSurfaceSeries::DeclareProperties(TPropertyTable<TIsoSurfaceSeries>& t) {
    using S = TIsoSurfaceSeries;
    t.Publish("UseColorRange", false);
    t.Publish("UsePalette", true);
    t.Object("BandPen", &S::FBandPen);
    t.Object("Sides", &S::FSides);
    t.Bool("UseYPosition", &S::FUseYPosition, false);
    t.Float("YPosition", &S::FYPosition).NoDefault();
}

double TIsoSurfaceSeries::MinYValue() {
    return FParent && !FParent->GetView3D() ? ZValues()->MinValue() : TSurfaceSeries::MinYValue();
}

double TIsoSurfaceSeries::MaxYValue() {
    return FParent && !FParent->GetView3D() ? ZValues()->MaxValue() : TSurfaceSeries::MaxYValue();
}

bool TIsoSurfaceSeries::ShouldDrawSides() {
    return FIs3D && (TSurfaceSeries::ShouldDrawSides() || FSides->GetPen()->GetVisible());
}

void TIsoSurfaceSeries::PrepareForGallery(bool enabled) {
    TSurfaceSeries::PrepareForGallery(enabled);
    if (FParent) FParent->AxesList()->SetFastCalc(true);
    SetFastBrush(true);
    FBandPen->Hide();
}

void TIsoSurfaceSeries::DrawAllValues() {
    if (!FParent || Count() == 0) return;
    FIs3D = FParent->GetView3D();
    TChartAxis* vert = GetVertAxis();
    FYPositionPixel = vert ? vert->CalcYPosValue(FYPosition) : 0;
    if (GetUseColorRange()) GeneratePalette();
    FLevelPixels.clear();
    if (vert)
        for (const TGridPalette& level : Palette()) FLevelPixels.push_back(vert->CalcYPosValue(level.UpToValue));
    FBandPenOnCanvas = false;
    // A canvas that turns the whole scene takes no device-context brush: off for this paint only.
    const TSavedValue fastBrush(FFastBrush, FFastBrush && !FParent->Canvas()->GetSupportsFullRotation());
    // What this paint keeps holds only while it runs, also when it fails half-way.
    const TScopeExit paintEnds([this] {
        FBandPenOnCanvas = false;
        FLevelPixels = {};
        FRing = {};
        FFlatBand = {};
        FBand = {};
        FIsoPoints = {};
    });
    TSurfaceSeries::DrawAllValues();
}

inline TPoint3D TIsoSurfaceSeries::CornerPoint(const TSurfacePass& pass, int valueIndex) {
    const TPoint p = pass.PointPos(valueIndex);
    if (FIs3D) return {p.X, FUseYPosition ? FYPositionPixel : p.Y, pass.Depth(valueIndex)};
    // Flat: Z up the vertical axis.
    return {p.X, GetVertAxis()->CalcYPosValue(ZValues()->Value[size_t(valueIndex)]), 0};
}

int TIsoSurfaceSeries::LevelPixel(int j) const {
    // Outside a paint (a single cell drawn on its own) there is no table.
    if (size_t(j) < FLevelPixels.size()) return FLevelPixels[size_t(j)];
    return GetVertAxis()->CalcYPosValue(Palette()[size_t(j)].UpToValue);
}

// Moved from the from corner's point toward the to corner's; only ever asked for a level
// below the edge's higher end, which is at most the cell's highest.
TPoint3D TIsoSurfaceSeries::Crossing(const TCellCorners& index, const TRingPoint* corners, int from, int to, int j) const {
    const TRingPoint& a = corners[from];
    const TRingPoint& b = corners[to];
    TPoint3D p = a.P;
    const double rise = b.Value - a.Value;
    const double f = (Palette()[size_t(j)].UpToValue - a.Value) / (rise == 0 ? 1 : rise);
    auto toward = [f](int u, int v) { return SubSat(u, RoundNearest64((double(u) - v) * f)); };
    const size_t ia = size_t(index[size_t(from)]), ib = size_t(index[size_t(to)]);
    if (XValues()->Value[ia] != XValues()->Value[ib]) p.X = toward(p.X, b.P.X);
    if (ZValues()->Value[ia] != ZValues()->Value[ib]) {
        if (FIs3D) p.Z = toward(p.Z, b.P.Z);
        else p.Y = toward(p.Y, b.P.Y);
    }
    if (FIs3D) p.Y = FUseYPosition ? FYPositionPixel : LevelPixel(j);
    return p;
}

void TIsoSurfaceSeries::AddToBand(const TRingPoint& r, bool flat) {
    if (flat) FFlatBand[FBandCount++] = r.Screen;
    else FBand[FBandCount++] = r.P;
}

void TIsoSurfaceSeries::DrawBand(const TSurfacePass& pass, TColor color, bool flat) {
    const int count = FBandCount;
    FBandCount = 0;
    if (count < 3) return;
    TCanvas3D* c = pass.Canvas;
    if (color == clNone) {
        c->Brush()->SetStyle(bsClear);
    } else {
        c->Brush()->SetStyle(GetBrush()->GetStyle());
        if (GetBrush()->HasImage()) c->AssignBrush(GetBrush(), color);
        else SetBrushColor(pass, color);
    }
    if (flat) c->Polygon(FFlatBand.data(), count - 1);
    else c->Polygon3D(FBand.data(), count - 1);
}

void TIsoSurfaceSeries::DrawIsoLine(const TSurfacePass& pass, const TRingPoint& a, const TRingPoint& b, bool flat) {
    TCanvas3D* c = pass.Canvas;
    // Assigning a pen copies all its properties: on the platform canvas, whose pen nothing
    // else touches between the iso-lines, the style alone is put back.
    if (FBandPenOnCanvas) {
        c->Pen()->SetStyle(FBandPenStyle);
    } else {
        c->AssignVisiblePen(FBandPen.get());
        FBandPenStyle = c->Pen()->GetStyle();
        FBandPenOnCanvas = pass.Projected();
    }
    if (flat) {
        c->MoveTo(a.Screen.X, a.Screen.Y);
        c->LineTo(b.Screen.X, b.Screen.Y);
    } else {
        c->MoveTo3D(a.P);
        c->LineTo3D(b.P);
    }
    c->Pen()->SetStyle(psClear);
}

void TIsoSurfaceSeries::DrawPlainCell(TSurfacePass& pass, int x, int z) {
    FBandPenOnCanvas = false;
    if (FIs3D) {
        TSurfaceSeries::DrawCell(pass, x, z);
        return;
    }
    if (!pass.FourGridIndex(x, z)) return;
    TPoint flat[4];
    for (size_t k = 0; k < 4; ++k) {
        const TPoint3D p = CornerPoint(pass, pass.CellCorners[k]);
        flat[k] = {p.X, p.Y};
    }
    pass.Canvas->Polygon(flat, 3);
}

void TIsoSurfaceSeries::DrawCell(TSurfacePass& pass, int x, int z) {
    TCanvas3D* c = pass.Canvas;
    if (!pass.FourGridIndex(x, z)) return;
    const TCellCorners index = pass.CellCorners;
    // A point with a colour of its own makes its cell a plain one.
    if (const TColor own = InternalColor(index[0]); own != clDefault) {
        if (c->Brush()->GetStyle() == bsClear) c->Brush()->SetStyle(GetBrush()->GetStyle());
        SetBrushColor(pass, own);
        DrawPlainCell(pass, x, z);
        return;
    }
    const double* y = YValues()->Value.data();
    double v[4];
    int lowest = 0, highest = 0;
    for (int k = 0; k < 4; ++k) {
        v[k] = y[index[size_t(k)]];
        if (v[k] < v[lowest]) lowest = k;
        if (v[k] > v[highest]) highest = k;
    }
    const TCustom3DPalette& palette = Palette();
    const int levels = int(palette.size());
    int first = 0;
    while (first < levels && !(palette[size_t(first)].UpToValue > v[lowest])) ++first;
    if (first == levels) return;

    const bool clearedPen = c->Pen()->GetStyle() != psClear;
    if (clearedPen) c->Pen()->SetStyle(psClear);
    c->Brush()->SetStyle(GetBrush()->GetStyle());

    // The platform canvas projects a 3-D polygon point by point as the pass did its points:
    // each point is projected here once, and the bands and lines drawn flat.
    const TProjection3D* projection =
        FIs3D && pass.Projected() ? &pass.Projection() : nullptr;
    const bool flat = !FIs3D || projection;
    auto screenOf = [projection](const TPoint3D& p) {
        TPoint s{p.X, p.Y};
        if (projection) projection->Project(s.X, s.Y, p.Z);
        return s;
    };
    TRingPoint corners[4];
    for (size_t k = 0; k < 4; ++k) {
        corners[k] = {CornerPoint(pass, index[k]), {}, v[k], -1};
        if (!flat) continue;
        corners[k].Screen = projection && !FUseYPosition ? pass.ScreenPos(index[k]) : screenOf(corners[k].P);
    }

    // The surface's blend, cell by cell on a canvas that does not blend whole passes.
    TTeeBlend* blend = GetTransparency() > 0 && !pass.FullRotation ? pass.Blend.get() : nullptr;
    if (blend) {
        TPoint area[4];
        for (size_t k = 0; k < 4; ++k) area[k] = flat ? corners[k].Screen : c->Calculate3DPosition(corners[k].P);
        blend->SetRectangle(RectFromPolygon(area, 3, 4));
    }

    // Room for the corners and every level's crossings on each edge.
    if (const size_t most = 4 + 4 * size_t(levels - first); FRing.size() < most) {
        FRing.resize(most);
        FFlatBand.resize(most);
        FBand.resize(most);
        FIsoPoints.resize(most);
    }
    FBandCount = 0;
    const double top = v[highest];
    if (palette[size_t(first)].UpToValue >= top) {
        // Below the first level: the whole cell, from the lowest corner around.
        for (int k : {lowest, (lowest + 3) % 4, (lowest + 2) % 4, (lowest + 1) % 4}) AddToBand(corners[k], flat);
        DrawBand(pass, palette[size_t(first)].Color, flat);
    } else {
        // The boundary from the lowest corner round, with every level's crossings on each
        // edge, worked out from the end nearer the lowest corner.
        TRingPoint* ring = FRing.data();
        size_t n = 0;
        for (int step = 0; step < 4; ++step) {
            const int k = (lowest + step) % 4, next = (k + 1) % 4;
            ring[n++] = corners[k];
            const bool fromK = step <= 1;
            const int from = fromK ? k : next, to = fromK ? next : k;
            const double lo = std::min(v[k], v[next]), hi = std::max(v[k], v[next]);
            const size_t at = n;
            for (int j = first; j < levels && palette[size_t(j)].UpToValue < hi; ++j) {
                const double level = palette[size_t(j)].UpToValue;
                if (!(level > lo)) continue;
                const TPoint3D p = Crossing(index, corners, from, to, j);
                ring[n++] = {p, flat ? screenOf(p) : TPoint{}, level, j};
            }
            // Along the edge's direction.
            if (v[next] < v[k]) std::reverse(ring + at, ring + n);
        }
        for (int k = first; k < levels; ++k) {
            const double lower = k == first ? -std::numeric_limits<double>::infinity() : palette[size_t(k - 1)].UpToValue;
            const double upper = palette[size_t(k)].UpToValue;
            size_t* iso = FIsoPoints.data();
            size_t isoCount = 0;
            for (size_t i = 0, before = n - 1; i < n; before = i++) {
                const TRingPoint& r = ring[i];
                // A point on the level below belongs to this band only where the boundary
                // goes on above it: a corner there that a lower band took stays with it.
                const bool onLower = r.Value == lower && (ring[before].Value > lower || ring[i + 1 < n ? i + 1 : 0].Value > lower);
                if ((r.Value > lower && r.Value <= upper) || onLower) AddToBand(r, flat);
                if (k > first && r.Level == k - 1) iso[isoCount++] = i;
            }
            DrawBand(pass, palette[size_t(k)].Color, flat);
            // The level below, over this band: the ring starts inside the low region, so its
            // last crossing and its first bound that region, and any others pair up in turn.
            if (FBandPen->GetVisible() && isoCount >= 2) {
                DrawIsoLine(pass, ring[iso[isoCount - 1]], ring[iso[0]], flat);
                for (size_t i = 1; i + 2 < isoCount; i += 2) DrawIsoLine(pass, ring[iso[i]], ring[iso[i + 1]], flat);
            }
            if (upper >= top) break;
        }
    }
    if (blend) blend->DoBlend(GetTransparency());
    if (clearedPen) {
        // The outline over the bands.
        c->Brush()->SetStyle(bsClear);
        c->AssignVisiblePen(GetPen());
        DrawPlainCell(pass, x, z);
    }
}

void TIsoSurfaceSeries::DrawSidePortion(const TPoint* points, int z0, int z1) {
    if (!FParent) return;
    FBandPenOnCanvas = false;
    TCanvas3D* c = FParent->Canvas();
    TChartBrush* brush = GetSideBrush();
    c->AssignBrush(brush, brush->GetColor());
    TChartAxis* vert = GetVertAxis();
    if (!vert) return;
    // The portion runs from a (points 0, 1) to b (points 3, 2) along X or along Z; positions
    // along it are x or depth.
    const bool alongZ = z0 != z1;
    const int runA = alongZ ? z0 : points[0].X, runB = alongZ ? z1 : points[3].X;
    const bool aHigher = points[0].Y <= points[3].Y;
    const int h = std::min(points[0].Y, points[3].Y), l = std::max(points[0].Y, points[3].Y);
    const int highRun = aHigher ? runA : runB, lowRun = aHigher ? runB : runA;
    const double ratio = l == h ? 0 : std::fabs((double(runB) - runA) / (double(l) - h));
    auto at = [&](int run, int y) { return alongZ ? TPoint3D{points[0].X, y, run} : TPoint3D{run, y, z0}; };
    auto fill = [&](std::initializer_list<TPoint3D> polygon, TColor levelColor) {
        const TColor color = FSides->GetLevels() && brush->GetStyle() != bsClear ? levelColor : brush->GetColor();
        if (color == clNone) return;
        c->Brush()->SetColor(color);
        c->Polygon3D(polygon.begin(), int(polygon.size()) - 1);
    };
    auto boundary = [&](int y, int toRun) {
        if (!FSides->GetPen()->GetVisible()) return;
        c->AssignVisiblePen(FSides->GetPen());
        c->MoveTo3D(at(highRun, y));
        c->LineTo3D(at(toRun, y));
        c->Pen()->SetStyle(psClear);
    };
    int bottom = points[1].Y;
    // Where the band's floor meets the sloping top on the lower point's side, once above it.
    int bottomRun = lowRun;
    for (const TGridPalette& level : Palette()) {
        int p = vert->CalcYPosValue(level.UpToValue);
        if (!(p < bottom)) continue;
        if (p < l) {
            // Into the sloping part: no higher than the higher top point.
            p = std::max(p, h);
            c->Pen()->SetStyle(psClear);
            if (bottom > l) {
                fill({at(runA, bottom), at(runB, bottom), at(runB, l), at(runA, l)}, level.Color);
                boundary(l, lowRun);
                bottom = l;
            }
            const int sign = lowRun >= highRun ? 1 : -1;
            const int slope = AddSat(highRun, sign * RoundNearest64((double(p) - h) * ratio));
            fill({at(bottomRun, bottom), at(highRun, bottom), at(highRun, p), at(slope, p)}, level.Color);
            if (p == h) return;
            bottom = p;
            bottomRun = slope;
            boundary(p, slope);
        } else {
            fill({at(runA, bottom), at(runB, bottom), at(runB, p), at(runA, p)}, level.Color);
            if (p == h) return;
            bottom = p;
            boundary(p, lowRun);
        }
    }
}
