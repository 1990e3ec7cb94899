#pragma once
// A surface drawn as a water fall: each grid row a line with a filled panel under it down to
// the bottom of the plot, and vertical water lines from its points.

#include "Sources/TeeSurfa/SurfaceSeries.h"

class TWaterFallSeries : public TSurfaceSeries {
    WT_CLASS(TWaterFallSeries, TSurfaceSeries)
public:
    explicit TWaterFallSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TWaterFallSeries>& t);
    // The surface's copy turns the water fall off; this series is always one.
    void Assign(TPersistent* source) override;
    String GetEditorClass() const override { return "TWaterFallEditor"; }

    void GalleryChanged3D(bool is3D) override;
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    // 6: no water lines.
    void SetSubGallery(int index) override;

private:
    TPropertyDefaults<TWaterFallSeries> FDefaults{this};
};
