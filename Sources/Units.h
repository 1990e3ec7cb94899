#pragma once
// The chart library's units in their start-up order, as one unit. Every program that links the
// library starts it while it loads and shuts it down when it ends.

#include "platform/rtl/Units.h"

extern TUnit ChartUnits;
