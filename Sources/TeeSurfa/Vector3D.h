#pragma once
// One 3-D line segment per point, from (X, Y, Z) to (EndX, EndY, EndZ), in the palette colour
// of its Y, with arrow heads at the start and the end.

#include <memory>

#include "Sources/TeeSurfa/PaletteSeries.h"

class TVector3DSeries : public TCustom3DPaletteSeries {
    WT_CLASS(TVector3DSeries, TCustom3DPaletteSeries)
public:
    explicit TVector3DSeries(TComponent* owner);
    ~TVector3DSeries() override;
    static void DeclareProperties(TPropertyTable<TVector3DSeries>& t);
    String GetEditorClass() const override { return "TVectorSeriesEditor"; }

    // The ends are staged for their lists, then the point is added.
    int AddVector(double x, double y, double z, double endX, double endY, double endZ, const String& label = {},
                  TColor color = clDefault);

    // Extents take in the ends.
    double MaxXValue() override;
    double MinXValue() override;
    double MaxYValue() override;
    double MinYValue() override;
    double MaxZValue() override;
    double MinZValue() override;

    // The segment, then the arrow heads; no point is skipped for its colour.
    void DrawValue(int valueIndex) override;
    void AddSampleValues(int numValues, bool onlyMandatory = false) override;
    int NumSampleValues() override { return 250; }
    bool IsValidSourceOf(TChartSeries* series) override;

    // --- properties ---------------------------------------------------------------------------
    // Pixels: the side offset of a barb, and its length back along the segment.
    int GetArrowHeight() const { return FArrowHeight; }
    void SetArrowHeight(int v) { SetIntegerProperty(FArrowHeight, v); }
    int GetArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(int v) { SetIntegerProperty(FArrowWidth, v); }
    TChartPen* GetEndArrow() const { return FEndArrow.get(); }
    void SetEndArrow(TChartPen* v) { FEndArrow->Assign(v); }
    TChartHiddenPen* GetStartArrow() const { return FStartArrow.get(); }
    void SetStartArrow(TChartPen* v) { FStartArrow->Assign(v); }
    TChartValueList* EndXValues() const { return FEndX; }
    void SetEndXValues(TChartValueList* v) { SetChartValueList(FEndX, v); }
    TChartValueList* EndYValues() const { return FEndY; }
    void SetEndYValues(TChartValueList* v) { SetChartValueList(FEndY, v); }
    TChartValueList* EndZValues() const { return FEndZ; }
    void SetEndZValues(TChartValueList* v) { SetChartValueList(FEndZ, v); }

private:
    void DrawArrowHead(int x, int y, int z, TChartPen* pen, TColor color, double s, double c);

    int FArrowHeight;
    int FArrowWidth;
    std::unique_ptr<TChartPen> FEndArrow;
    std::unique_ptr<TChartHiddenPen> FStartArrow;
    TChartValueList* FEndX;
    TChartValueList* FEndY;
    TChartValueList* FEndZ;
    TPropertyDefaults<TVector3DSeries> FDefaults{this};
};
