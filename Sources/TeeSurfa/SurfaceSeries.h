#pragma once
// A grid series drawn as a surface of four-cornered cells, filled with the colour of one
// corner, outlined by the series pen, or drawn as a wire frame or as corner dots, optionally
// with side walls and transparency. The cells are painted back to front in an order derived
// from the view's rotation; Clicked finds the cell under a screen point front to back.

#include <memory>

#include "Sources/TeeSurfa/GridSeries.h"

class TSurfacePass;
struct TSurfacePassState;

class TSurfaceSeries : public TCustom3DGridSeries {
    WT_CLASS(TSurfaceSeries, TCustom3DGridSeries)
public:
    explicit TSurfaceSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TSurfaceSeries>& t);
    ~TSurfaceSeries() override;
    void Assign(TPersistent* source) override;
    String GetEditorClass() const override { return "TSurfaceSeriesEditor"; }

    // The six loops of the cells: the loops run from start while the position is not end
    // (nor beyond it, which a short grid can give).
    struct TCellLoops {
        int XStart = 0, XEnd = 0, XStep = 0, ZStart = 0, ZEnd = 0, ZStep = 0;
        bool XRunning(int x) const { return XStep > 0 ? x < XEnd : x > XEnd; }
        bool ZRunning(int z) const { return ZStep > 0 ? z < ZEnd : z > ZEnd; }
        // From a cell's base position to its other corners: back against the X walk, on along
        // the Z walk, so that each pair of neighbouring grid positions is one cell.
        int CellXStep() const { return -XStep; }
        int CellZStep() const { return ZStep; }
    };

    // --- drawing ------------------------------------------------------------------------------
    // The whole surface, back to front.
    void DrawAllValues() override;
    // The cell whose base grid position is (x, z), with the pass's cell steps.
    virtual void DrawCell(TSurfacePass& pass, int x, int z);
    // Places every point for a paint's pass (TSurfacePass::PlaceAllPoints).
    virtual void PlacePoints(TSurfacePass& pass) const;
    // What the series keeps of one pass of its own, made with each pass; none here.
    virtual std::unique_ptr<TSurfacePassState> NewPassState() const;
    // DrawCell draws nothing but the cell's face: plain faces may wait and go to the canvas
    // together. False for a series that draws more in between.
    virtual bool CellsAreFacesOnly() const { return true; }
    // DrawCell reads the points' projected screen places (TSurfacePass::ProjectAllPoints).
    virtual bool CellsUseScreenPlaces() const { return true; }
    virtual void DrawSidePortion(const TPoint* points, int z0, int z1);
    // The canvas draws the whole surface itself (only a fully rotating canvas).
    virtual bool ShouldDrawFast();
    virtual bool ShouldDrawSides();
    // The cell based at the point's grid position, in the order of a paint at this view.
    void DrawValue(int valueIndex) override;
    // The loops of a paint: the rows farther from the viewer first.
    void CellsOrientation(TCellLoops& loops);
    // The base corner of the first cell, front to back, whose projection holds (x, y); -1 when
    // none. What it works with is its own: the drawing's state and the canvas stay as they were.
    int Clicked(int x, int y) override;
    // The Surface3D callback: the points at (x - 1, z) and (x, z).
    bool FastCalcPoints(const TSurfacePass& pass, int x, int z, TPoint3D& p0, TPoint3D& p1, TColor& color0,
                        TColor& color1);
    static void SetBrushColor(const TSurfacePass& pass, TColor color);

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
    void DrawSides(TSurfacePass& pass, bool before);
    // Switched for one paint without a repaint (the setter repaints).
    bool FFastBrush;

private:
    void PrepareCanvas(TCanvas3D* canvas);
    void DrawCellsInOrder(TSurfacePass& pass);
    void DrawGridOrder(TSurfacePass& pass);
    void DrawAlternateOrder(TSurfacePass& pass);
    void DrawSortedOrder(TSurfacePass& pass, int rotation);
    bool UseAlternateOrder(const TSurfacePass& pass, int rotation) const;
    void DrawSurfaceGeometry(TSurfacePass& pass, int z0);
    void DrawWaterFallGeometry(TSurfacePass& pass, int z0);
    void DrawBlendedPolygon(TSurfacePass& pass, const TPoint* points);
    void DrawSide(const TSurfacePass& pass, int column, int row, bool alongZ);
    bool WallFirst(const TSurfacePass& pass, int x) const;

    bool FWireFrame;
    bool FDotFrame;
    bool FHideCells;
    bool FSmoothPalette;
    int FTransparency;
    bool FWaterFall;
    std::unique_ptr<TChartBrush> FSideBrush;
    std::unique_ptr<TChartHiddenPen> FSideLines;
    TChartPen* FWaterLines = nullptr;  // owned
    TPropertyDefaults<TSurfaceSeries> FDefaults{this};
};
