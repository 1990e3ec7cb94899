#pragma once
// Calculation functions: turn the points of source series into the points of their parent
// series, by groups of points (periods) or over all points.

#include "Sources/ZeDovudu/Series.h"

enum TFunctionPeriodStyle : uint8_t { psNumPoints, psRange };
inline const TEnumInfo TFunctionPeriodStyleInfo{"TFunctionPeriodStyle", {"psNumPoints", "psRange"}};
enum TFunctionPeriodAlign : uint8_t { paFirst, paCenter, paLast };
inline const TEnumInfo TFunctionPeriodAlignInfo{"TFunctionPeriodAlign", {"paFirst", "paCenter", "paLast"}};

class TTeeFunction : public TComponent {
    WT_CLASS(TTeeFunction, TComponent)
public:
    explicit TTeeFunction(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TTeeFunction>& t);
    // Leaves its parent series so the series never keeps a freed function.
    void BeforeDestruction() override;

    virtual void CalculatePeriod(TChartSeries* source, double x, int first, int last);
    virtual void CalculateAllPoints(TChartSeries* source, TChartValueList* xList);
    virtual void CalculateByPeriod(TChartSeries* source, TChartValueList* xList);
    virtual void DoCalculation(TChartSeries* source, TChartValueList* xList);
    virtual String GetEditorClass() const { return "TTeeFunctionEditor"; }
    // Readies every series of chart for the gallery's preview.
    static void PrepareForGallery(TCustomAxisPanel* chart);
    // The value of one group; first = last = -1 means every point.
    virtual double Calculate(TChartSeries* /*source*/, int /*first*/, int /*last*/) { return 0; }
    // The value of point index across several sources.
    virtual double CalculateMany(TDataSourcesList* /*sources*/, int /*valueIndex*/) { return 0; }
    virtual void Clear() {}
    virtual bool IsValidSource(TChartSeries*) { return true; }
    virtual void AddPoints(TChartSeries* source);

    void SetParentComponent(TComponent* component) override;
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }

    double GetPeriod() const { return FPeriod; }
    // ChartException for a negative period.
    void SetPeriod(double v);
    void InternalSetPeriod(double v) { FPeriod = v; }
    TFunctionPeriodStyle GetPeriodStyle() const { return FPeriodStyle; }
    void SetPeriodStyle(TFunctionPeriodStyle s) { SetProperty(FPeriodStyle, s); }
    TFunctionPeriodAlign GetPeriodAlign() const { return FPeriodAlign; }
    void SetPeriodAlign(TFunctionPeriodAlign a) { SetProperty(FPeriodAlign, a); }
    TChartSeries* ParentSeries() const { return FParent; }
    // Takes the function from its present series (without freeing it) to series.
    void SetParentSeries(TChartSeries* series);
    void BeginUpdate() { FUpdating = true; }
    void EndUpdate();
    void ReCalculate();
    TChartValueList* ValueList(TChartSeries* source) const;
    void AddFunctionXY(bool yMandatorySource, double x, double y);

    // Editor switches: the period can be edited; the period slides (moving functions).
    bool CanUsePeriod = true;
    bool PeriodMoves = false;

protected:
    // A changed period setting refills the parent series.
    void PropertyChanged() override { ReCalculate(); }

private:
    friend class TChartSeries;
    // x moved on by one Period along the parent's horizontal axis (calendar steps on dates).
    void AdvanceRange(double& x, TDateTimeStep step) const;
    double FPeriod;
    TFunctionPeriodStyle FPeriodStyle;
    TFunctionPeriodAlign FPeriodAlign;
    TChartSeries* FParent = nullptr;
    bool FUpdating = false;
    TPropertyDefaults<TTeeFunction> FDefaults{this};
};

// Slides a window of Period points instead of stepping by whole periods.
class TTeeMovingFunction : public TTeeFunction {
    WT_CLASS(TTeeMovingFunction, TTeeFunction)
public:
    explicit TTeeMovingFunction(TComponent* owner);
    // The period of one point and the last point's X are this class's defaults.
    static void DeclareProperties(TPropertyTable<TTeeMovingFunction>& t);
    void DoCalculation(TChartSeries* source, TChartValueList* xList) override;

private:
    TPropertyDefaults<TTeeMovingFunction> FDefaults{this};
};
