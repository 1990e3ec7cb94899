#include "Sources/ReZadozu/CanvasHooks.h"

TTeeCanvas3DClass TeeAntiAliasCanvas = nullptr;
