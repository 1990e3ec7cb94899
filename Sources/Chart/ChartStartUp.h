#pragma once
// The chart unit's start-up creates the series-type and tool-type registries and the palette
// names; its shut-down frees them. The series, function and tool units come after it in the
// start-up order, so they register into the registries it made and unregister before it frees
// them.

#include "platform/rtl/Units.h"

extern TUnit ChartUnit;
