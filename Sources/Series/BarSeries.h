#pragma once
// Bar series: one bar per point from an origin to the point's value, vertical or horizontal.
// Bar series of one class in a chart share the room of a category position: side by side,
// stacked, stacked to 100 %, or each stacked onto itself. The vertical and horizontal classes
// are mirror images; the common code speaks of the category ("across") axis and the value
// ("along") axis and maps them to x and y once.

#include <algorithm>
#include <functional>
#include <memory>

#include "Sources/ZeDovudu.h"

enum TBarStyle : uint8_t {
    bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient, bsCone, bsBevel,
    bsSlantCube, bsDiamond, bsInvArrow, bsInvCone
};
inline const TEnumInfo TBarStyleInfo{
    "TBarStyle",
    {"bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder", "bsEllipse", "bsArrow", "bsRectGradient", "bsCone",
     "bsBevel", "bsSlantCube", "bsDiamond", "bsInvArrow", "bsInvCone"}};
// No sharing; side by side; stacked; stacked to 100 %; side by side over all points of all
// series; every series one stacked bar of its own points.
enum TMultiBar : uint8_t { mbNone, mbSide, mbStacked, mbStacked100, mbSideAll, mbSelfStack };
inline const TEnumInfo TMultiBarInfo{"TMultiBar",
                                     {"mbNone", "mbSide", "mbStacked", "mbStacked100", "mbSideAll", "mbSelfStack"}};

class TCustomBarSeries;
// Chooses the shape of one bar.
using TGetBarStyleEvent = std::function<void(TCustomBarSeries* sender, int valueIndex, TBarStyle& style)>;

// The gradient of rectangle-gradient bars; Relative scales each bar's end colour by its value.
class TBarSeriesGradient : public TTeeGradient {
    WT_CLASS(TBarSeriesGradient, TTeeGradient)
public:
    using TTeeGradient::TTeeGradient;
    static void DeclareProperties(TPropertyTable<TBarSeriesGradient>& t);
    bool GetRelative() const { return FRelative; }
    void SetRelative(bool v) { SetProperty(FRelative, v); }

private:
    bool FRelative;
    TPropertyDefaults<TBarSeriesGradient> FDefaults{this};
};

class TCustomBarSeries : public TChartSeries {
    WT_CLASS(TCustomBarSeries, TChartSeries)
public:
    explicit TCustomBarSeries(TComponent* owner);
    ~TCustomBarSeries() override;
    static void DeclareProperties(TPropertyTable<TCustomBarSeries>& t);
    String GetEditorClass() const override { return "TBarSeriesEditor"; }
    // Takes the mode of the first bar series of its class already in the chart.
    void SetParentChart(TCustomAxisPanel* chart) override;

    int AddBar(double value, const String& label = {}, TColor color = clDefault) { return Add(value, label, color); }

    // --- properties ---------------------------------------------------------------------------
    bool GetAutoBarSize() const { return FAutoBarSize; }
    void SetAutoBarSize(bool v) { SetProperty(FAutoBarSize, v); }
    bool GetAutoMarkPosition() const { return FAutoMarkPosition; }
    void SetAutoMarkPosition(bool v) { SetProperty(FAutoMarkPosition, v); }
    TChartBrush* GetBarBrush() const { return GetBrush(); }
    TChartPen* GetBarPen() const { return GetPen(); }
    TBarStyle GetBarStyle() const { return FBarStyle; }
    void SetBarStyle(TBarStyle v) { SetProperty(FBarStyle, v); }
    int GetBarWidthPercent() const { return FBarWidthPercent; }
    void SetBarWidthPercent(int v) { SetProperty(FBarWidthPercent, v); }
    int GetBevelSize() const { return FBevelSize; }
    // No wider than a bar can be on any screen; a negative width draws nothing, as 0 does.
    void SetBevelSize(int v) { SetProperty(FBevelSize, std::clamp(v, 0, MaxBevelSize)); }
    static constexpr int MaxBevelSize = 32767;
    bool GetDark3D() const { return FDark3D; }
    void SetDark3D(bool v) { SetProperty(FDark3D, v); }
    int GetDarkPen() const { return FDarkPen; }
    void SetDarkPen(int v) { SetProperty(FDarkPen, v); }
    int GetDepthPercent() const { return FDepthPercent; }
    void SetDepthPercent(int v) { SetProperty(FDepthPercent, v); }
    TBarSeriesGradient* GetGradient() const { return FGradient.get(); }
    void SetGradient(TCustomTeeGradient* v) { FGradient->Assign(v); }
    TMultiBar GetMultiBar() const { return FMultiBar; }
    // Spread to every bar series of the chart of this class, then one repaint.
    void SetMultiBar(TMultiBar v);
    int GetOffsetPercent() const { return FOffsetPercent; }
    void SetOffsetPercent(int v) { SetProperty(FOffsetPercent, v); }
    TTeeShadow* GetShadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* v) { FShadow->Assign(v); }
    bool GetSideMargins() const { return FSideMargins; }
    // Spread like MultiBar.
    void SetSideMargins(bool v);
    int GetStackGroup() const { return FStackGroup; }
    void SetStackGroup(int v) { SetProperty(FStackGroup, v); }
    TChartHiddenPen* GetTickLines() const { return FTickLines.get(); }
    void SetTickLines(TChartPen* v) { FTickLines->Assign(v); }
    TTeeTransparency GetTransparency() const { return FTransparency; }
    void SetTransparency(TTeeTransparency v);
    bool GetUseYOrigin() const { return FUseYOrigin; }
    void SetUseYOrigin(bool v) { SetProperty(FUseYOrigin, v); }
    double GetYOrigin() const { return FYOrigin; }
    void SetYOrigin(double v) { SetProperty(FYOrigin, v); }
    // Fixed bar thickness in pixels instead of the computed one; 0: computed.
    int GetCustomBarSize() const { return FCustomBarSize; }
    void SetCustomBarSize(int v) { SetProperty(FCustomBarSize, v); }
    // The narrow end of cones in percent of their base (0: the canvas' default).
    int ConePercent = 0;
    TGetBarStyleEvent OnGetBarStyle;

    // --- layout (computed by each drawing pass) -----------------------------------------------
    // Bar slots side by side at one category position.
    int NumBars = 0;
    // Category positions the axis must hold; -1 before any series is counted.
    int MaxBarPoints = -1;
    // 1-based slot of this series.
    int BarOrder = 1;
    // Points of the bar series of this class before this one (side by side over all).
    int PreviousCount = 0;
    // Active bar series of this class in the chart.
    int ClassSeriesCount = 0;
    // Thickness in pixels.
    int BarWidth = 0;
    // The bar being drawn, and its colour.
    TRect BarBounds{};
    TColor NormalBarColor = clDefault;

    // Copies this series' MultiBar and SideMargins into every series of its class, or (with
    // setOthers false) takes them from the first one.
    void SetOtherBars(bool setOthers);
    // The thickness from the custom size, the axis and the point counts (even when computed).
    void CalcBarWidth();
    // Room on each side of the category axis.
    int BarMargin() const;
    // Room for the marks along the value axis: 0 without marks.
    int CalcMarkLength(int valueIndex);
    virtual int InternalCalcMarkLength(int valueIndex) = 0;
    // The value this point's bar stands on (stacks sum positive and negative values apart;
    // sumAll takes the whole category, this series and those after it too).
    double PointOrigin(int valueIndex, bool sumAll);
    // Pixel of the point's origin end along the value axis.
    virtual int GetOriginPos(int valueIndex) = 0;
    int InternalGetOriginPos(int valueIndex, int defaultPos);
    // The axis range the bars need along the value axis.
    double MaxMandatoryValue(double value);
    double MinMandatoryValue(double value);
    bool Stacked() const { return FMultiBar == mbStacked || FMultiBar == mbStacked100; }
    // The category and value axes.
    TChartAxis* CategoryAxis() const { return MandatoryIsY() ? GetHorizAxis() : GetVertAxis(); }

    // --- engine overrides ---------------------------------------------------------------------
    void DoBeforeDrawChart() override;
    void CalcHorizMargins(int& left, int& right) override;
    void CalcVerticalMargins(int& top, int& bottom) override;
    int CalcXPos(int valueIndex) override;
    int CalcYPos(int valueIndex) override;
    void CalcSelectionPos(int valueIndex, int& x, int& y) override;
    double MaxXValue() override;
    double MaxYValue() override;
    double MinXValue() override;
    double MinYValue() override;
    void CalcZOrder() override;
    void CalcDepthPositions() override;
    void CalcFirstLastVisibleIndex() override;
    bool IsPointInChartRect(int valueIndex) override;
    int NumSampleValues() override;
    void AddSampleValues(int numValues, bool onlyMandatory = false) override;
    void PrepareForGallery(bool enabled) override;
    virtual bool SubGalleryStack() const { return true; }
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    void SetSubGallery(int index) override;

    // --- drawing --------------------------------------------------------------------------------
    void DrawValue(int valueIndex) override;
    virtual void CalcBarBounds(int valueIndex, TRect& rect) = 0;
    TRect CalcBarBounds(int valueIndex) {
        TRect r;
        CalcBarBounds(valueIndex, r);
        return r;
    }
    // One bar of BarBounds from startPos to endPos along the value axis (startPos <= endPos).
    void DrawBar(int valueIndex, int startPos, int endPos);
    // A flat rectangle that stays visible however thin: a line in the brush colour when it
    // has no area, an outline in it when thinner than the pen (than two pixels without one).
    void BarRectangle(int left, int top, int right, int bottom);
    void BarGradient(int valueIndex, TRect rect);
    void CalcGradientColor(int valueIndex);
    void DrawBevel();
    void DrawTickLines(int startPos, int endPos, TBarStyle style);
    // One tick line across the bar at pixel pos of the value axis.
    virtual void DrawTickLine(int pos, TBarStyle style) = 0;
    void PrepareBarPen(int valueIndex);
    void SetPenBrushBar(TColor color, int valueIndex);
    TBarStyle GetBarStyle(int valueIndex);
    void PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) override;
    void DrawLegendShape(int valueIndex, const TRect& rect) override;

    // --- hit test ---------------------------------------------------------------------------------
    int Clicked(int x, int y) override;
    using TChartSeries::Clicked;
    bool InternalClicked(int valueIndex, const TPoint& p);

protected:
    // x and y of a point given across the bars and along them.
    TPoint At(int across, int along) const { return MandatoryIsY() ? TPoint{across, along} : TPoint{along, across}; }
    int Across(const TPoint& p) const { return MandatoryIsY() ? p.X : p.Y; }
    int Along(const TPoint& p) const { return MandatoryIsY() ? p.Y : p.X; }
    // Both extents of a rectangle across the bars.
    int AcrossLow(const TRect& r) const { return MandatoryIsY() ? r.Left : r.Top; }
    int AcrossHigh(const TRect& r) const { return MandatoryIsY() ? r.Right : r.Bottom; }
    // The rectangle across lo..hi whose value-axis edges are tip (where a pyramid's apex is:
    // the top of vertical bars, the right of horizontal ones) and base.
    TRect Box(int lo, int hi, int tip, int base) const {
        return MandatoryIsY() ? TRect{lo, tip, hi, base} : TRect{base, lo, tip, hi};
    }
    // The bar's position across the category axis, and its value end.
    int CategoryPos(int valueIndex);
    int ValuePos(int valueIndex);
    // Room for the bars on the category axis.
    void CategoryMargins(int& a, int& b);
    // The depth segment of a tick line: at onFace when the face of the three corners turns to
    // the viewer, else at onOther when the face of the other three does.
    void DrawTickDepth(const TPoint3D (&face)[3], const TPoint3D (&other)[3], const TPoint& onFace,
                       const TPoint& onOther);
    // The number of slots, never below 1.
    int Slots() const { return NumBars < 1 ? 1 : NumBars; }
    // The horizontal class' gradient runs along its bars.
    void ReplaceGradient(std::unique_ptr<TBarSeriesGradient> gradient);

private:
    void DrawWithTransparency(int valueIndex, TTeeTransparency transparency);
    void DrawShadow(int valueIndex);
    // The category of this point's stack: same class, same stack group.
    bool StacksWith(TChartSeries* series) const;

    bool FAutoBarSize;
    bool FAutoMarkPosition;
    TBarStyle FBarStyle;
    int FBarWidthPercent;
    int FBevelSize;
    bool FDark3D;
    int FDarkPen;
    int FDepthPercent;
    std::unique_ptr<TBarSeriesGradient> FGradient;
    TMultiBar FMultiBar;
    int FOffsetPercent;
    std::unique_ptr<TTeeShadow> FShadow;
    bool FSideMargins;
    int FStackGroup;
    std::unique_ptr<TChartHiddenPen> FTickLines;
    TTeeTransparency FTransparency;
    bool FUseYOrigin;
    double FYOrigin = 0;
    int FCustomBarSize;
    TPropertyDefaults<TCustomBarSeries> FDefaults{this};
};

class TBarSeries : public TCustomBarSeries {
    WT_CLASS(TBarSeries, TCustomBarSeries)
public:
    explicit TBarSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TBarSeries>& t);
    int GetCustomBarWidth() const { return GetCustomBarSize(); }
    void SetCustomBarWidth(int v) { SetCustomBarSize(v); }

    int InternalCalcMarkLength(int valueIndex) override;
    void CalcVerticalMargins(int& top, int& bottom) override;
    int GetOriginPos(int valueIndex) override;
    bool MoreSameZOrder() override;
    bool DrawSeriesForward(int zOrder) override;
    void CalcBarBounds(int valueIndex, TRect& rect) override;
    using TCustomBarSeries::CalcBarBounds;
    void DrawTickLine(int pos, TBarStyle style) override;
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
};

class THorizBarSeries : public TCustomBarSeries {
    WT_CLASS(THorizBarSeries, TCustomBarSeries)
public:
    explicit THorizBarSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<THorizBarSeries>& t);
    int GetCustomBarHeight() const { return GetCustomBarSize(); }
    void SetCustomBarHeight(int v) { SetCustomBarSize(v); }

    int InternalCalcMarkLength(int valueIndex) override;
    void CalcHorizMargins(int& left, int& right) override;
    int GetOriginPos(int valueIndex) override;
    bool DrawSeriesForward(int zOrder) override;
    void CalcBarBounds(int valueIndex, TRect& rect) override;
    using TCustomBarSeries::CalcBarBounds;
    void DrawTickLine(int pos, TBarStyle style) override;
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
};
