#pragma once
// A grid series seen from above: X across, Z up the vertical axis, every cell in the palette
// colour of its height. A regular grid is drawn as one picture of a pixel per cell, stretched
// over the plot; an irregular one cell by cell. In 3-D the picture lies in a chosen plane.

#include <memory>

#include "Sources/ReZadozu.h"
#include "Sources/TeeSurfa/GridSeries.h"

class TBitmap;

inline const TEnumInfo TCanvas3DPlaneInfo{"TCanvas3DPlane", {"cpX", "cpY", "cpZ"}};

class TColorGridSeries : public TCustom3DGridSeries {
    WT_CLASS(TColorGridSeries, TCustom3DGridSeries)
public:
    explicit TColorGridSeries(TComponent* owner);
    ~TColorGridSeries() override;
    static void DeclareProperties(TPropertyTable<TColorGridSeries>& t);
    String GetEditorClass() const override { return "TColorGridEditor"; }

    // --- cells --------------------------------------------------------------------------------
    // The low edge of the cell of a value.
    double CalcMinValue(double v) const { return FCenteredPoints ? v - 0.5 : v; }
    // The high edge: one cell on a regular grid; on an irregular one the value itself (less
    // half a cell when centred), the last step coming from MaxXValue.
    double CalcMaxValue(double v) const;
    double MinXValue() override;
    double MaxXValue() override;
    double MinZValue() override;
    double MaxZValue() override;
    // The vertical axis shows Z.
    double MinYValue() override { return MinZValue(); }
    double MaxYValue() override { return MaxZValue(); }
    // The cell's low corner, or its centre when CenteredPoints.
    int CalcXPos(int valueIndex) override;
    int CalcYPos(int valueIndex) override;
    // Screen rectangle of the cell at a grid position, or of a point's cell.
    TRect CellBounds(int x, int z);
    TRect CellBounds(int valueIndex);
    int Clicked(int x, int y) override;
    using TCustom3DGridSeries::Clicked;
    // The bitmap's pixels become the points, one per pixel, in their own colours.
    void SetBitmap(TBitmap* bitmap);
    TBitmap* Picture() const { return FPicture.get(); }

    // --- drawing ------------------------------------------------------------------------------
    void DrawAllValues() override;
    // Centred on the cell.
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;

    // --- gallery ------------------------------------------------------------------------------
    void GalleryChanged3D(bool is3D) override;
    void PrepareForGallery(bool enabled) override;
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    // 2 no grid, 3 in the bottom plane, 4 in the left plane.
    void SetSubGallery(int index) override;

    // --- properties ---------------------------------------------------------------------------
    bool GetCenteredPoints() const { return FCenteredPoints; }
    void SetCenteredPoints(bool v) { SetProperty(FCenteredPoints, v); }
    TCanvas3DPlane GetDrawPlane3D() const { return FDrawPlane3D; }
    void SetDrawPlane3D(TCanvas3DPlane v) { SetProperty(FDrawPlane3D, v); }
    int GetDrawPosition() const { return FDrawPosition; }
    void SetDrawPosition(int v) { SetProperty(FDrawPosition, v); }
    TChartHiddenPen* GetFrame() const { return FFrame.get(); }
    void SetFrame(TChartPen* v) { FFrame->Assign(v); }
    bool GetSmoothBitmap() const { return FSmoothBitmap; }
    void SetSmoothBitmap(bool v) { SetProperty(FSmoothBitmap, v); }
    int GetTransparency() const { return FTransparency; }
    void SetTransparency(int v) { SetProperty(FTransparency, v); }
    int GetXGridEvery() const { return FXGridEvery; }
    void SetXGridEvery(int v) { SetProperty(FXGridEvery, v); }
    int GetZGridEvery() const { return FZGridEvery; }
    void SetZGridEvery(int v) { SetProperty(FZGridEvery, v); }

private:
    // Grid positions first..last of both axes that the plot shows.
    struct TIndexRect {
        int Left = 1, Right = 0, Top = 1, Bottom = 0;
    };
    double MaxGridValue(const double* values, int count, int num, int stride, bool& flag, double& step);
    // The value of a grid position of a regular grid.
    double PositionXValue(int x) const;
    double PositionZValue(int z) const;
    TIndexRect VisibleIndex();
    TRect GridRect(const TIndexRect& index);
    void DrawPicture(const TIndexRect& index, const TRect& grid);
    void FillPicture(const TIndexRect& index, bool flipX, bool flipZ);
    void DrawCells();
    void DrawGridLines(const TRect& grid);
    void DrawFrame(const TRect& grid);
    int PlanePosition();

    bool FCenteredPoints;
    TCanvas3DPlane FDrawPlane3D;
    int FDrawPosition;
    std::unique_ptr<TChartHiddenPen> FFrame;
    bool FSmoothBitmap;
    int FTransparency;
    int FXGridEvery;
    int FZGridEvery;
    std::unique_ptr<TBitmap> FPicture;
    // A uniform last step of an irregular grid, found by MaxXValue and MaxZValue.
    bool FXStepFlag = false, FZStepFlag = false;
    double FXStep = -1, FZStep = -1;
    TCanvas3D* FCanvas = nullptr;
    TPropertyDefaults<TColorGridSeries> FDefaults{this};
};
