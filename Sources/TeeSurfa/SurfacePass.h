#pragma once
// What one drawing of a surface, or one hit test, works with: the series' pass (the one the
// panel is drawing, or one made as the panel makes them), the places of the points on the plot,
// the direction of the cells and the corners of the cell at hand. It lives for that one pass and
// belongs to it, so a hit test between paints leaves the drawing alone.

#include <memory>
#include <vector>

#include "Sources/TeeSurfa/SurfaceSeries.h"

class TTeeBlend;

// What a series keeps of one pass besides the points: made by the series with the pass.
class TSurfacePass;
struct TSurfacePassState {
    virtual ~TSurfacePassState() = default;
    // Draws what the series held back of the cells, when the pass flushes them.
    virtual void Flush(TSurfacePass& /*pass*/) {}
};

class TSurfacePass {
public:
    // The series must have a chart. The points are placed through its axes as they stand.
    TSurfacePass(const TSurfaceSeries& series, const TSurfaceSeries::TCellLoops& loops);
    ~TSurfacePass();
    TSurfacePass(const TSurfacePass&) = delete;
    TSurfacePass& operator=(const TSurfacePass&) = delete;

    // Every point is a corner of up to four cells: places them all once, for the whole pass.
    void PlaceAllPoints();
    // The same with y through yMap from ys (a series drawn flat with Z up the vertical axis).
    void PlaceAllPoints(const TAxisPixelMap& yMap, const double* ys);
    bool AllPlaced() const { return !FPlaced.empty(); }
    // The point's place on the plot (x through the horizontal axis, y through the vertical one).
    TPoint PointPos(int valueIndex) const { return FPlaced.empty() ? Place(valueIndex) : FPlaced[size_t(valueIndex)]; }
    // The corners of the cell at (x, z) and their places; false when one is missing.
    bool FourGridIndex(int x, int z) {
        if (!FSeries.ExistFourGridIndex(x, z, CellXStep, CellZStep, CellCorners)) return false;
        for (size_t k = 0; k < 4; ++k) CellPoints[k] = PointPos(CellCorners[k]);
        return true;
    }
    // Every point's screen pixel at its own depth, once for the whole pass (after
    // PlaceAllPoints). Only on the platform canvas, whose faces are projected the same way.
    void ProjectAllPoints();
    // After ProjectAllPoints placed the points: the canvas' projection of a point at its place
    // and depth.
    TPoint ScreenPos(int valueIndex) const { return FScreen[size_t(valueIndex)]; }
    // CellPoints 0 and 1 projected at depth z0, 2 and 3 at z1.
    void PointsTo2D(int z0, int z1, TPoint* points) const {
        if (!ProjectedCell(z0, z1, points)) ProjectCell(z0, z1, points);
    }
    // The cell's corners from ProjectAllPoints; false when there are none or a corner's own
    // depth is not the one asked for.
    bool ProjectedCell(int z0, int z1, TPoint* points) const {
        if (FScreen.empty()) return false;
        const size_t c[4] = {size_t(CellCorners[0]), size_t(CellCorners[1]), size_t(CellCorners[2]),
                             size_t(CellCorners[3])};
        if (FDepth[c[0]] != z0 || FDepth[c[1]] != z0 || FDepth[c[2]] != z1 || FDepth[c[3]] != z1) return false;
        for (size_t k = 0; k < 4; ++k) points[k] = FScreen[c[k]];
        return true;
    }
    // Chart space to the screen for this pass.
    const TProjection3D& Projection() const { return FBase.Projection; }
    // The depth of a point (its Z through the depth axis).
    int Depth(int valueIndex) const { return FDepth.empty() ? FSeries.CalcZPos(valueIndex) : FDepth[size_t(valueIndex)]; }

    TCanvas3D* const Canvas;
    const bool FullRotation;
    const TSurfaceSeries::TCellLoops Loops;
    const int CellXStep, CellZStep;
    // The cells keep the brush the series gave the canvas.
    const bool SingleColor;
    // Cell colours go to the device context's own brush.
    bool FastBrush = false;
    // The blending of a transparent surface, while the cells are drawn.
    std::unique_ptr<TTeeBlend> Blend;

    // Plain faces wait in drawing order and go to the canvas together (PolygonsFour), in
    // their colours when CellColours; FlushCells draws those waiting.
    bool BatchCells = false;
    bool CellColours = false;
    void QueueCell(const TPoint* points, TColor colour) {
        FQueuedPoints.insert(FQueuedPoints.end(), points, points + 4);
        FQueuedColours.push_back(colour);
        if (FQueuedColours.size() >= kCellBatch) FlushCells();
    }
    // Also what the series' own state holds back.
    void FlushCells();

    // The series' own state of this pass (NewPassState), or null.
    const std::unique_ptr<TSurfacePassState> SeriesState;

    // The cell at hand: its corners' value indices and their places.
    TCellCorners CellCorners{};
    TPoint CellPoints[4]{};

private:
    TPoint Place(int valueIndex) const {
        return {FBase.X(FXData[valueIndex]), FBase.Y(FYData[valueIndex])};
    }

    const TSurfaceSeries& FSeries;
    // Without an axis a coordinate stays 0 (what a map made of nothing gives).
    const TSeriesPass FBase;
    const double* FXData;
    const double* FYData;
    std::vector<TPoint> FPlaced;
    std::vector<TPoint> FScreen;
    std::vector<int> FDepth;
    static constexpr size_t kCellBatch = 4096;
    std::vector<TPoint> FQueuedPoints;
    std::vector<TColor> FQueuedColours;

    void ProjectCell(int z0, int z1, TPoint* points) const;
};
