#pragma once
// State of the 2-D picture beside the unit's grids. StartMap holds in every cell the exact
// start row of the trajectory that coloured it, and NaN where none did, so a start at row 0
// is a start like any other.

#include <cmath>

#include "app/core/Matrix.h"

// The exact start row under the mouse at its last move over the picture; NaN when none.
extern double HoverStart;

inline bool IsStart(double startMapValue) noexcept { return !std::isnan(startMapValue); }
bool HasHoverStart() noexcept;

// Every cell of StartMap "none".
void ClearStartMap();
// Resizes StartMap to rows x cols. Cells it never marked (after start-up, or a size change
// that brought in new zero cells) become "none"; otherwise the earlier trajectories stay.
void PrepareStartMap(int rows, int cols);
