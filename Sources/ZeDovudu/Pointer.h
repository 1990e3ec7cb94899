#pragma once
// The series pointer (the marker point-like series draw at each point, flat or as a 3-D
// solid), the callout (a line or arrow from a label to a point) and the callout of marks.

#include <algorithm>
#include <memory>
#include <vector>

#include "Sources/VezUdivo.h"

class TChartSeries;
class TSeriesMarkPosition;

enum TSeriesPointerStyle : uint8_t {
    psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond,
    psSmallDot, psNothing, psLeftTriangle, psRightTriangle, psHexagon
};
inline const TEnumInfo TSeriesPointerStyleInfo{
    "TSeriesPointerStyle",
    {"psRectangle", "psCircle", "psTriangle", "psDownTriangle", "psCross", "psDiagCross", "psStar", "psDiamond",
     "psSmallDot", "psNothing", "psLeftTriangle", "psRightTriangle", "psHexagon"}};

// The outline points of a polygon-shaped style in the box (x - h, y - v, x + h, y + v);
// empty for styles that are not drawn as one polygon.
std::vector<TPoint> PointerPolygon(TSeriesPointerStyle style, int x, int y, int h, int v);

class TSeriesPointer : public TTeeCustomShapeBrushPen {
    WT_CLASS(TSeriesPointer, TTeeCustomShapeBrushPen)
public:
    // Bound to the series' chart when there is a series.
    explicit TSeriesPointer(TChartSeries* series);
    ~TSeriesPointer() override;
    // The stored default of Style; a series type that presets another shape sets both.
    TSeriesPointerStyle DefaultStyle;
    // The stored default of HorizSize and VertSize, likewise.
    int DefaultSize;
    static void DeclareProperties(TPropertyTable<TSeriesPointer>& t);

    bool GetDark3D() const { return FDark3D; }
    void SetDark3D(bool v) { SetField(FDark3D, v); }
    bool GetDraw3D() const { return FDraw3D; }
    void SetDraw3D(bool v) { SetField(FDraw3D, v); }
    TTeeGradient* GetGradient() const { return FGradient.get(); }
    void SetGradient(TTeeGradient* v) { FGradient->Assign(v); }
    int GetHorizSize() const { return FHorizSize; }
    // ChartException below 1, the size unchanged.
    void SetHorizSize(int v);
    int GetVertSize() const { return FVertSize; }
    void SetVertSize(int v);
    void SetSize(int v);
    int GetSize() const { return std::max(FHorizSize, FVertSize); }
    bool GetInflateMargins() const { return FInflateMargins; }
    void SetInflate(bool v) { SetField(FInflateMargins, v); }
    TTeeShadow* GetShadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* v) { FShadow->Assign(v); }
    TSeriesPointerStyle GetStyle() const { return FStyle; }
    void SetStyle(TSeriesPointerStyle v) { SetField(FStyle, v); }
    TTeeTransparency GetTransparency() const { return FTransparency; }
    void SetTransparency(TTeeTransparency v) { SetField(FTransparency, std::clamp(v, 0, 100)); }
    TColor GetColor() const { return GetBrush()->GetColor(); }
    void SetColor(TColor c) { GetBrush()->SetColor(c); }
    TChartSeries* ParentSeries() const { return FParentSeries; }

    // A series type that starts with its pointer hidden: hidden is then the stored default.
    void InitVisible(bool v) {
        FDefaultVisible = v;
        SetVisible(v);
    }

    // Without check or repaint.
    void ChangeHorizSize(int v) { FHorizSize = v; }
    void ChangeVertSize(int v) { FVertSize = v; }
    void ChangeStyle(TSeriesPointerStyle v) { FStyle = v; }
    void Change3D(bool v) { FDraw3D = v; }

    // Visible and inflating: each margin at least the half size + 1.
    void CalcHorizMargins(int& left, int& right) const;
    void CalcVerticalMargins(int& top, int& bottom) const;
    int StartZ() const;
    int MiddleZ() const;
    int EndZ() const;

    void Prepare();
    void PrepareCanvas(TCanvas3D* canvas, TColor colour);
    void Draw(const TPoint& p) { Draw(p.X, p.Y); }
    void Draw(int x, int y) { Draw(x, y, GetColor(), FStyle); }
    void Draw(int x, int y, TColor colour, TSeriesPointerStyle style);
    // Where a pointer's centre is drawn at most: far from any screen, its corners (centre plus
    // or minus the size, plus one) must still be integers.
    static constexpr int kFarCentre = 1 << 29;
    // The canvas is prepared by the caller.
    void DrawPointer(TCanvas3D* canvas, bool is3D, int x, int y, int h, int v, TColor colour,
                     TSeriesPointerStyle style);

protected:
    template <class V> void SetField(V& field, V v) { if (field != v) { field = v; Repaint(); } }
    TChartSeries* FParentSeries;

private:
    static void CheckPointerSize(int v);
    // In the pen and brush the caller put on the canvas.
    void DrawShape(TCanvas3D* canvas, bool is3D, int x, int y, int h, int v, TSeriesPointerStyle style);
    void DrawShadow(TCanvas3D* canvas, bool is3D, int x, int y, int h, int v, TSeriesPointerStyle style);
    void DrawGradient(TCanvas3D* canvas, bool is3D, int x, int y, int h, int v, TColor colour,
                      TSeriesPointerStyle style);

    bool FDark3D;
    bool FDraw3D;
    std::unique_ptr<TTeeGradient> FGradient;
    int FHorizSize;
    bool FInflateMargins;
    std::unique_ptr<TTeeShadow> FShadow;
    TSeriesPointerStyle FStyle;
    TTeeTransparency FTransparency;
    int FVertSize;
    bool FDefaultVisible;
    TPropertyDefaults<TSeriesPointer> FDefaults{this};
};

enum TArrowHeadStyle : uint8_t { ahNone, ahLine, ahSolid };
inline const TEnumInfo TArrowHeadStyleInfo{"TArrowHeadStyle", {"ahNone", "ahLine", "ahSolid"}};

// When set, a callout arrow that would vanish against the point or the chart takes a contrast colour.
extern bool TeeCheckMarkArrowColor;

class TCallout : public TSeriesPointer {
    WT_CLASS(TCallout, TSeriesPointer)
public:
    explicit TCallout(TChartSeries* series);
    ~TCallout() override;
    static void DeclareProperties(TPropertyTable<TCallout>& t);

    TWhitePen* GetArrow() const { return FArrow.get(); }
    void SetArrow(TChartPen* v) { FArrow->Assign(v); }
    TArrowHeadStyle GetArrowHead() const { return FArrowHead; }
    void SetArrowHead(TArrowHeadStyle v) { SetField(FArrowHead, v); }
    int GetArrowHeadSize() const { return FArrowHeadSize; }
    void SetArrowHeadSize(int v) { SetField(FArrowHeadSize, v); }
    int GetDistance() const { return FDistance; }
    void SetDistance(int v) { SetField(FDistance, v); }

    // The arrow (or line) from `from` to `to`, then the pointer at `from` for a plain line.
    void Draw(TColor colour, TPoint from, TPoint middle, TPoint to, int z, bool useMiddle);
    using TSeriesPointer::Draw;

private:
    std::unique_ptr<TWhitePen> FArrow;
    TArrowHeadStyle FArrowHead;
    int FArrowHeadSize;
    int FDistance;
    TPropertyDefaults<TCallout> FDefaults{this};
};

class TMarksCallout : public TCallout {
    WT_CLASS(TMarksCallout, TCallout)
public:
    explicit TMarksCallout(TChartSeries* series);
    static void DeclareProperties(TPropertyTable<TMarksCallout>& t);

    int GetLength() const { return FLength; }
    void SetLength(int v);
    // A series type whose marks stand elsewhere starts them at another length, which it does
    // not store either.
    void InitLength(int v) { FLength = FDefaultLength = v; }
    // The box and arrow end move up by Length + Distance, the arrow start by Distance.
    void ApplyArrowLength(TSeriesMarkPosition& p) const;

private:
    int FLength;
    int FDefaultLength;
    TPropertyDefaults<TMarksCallout> FDefaults{this};
};
