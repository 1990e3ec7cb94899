// The unit's start-up offers its series types in the gallery's 3-D page, which also makes them
// known to chart streams and form resources.
#include "Sources/TeeSurfa.h"
#include "Sources/Teeproco.h"

constinit TUnit TeeSurfaUnit(
    "TeeSurfa",
    [] { RegisterTeeSeries(TSurfaceSeries::StaticClass(), &TeeMsg_GallerySurface, &TeeMsg_Gallery3D, 1); },
    [] { UnRegisterTeeSeries({TSurfaceSeries::StaticClass()}); });
