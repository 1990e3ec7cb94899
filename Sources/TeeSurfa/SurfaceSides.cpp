// The side walls from the surface's border down to the floor (the lowest value), each drawn
// before or after the cells by which way the view shows it.
#include "Sources/TeeSurfa/SurfacePass.h"

#include "Sources/ReZadozu.h"

// Whether a wall standing at x is seen from behind, so drawn before the series.
bool TSurfaceSeries::WallFirst(const TSurfacePass& pass, int x) const {
    TCanvas3D* canvas = pass.Canvas;
    if (pass.FullRotation) return true;
    const TRect& r = FParent->ChartRect;
    const int bottom = r.Bottom + FParent->CalcWallSize(FParent->BottomAxis());
    return TeeCull(canvas->Calculate3DPosition(x, r.Top, 0), canvas->Calculate3DPosition(x, bottom, 0),
                   canvas->Calculate3DPosition(x, bottom, FParent->Width3D));
}

void TSurfaceSeries::DrawSidePortion(const TPoint* points, int z0, int z1) {
    FParent->Canvas()->PlaneFour3D(points, z0, z1);
}

// One side: along Z at a column, or along X at a row; portions with a missing point are skipped.
void TSurfaceSeries::DrawSide(const TSurfacePass& pass, int column, int row, bool alongZ) {
    TChartAxis* v = GetVertAxis();
    const int floor = v->CalcYPosValue(v->GetInverted() ? YValues()->MaxValue() : YValues()->MinValue());
    auto portion = [&](int xa, int za, int xb, int zb) {
        const int a = GridIndex(xa, za);
        const int b = GridIndex(xb, zb);
        if (a == -1 || b == -1) return;
        const TPoint pa = pass.PointPos(a), pb = pass.PointPos(b);
        const TPoint points[4] = {pa, {pa.X, floor}, {pb.X, floor}, pb};
        DrawSidePortion(points, CalcZPos(a), CalcZPos(b));
    };
    if (alongZ) {
        for (int z = GetNumZValues(); z >= 2; --z) portion(column, z, column, z - 1);
    } else {
        for (int x = 2; x <= GetNumXValues(); ++x) portion(x, row, x - 1, row);
    }
}

void TSurfaceSeries::DrawSides(TSurfacePass& pass, bool before) {
    if (!FParent || !GetHorizAxis() || !GetVertAxis()) return;
    TCanvas3D* canvas = pass.Canvas;
    canvas->AssignBrush(FSideBrush.get(), FSideBrush->GetColor());
    canvas->AssignVisiblePen(FSideLines.get());
    const bool xInverted = GetHorizAxis()->GetInverted();
    const bool zInverted = FParent->DepthAxis()->GetInverted();
    const int numX = GetNumXValues(), numZ = GetNumZValues();
    const TRect& r = FParent->ChartRect;

    if (before == !WallFirst(pass, r.Left)) DrawSide(pass, xInverted ? numX : 1, 0, true);
    if (before == WallFirst(pass, r.Right)) DrawSide(pass, xInverted ? 1 : numX, 0, true);

    const int bottom = r.Bottom + FParent->CalcWallSize(FParent->BottomAxis());
    auto seenFromBehind = [&](int z) {
        return TeeCull(canvas->Calculate3DPosition(r.Right, r.Top, z), canvas->Calculate3DPosition(r.Right, bottom, z),
                       canvas->Calculate3DPosition(r.Left, bottom, z));
    };
    if (before == seenFromBehind(EndZ)) DrawSide(pass, 0, zInverted ? 1 : numZ, false);
    if (before == !seenFromBehind(0)) {
        const int row = zInverted ? numZ : 1;
        DrawSide(pass, 0, row, false);
        const int corner = GridIndex(numX, row);
        if (corner != -1) {
            TChartAxis* v = GetVertAxis();
            const int floor = v->CalcYPosValue(v->GetInverted() ? YValues()->MaxValue() : YValues()->MinValue());
            const TPoint p = pass.PointPos(corner);
            canvas->Pen()->SetStyle(psSolid);
            canvas->VertLine3D(p.X, p.Y, floor, CalcZPos(corner));
        }
    }
}
