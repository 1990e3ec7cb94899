#pragma once
// The base of series whose points have X, Y and Z: the Z list, the add operations that fill
// it, a point's screen depth, and whether the depth axis is seen from behind.

#include <vector>

#include "Sources/ZeDovudu.h"

class TCustom3DSeries : public TChartSeries {
    WT_CLASS(TCustom3DSeries, TChartSeries)
public:
    explicit TCustom3DSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TCustom3DSeries>& t);

    // Z is staged for the Z list, then AddXY appends the point (X is unordered).
    int AddXYZ(double x, double y, double z) { return AddXYZ(x, y, z, {}, clDefault); }
    virtual int AddXYZ(double x, double y, double z, const String& text, TColor color);
    using TChartSeries::AddArray;
    // X and Z are the indices, Z varying fastest; one update bracket.
    void AddArray(const std::vector<std::vector<double>>& values);

    TChartValueList* ZValues() const { return FZValues; }
    void SetZValues(TChartValueList* list) { SetChartValueList(FZValues, list); }
    double MaxZValue() override { return FZValues->MaxValue(); }
    double MinZValue() override { return FZValues->MinValue(); }
    // Without notification or repaint; the index must be below Count.
    double GetZValue(int valueIndex) const { return FZValues->GetValue(valueIndex); }
    void SetZValue(int valueIndex, double value);

    int GetTimesZOrder() const { return FTimesZOrder; }
    void SetTimesZOrder(int value) { SetProperty(FTimesZOrder, value); }

    // The point's depth in pixels through the depth axis.
    int CalcZPos(int valueIndex) const;
    // The depth axis is seen from behind: its Inverted flag XOR 90 < rotation < 270.
    bool BackFaced() const;

    // The inherited depth slot, then the panel's highest Z order becomes TimesZOrder.
    void CalcZOrder() override;
    // Marks stand at the point's own depth.
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
    bool IsValidSourceOf(TChartSeries* series) override;
    // A continuous legend symbol is drawn without lines between the rows.
    void PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) override;
    bool AssociatedToAxis(TChartAxis* axis) const override;
    TChartValueList* ValueListOfAxis(TChartAxis* axis) const override;
    bool HasZValues() const override { return true; }

private:
    TChartValueList* FZValues = nullptr;
    int FTimesZOrder;
    TPropertyDefaults<TCustom3DSeries> FDefaults{this};
};
