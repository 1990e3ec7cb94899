// The unit's start-up offers its series types in the gallery's 3-D page, which also makes them
// known to chart streams and form resources.
#include "Sources/TeeSurfa.h"
#include "Sources/Teeproco.h"

const std::vector<std::pair<TClass, const String*>>& TeeSurfaSeriesTypes() {
    static const std::vector<std::pair<TClass, const String*>> types{
        {TSurfaceSeries::StaticClass(), &TeeMsg_GallerySurface},
        {TContourSeries::StaticClass(), &TeeMsg_GalleryContour},
        {TWaterFallSeries::StaticClass(), &TeeMsg_GalleryWaterFall},
        {TColorGridSeries::StaticClass(), &TeeMsg_GalleryColorGrid},
        {TVector3DSeries::StaticClass(), &TeeMsg_GalleryVector3D},
        {TTowerSeries::StaticClass(), &TeeMsg_GalleryTower},
        {TIsoSurfaceSeries::StaticClass(), &TeeMsg_IsoSurfaceSeries},
    };
    return types;
}

constinit TUnit TeeSurfaUnit(
    "TeeSurfa",
    [] {
        for (const auto& [cls, description] : TeeSurfaSeriesTypes())
            RegisterTeeSeries(cls, description, &TeeMsg_Gallery3D, 1);
    },
    [] {
        for (const auto& [cls, description] : TeeSurfaSeriesTypes()) UnRegisterTeeSeries({cls});
    });
