// The standard series enter the gallery only when a program asks for them; the unit's start-up
// leaves the gallery alone.
#include "Sources/Series.h"

#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu.h"

void RegisterTeeStandardSeries() {
    RegisterTeeSeries(TLineSeries::StaticClass(), &TeeMsg_GalleryLine);
    RegisterTeeSeries(TBarSeries::StaticClass(), &TeeMsg_GalleryBar);
    RegisterTeeSeries(THorizBarSeries::StaticClass(), &TeeMsg_GalleryHorizBar);
    RegisterTeeSeries(TAreaSeries::StaticClass(), &TeeMsg_GalleryArea);
    RegisterTeeSeries(TPointSeries::StaticClass(), &TeeMsg_GalleryPoint);
    RegisterTeeSeries(TPieSeries::StaticClass(), &TeeMsg_GalleryPie, &TeeMsg_GalleryStandard, 1);
    RegisterTeeSeries(TFastLineSeries::StaticClass(), &TeeMsg_GalleryFastLine);
    RegisterTeeSeries(THorizLineSeries::StaticClass(), &TeeMsg_GalleryHorizLine, &TeeMsg_GalleryStandard, 1);
    RegisterTeeSeries(THorizAreaSeries::StaticClass(), &TeeMsg_GalleryHorizArea, &TeeMsg_GalleryStandard, 1);
}
