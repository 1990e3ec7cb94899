// Screen positions of the surface's points and the cell under a screen point.
#include "Sources/TeeSurfa/SurfaceSeries.h"

void TSurfaceSeries::PrepareCalcPos() {
    FHorizAxis = GetHorizAxis();
    FVertAxis = GetVertAxis();
    FCalcX = FHorizAxis ? FHorizAxis->CalcXPosFunction() : nullptr;
    FCalcY = FVertAxis ? FVertAxis->CalcYPosFunction() : nullptr;
    FXData = XValues()->Value.data();
    FYData = YValues()->Value.data();
    FUseScreenCache = false;
}

void TSurfaceSeries::CalcPointPos(int valueIndex, TPoint& p) const {
    if (FUseScreenCache) {
        p = FScreen[size_t(valueIndex)];
        return;
    }
    p.X = FCalcX ? (FHorizAxis->*FCalcX)(FXData[valueIndex]) : 0;
    p.Y = FCalcY ? (FVertAxis->*FCalcY)(FYData[valueIndex]) : 0;
}

// Every point is a corner of up to four cells: its screen point is worked out once per pass.
void TSurfaceSeries::FillScreenCache() {
    FUseScreenCache = false;
    const int n = Count();
    FScreen.resize(size_t(n));
    for (int i = 0; i < n; ++i) CalcPointPos(i, FScreen[size_t(i)]);
    FUseScreenCache = true;
}

bool TSurfaceSeries::FourGridIndex(int x, int z) {
    if (!ExistFourGridIndex(x, z)) return false;
    for (int k = 0; k < 4; ++k) CalcPointPos(CellCorners[size_t(k)], CellPoints[k]);
    return true;
}

void TSurfaceSeries::PointsTo2D(int z0, int z1, TPoint* points) const {
    points[0] = FCanvas->Calculate3DPosition(CellPoints[0], z0);
    points[1] = FCanvas->Calculate3DPosition(CellPoints[1], z0);
    points[2] = FCanvas->Calculate3DPosition(CellPoints[2], z1);
    points[3] = FCanvas->Calculate3DPosition(CellPoints[3], z1);
}

bool TSurfaceSeries::FastCalcPoints(int x, int z, TPoint3D& p0, TPoint3D& p1, TColor& color0, TColor& color1) {
    const int a = GridIndex(x - 1, z);
    const int b = GridIndex(x, z);
    if (a == -1 || b == -1) return false;
    TPoint q;
    CalcPointPos(a, q);
    p0 = {q.X, q.Y, CalcZPos(a)};
    CalcPointPos(b, q);
    p1 = {q.X, q.Y, CalcZPos(b)};
    if (!FSingleColor) {
        color0 = GetValueColor(a);
        color1 = GetValueColor(b);
    }
    return true;
}

int TSurfaceSeries::Clicked(int x, int y) {
    if (Count() == 0 || !FParent) return -1;
    FCanvas = FParent->Canvas();
    PrepareCalcPos();
    FillScreenCache();
    const TScopeExit cacheOff([this] { FUseScreenCache = false; });
    TCellLoops l;
    CellsOrientation(l);
    // Front row first: the Z loop of the drawing, walked back.
    CellZStep = -CellZStep;
    const int zStart = l.ZEnd, zEnd = l.ZStart, zStep = -l.ZStep;
    const TPoint p{x, y};
    TPoint q[4];
    for (int gx = l.XStart; l.XStep > 0 ? gx < l.XEnd : gx > l.XEnd; gx += l.XStep)
        for (int gz = zStart; zStep > 0 ? gz < zEnd : gz > zEnd; gz += zStep) {
            if (!FourGridIndex(gx, gz)) continue;
            PointsTo2D(CalcZPos(CellCorners[0]), CalcZPos(CellCorners[2]), q);
            if (PointInPolygon(p, q, 3)) return CellCorners[0];
        }
    return -1;
}
