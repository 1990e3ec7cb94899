#pragma once
// A grid series drawn as a surface of four-cornered cells, filled with the colour of one
// corner, outlined by the series pen, or drawn as a wire frame or as corner dots, optionally
// with side walls and transparency. The cells are painted back to front in an order derived
// from the view's rotation; Clicked finds the cell under a screen point front to back.

#include <memory>
#include <vector>

#include "Sources/TeeSurfa/GridSeries.h"

class TTeeBlend;

class TSurfaceSeries : public TCustom3DGridSeries {
    WT_CLASS(TSurfaceSeries, TCustom3DGridSeries)
public:
    explicit TSurfaceSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TSurfaceSeries>& t);
    ~TSurfaceSeries() override;
    void Assign(TPersistent* source) override;
    String GetEditorClass() const override { return "TSurfaceSeriesEditor"; }

    // The six loops of the cells: the loops run from start while the position is not end.
    struct TCellLoops {
        int XStart = 0, XEnd = 0, XStep = 0, ZStart = 0, ZEnd = 0, ZStep = 0;
    };

    // --- drawing ------------------------------------------------------------------------------
    // The whole surface, back to front.
    void DrawAllValues() override;
    // The cell whose base grid position is (x, z), with the current cell steps.
    virtual void DrawCell(int x, int z);
    virtual void DrawSidePortion(const TPoint* points, int z0, int z1);
    // The canvas draws the whole surface itself (only a fully rotating canvas).
    virtual bool ShouldDrawFast();
    virtual bool ShouldDrawSides();
    // The cell based at the point's grid position.
    void DrawValue(int valueIndex) override;
    // Fills the loops and sets CellXStep, CellZStep: the rows farther from the viewer first.
    void CellsOrientation(TCellLoops& loops);
    // ExistFourGridIndex, and the corners' screen points into CellPoints.
    bool FourGridIndex(int x, int z);
    void CalcPointPos(int valueIndex, TPoint& p) const;
    // Caches both axes' value-to-pixel functions and the value arrays.
    void PrepareCalcPos();
    // CellPoints 0, 1 projected at depth z0 and 2, 3 at z1.
    void PointsTo2D(int z0, int z1, TPoint* points) const;
    // The base corner of the first cell, front to back, whose projection holds (x, y); -1 when none.
    int Clicked(int x, int y) override;
    // The Surface3D callback: the points at (x - 1, z) and (x, z).
    bool FastCalcPoints(int x, int z, TPoint3D& p0, TPoint3D& p1, TColor& color0, TColor& color1);
    void SetBrushColor(TColor color);
    TPoint CellPoints[4]{};

    // --- properties ---------------------------------------------------------------------------
    bool GetWireFrame() const { return FWireFrame; }
    void SetWireFrame(bool v);
    bool GetDotFrame() const { return FDotFrame; }
    void SetDotFrame(bool v);
    bool GetHideCells() const { return FHideCells; }
    void SetHideCells(bool v) { SetProperty(FHideCells, v); }
    bool GetFastBrush() const { return FFastBrush; }
    // Only where the platform can recolour a device-context brush.
    void SetFastBrush(bool v);
    TChartBrush* GetSideBrush() const { return FSideBrush.get(); }
    void SetSideBrush(TChartBrush* v) { FSideBrush->Assign(v); }
    TChartHiddenPen* GetSideLines() const { return FSideLines.get(); }
    void SetSideLines(TChartHiddenPen* v) { FSideLines->Assign(v); }
    bool GetSmoothPalette() const { return FSmoothPalette; }
    void SetSmoothPalette(bool v) { SetProperty(FSmoothPalette, v); }
    int GetTransparency() const { return FTransparency; }
    void SetTransparency(int v) { SetProperty(FTransparency, v); }
    bool GetWaterFall() const { return FWaterFall; }
    void SetWaterFall(bool v) { SetBooleanProperty(FWaterFall, v); }
    TChartPen* GetWaterLines() const { return FWaterLines; }
    void SetWaterLines(TChartPen* v) { FWaterLines->Assign(v); }

    // --- gallery ------------------------------------------------------------------------------
    void PrepareForGallery(bool enabled) override;
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    // 2 wire frame, 3 dot frame, 4 solid sides, 5 no border.
    void SetSubGallery(int index) override;

protected:
    // before: the sides that the view shows behind the cells.
    void DrawSides(bool before);
    // During a pass: the canvas, and the blend that cells of a transparent surface use one by
    // one (none on a fully rotating canvas, which blends the whole pass).
    TCanvas3D* PassCanvas() const { return FCanvas; }
    TTeeBlend* CellBlend() const { return FFullRotation ? nullptr : FBlend.get(); }

private:
    void PrepareCanvas();
    void DrawCellsInOrder();
    void DrawGridOrder(const TCellLoops& loops);
    void DrawAlternateOrder(const TCellLoops& loops);
    void DrawSortedOrder(const TCellLoops& loops, int rotation);
    bool UseAlternateOrder(int rotation) const;
    void DrawSurfaceGeometry(int z0);
    void DrawWaterFallGeometry(int z0);
    void DrawBlendedPolygon(const TPoint* points);
    void FillScreenCache();
    void DrawSide(int column, int row, bool alongZ);
    bool WallFirst(int x) const;

    bool FWireFrame;
    bool FDotFrame;
    bool FHideCells;
    bool FFastBrush;
    bool FSmoothPalette;
    int FTransparency;
    bool FWaterFall;
    std::unique_ptr<TChartBrush> FSideBrush;
    std::unique_ptr<TChartHiddenPen> FSideLines;
    TChartPen* FWaterLines = nullptr;  // owned

    // Per paint (and per Clicked).
    TCanvas3D* FCanvas = nullptr;
    TChartAxis* FHorizAxis = nullptr;
    TChartAxis* FVertAxis = nullptr;
    TChartAxis::TAxisCalcPos FCalcX = nullptr;
    TChartAxis::TAxisCalcPos FCalcY = nullptr;
    const double* FXData = nullptr;
    const double* FYData = nullptr;
    // Screen points of every point, valid while FUseScreenCache.
    std::vector<TPoint> FScreen;
    bool FUseScreenCache = false;
    bool FSingleColor = false;
    bool FEffectiveFastBrush = false;
    bool FFullRotation = false;
    std::unique_ptr<TTeeBlend> FBlend;
    TPropertyDefaults<TSurfaceSeries> FDefaults{this};
};
