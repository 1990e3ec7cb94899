#pragma once
// Interactive chart tools: the rotate tool turns the 3-D view under a mouse drag.

#include "Sources/TeeTools/RotateTool.h"

// Counted unit start-up and shut-down; the unit starts itself once on load.
void TeeToolsStartUp();
void TeeToolsShutDown();
