#pragma once
// Axes: the model (published properties, defaults, copying), the working range and label
// increment, the value-to-pixel mapping chosen once per kind, placement on the chart
// rectangle, and the drawing calls of title, labels, ticks and grids, which a painter of the
// axis carries out (AxisPainter.h). Also the grid pen, the list of fixed or last-drawn labels,
// and the panel's lists of axes.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Sources/ZeDovudu/AxisScale.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/Rounding.h"

class TCustomAxisPanel;
class TChartAxis;
class TAxisItems;
class TAxisPainter;

class AxisException : public Exception { public: using Exception::Exception; };

// Smallest label increment and smallest range SetMinMax accepts.
extern double MinAxisIncrement;
extern double MinAxisRange;
// Extra pixels around an axis that still count as a click on it.
extern int TeeAxisClickGap;
// The furthest a pixel length or offset of an axis reaches either way (the widest coordinate a
// checked map gives): a few of them summed stay far inside the int range.
inline constexpr int MaxAxisPixels = 0x3FFFFFF;
void TeeSetAxisCoordinateClamp(bool windowsNT);

enum TAxisLabelStyle : uint8_t { talAuto, talNone, talValue, talMark, talText };
inline const TEnumInfo TAxisLabelStyleInfo{"TAxisLabelStyle", {"talAuto", "talNone", "talValue", "talMark", "talText"}};
enum TAxisLabelAlign : uint8_t { alDefault, alOpposite };
inline const TEnumInfo TAxisLabelAlignInfo{"TAxisLabelAlign", {"alDefault", "alOpposite"}};
enum TPenLineMode : uint8_t { lmLine, lmCylinder, lmRectangle };
inline const TEnumInfo TPenLineModeInfo{"TPenLineMode", {"lmLine", "lmCylinder", "lmRectangle"}};

using TAxisDrawLabelEvent = std::function<void(TChartAxis* sender, int& x, int& y, int& z, String& text, bool& drawLabel)>;
using TAxisOnGetLabel = std::function<void(TChartAxis* sender, TChartSeries* series, int valueIndex, String& labelText)>;
using TAxisOnGetNextLabel = std::function<void(TChartAxis* sender, int labelIndex, double& labelValue, bool& stop)>;
using TAxisCalcPosLabels = std::function<int(TChartAxis* axis, int size)>;
using TAxisNotify = std::function<void(TChartAxis* axis)>;

// The axis line's pen: width 2 and how the line is drawn.
class TChartAxisPen : public TChartPen {
    WT_CLASS(TChartAxisPen, TChartPen)
public:
    explicit TChartAxisPen(TNotifyEvent onChange = {});
    static void DeclareProperties(TPropertyTable<TChartAxisPen>& t);
    TPenLineMode GetLineMode() const { return FLineMode; }
    void SetLineMode(TPenLineMode v);

private:
    TPenLineMode FLineMode;
    TPropertyDefaults<TChartAxisPen> FDefaults{this};
};

// The grid pen of an axis.
class TAxisGridPen : public TDottedGrayPen {
    WT_CLASS(TAxisGridPen, TDottedGrayPen)
public:
    explicit TAxisGridPen(TNotifyEvent onChange = {});
    static void DeclareProperties(TPropertyTable<TAxisGridPen>& t);
    bool GetCentered() const { return FCentered; }
    void SetCentered(bool v);
    int GetDrawEvery() const { return FDrawEvery; }
    void SetDrawEvery(int v);
    double GetZPosition() const { return FZ; }
    void SetZ(double v);
    // The depth the panel gave this grid; ZPosition is stored only when it differs.
    double DefaultZ = 0;

private:
    bool FCentered = false;
    int FDrawEvery;
    double FZ = 0;
    TPropertyDefaults<TAxisGridPen> FDefaults{this};
};

class TChartAxisTitle : public TTeeCustomShape {
    WT_CLASS(TChartAxisTitle, TTeeCustomShape)
public:
    explicit TChartAxisTitle(TCustomTeePanel* panel);
    static void DeclareProperties(TPropertyTable<TChartAxisTitle>& t);
    int GetAngle() const { return FAngle; }
    // Kept modulo 360 with its sign.
    void SetAngle(int v);
    const String& GetCaption() const { return FCaption; }
    void SetCaption(const String& v) { SetProperty(FCaption, v); }
    // Angle is stored when it differs from this.
    int DefaultAngle;
    // Inside the last drawn box (turned by Angle); false when hidden or without caption.
    bool Clicked(int x, int y) const;

private:
    int FAngle;
    String FCaption;
    TPropertyDefaults<TChartAxisTitle> FDefaults{this};
};

// One fixed or last-drawn label of an axis.
class TAxisItem : public TTeeCustomShape {
    WT_CLASS(TAxisItem, TTeeCustomShape)
public:
    TAxisItem(TAxisItems* owner, TCustomTeePanel* panel);
    static void DeclareProperties(TPropertyTable<TAxisItem>& t);
    double GetValue() const { return FValue; }
    void SetValue(double v) { SetProperty(FValue, v); }
    const String& GetText() const { return FText; }
    void SetText(const String& v) { SetProperty(FText, v); }
    TAxisItems* Owner() const { return FOwner; }

private:
    TAxisItems* FOwner;
    double FValue;
    String FText;
    TPropertyDefaults<TAxisItem> FDefaults{this};
};

// The labels of an axis: those its last Draw produced (Automatic), or the user's own.
class TAxisItems : public TList {
    WT_CLASS(TAxisItems, TList)
public:
    explicit TAxisItems(TChartAxis* axis);
    ~TAxisItems() override;
    // Makes the list the user's: Automatic turns false.
    TAxisItem* Add(double value);
    TAxisItem* Add(double value, const String& text);
    // An automatic label recorded while drawing (the list stays automatic).
    TAxisItem* AddAutomatic(double value, const String& text);
    void CopyFrom(TAxisItems* other);
    void Clear();
    TAxisItem* Get(int index) const { return static_cast<TAxisItem*>(TList::Get(index)); }
    TAxisItem* operator[](int index) const { return Get(index); }
    TTeeShape* Format() const { return FFormat.get(); }
    TChartAxis* Axis() const { return FAxis; }
    bool Automatic = true;

private:
    TAxisItem* NewItem(double value, const String& text);
    TChartAxis* FAxis;
    std::unique_ptr<TTeeShape> FFormat;
};

class TChartAxis : public TCollectionItem {
    WT_CLASS(TChartAxis, TCollectionItem)
public:
    // A custom axis of the panel owning the collection; the first six of a panel are its
    // standard axes and stay out of the collection.
    explicit TChartAxis(TCollection* collection);
    explicit TChartAxis(TCustomAxisPanel* chart);
    ~TChartAxis() override;
    static void DeclareProperties(TPropertyTable<TChartAxis>& t);
    // The declared properties (not ZPosition) and the items, without repaint; then the mapping
    // the copied flags ask for.
    void Assign(TPersistent* source) override;

    TCustomAxisPanel* ParentChart() const { return FParentChart; }
    bool IsDateTime() const;
    bool IsCustom() const;
    TAxisLabelStyle CalcLabelStyle() const;
    virtual TAxisLabelStyle InternalCalcLabelStyle() const;

    // --- properties ------------------------------------------------------------------------
    bool GetAutomatic() const { return FAutomatic; }
    void SetAutomatic(bool v);
    bool GetAutomaticMaximum() const { return FAutomaticMaximum; }
    void SetAutomaticMaximum(bool v);
    bool GetAutomaticMinimum() const { return FAutomaticMinimum; }
    void SetAutomaticMinimum(bool v);
    TChartAxisPen* GetAxis() const { return FAxisPen.get(); }
    void SetAxis(TChartAxisPen* v) { FAxisPen->Assign(v); }
    const String& GetAxisValuesFormat() const { return FAxisValuesFormat; }
    void SetAxisValuesFormat(const String& v) { SetProperty(FAxisValuesFormat, v); }
    const String& GetDateTimeFormat() const { return FDateTimeFormat; }
    void SetDateTimeFormat(const String& v) { SetProperty(FDateTimeFormat, v); }
    bool GetExactDateTime() const { return FExactDateTime; }
    void SetExactDateTime(bool v) { SetProperty(FExactDateTime, v); }
    TAxisGridPen* GetGrid() const { return FGrid.get(); }
    void SetGrid(TAxisGridPen* v) { FGrid->Assign(v); }
    bool GetGridCentered() const { return FGrid->GetCentered(); }
    void SetGridCentered(bool v) { FGrid->SetCentered(v); }
    double GetIncrement() const { return FIncrement; }
    void SetIncrement(double v);
    bool GetInverted() const { return FInverted; }
    virtual void SetInverted(bool v);
    void InternalSetInverted(bool v) {
        FInverted = v;
        SetCalcPosValue();
    }
    bool GetHorizontal() const { return FHorizontal; }
    void SetHorizontal(bool v);
    bool GetOtherSide() const { return FOtherSide; }
    void SetOtherSide(bool v) { SetProperty(FOtherSide, v); }
    bool GetLabels() const;
    void SetLabels(bool v);
    TAxisLabelAlign GetLabelsAlign() const { return FLabelsAlign; }
    void SetLabelsAlign(TAxisLabelAlign v) { SetProperty(FLabelsAlign, v); }
    bool GetLabelsAlternate() const { return FLabelsAlternate; }
    void SetLabelsAlternate(bool v) { SetProperty(FLabelsAlternate, v); }
    int GetLabelsAngle() const { return FLabelsAngle; }
    void SetLabelsAngle(int v);
    bool GetLabelsExponent() const { return FLabelsExponent; }
    void SetLabelsExponent(bool v) { SetProperty(FLabelsExponent, v); }
    TTeeFont* GetLabelsFont() const;
    void SetLabelsFont(TTeeFont* v);
    bool GetLabelsMultiLine() const { return FLabelsMultiLine; }
    void SetLabelsMultiLine(bool v) { SetProperty(FLabelsMultiLine, v); }
    bool GetLabelsOnAxis() const { return FLabelsOnAxis; }
    void SetLabelsOnAxis(bool v) { SetProperty(FLabelsOnAxis, v); }
    int GetLabelsSeparation() const { return FLabelsSeparation; }
    void SetLabelsSeparation(int v);
    int GetLabelsSize() const { return FLabelsSize; }
    void SetLabelsSize(int v) { SetProperty(FLabelsSize, ClampAxisPixels(v)); }
    TAxisLabelStyle GetLabelStyle() const { return FLabelStyle; }
    void SetLabelStyle(TAxisLabelStyle v) { SetProperty(FLabelStyle, v); }
    bool GetLogarithmic() const { return FLogarithmic; }
    void SetLogarithmic(bool v);
    double GetLogarithmicBase() const { return FLogarithmicBase; }
    void SetLogarithmicBase(double v);
    double GetMaximum() const { return FMaximumValue; }
    void SetMaximum(double v);
    int GetMaximumOffset() const { return FMaximumOffset; }
    void SetMaximumOffset(int v) { SetProperty(FMaximumOffset, ClampAxisPixels(v)); }
    bool GetMaximumRound() const { return FMaximumRound; }
    void SetMaximumRound(bool v) { SetProperty(FMaximumRound, v); }
    double GetMinimum() const { return FMinimumValue; }
    void SetMinimum(double v);
    int GetMinimumOffset() const { return FMinimumOffset; }
    void SetMinimumOffset(int v) { SetProperty(FMinimumOffset, ClampAxisPixels(v)); }
    bool GetMinimumRound() const { return FMinimumRound; }
    void SetMinimumRound(bool v) { SetProperty(FMinimumRound, v); }
    TChartHiddenPen* GetMinorGrid() const { return FMinorGrid.get(); }
    void SetMinorGrid(TChartHiddenPen* v) { FMinorGrid->Assign(v); }
    int GetMinorTickCount() const { return FMinorTickCount; }
    // None below 0; at most one is drawn per pixel whatever the count.
    void SetMinorTickCount(int v) { SetProperty(FMinorTickCount, std::max(v, 0)); }
    int GetMinorTickLength() const { return FMinorTickLength; }
    void SetMinorTickLength(int v) { SetProperty(FMinorTickLength, ClampAxisPixels(v)); }
    TDarkGrayPen* GetMinorTicks() const { return FMinorTicks.get(); }
    void SetMinorTicks(TDarkGrayPen* v) { FMinorTicks->Assign(v); }
    double GetStartPosition() const { return FStartPosition; }
    void SetStartPosition(double v) { SetProperty(FStartPosition, v); }
    double GetEndPosition() const { return FEndPosition; }
    void SetEndPosition(double v) { SetProperty(FEndPosition, v); }
    double GetPositionPercent() const { return FPositionPercent; }
    // Within the pixels an axis reaches, in either unit; NaN is no offset.
    void SetPositionPercent(double v);
    TTeeUnits GetPositionUnits() const { return FPositionUnits; }
    void SetPositionUnits(TTeeUnits v) { SetProperty(FPositionUnits, v); }
    bool GetRoundFirstLabel() const { return FRoundFirstLabel; }
    void SetRoundFirstLabel(bool v) { SetProperty(FRoundFirstLabel, v); }
    int GetTickInnerLength() const { return FTickInnerLength; }
    void SetTickInnerLength(int v) { SetProperty(FTickInnerLength, ClampAxisPixels(v)); }
    int GetTickLength() const { return FTickLength; }
    void SetTickLength(int v) { SetProperty(FTickLength, ClampAxisPixels(v)); }
    TDarkGrayPen* GetTicks() const { return FTicks.get(); }
    void SetTicks(TDarkGrayPen* v) { FTicks->Assign(v); }
    TDarkGrayPen* GetTicksInner() const { return FTicksInner.get(); }
    void SetTicksInner(TDarkGrayPen* v) { FTicksInner->Assign(v); }
    bool GetTickOnLabelsOnly() const { return FTickOnLabelsOnly; }
    void SetTickOnLabelsOnly(bool v) { SetProperty(FTickOnLabelsOnly, v); }
    TChartAxisTitle* GetTitle() const { return FTitle.get(); }
    void SetTitle(TChartAxisTitle* v) { FTitle->Assign(v); }
    int GetTitleSize() const { return FTitleSize; }
    void SetTitleSize(int v) { SetProperty(FTitleSize, ClampAxisPixels(v)); }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v) { SetProperty(FVisible, v); }
    double GetZPosition() const { return FZPosition; }
    void SetZPosition(double v);
    TAxisDrawLabelEvent OnDrawLabel;

    TAxisItems* Items() const { return FItems.get(); }
    TCustomSeriesList* SeriesList() const { return FSeriesList.get(); }
    void InternalSetMinimum(double v);
    void InternalSetMaximum(double v);

    // --- range and increments --------------------------------------------------------------
    void CalcMinMax(double& aMin, double& aMax);
    void AdjustMaxMin();
    void AdjustMaxMinRect(const TRect& rect);
    void InternalCalcRange();
    void CalcRoundScales();
    void SetMinMax(double aMin, double aMax);
    void Scroll(double offset, bool checkLimits);
    double CalcIncrement();
    double CalcXYIncrement(int maxLabelSize);
    double CalcLabelsIncrement(int maxNumLabels);
    double CalcDateTimeIncrement(int maxNumLabels);
    double RoundLogPower(double value) const;
    void IncDecDateTime(bool up, double& value, double delta, TDateTimeStep step) const;
    int LabelWidth(double value) { return InternalLabelSize(value, true); }
    int LabelHeight(double value) { return InternalLabelSize(value, false); }
    int InternalLabelSize(double value, bool isWidth);

    // The working range this pass shows.
    double Minimum() const { return FScale.Minimum; }
    double Maximum() const { return FScale.Maximum; }
    double Range() const { return FScale.Range; }
    bool IsZeroRange() const { return FScale.RangeZero; }
    double PixelsPerUnit() const { return FScale.PixelsPerUnit; }
    double LogRange() const { return FScale.LogRange; }

    // --- mapping ----------------------------------------------------------------------------
    // Works the maps out again from the flags and the working range; every change of either
    // ends here.
    void SetCalcPosValue();
    int CalcXPosValue(double value) const { return FXMap(value); }
    int CalcYPosValue(double value) const { return FYMap(value); }
    int CalcPosValue(double value) const { return FHorizontal ? FXMap(value) : FYMap(value); }
    const TAxisPixelMap& XMap() const { return FXMap; }
    const TAxisPixelMap& YMap() const { return FYMap; }
    const TAxisPixelMap& Map() const { return FHorizontal ? FXMap : FYMap; }
    double CalcPosPoint(int value) const;
    int CalcSizeValue(double value) const;
    void InternalCalcPositions();
    void RecalcSizeCenter();
    int CalcZPos() const;
    int DepthAxisPos() const;
    int DepthAxisAlign() const;
    int GetRectangleEdge(const TRect& r) const;
    int ApplyPosition(int aPos, const TRect& r) const;
    int InflateAxisPos(int value, int amount) const;
    void InflateAxisRect(TRect& r, int value) const;
    void CalcRect(TRect& r, bool inflateChartRectangle);
    int SizeTickAxis() const;
    int SizeLabels();
    int InternalCalcSize(TTeeFont* font, int angle, const String& text, int defaultSize);
    TRect AxisRect() const;
    bool Clicked(int x, int y);

    int StartPixel = 0;
    int EndPixel = 0;
    int AxisLength = 0;
    int CenterPixel = 0;
    int AxisLinePos = 0;
    int LabelsPos = 0;
    int TitlePos = 0;
    bool IsDepthAxis = false;
    bool IsVisible = false;
    int DepthOffset() const { return FPosZ; }

    // --- drawing ----------------------------------------------------------------------------
    void Draw(bool calcPosAxis);
    void DrawTitle(int x, int y);
    void DrawAxisLabel(int x, int y, int angle, const String& st, TTeeCustomShape* format = nullptr, int z = 0);
    void DrawGrids(int numTicks);
    void DrawGridLine(int pos);
    void DrawLineSegment(int start, int end);
    void CustomDraw(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible);
    void CustomDrawStartEnd(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible, int aStartPos, int aEndPos);
    void CustomDrawMinMax(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible, double aMinimum,
                          double aMaximum, double aIncrement);
    void CustomDrawMinMaxStartEnd(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible, double aMinimum,
                                  double aMaximum, double aIncrement, int aStartPos, int aEndPos);
    int MaxLabelsWidth();
    virtual String LabelValue(double value);
    // Pixel positions of this drawing's ticks, in the order labels were placed.
    const std::vector<int>& Ticks() const { return FTickPos; }
    bool HideBackGrid = false;
    bool HideSideGrid = false;
    TAxisNotify BeforeDrawGrids;
    // Optional hooks of the axis: a replacement for drawing the axis line, and a call made
    // while the range is prepared. Nothing here sets them.
    TAxisNotify OnDrawAxisLine;
    TAxisNotify OnAdjustRange;
    // The master axis whose range this custom axis follows (see TChartCustomAxes::ResetScales).
    TChartAxis* MasterAxis = nullptr;

protected:
    // A declared property changed: the panel repaints.
    void PropertyChanged() override;
    bool FIsDateTime = false;

private:
    friend class TChartDepthAxis;
    static int ClampAxisPixels(int v) { return std::clamp(v, -MaxAxisPixels, MaxAxisPixels); }
    // Leaves its ticks, the wall size and the date-time flag here, and may raise the minimum.
    friend class TAxisPainter;
    void Init();
    TCustomAxisPanel* FParentChart = nullptr;
    TNotifyEvent PenChanged();
    // A painter of this axis's scale and map on the panel's canvas.
    TAxisPainter Painter();
    // Logarithmic labels start above a minimum of zero or less; the maps follow, the measure
    // stays until the next range.
    void RaiseLogMinimum(double v);
    int WallSize(TChartAxis* axis) const;
    // What the label step rules read of this axis: its stepping properties, and whether a
    // series whose other values run along it has count points or fewer.
    TAxisSteps Steps() const;
    bool FewPoints(int count) const;

    // published state
    bool FAutomatic;
    bool FAutomaticMaximum;
    bool FAutomaticMinimum;
    std::unique_ptr<TChartAxisPen> FAxisPen;
    String FAxisValuesFormat;
    String FDateTimeFormat;
    bool FExactDateTime;
    std::unique_ptr<TAxisGridPen> FGrid;
    double FIncrement;
    bool FInverted;
    bool FHorizontal = false;
    bool FOtherSide = false;
    TAxisLabelAlign FLabelsAlign;
    bool FLabelsAlternate;
    int FLabelsAngle;
    bool FLabelsExponent;
    bool FLabelsMultiLine;
    bool FLabelsOnAxis;
    int FLabelsSeparation;
    int FLabelsSize;
    TAxisLabelStyle FLabelStyle;
    bool FLogarithmic;
    double FLogarithmicBase;
    double FMaximumValue = 0;
    int FMaximumOffset;
    bool FMaximumRound;
    double FMinimumValue = 0;
    int FMinimumOffset;
    bool FMinimumRound;
    std::unique_ptr<TChartHiddenPen> FMinorGrid;
    int FMinorTickCount;
    int FMinorTickLength;
    std::unique_ptr<TDarkGrayPen> FMinorTicks;
    double FStartPosition;
    double FEndPosition;
    double FPositionPercent;
    TTeeUnits FPositionUnits;
    bool FRoundFirstLabel;
    int FTickInnerLength;
    int FTickLength;
    std::unique_ptr<TDarkGrayPen> FTicks;
    std::unique_ptr<TDarkGrayPen> FTicksInner;
    bool FTickOnLabelsOnly;
    std::unique_ptr<TChartAxisTitle> FTitle;
    int FTitleSize;
    bool FVisible;
    double FZPosition = 0.01;

    std::unique_ptr<TAxisItems> FItems;
    std::unique_ptr<TCustomSeriesList> FSeriesList;

    // working state
    TAxisScale FScale;
    int FPosZ = 0;
    TAxisPixelMap FXMap, FYMap;
    TAxisPixelMap MakeMap(bool x) const;
    // what the last drawing left
    std::vector<int> FTickPos;
    int FWallSize = 0;
    TPropertyDefaults<TChartAxis> FDefaults{this};
};

class TChartDepthAxis : public TChartAxis {
    WT_CLASS(TChartDepthAxis, TChartAxis)
public:
    using TChartAxis::TChartAxis;
    // Depth axes are hidden unless asked for.
    static void DeclareProperties(TPropertyTable<TChartDepthAxis>& t);
    TAxisLabelStyle InternalCalcLabelStyle() const override;
    // The other depth axis of the panel follows.
    void SetInverted(bool v) override;

private:
    TPropertyDefaults<TChartDepthAxis> FDefaults{this};
};

// Every axis of a panel: the six standard ones in fixed order, then the custom ones.
class TChartAxes : public TList {
    WT_CLASS(TChartAxes, TList)
public:
    explicit TChartAxes(TCustomAxisPanel* chart) : FChart(chart) {}
    TChartAxis* Get(int index) const { return static_cast<TChartAxis*>(TList::Get(index)); }
    TChartAxis* operator[](int index) const { return Get(index); }
    TChartAxis* BottomAxis() const { return Get(0); }
    TChartAxis* TopAxis() const { return Get(1); }
    TChartAxis* LeftAxis() const { return Get(2); }
    TChartAxis* RightAxis() const { return Get(3); }
    TChartAxis* DepthAxis() const { return Get(4); }
    TChartAxis* DepthTopAxis() const { return Get(5); }
    // Frees every axis.
    void Clear();
    bool GetFastCalc() const { return FFastCalc; }
    void SetFastCalc(bool v);
    bool GetBehind() const;
    void SetBehind(bool v);
    bool GetVisible() const;
    void SetVisible(bool v);
    void Hide() { SetVisible(false); }
    // Every axis automatic again.
    void Reset();
    TCustomAxisPanel* Chart() const { return FChart; }
    TAxisCalcPosLabels CalcPosLabels;
    // Room (pixels) an axis the pass does not show keeps beside the plot; asked with the axis
    // and 0. Unset, hidden axes take no room.
    TAxisCalcPosLabels InvisibleAxisRoom;

private:
    TCustomAxisPanel* FChart;
    bool FFastCalc = false;
};

class TChartCustomAxes : public TOwnedCollection {
    WT_CLASS(TChartCustomAxes, TOwnedCollection)
public:
    explicit TChartCustomAxes(TCustomAxisPanel* chart);
    TChartAxis* Get(int index) const { return static_cast<TChartAxis*>(Items(index)); }
    void Put(int index, TChartAxis* axis) { Get(index)->Assign(axis); }
    // Every custom axis whose master is axis takes its range.
    void ResetScales(TChartAxis* axis);
};
