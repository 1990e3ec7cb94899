// The unit's start-up registers the point series in the gallery's 3-D page.
#include "Sources/TeePoin3.h"
#include "Sources/Teeproco.h"

constinit TUnit TeePoin3Unit(
    "TeePoin3",
    [] { RegisterTeeSeries(TPoint3DSeries::StaticClass(), &TeeMsg_GalleryPoint3D, &TeeMsg_Gallery3D, 1); },
    [] { UnRegisterTeeSeries({TPoint3DSeries::StaticClass()}); });
