// Unit start-up registers the point series in the gallery's 3-D page.
#include "Sources/Chart/ChartStartUp.h"
#include "Sources/TeePoin3.h"
#include "Sources/Teeproco.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeePoin3StartUp(); }
    ~UnitLifetime() { TeePoin3ShutDown(); }
} Lifetime;

}  // namespace

void TeePoin3StartUp() {
    if (StartUpCount++ != 0) return;
    // The registries live as long as this unit needs them.
    ChartStartUp();
    RegisterTeeSeries(TPoint3DSeries::StaticClass(), &TeeMsg_GalleryPoint3D, &TeeMsg_Gallery3D, 1);
    RegisterTeeSeries(TBubble3DSeries::StaticClass(), &TeeMsg_GalleryBubble3D, &TeeMsg_Gallery3D, 1);
}

void TeePoin3ShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    UnRegisterTeeSeries({TPoint3DSeries::StaticClass(), TBubble3DSeries::StaticClass()});
    ChartShutDown();
}
