// The water-fall series: the surface in water-fall mode, with its own gallery entries.
#include "Sources/TeeSurfa/WaterFall.h"

#include "Sources/Teeproco.h"

// Keeps a surface series in water-fall mode when it copies another series, and adds a sub-gallery
// choice without water lines. Drawing is left to the surface base.
TWaterFallSeries::TWaterFallSeries(TComponent* owner) : TSurfaceSeries(owner) {}

void TWaterFallSeries::DeclareProperties(TPropertyTable<TWaterFallSeries>& t) {
    t.Publish("WaterFall", true);
    t.Publish("WaterLines");
}

void TWaterFallSeries::Assign(TPersistent* source) {
    TSurfaceSeries::Assign(source);
    SetWaterFall(true);
}

void TWaterFallSeries::GalleryChanged3D(bool is3D) {
    TSurfaceSeries::GalleryChanged3D(is3D);
    // Switches the whole parent chart's view, so other series in it change too.
    if (FParent) FParent->SetView3D(is3D);
}

void TWaterFallSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TSurfaceSeries::CreateSubGallery(addSubChart);
    if (addSubChart) addSubChart(TeeMsg_NoLines);
}

void TWaterFallSeries::SetSubGallery(int index) {
    // Handled here alone; the base never sees this index.
    if (index == 6)
        GetWaterLines()->Hide();
    else
        TSurfaceSeries::SetSubGallery(index);
}
