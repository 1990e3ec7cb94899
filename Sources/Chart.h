#pragma once
// Chart control unit: the legend.

#include "Sources/Chart/Legend.h"
