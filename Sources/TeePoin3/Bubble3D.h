#pragma once
// A 3-D point series whose markers are bubbles: every point has a radius (in Y units) that
// sizes its marker and its depth and widens the Y and Z extents so whole bubbles fit.

#include "Sources/TeePoin3/Point3DSeries.h"

class TBubble3DSeries : public TPoint3DSeries {
    WT_CLASS(TBubble3DSeries, TPoint3DSeries)
public:
    explicit TBubble3DSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TBubble3DSeries>& t);

    // The radius is staged for its list, then the point is added.
    int AddBubble(double x, double y, double z, double radius, const String& label = {}, TColor color = clDefault);
    TChartValueList* RadiusValues() const { return FRadius; }
    void SetRadiusValues(TChartValueList* list) { SetChartValueList(FRadius, list); }

    // Each bubble as big as its radius on the vertical axis.
    void SizePointer(int valueIndex) override;
    // From the point's depth backwards, unless a fully rotating canvas draws real spheres.
    void CalcZPositions(int valueIndex) override;
    // The radius in depth pixels, not halved.
    int GetDepthSize(int valueIndex) override;
    double MaxYValue() override;
    double MinYValue() override;
    double MaxZValue() override;
    double MinZValue() override;
    bool IsValidSourceOf(TChartSeries* series) override;

    bool SubGalleryStyles() const override { return false; }
    void AddSampleValues(int numValues, bool onlyMandatory = false) override;
    void PrepareForGallery(bool enabled) override;

private:
    // value widened by every bubble's extent along list.
    double ApplyRadius(double value, const TChartValueList* list, bool increment) const;

    TChartValueList* FRadius;
    TPropertyDefaults<TBubble3DSeries> FDefaults{this};
};
