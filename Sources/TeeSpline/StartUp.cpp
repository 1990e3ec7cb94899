// The unit's start-up offers the smoothing function on the gallery's "Extended" page.
#include "Sources/TeeSpline.h"
#include "Sources/Teeconst.h"
#include "Sources/Teeproco.h"

constinit TUnit TeeSplineUnit(
    "TeeSpline",
    [] {
        RegisterTeeFunction(TSmoothingFunction::StaticClass(), &TeeMsg_FunctionSmooth, &TeeMsg_GalleryExtended, 1);
    },
    [] { UnRegisterTeeFunctions({TSmoothingFunction::StaticClass()}); });
