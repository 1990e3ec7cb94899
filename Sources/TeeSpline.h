#pragma once
// Smoothing by a uniform cubic B-spline: the spline itself, near or through its points, and the
// calculation function that fills a series with the smoothed curve of its source.

#include "Sources/TeeSpline/BSpline.h"
#include "Sources/TeeSpline/Smoothing.h"
#include "platform/rtl/Units.h"

// Its start-up offers the smoothing function in the function gallery, its shut-down removes it.
extern TUnit TeeSplineUnit;
