#pragma once
// A grid series drawn as one solid per cell, standing on the lowest value (or on Origin) and
// reaching to the point's height, in one of eight shapes and the palette colour of its height.

#include "Sources/TeeSurfa/GridSeries.h"

enum TTowerStyle : uint8_t { tsCube, tsRectangle, tsCover, tsCylinder, tsArrow, tsCone, tsPyramid, tsSlantCube };
inline const TEnumInfo TTowerStyleInfo{
    "TTowerStyle", {"tsCube", "tsRectangle", "tsCover", "tsCylinder", "tsArrow", "tsCone", "tsPyramid", "tsSlantCube"}};

class TTowerSeries : public TCustom3DGridSeries {
    WT_CLASS(TTowerSeries, TCustom3DGridSeries)
public:
    explicit TTowerSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TTowerSeries>& t);
    String GetEditorClass() const override { return "TTowerSeriesEditor"; }

    // A grid position and the order a pass visits the cells in.
    struct TCell {
        int X, Z;
        bool operator==(const TCell&) const = default;
    };
    // Back to front for the view.
    std::vector<TCell> DrawOrder();
    // Columns as drawn, each column's rows front to back.
    std::vector<TCell> HitOrder();
    // The tower of a point: its screen rectangle (top above bottom) and depth span.
    void CalcCell(int valueIndex, TRect& r, int& z0, int& z1);
    // Half a tower's width and depth in axis units.
    double HalfWidth() const { return FPercentWidth * 0.005; }
    double HalfDepth() const { return FPercentDepth * 0.005; }

    void DrawAllValues() override;
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
    // The first cell, columns in drawing order and rows front first, whose front or top face
    // holds the point.
    int Clicked(int x, int y) override;
    using TCustom3DGridSeries::Clicked;
    // Half a cell beyond the outer points, whatever the towers' width and depth.
    double MaxXValue() override { return XValues()->MaxValue() + 0.5; }
    double MinXValue() override { return XValues()->MinValue() - 0.5; }
    double MaxZValue() override { return ZValues()->MaxValue() + 0.5; }
    double MinZValue() override { return ZValues()->MinValue() - 0.5; }

    void PrepareForGallery(bool enabled) override;
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    // 2 .. 11: no border, single colour, marks, hollow, then the shapes.
    void SetSubGallery(int index) override;

    // --- properties ---------------------------------------------------------------------------
    bool GetDark3D() const { return FDark3D; }
    void SetDark3D(bool v) { SetBooleanProperty(FDark3D, v); }
    double GetOrigin() const { return FOrigin; }
    void SetOrigin(double v) { SetDoubleProperty(FOrigin, v); }
    int GetPercentDepth() const { return FPercentDepth; }
    void SetPercentDepth(int v) { SetIntegerProperty(FPercentDepth, v); }
    int GetPercentWidth() const { return FPercentWidth; }
    void SetPercentWidth(int v) { SetIntegerProperty(FPercentWidth, v); }
    TTowerStyle GetTowerStyle() const { return FTowerStyle; }
    void SetTowerStyle(TTowerStyle v) { SetProperty(FTowerStyle, v); }
    int GetTransparency() const { return FTransparency; }
    void SetTransparency(int v) { SetProperty(FTransparency, v); }
    bool GetUseOrigin() const { return FUseOrigin; }
    void SetUseOrigin(bool v) { SetBooleanProperty(FUseOrigin, v); }

private:
    std::vector<TCell> Cells(bool hit);
    void DrawTower(TCanvas3D* c, int valueIndex, const TRect& r, int z0, int z1);

    bool FDark3D;
    double FOrigin = 0;
    int FPercentDepth;
    int FPercentWidth;
    TTowerStyle FTowerStyle;
    int FTransparency;
    bool FUseOrigin;
    TPropertyDefaults<TTowerSeries> FDefaults{this};
};
