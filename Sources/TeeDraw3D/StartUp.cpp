// Unit start-up and shut-down: counted, nothing to register.
#include "Sources/TeeDraw3D.h"

namespace {

int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeeDraw3DStartUp(); }
    ~UnitLifetime() { TeeDraw3DShutDown(); }
} Lifetime;

}  // namespace

void TeeDraw3DStartUp() { ++StartUpCount; }

void TeeDraw3DShutDown() {
    if (StartUpCount > 0) --StartUpCount;
}
