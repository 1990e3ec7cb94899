// The unit has nothing to start or shut down; it keeps its place in the start-up order.
#include "Sources/TeeDraw3D.h"

constinit TUnit TeeDraw3DUnit("TeeDraw3D", nullptr, nullptr);
