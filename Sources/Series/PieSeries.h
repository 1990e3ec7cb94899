#pragma once
// The pie series: one slice per point, sized by the absolute value; exploded slices, a hole,
// per-slice depth, hatches and gradient, several pies sharing a chart, a back-to-front order in
// 3-D; small slices grouped into one "Other" slice with a legend of its own; pie marks.

#include <memory>
#include <vector>

#include "Sources/Series/CircledSeries.h"

class TPieSeries;
class TChartLegend;

// Angles of one slice, radians.
struct TPieAngle {
    double StartAngle = 0, MidAngle = 0, EndAngle = 0;
};

enum TMultiPie : uint8_t { mpAutomatic, mpDisabled };
inline const TEnumInfo TMultiPieInfo{"TMultiPie", {"mpAutomatic", "mpDisabled"}};
// Which slices go into the "Other" slice: none, those below a percent of the total, below a value.
enum TPieOtherStyle : uint8_t { poNone, poBelowPercent, poBelowValue };
inline const TEnumInfo TPieOtherStyleInfo{"TPieOtherStyle", {"poNone", "poBelowPercent", "poBelowValue"}};

// A whole number per slice (explode or depth percent); 0 for a slice beyond the list.
class TSliceValueList {
public:
    explicit TSliceValueList(TPieSeries* owner) : FOwner(owner) {}
    int Count() const { return static_cast<int>(FItems.size()); }
    int Get(int index) const { return index >= 0 && index < Count() ? FItems[size_t(index)] : 0; }
    int operator[](int index) const { return Get(index); }
    // Pads with zeros up to index; repaints the pie on a change; a negative index is ignored.
    void Set(int index, int value);
    void Delete(int index);
    // Pads with zeros up to count, then exchanges a and b.
    void Exchange(int a, int b, int count);
    void Clear() { FItems.clear(); }
    void Assign(const TSliceValueList& source) { FItems = source.FItems; }

private:
    TPieSeries* FOwner;
    std::vector<int> FItems;
};

// Small slices grouped into one.
class TPieOtherSlice : public TPersistent {
    WT_CLASS(TPieOtherSlice, TPersistent)
public:
    explicit TPieOtherSlice(TPieSeries* owner = nullptr);
    ~TPieOtherSlice() override;
    static void DeclareProperties(TPropertyTable<TPieOtherSlice>& t);

    TColor GetColor() const { return FColor; }
    void SetColor(TColor v) { SetProperty(FColor, v); }
    // Made on first read, hidden, listing the grouped slices.
    TChartLegend* GetLegend();
    bool HasLegend() const { return FLegend != nullptr; }
    // The legend when there is one, without making it.
    TChartLegend* Legend() const { return FLegend.get(); }
    // nullptr frees it; another legend is copied into the own one.
    void SetLegend(TChartLegend* v);
    TPieOtherStyle GetStyle() const { return FStyle; }
    void SetStyle(TPieOtherStyle v) { SetProperty(FStyle, v); }
    // "Other" while none is set.
    String GetText() const;
    void SetText(const String& v) { SetProperty(FText, v); }
    double GetValue() const { return FValue; }
    void SetValue(double v) { SetProperty(FValue, v); }
    // The legend moves to the series' new chart.
    void ChartChanged();

protected:
    void PropertyChanged() override;

private:
    TPieSeries* FOwner;
    TColor FColor;
    std::unique_ptr<TChartLegend> FLegend;
    TPieOtherStyle FStyle;
    String FText;
    double FValue = 0;
    TPropertyDefaults<TPieOtherSlice> FDefaults{this};
};

// Where slice marks stand.
class TPieMarks : public TPersistent {
    WT_CLASS(TPieMarks, TPersistent)
public:
    explicit TPieMarks(TPieSeries* owner = nullptr) : FOwner(owner) {}
    static void DeclareProperties(TPropertyTable<TPieMarks>& t);
    // The arrow meets the middle of the box's side.
    bool GetVertCenter() const { return FVertCenter; }
    void SetVertCenter(bool v) { SetProperty(FVertCenter, v); }
    // A horizontal leg of this many pixels between the arrow and the box.
    int GetLegSize() const { return FLegSize; }
    void SetLegSize(int v) { SetProperty(FLegSize, v); }

protected:
    void PropertyChanged() override;

private:
    TPieSeries* FOwner;
    bool FVertCenter;
    int FLegSize;
    TPropertyDefaults<TPieMarks> FDefaults{this};
};

class TPieSeries : public TCircledSeries {
    WT_CLASS(TPieSeries, TCircledSeries)
public:
    explicit TPieSeries(TComponent* owner);
    ~TPieSeries() override;
    static void DeclareProperties(TPropertyTable<TPieSeries>& t);
    // The pie settings but the hole and the gradient brightness; every slice coloured.
    void Assign(TPersistent* source) override;
    String GetEditorClass() const override { return "TPieSeriesEditor"; }

    // --- properties ---------------------------------------------------------------------------
    int GetAngleSize() const { return FAngleSize; }
    void SetAngleSize(int v) { SetIntegerProperty(FAngleSize, v); }
    bool GetAutoMarkPosition() const { return FAutoMarkPosition; }
    void SetAutoMarkPosition(bool v) { SetBooleanProperty(FAutoMarkPosition, v); }
    bool GetDark3D() const { return FDark3D; }
    void SetDark3D(bool v) { SetBooleanProperty(FDark3D, v); }
    int GetDarkPen() const { return FDarkPen; }
    void SetDarkPen(int v) { SetIntegerProperty(FDarkPen, v); }
    int GetDonutPercent() const { return FDonutPercent; }
    void SetDonutPercent(int v) { SetIntegerProperty(FDonutPercent, v); }
    int GetExplodeBiggest() const { return FExplodeBiggest; }
    void SetExplodeBiggest(int v);
    int GetGradientBright() const { return FGradientBright; }
    // 0 puts the gradient's white start back.
    void SetGradientBright(int v);
    TMultiPie GetMultiPie() const { return FMultiPie; }
    void SetMultiPie(TMultiPie v) { SetProperty(FMultiPie, v); }
    TPieOtherSlice* GetOtherSlice() const { return FOtherSlice.get(); }
    void SetOtherSlice(TPieOtherSlice* v) { FOtherSlice->Assign(v); }
    TPieMarks* GetPieMarks() const { return FPieMarks.get(); }
    void SetPieMarks(TPieMarks* v) { FPieMarks->Assign(v); }
    TChartPen* GetPiePen() const { return GetPen(); }
    TChartValueList* GetPieValues() const { return YValues(); }
    bool GetUsePatterns() const { return FUsePatterns; }
    void SetUsePatterns(bool v) { SetBooleanProperty(FUsePatterns, v); }
    TSliceValueList& ExplodedSlice() { return FExplodedSlice; }
    TSliceValueList& SliceHeight() { return FSliceHeight; }
    // One entry per point while valid; empty when stale.
    std::vector<TPieAngle> Angles;

    // --- data ---------------------------------------------------------------------------------
    int AddPie(double value, const String& label = {}, TColor color = clDefault) { return Add(value, label, color); }
    void Clear() override;
    void ClearLists() override;
    void Delete(int valueIndex) override;
    using TCircledSeries::Delete;
    void SwapValueIndex(int a, int b) override;
    void AddSampleValues(int numValues, bool onlyMandatory = false) override;
    int NumSampleValues() override { return 8; }
    // Never the "Other" slice.
    void WriteData(TStream* stream) override;
    void CheckOrder() override;

    // --- axes and depth -----------------------------------------------------------------------
    // The axes' own ranges: a pie never moves them.
    double MaxXValue() override;
    double MaxYValue() override;
    double MinXValue() override;
    double MinYValue() override;
    void CalcZOrder() override;
    bool MoreSameZOrder() override { return false; }
    int CalcXPos(int valueIndex) override;

    // --- gallery ------------------------------------------------------------------------------
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    void SetSubGallery(int index) override;
    void PrepareForGallery(bool enabled) override;
    void GalleryChanged3D(bool is3D) override;
    // A view straight from the front and above, unturned.
    void DisableRotation();

    // --- angles, explode ----------------------------------------------------------------------
    void CheckAngles() {
        if (Angles.empty()) CalcAngles();
    }
    void CalcAngles();
    void CalcExplodedOffset(int valueIndex, int& dx, int& dy);
    void CalcExplodedRadius(int valueIndex, int& rx, int& ry);
    void CalcExplodeBiggest();
    int SliceEndZ(int valueIndex);
    // The slices' drawing order key: distance of the middle from the back.
    double SliceSortKey(int valueIndex);
    bool DrawSliceSides = false;

    // --- drawing ------------------------------------------------------------------------------
    void DoBeforeDrawChart() override;
    void DoBeforeDrawValues() override;
    void DrawAllValues() override;
    void DrawValue(int valueIndex) override;
    virtual void DrawPie(int valueIndex);
    TBrushStyle SliceBrushStyle(int valueIndex);
    void PreparePiePen(int valueIndex);
    void SetGradientColor(TColor color);
    void CalcFirstLastVisibleIndex() override;

    // --- hit test -----------------------------------------------------------------------------
    int Clicked(int x, int y) override;
    using TCircledSeries::Clicked;
    int CalcClickedPie(int x, int y);
    void CalcSelectionPos(int valueIndex, int& x, int& y) override;

    // --- the "Other" slice, marks, legend ---------------------------------------------------------
    bool BelongsToOtherSlice(int valueIndex) const;
    void RemoveOtherSlice();
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
    int CountLegendItems() override;
    int LegendToValueIndex(int legendIndex) override;
    void PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) override;
    void DrawLegendShape(int valueIndex, const TRect& rect) override;
    // The other slice's legend follows the pie into and out of a chart.
    void Added() override;
    void Removed() override;

    // The X value of the "Other" point; grouped points have -1.
    static constexpr double OtherSliceX = 2147483647.0;

protected:
    void CheckOtherSeriesMarks() override {}
    void InitCustom3DOptions() override;

private:
    // Groups the small slices into a new "Other" point.
    void GroupOtherSlices();
    // Whether the other slice's legend is the one being drawn.
    bool DrawingOtherLegend() const;
    void DrawOtherLegend();

    int FAngleSize;
    bool FAutoMarkPosition;
    bool FDark3D;
    int FDarkPen;
    int FDonutPercent = 0;
    int FExplodeBiggest;
    int FGradientBright;
    TMultiPie FMultiPie;
    std::unique_ptr<TPieOtherSlice> FOtherSlice;
    std::unique_ptr<TPieMarks> FPieMarks;
    bool FUsePatterns;
    TSliceValueList FExplodedSlice{this};
    TSliceValueList FSliceHeight{this};
    // What one slice is filled with, made from the series' brush and gradient.
    TChartBrush FSliceBrush;
    TCircledGradient FSliceGradient;
    TPropertyDefaults<TPieSeries> FDefaults{this};
};

// Puts a slice's or bar's outline pen on the series' canvas: in the point's colour darkened by
// 255 - darkPen (its low byte) when darkPen is at least 1 and there is a point, else as it is.
void AssignDarkPen(TChartSeries* series, TChartPen* pen, int darkPen, int valueIndex);
