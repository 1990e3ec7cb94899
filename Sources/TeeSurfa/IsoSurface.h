#pragma once
// A surface whose cells are cut into colour bands at the palette levels: the part of a cell
// between two successive levels takes the upper level's colour, with iso-lines between the
// bands. In 2-D it is a filled contour map, X across and Z up the vertical axis. Side walls
// can be banded the same way.

#include <cstdint>
#include <memory>
#include <vector>

#include "Sources/TeeSurfa/SideSettings.h"
#include "Sources/TeeSurfa/SurfacePass.h"

// The bands an iso-surface traced for its heights and levels, which whoever draws the same
// data again may keep between paints.
struct TIsoBandCache;
struct TIsoBandCacheDeleter {
    void operator()(TIsoBandCache* cache) const;
};
using TIsoBands = std::unique_ptr<TIsoBandCache, TIsoBandCacheDeleter>;
// The cells traced into these bands since they were made, whatever they were traced for: a
// repaint of the same heights and levels adds none. 0 for none.
uint64_t TracedCells(const TIsoBands& bands);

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
    // Flat in 2-D.
    bool CellsUseScreenPlaces() const override;
    // A side wall banded by level, its top sloping between the two top points.
    void DrawSidePortion(const TPoint* points, int z0, int z1) override;
    bool ShouldDrawFast() override { return false; }
    // In 2-D with Z up the vertical axis.
    void PlacePoints(TSurfacePass& pass) const override;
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

    std::unique_ptr<TSurfacePassState> NewPassState() const override;
    // Traced anew when the heights, the grid or the levels change.
    TIsoBands& Bands() { return FBandCache; }

protected:
    // The hash of the points (ValuesKey) for this pass; a series that lends its points has it.
    virtual uint64_t PassValuesKey() const { return ValuesKey(); }

private:
    friend struct TIsoBandCache;
    struct TPassState;
    // A point of a cell's boundary: a corner, or where a level crosses an edge. Screen is
    // where it is drawn when the bands are drawn flat.
    struct TRingPoint {
        TPoint3D P;
        TPoint Screen;
        double Value;
        int Level;  // the palette index of a crossing, -1 for a corner
    };
    // A point of a cell's boundary as traced from the heights alone: a corner, or palette level
    // Level crossing the edge from corner From toward corner To at fraction F of its rise.
    // With levels ascending, Band is the band the point belongs to (-1: none) and AlsoAbove
    // whether it belongs to the band above as well.
    struct TRingStep {
        double Value;
        double F;
        int Level;  // -1 for a corner
        int Band;
        int8_t Corner, From, To;
        bool AlongX, AlongZ;  // whether the edge runs along X, along Z
        bool AlsoAbove;
    };
    // The bands of a cell, First up to Last; with no steps the whole cell is in First.
    struct TCellBands {
        int First = -1;  // -1 while untraced
        int Last = 0;
        int Lowest = 0;
        uint32_t StepStart = 0, StepCount = 0;
    };
    TPassState& State(const TSurfacePass& pass) const;
    // At the pass's first cell: the levels' and the points' places, and whether the traced
    // bands still hold.
    void PreparePass(const TSurfacePass& pass, TPassState& state);
    TPoint3D CornerPoint(const TSurfacePass& pass, const TPassState& state, int valueIndex) const;
    int LevelPixel(const TPassState& state, int j) const;
    // The traced bands of the cell with these corners and heights, its steps in steps.
    // With ascending levels each point's bands are placed too.
    TCellBands TraceCell(const TCellCorners& index, const double* v, bool ascending, std::vector<TRingStep>& steps) const;
    // Whether the grid's cells drawn flat are rectangles apart from one another whatever the
    // axes (TIsoBandCache::Tiles), with a point of each grid column and row.
    bool FindTiles(TIsoBandCache& cache) const;
    // The flat pass's grid lines placed, when they keep the grid's order: whole cells then wait.
    void TileGrid(const TSurfacePass& pass, TPassState& state, const TIsoBandCache& cache) const;
    // The bands of the cell with these corners: kept from an earlier pass, else traced now and kept.
    const TCellBands& CellBands(TPassState& state, const TCellCorners& index, const TRingStep*& steps);
    // The cell traced now, and kept in kept (its entry in the traced bands, or null) when there is room.
    const TCellBands& TraceCellBands(TPassState& state, TCellBands* kept, const TCellCorners& index,
                                     const TRingStep*& steps);
    // Where a traced crossing lies between the placed corners.
    TPoint3D Crossing(const TPassState& state, const TRingPoint* corners, const TRingStep& step) const;
    void AddToBand(TPassState& state, const TRingPoint& r, bool flat) const;
    // The band gathered by AddToBand, flat or in 3-D; the next band starts empty.
    void DrawBand(const TSurfacePass& pass, TPassState& state, TColor color, bool flat);
    void DrawIsoLine(const TSurfacePass& pass, TPassState& state, const TRingPoint& a, const TRingPoint& b, bool flat);
    // A cell in one colour, flat in 2-D.
    void DrawPlainCell(TSurfacePass& pass, int x, int z);

    std::unique_ptr<TChartPen> FBandPen;
    std::unique_ptr<TSurfaceSides> FSides;
    bool FUseYPosition;
    double FYPosition = 0;
    // The bands traced for the heights, the grid and the palette of the last pass.
    TIsoBands FBandCache;
    TPropertyDefaults<TIsoSurfaceSeries> FDefaults{this};
};
