#pragma once
// The engine of the two-dimensional line family: how the previous point is joined to the
// current one (line, stairs, 3-D ribbon, band, area down to an origin), null points, pointers,
// stacking, value range, margins and the hit test.

#include <functional>
#include <memory>

#include "Sources/ZeDovudu.h"

class TCustomSeries;
class TLineRun;

// Null point: breaks the line; takes the previous point's position; is drawn like any other.
enum TTreatNullsStyle : uint8_t { tnDontPaint, tnSkip, tnIgnore };
inline const TEnumInfo TTreatNullsStyleInfo{"TTreatNullsStyle", {"tnDontPaint", "tnSkip", "tnIgnore"}};
// No stacking; one depth slot, not summed; summed on the series before; summed to 100 per index.
enum TCustomSeriesStack : uint8_t { cssNone, cssOverlap, cssStack, cssStack100 };
inline const TEnumInfo TCustomSeriesStackInfo{"TCustomSeriesStack", {"cssNone", "cssOverlap", "cssStack", "cssStack100"}};

using TSeriesClickPointerEvent = std::function<void(TCustomSeries* sender, int valueIndex, int x, int y)>;
// Chooses the pointer shape of one point.
using TOnGetPointerStyle = std::function<TSeriesPointerStyle(TChartSeries* sender, int valueIndex)>;

class TCustomLineSeries : public TChartSeries {
    WT_CLASS(TCustomLineSeries, TChartSeries)
public:
    explicit TCustomLineSeries(TComponent* owner) : TChartSeries(owner) {}
    static void DeclareProperties(TPropertyTable<TCustomLineSeries>& t);

    // The element's own pen.
    TChartPen* GetLinePen() const { return GetPen(); }
    void SetLinePen(TChartPen* pen) { SetPen(pen); }
    TTreatNullsStyle GetTreatNulls() const { return FTreatNulls; }
    void SetTreatNulls(TTreatNullsStyle v) { SetProperty(FTreatNulls, v); }

protected:
    TTreatNullsStyle FTreatNulls;

private:
    TPropertyDefaults<TCustomLineSeries> FDefaults{this};
};

class TCustomSeries : public TCustomLineSeries {
    WT_CLASS(TCustomSeries, TCustomLineSeries)
public:
    explicit TCustomSeries(TComponent* owner);
    ~TCustomSeries() override;
    static void DeclareProperties(TPropertyTable<TCustomSeries>& t);
    String GetEditorClass() const override { return "TCustomSeriesEditor"; }
    void SetParentChart(TCustomAxisPanel* chart) override;
    void Removed() override;

    // --- properties ---------------------------------------------------------------------------
    TBrushStyle GetAreaBrush() const { return FAreaBrush->GetStyle(); }
    void SetAreaBrush(TBrushStyle v) { FAreaBrush->SetStyle(v); }
    TChartBrush* GetAreaChartBrush() const { return FAreaBrush.get(); }
    void SetAreaChartBrush(TChartBrush* v) { FAreaBrush->Assign(v); }
    TColor GetAreaColor() const { return FAreaColor; }
    void SetAreaColor(TColor v) { SetProperty(FAreaColor, v); }
    TChartPen* GetAreaLinesPen() const { return FAreaLinesPen.get(); }
    void SetAreaLinesPen(TChartPen* v) { FAreaLinesPen->Assign(v); }
    bool GetClickableLine() const { return FClickableLine; }
    void SetClickableLine(bool v) { SetProperty(FClickableLine, v); }
    bool GetColorEachLine() const { return FColorEachLine; }
    void SetColorEachLine(bool v) { SetProperty(FColorEachLine, v); }
    bool GetDark3D() const { return FDark3D; }
    void SetDark3D(bool v) { SetProperty(FDark3D, v); }
    bool GetDrawArea() const { return FDrawArea; }
    void SetDrawArea(bool v) { SetProperty(FDrawArea, v); }
    bool GetInvertedStairs() const { return FInvertedStairs; }
    void SetInvertedStairs(bool v) { SetProperty(FInvertedStairs, v); }
    TBrushStyle GetLineBrush() const { return GetBrush()->GetStyle(); }
    void SetLineBrush(TBrushStyle v) { GetBrush()->SetStyle(v); }
    int GetLineHeight() const { return FLineHeight; }
    void SetLineHeight(int v) { SetProperty(FLineHeight, v); }
    TChartHiddenPen* GetOutLine() const { return FOutLine.get(); }
    void SetOutLine(TChartPen* v) { FOutLine->Assign(v); }
    TSeriesPointer* GetPointer() const { return FPointer.get(); }
    void SetPointer(TSeriesPointer* v) { FPointer->Assign(v); }
    TTeeShadow* GetShadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* v) { FShadow->Assign(v); }
    TCustomSeriesStack GetStacked() const { return FStacked; }
    // Spread to every series of the chart of which this one is an instance, then one repaint.
    void SetStacked(TCustomSeriesStack v);
    bool GetStairs() const { return FStairs; }
    void SetStairs(bool v) { SetProperty(FStairs, v); }
    virtual TTeeTransparency GetTransparency() const { return FTransparency; }
    virtual void SetTransparency(TTeeTransparency v);
    virtual TTeeGradient* GetGradient() const { return FGradient.get(); }
    void SetGradient(TTeeGradient* v) { FGradient->Assign(v); }
    // Not published: lines between points.
    bool ConnectPoints = false;
    TSeriesClickPointerEvent OnClickPointer;
    TOnGetPointerStyle OnGetPointerStyle;

    // --- drawing ------------------------------------------------------------------------------
    TSeriesPointerStyle DoGetPointerStyle(int valueIndex);
    virtual void DrawPointer(int x, int y, TColor colour, int valueIndex);
    TColor GetAreaBrushColor(TColor colour) const;
    void LinePrepareCanvas(TCanvas3D* canvas, TColor colour);
    // Seeds the previous point's state, so that a caller may draw one point with its joins.
    void InitDrawValue(int valueIndex);
    // Shadow, outline and normal pass.
    void DrawAllValues() override;
    // In the shadow and outline passes every point that is not null takes the pass' colour.
    TColor GetValueColor(int valueIndex) override;
    // The series colour, or the pass' colour while one is drawn.
    TColor LineColor() const { return FPassColor == clDefault ? GetSeriesColor() : FPassColor; }
    // The line pen, or the outline's widened copy while the outline pass draws.
    TChartPen* ActiveLinePen() const { return FPassPen ? FPassPen : GetLinePen(); }
    // Pointers are left out of the shadow pass.
    bool PointerShown() const { return FPointer->GetVisible() && !FHidePointers; }
    void DrawValue(int valueIndex) override;
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
    void DrawLegendShape(int valueIndex, const TRect& rect) override;
    bool RaiseClicked() const override;
    virtual int CalcMarkLength();

    // --- origin, stacking, range ----------------------------------------------------------------
    // Pixel of the point's origin along the mandatory axis.
    virtual int GetOriginPos(int valueIndex);
    virtual bool SameClassOrigin(TChartSeries* series);
    // The sum this series' point stands on (positive and negative values apart); with sumAll
    // the whole index, this series included.
    double PointOrigin(int valueIndex, bool sumAll);
    int CalcStackedPos(int valueIndex, double value);
    int CalcXPos(int valueIndex) override;
    int CalcYPos(int valueIndex) override;
    void CalcZOrder() override;
    virtual double CalcMinMaxValue(bool isMin);
    double MaxXValue() override;
    double MaxYValue() override;
    double MinXValue() override;
    double MinYValue() override;
    bool IsStacked() const { return FStacked == cssStack || FStacked == cssStack100; }

    // --- margins, visible range, hit test -------------------------------------------------------
    void InternalCalcMargin(bool sameSide, bool horizontal, int& a, int& b);
    void CalcHorizMargins(int& left, int& right) override;
    void CalcVerticalMargins(int& top, int& bottom) override;
    bool IsPointInChartRect(int valueIndex) override;
    void CalcFirstLastVisibleIndex() override;
    int Clicked(int x, int y) override;
    using TCustomLineSeries::Clicked;
    virtual bool ClickedPointer(int valueIndex, int px, int py, int x, int y);
    // Run before a pointer is hit-tested.
    virtual void PreparePointer(int /*valueIndex*/) {}

    // Drawing state between two DrawValue calls.
    int OriginPos = 0, PrevOriginPos = 0, PrevX = 0, PrevY = 0;
    TColor PrevColor = clNone;
    double SlopeDarkRatio = 0;

protected:
    void DrawSegment(int valueIndex, int x, int y, TColor colour, bool drawPrevPointer);
    void DrawLineBand(int valueIndex, int x, int y);
    void DrawAreaSegment(int valueIndex, int x, int y, TColor brushColour);
    // The legend line of a connected series.
    void DrawLegendLine(TColor colour, const TRect& rect);
    bool IsNullAt(int valueIndex) { return valueIndex >= 0 && valueIndex < Count() && IsNull(valueIndex); }
    std::unique_ptr<TTeeGradient> FGradient;
    TCustomSeriesStack FStacked;

private:
    // The previous point comes in from the chart edge it lies beyond.
    void BringIn(int valueIndex, int x, int y, TColor colour);
    int InterpolateY(int otherIndex, double xValue, int valueIndex);
    void SetAreaBrushCanvas(TColor brushColour);
    // One pass of the points, in a colour of its own (clDefault: the series').
    void DrawPass(TColor colour, TChartPen* pen, bool pointers);
    // The points of one pass in drawing direction: walked through the pass's maps where the
    // series is of the family's own classes and unstacked, else by the inherited loop.
    void DrawPoints();
    // DrawValue at the point's pixel.
    void DrawPoint(int valueIndex, int x, int y);
    void DrawStairFaces(TCanvas3D* canvas, int x, int y);
    void DrawRibbon(TCanvas3D* canvas, int x, int y, TColor face);
    void DrawStairBox(TCanvas3D* canvas, int valueIndex, int x, int y);
    void DrawAreaQuad(TCanvas3D* canvas, int x, int y);

    std::unique_ptr<TChartBrush> FAreaBrush;
    TColor FAreaColor;
    std::unique_ptr<TChartPen> FAreaLinesPen;
    bool FClickableLine;
    bool FColorEachLine;
    bool FDark3D;
    bool FDrawArea;
    bool FInvertedStairs;
    int FLineHeight;
    std::unique_ptr<TChartHiddenPen> FOutLine;
    std::unique_ptr<TSeriesPointer> FPointer;
    std::unique_ptr<TTeeShadow> FShadow;
    bool FStairs;
    TTeeTransparency FTransparency;
    TColor FPassColor = clDefault;
    TChartPen* FPassPen = nullptr;
    bool FHidePointers = false;
    // Where a pass's 2-D lines go while its points are walked; null: straight to the canvas.
    TLineRun* FLines = nullptr;
    TPropertyDefaults<TCustomSeries> FDefaults{this};
};
