/*
 * Defines the two plug-in pointers, null until some unit sets them.
 */
#include "Sources/ReZadozu/CanvasHooks.h"

TTeeCanvas3DClass TeeAntiAliasCanvas = nullptr;
TTeeHtmlTextOutProc TeeHtmlTextOut = nullptr;
