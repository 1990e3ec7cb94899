#pragma once
// A surface whose cells are cut into colour bands at the palette levels: the part of a cell
// between two successive levels takes the upper level's colour, with iso-lines between the
// bands. In 2-D it is a filled contour map, X across and Z up the vertical axis. Side walls
// can be banded the same way.

#include <memory>
#include <vector>

#include "Sources/TeeSurfa/SideSettings.h"
#include "Sources/TeeSurfa/SurfacePass.h"

class TIsoSurfaceSeries : public TSurfaceSeries {
    WT_CLASS(TIsoSurfaceSeries, TSurfaceSeries)
public:
    explicit TIsoSurfaceSeries(TComponent* owner);
    ~TIsoSurfaceSeries() override;
    static void DeclareProperties(TPropertyTable<TIsoSurfaceSeries>& t);
    String GetEditorClass() const override { return "TIsoSurfaceEditor"; }

    void DrawAllValues() override;
    // The bands of one cell, the lowest first, then the cell's outline over them.
    void DrawCell(TSurfacePass& pass, int x, int z) override;
    bool CellsAreFacesOnly() const override { return false; }
    // A side wall banded by level, its top sloping between the two top points.
    void DrawSidePortion(const TPoint* points, int z0, int z1) override;
    bool ShouldDrawFast() override { return false; }
    // In 2-D the vertical axis shows Z.
    double MinYValue() override;
    double MaxYValue() override;
    // Also for the sides' own pen; never in 2-D.
    bool ShouldDrawSides() override;
    void PrepareForGallery(bool enabled) override;

    // --- properties ---------------------------------------------------------------------------
    TChartPen* GetBandPen() const { return FBandPen.get(); }
    void SetBandPen(TChartPen* v) { FBandPen->Assign(v); }
    TSurfaceSides* GetSides() const { return FSides.get(); }
    void SetSides(TSurfaceSides* v) { FSides->Assign(v); }
    // Every band at the height YPosition (Y units) instead of on the surface.
    bool GetUseYPosition() const { return FUseYPosition; }
    void SetUseYPosition(bool v) { SetBooleanProperty(FUseYPosition, v); }
    double GetYPosition() const { return FYPosition; }
    void SetYPosition(double v) { SetProperty(FYPosition, v); }

private:
    // A point of a cell's boundary: a corner, or where a level crosses an edge. Screen is
    // where it is drawn when the bands are drawn flat.
    struct TRingPoint {
        TPoint3D P;
        TPoint Screen;
        double Value;
        int Level;  // the palette index of a crossing, -1 for a corner
    };
    TPoint3D CornerPoint(const TSurfacePass& pass, int valueIndex);
    // Where palette level j crosses the edge from corners[from] toward corners[to].
    TPoint3D Crossing(const TCellCorners& index, const TRingPoint* corners, int from, int to, int j) const;
    int LevelPixel(int j) const;
    void AddToBand(const TRingPoint& r, bool flat);
    // The band gathered by AddToBand, flat or in 3-D; the next band starts empty.
    void DrawBand(const TSurfacePass& pass, TColor color, bool flat);
    void DrawIsoLine(const TSurfacePass& pass, const TRingPoint& a, const TRingPoint& b, bool flat);
    // A cell in one colour, flat in 2-D.
    void DrawPlainCell(TSurfacePass& pass, int x, int z);

    std::unique_ptr<TChartPen> FBandPen;
    std::unique_ptr<TSurfaceSides> FSides;
    bool FUseYPosition;
    double FYPosition = 0;
    // Per pass.
    bool FIs3D = true;
    int FYPositionPixel = 0;
    std::vector<int> FLevelPixels;
    // Scratch of a cell, sized for the most points a cell can have.
    std::vector<TRingPoint> FRing;
    std::vector<TPoint> FFlatBand;
    std::vector<TPoint3D> FBand;
    int FBandCount = 0;
    std::vector<size_t> FIsoPoints;
    // The platform canvas' pen is the band pen but for its style since the last iso-line.
    bool FBandPenOnCanvas = false;
    TPenStyle FBandPenStyle = psSolid;
    TPropertyDefaults<TIsoSurfaceSeries> FDefaults{this};
};
