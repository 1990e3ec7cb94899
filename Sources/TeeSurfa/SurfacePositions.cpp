// Screen positions of the surface's points and the cell under a screen point.
#include "Sources/TeeSurfa/SurfacePass.h"

#include <limits>

#include "Sources/ReZadozu.h"

TSurfacePass::TSurfacePass(const TSurfaceSeries& series, const TSurfaceSeries::TCellLoops& loops)
    : Canvas(series.ParentChart()->Canvas()),
      FullRotation(Canvas->SupportsFullRotation()),
      Loops(loops),
      CellXStep(loops.CellXStep()),
      CellZStep(loops.CellZStep()),
      SingleColor((!series.GetUseColorRange() && !series.GetUsePalette()) || series.GetBrush()->HasImage()),
      SeriesState(series.NewPassState()),
      FSeries(series),
      FBase(series.Pass() ? *series.Pass() : series.ParentChart()->SeriesPass(&series)),
      FXData(series.XValues()->Value.data()),
      FYData(series.YValues()->Value.data()) {}

TSurfacePass::~TSurfacePass() = default;

void TSurfacePass::FlushCells() {
    if (SeriesState) SeriesState->Flush(*this);
    if (FQueuedColours.empty()) return;
    Canvas->PolygonsFour(FQueuedPoints.data(), CellColours ? FQueuedColours.data() : nullptr,
                         int(FQueuedColours.size()));
    FQueuedPoints.clear();
    FQueuedColours.clear();
}

namespace {
// A map that keeps its last value's pixel: a grid's points come a row or a column at a time,
// so one of their coordinates repeats from one point to the next.
class TRepeatMap {
public:
    explicit TRepeatMap(const TAxisPixelMap& map) : FMap(map) {}
    int operator()(double value) {
        // A NaN never equals the last value: it is mapped each time, as the map alone does.
        if (!(value == FValue)) {
            FValue = value;
            FPixel = FMap(value);
        }
        return FPixel;
    }

private:
    const TAxisPixelMap& FMap;
    double FValue = std::numeric_limits<double>::quiet_NaN();
    int FPixel = 0;
};
}  // namespace

void TSurfacePass::PlaceAllPoints() { PlaceAllPoints(FBase.Y, FYData); }

void TSurfacePass::PlaceAllPoints(const TAxisPixelMap& yMap, const double* ys) {
    std::vector<TPoint> placed(size_t(FSeries.Count()));
    TRepeatMap x(FBase.X), y(yMap);
    for (size_t i = 0; i < placed.size(); ++i) placed[i] = {x(FXData[i]), y(ys[i])};
    FPlaced = std::move(placed);
}


void TSurfacePass::ProjectAllPoints() {
    // Another canvas may place its faces otherwise than its single points.
    if (FPlaced.empty() || !Canvas->PlacesFacesAsPoints()) return;
    const size_t n = FPlaced.size();
    std::vector<TPoint> screen(n);
    std::vector<int> depth(n);
    const TProjection3D& projection = FBase.Projection;
    for (size_t i = 0; i < n; ++i) {
        depth[i] = FSeries.CalcZPos(int(i));
        screen[i] = FPlaced[i];
        projection.Project(screen[i].X, screen[i].Y, depth[i]);
    }
    FScreen = std::move(screen);
    FDepth = std::move(depth);
}

void TSurfacePass::ProjectCell(int z0, int z1, TPoint* points) const {
    points[0] = Canvas->Calculate3DPosition(CellPoints[0], z0);
    points[1] = Canvas->Calculate3DPosition(CellPoints[1], z0);
    points[2] = Canvas->Calculate3DPosition(CellPoints[2], z1);
    points[3] = Canvas->Calculate3DPosition(CellPoints[3], z1);
}

bool TSurfaceSeries::FastCalcPoints(const TSurfacePass& pass, int x, int z, TPoint3D& p0, TPoint3D& p1,
                                    TColor& color0, TColor& color1) {
    const int a = GridIndex(x - 1, z);
    const int b = GridIndex(x, z);
    if (a == -1 || b == -1) return false;
    const TPoint q0 = pass.PointPos(a), q1 = pass.PointPos(b);
    p0 = {q0.X, q0.Y, CalcZPos(a)};
    p1 = {q1.X, q1.Y, CalcZPos(b)};
    if (!pass.SingleColor) {
        color0 = GetValueColor(a);
        color1 = GetValueColor(b);
    }
    return true;
}

int TSurfaceSeries::Clicked(int x, int y) {
    if (Count() == 0 || !FParent) return -1;
    TCellLoops drawing;
    CellsOrientation(drawing);
    // The cells of the drawing, front row first: its Z loop walked back.
    const TCellLoops l{drawing.XStart, drawing.XEnd, drawing.XStep, drawing.ZEnd, drawing.ZStart, -drawing.ZStep};
    TSurfacePass pass(*this, l);
    pass.PlaceAllPoints();
    pass.ProjectAllPoints();
    const TPoint p{x, y};
    TPoint q[4];
    for (int gx = l.XStart; l.XRunning(gx); gx += l.XStep)
        for (int gz = l.ZStart; l.ZRunning(gz); gz += l.ZStep) {
            if (!pass.FourGridIndex(gx, gz)) continue;
            pass.PointsTo2D(pass.Depth(pass.CellCorners[0]), pass.Depth(pass.CellCorners[2]), q);
            if (PointInPolygon(p, q, 3)) return pass.CellCorners[0];
        }
    return -1;
}
