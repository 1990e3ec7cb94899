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
    FYPositionPixel = GetVertAxis() ? GetVertAxis()->CalcYPosValue(FYPosition) : 0;
    if (GetUseColorRange()) GeneratePalette();
    TSurfaceSeries::DrawAllValues();
    FRing = {};
}

TPoint3D TIsoSurfaceSeries::CornerPoint(const TSurfacePass& pass, int valueIndex) {
    const TPoint p = pass.PointPos(valueIndex);
    if (FIs3D) return {p.X, FUseYPosition ? FYPositionPixel : p.Y, CalcZPos(valueIndex)};
    // Flat: Z up the vertical axis.
    return {p.X, GetVertAxis()->CalcYPosValue(ZValues()->Value[size_t(valueIndex)]), 0};
}

// Where level crosses the edge from corner from toward corner to, moved from from's point.
TPoint3D TIsoSurfaceSeries::Crossing(const TSurfacePass& pass, int from, int to, double level, double highest) {
    const double* y = YValues()->Value.data();
    TPoint3D p = CornerPoint(pass, from);
    const TPoint3D q = CornerPoint(pass, to);
    const double rise = y[to] - y[from];
    const double f = (level - y[from]) / (rise == 0 ? 1 : rise);
    auto toward = [f](int a, int b) { return ClampToInt(int64_t(a) - RoundNearest64((double(a) - b) * f)); };
    if (XValues()->Value[size_t(from)] != XValues()->Value[size_t(to)]) p.X = toward(p.X, q.X);
    if (ZValues()->Value[size_t(from)] != ZValues()->Value[size_t(to)]) {
        if (FIs3D) p.Z = toward(p.Z, q.Z);
        else p.Y = toward(p.Y, q.Y);
    }
    if (FIs3D) p.Y = FUseYPosition ? FYPositionPixel : GetVertAxis()->CalcYPosValue(std::min(level, highest));
    return p;
}

void TIsoSurfaceSeries::DrawBand(const TSurfacePass& pass, const std::vector<TPoint3D>& points, TColor color) {
    if (points.size() < 3) return;
    TCanvas3D* c = pass.Canvas;
    if (color == clNone) {
        c->Brush()->SetStyle(bsClear);
    } else {
        c->Brush()->SetStyle(GetBrush()->GetStyle());
        if (GetBrush()->HasImage()) c->AssignBrush(GetBrush(), color);
        else SetBrushColor(pass, color);
    }
    const int high = int(points.size()) - 1;
    if (FIs3D) {
        c->Polygon3D(points.data(), high);
        return;
    }
    std::vector<TPoint> flat(points.size());
    for (size_t i = 0; i < points.size(); ++i) flat[i] = {points[i].X, points[i].Y};
    c->Polygon(flat.data(), high);
}

void TIsoSurfaceSeries::DrawIsoLine(const TSurfacePass& pass, const TPoint3D& a, const TPoint3D& b) {
    TCanvas3D* c = pass.Canvas;
    c->AssignVisiblePen(FBandPen.get());
    if (FIs3D) {
        c->MoveTo3D(a);
        c->LineTo3D(b);
    } else {
        c->MoveTo(a.X, a.Y);
        c->LineTo(b.X, b.Y);
    }
    c->Pen()->SetStyle(psClear);
}

void TIsoSurfaceSeries::DrawPlainCell(TSurfacePass& pass, int x, int z) {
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
    const TCellCorners corner = pass.CellCorners;
    // A point with a colour of its own makes its cell a plain one.
    if (const TColor own = InternalColor(corner[0]); own != clDefault) {
        if (c->Brush()->GetStyle() == bsClear) c->Brush()->SetStyle(GetBrush()->GetStyle());
        SetBrushColor(pass, own);
        DrawPlainCell(pass, x, z);
        return;
    }
    const double* y = YValues()->Value.data();
    double v[4];
    int lowest = 0, highest = 0;
    for (int k = 0; k < 4; ++k) {
        v[k] = y[corner[size_t(k)]];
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

    // The surface's blend, cell by cell on a canvas that does not blend whole passes.
    TTeeBlend* blend = GetTransparency() > 0 && !pass.FullRotation ? pass.Blend.get() : nullptr;
    if (blend) {
        TPoint area[4];
        for (int k = 0; k < 4; ++k) {
            const TPoint3D p = CornerPoint(pass, corner[size_t(k)]);
            area[k] = FIs3D ? c->Calculate3DPosition(p) : TPoint{p.X, p.Y};
        }
        blend->SetRectangle(RectFromPolygon(area, 3, 4));
    }

    const double top = v[highest];
    if (palette[size_t(first)].UpToValue >= top) {
        // Below the first level: the whole cell, from the lowest corner around.
        std::vector<TPoint3D> whole;
        for (int k : {lowest, (lowest + 3) % 4, (lowest + 2) % 4, (lowest + 1) % 4})
            whole.push_back(CornerPoint(pass, corner[size_t(k)]));
        DrawBand(pass, whole, palette[size_t(first)].Color);
    } else {
        // The boundary from the lowest corner round, with every level's crossings on each
        // edge, worked out from the end nearer the lowest corner.
        FRing.clear();
        for (int step = 0; step < 4; ++step) {
            const int k = (lowest + step) % 4, next = (k + 1) % 4;
            FRing.push_back({CornerPoint(pass, corner[size_t(k)]), v[k], -1});
            const bool fromK = step <= 1;
            const int from = fromK ? k : next, to = fromK ? next : k;
            const double lo = std::min(v[k], v[next]), hi = std::max(v[k], v[next]);
            const size_t at = FRing.size();
            for (int j = first; j < levels && palette[size_t(j)].UpToValue < hi; ++j) {
                const double level = palette[size_t(j)].UpToValue;
                if (level > lo) FRing.push_back({Crossing(pass, corner[size_t(from)], corner[size_t(to)], level, top), level, j});
            }
            // Along the edge's direction.
            if (v[next] < v[k]) std::reverse(FRing.begin() + std::ptrdiff_t(at), FRing.end());
        }
        std::vector<TPoint3D> band;
        std::vector<TPoint3D> iso;
        for (int k = first; k < levels; ++k) {
            const double lower = k == first ? -std::numeric_limits<double>::infinity() : palette[size_t(k - 1)].UpToValue;
            const double upper = palette[size_t(k)].UpToValue;
            band.clear();
            iso.clear();
            const size_t n = FRing.size();
            for (size_t i = 0; i < n; ++i) {
                const TRingPoint& r = FRing[i];
                // A point on the level below belongs to this band only where the boundary
                // goes on above it: a corner there that a lower band took stays with it.
                const bool onLower = r.Value == lower && (FRing[(i + n - 1) % n].Value > lower || FRing[(i + 1) % n].Value > lower);
                if ((r.Value > lower && r.Value <= upper) || onLower) band.push_back(r.P);
                if (k > first && r.Level == k - 1) iso.push_back(r.P);
            }
            DrawBand(pass, band, palette[size_t(k)].Color);
            // The level below, over this band: the ring starts inside the low region, so its
            // last crossing and its first bound that region, and any others pair up in turn.
            if (FBandPen->GetVisible() && iso.size() >= 2) {
                DrawIsoLine(pass, iso.back(), iso.front());
                for (size_t i = 1; i + 2 < iso.size(); i += 2) DrawIsoLine(pass, iso[i], iso[i + 1]);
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
            const int slope = ClampToInt(int64_t(highRun) + sign * RoundNearest64((double(p) - h) * ratio));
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
