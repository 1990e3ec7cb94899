#pragma once
// The 2-D picture as three colour planes of one byte per cell (rows transverse, columns
// longitudinal), handed to the picture's kernels as one value.

#include "app/core/Matrix.h"

struct ColourPlanes {
    UcharMatrix R, G, B;

    ColourPlanes() = default;
    ColourPlanes(int rows, int cols) : R(rows, cols), G(rows, cols), B(rows, cols) {}
    void Resize(int rows, int cols) {
        R.Resize(rows, cols);
        G.Resize(rows, cols);
        B.Resize(rows, cols);
    }
    // EInvalidArgument unless the three planes have one size.
    void CheckSameSize() const;
};
