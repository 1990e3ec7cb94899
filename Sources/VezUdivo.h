#pragma once
// Chart panel unit: the library-wide helpers (date steps, hit tests, fields, palette, sorting).

#include "Sources/VezUdivo/Dates.h"
#include "Sources/VezUdivo/Helpers.h"
#include "Sources/VezUdivo/HitTests.h"
