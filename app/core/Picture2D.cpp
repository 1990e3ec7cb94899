/*
 * Turns a grid of values into three equal grey planes: a working copy takes the square roots, its
 * maximum sets the scale, and GreyLevel maps each cell. The source grid stays as it was.
 */
#include "app/core/Picture2D.h"

#include <cmath>

uint8_t GreyLevel(double scaled) noexcept {
    const double f = std::floor(scaled);
    if (!(f < 255)) return 0;   // also NaN: the format's "else" branch
    if (f <= 0) return 255;
    return static_cast<uint8_t>(255 - static_cast<int>(f));
}

void MakeGreyPlanes(const RealMatrix& psi, int contrast, double pscale, ColourPlanes& planes) {
    const int rows = psi.Rows(), cols = psi.Cols();
    planes.Resize(rows, cols);
    // Max throws on an empty matrix.
    if (rows == 0 || cols == 0) return;

    RealMatrix copy(psi);
    const int roots = contrast < 0 ? 0 : (contrast > kMaxContrastRoots ? kMaxContrastRoots : contrast);
    for (int k = 0; k < roots; ++k)
        for (int i = 0; i < rows; ++i) {
            double* row = copy[i];
            for (int j = 0; j < cols; ++j) row[j] = std::sqrt(row[j]);
        }

    const double m = copy.Max();
    // Without this case an all-zero grid would give 0 * infinity = NaN, which GreyLevel turns into
    // black.
    const bool blank = !(m > 0) || !std::isfinite(m);
    // Contrast 1 and pscale 1 with values 1 and 4: the roots are 1 and 2 and the factor 127.5, so
    // the cells get 255 - 127 = 128 and 0.
    const double factor = blank ? 0.0 : 255 * pscale / m;
    for (int i = 0; i < rows; ++i) {
        const double* row = copy[i];
        uint8_t* rr = planes.R[i];
        uint8_t* gr = planes.G[i];
        uint8_t* br = planes.B[i];
        for (int j = 0; j < cols; ++j) {
            const uint8_t grey = blank ? 255 : GreyLevel(row[j] * factor);
            rr[j] = gr[j] = br[j] = grey;
        }
    }
}
