#pragma once
// The chart's walls: framed panels behind, left of, right of and below the plot, drawn flat
// or as slabs of a given thickness, with optional blending, gradient and picture.

#include <algorithm>
#include <memory>

#include "Sources/ZeDovudu.h"

class TCustomChartWall : public TTeeCustomShape {
    WT_CLASS(TCustomChartWall, TTeeCustomShape)
public:
    explicit TCustomChartWall(TCustomTeePanel* panel);
    // The settings, for the published walls; Assign copies them and the default colour.
    static void DeclareProperties(TPropertyTable<TCustomChartWall>& t);

    // Never drawn in front of the series.
    bool GetAutoHide() const { return FAutoHide; }
    void SetAutoHide(bool v) { SetProperty(FAutoHide, v); }
    // Darkened sides of a thick wall.
    bool GetDark3D() const { return FDark3D; }
    void SetDark3D(bool v) { SetProperty(FDark3D, v); }
    // Percent along the wall's length where it ends / starts.
    int GetEndPosition() const { return FEndPosition; }
    // Percentages of the plot's length.
    void SetEnd(int v) { SetProperty(FEndPosition, std::clamp(v, 0, 100)); }
    int GetStartPosition() const { return FStartPosition; }
    void SetStart(int v) { SetProperty(FStartPosition, std::clamp(v, 0, 100)); }
    // Thickness in pixels; 0 draws a flat rectangle.
    int GetSize() const { return FSize; }
    void SetSize(int v) { SetProperty(FSize, v); }
    // Color and the colour that is not stored: an owner's other default for this wall.
    void InitColor(TColor colour);
    // Visible and the visibility that is not stored.
    void InitVisible(bool visible);

    TCustomAxisPanel* Chart() const;
    // The chart's View3DWalls, Visible and not AutoHide.
    bool ShouldDraw() const;
    bool HasVisibleGradient() const;
    // Dark sides for the cube: a filled brush without image and Dark3D.
    bool ApplyDark3D() const;
    // Vertical extent of a side or back wall.
    void CalcPositions(int& top, int& bottom) const;
    // For a side wall at x that is filled and blended or with a gradient: begins the blend
    // over its projected face and fills the gradient there.
    void TryDrawWall(int x, TBlendScope& blend);
    // Filters of a picture without graphic act on the blended area; then the blend ends. A wall
    // whose drawing fails before this only ends its blend (the scope does).
    void DoEndBlending(TBlendScope& blend);

private:
    bool FAutoHide;
    bool FDark3D;
    int FEndPosition;
    int FSize;
    int FStartPosition;
    TPropertyDefaults<TCustomChartWall> FDefaults{this};

protected:
    // The stored defaults of Color and Visible; the published walls declare their start.
    TColor FDefaultColor;
    bool FDefaultVisible;
};

class TChartWall : public TCustomChartWall {
    WT_CLASS(TChartWall, TCustomChartWall)
public:
    using TCustomChartWall::TCustomChartWall;
    static void DeclareProperties(TPropertyTable<TChartWall>& t);

private:
    TPropertyDefaults<TChartWall> FDefaults{this};
};

class TChartLeftWall : public TChartWall {
    WT_CLASS(TChartLeftWall, TChartWall)
public:
    using TChartWall::TChartWall;
};

class TChartRightWall : public TChartWall {
    WT_CLASS(TChartRightWall, TChartWall)
public:
    using TChartWall::TChartWall;
};

class TChartBottomWall : public TChartWall {
    WT_CLASS(TChartBottomWall, TChartWall)
public:
    using TChartWall::TChartWall;
};

// Silver and transparent, with a hidden grey shadow.
class TChartBackWall : public TChartWall {
    WT_CLASS(TChartBackWall, TChartWall)
public:
    explicit TChartBackWall(TCustomTeePanel* panel);
    static void DeclareProperties(TPropertyTable<TChartBackWall>& t);

private:
    TPropertyDefaults<TChartBackWall> FDefaults{this};
};

class TChartWalls : public TPersistent {
    WT_CLASS(TChartWalls, TPersistent)
public:
    explicit TChartWalls(TCustomAxisPanel* chart);
    ~TChartWalls() override;
    // The four walls, for the chart to publish one by one.
    static void DeclareProperties(TPropertyTable<TChartWalls>& t);

    TChartBackWall* Back() const { return FBack.get(); }
    TChartBottomWall* Bottom() const { return FBottom.get(); }
    TChartLeftWall* Left() const { return FLeft.get(); }
    TChartRightWall* Right() const { return FRight.get(); }
    void SetBack(TChartBackWall* v) { FBack->Assign(v); }
    void SetBottom(TChartBottomWall* v) { FBottom->Assign(v); }
    void SetLeft(TChartLeftWall* v) { FLeft->Assign(v); }
    void SetRight(TChartRightWall* v) { FRight->Assign(v); }
    // The chart's View3DWalls.
    bool GetVisible() const { return FChart->GetView3DWalls(); }
    void SetVisible(bool v) { FChart->SetView3DWalls(v); }
    // Size of all four walls.
    void SetSize(int v);
    TCustomAxisPanel* Chart() const { return FChart; }

private:
    TCustomAxisPanel* FChart;
    std::unique_ptr<TChartBackWall> FBack;
    std::unique_ptr<TChartBottomWall> FBottom;
    std::unique_ptr<TChartLeftWall> FLeft;
    std::unique_ptr<TChartRightWall> FRight;
};
