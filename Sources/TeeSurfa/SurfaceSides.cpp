// The side walls from the surface's border down to the floor (the lowest value), each drawn
// before or after the cells by which way the view shows it.
#include "Sources/TeeSurfa/SurfaceSeries.h"

#include "Sources/ReZadozu/Geometry.h"

// Whether a wall standing at x is seen from behind, so drawn before the series.
bool TSurfaceSeries::WallFirst(int x) const {
    if (FCanvas->SupportsFullRotation()) return true;
    const TRect& r = FParent->ChartRect;
    const int bottom = r.Bottom + FParent->CalcWallSize(FParent->BottomAxis());
    return TeeCull(FCanvas->Calculate3DPosition(x, r.Top, 0), FCanvas->Calculate3DPosition(x, bottom, 0),
                   FCanvas->Calculate3DPosition(x, bottom, FParent->Width3D));
}

void TSurfaceSeries::DrawSidePortion(const TPoint* points, int z0, int z1) {
    FCanvas->PlaneFour3D(points, z0, z1);
}

// One side: along Z at a column, or along X at a row; portions with a missing point are skipped.
void TSurfaceSeries::DrawSide(int column, int row, bool alongZ) {
    TChartAxis* v = GetVertAxis();
    const int floor = v->CalcYPosValue(v->GetInverted() ? YValues()->MaxValue() : YValues()->MinValue());
    auto portion = [&](int xa, int za, int xb, int zb) {
        const int a = GridIndex(xa, za);
        const int b = GridIndex(xb, zb);
        if (a == -1 || b == -1) return;
        TPoint pa, pb;
        CalcPointPos(a, pa);
        CalcPointPos(b, pb);
        const TPoint points[4] = {pa, {pa.X, floor}, {pb.X, floor}, pb};
        DrawSidePortion(points, CalcZPos(a), CalcZPos(b));
    };
    if (alongZ) {
        for (int z = GetNumZValues(); z >= 2; --z) portion(column, z, column, z - 1);
    } else {
        for (int x = 2; x <= GetNumXValues(); ++x) portion(x, row, x - 1, row);
    }
}

void TSurfaceSeries::DrawSides(bool before) {
    if (!FParent || !GetHorizAxis() || !GetVertAxis()) return;
    FCanvas->AssignBrush(FSideBrush.get(), FSideBrush->GetColor());
    FCanvas->AssignVisiblePen(FSideLines.get());
    const bool xInverted = GetHorizAxis()->GetInverted();
    const bool zInverted = FParent->DepthAxis()->GetInverted();
    const int numX = GetNumXValues(), numZ = GetNumZValues();
    const TRect& r = FParent->ChartRect;

    if (before == !WallFirst(r.Left)) DrawSide(xInverted ? numX : 1, 0, true);
    if (before == WallFirst(r.Right)) DrawSide(xInverted ? 1 : numX, 0, true);

    const int bottom = r.Bottom + FParent->CalcWallSize(FParent->BottomAxis());
    auto seenFromBehind = [&](int z) {
        return TeeCull(FCanvas->Calculate3DPosition(r.Right, r.Top, z), FCanvas->Calculate3DPosition(r.Right, bottom, z),
                       FCanvas->Calculate3DPosition(r.Left, bottom, z));
    };
    if (before == seenFromBehind(EndZ)) DrawSide(0, zInverted ? 1 : numZ, false);
    if (before == !seenFromBehind(0)) {
        const int row = zInverted ? numZ : 1;
        DrawSide(0, row, false);
        const int corner = GridIndex(numX, row);
        if (corner != -1) {
            TChartAxis* v = GetVertAxis();
            const int floor = v->CalcYPosValue(v->GetInverted() ? YValues()->MaxValue() : YValues()->MinValue());
            TPoint p;
            CalcPointPos(corner, p);
            FCanvas->Pen()->SetStyle(psSolid);
            FCanvas->VertLine3D(p.X, p.Y, floor, CalcZPos(corner));
        }
    }
}
