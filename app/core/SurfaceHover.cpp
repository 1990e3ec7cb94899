/*
 * Turns a surface point back into lengths and a grid cell, using the unit's current variables, and
 * formats them with the value PSI holds there.
 */
#include "app/core/SurfaceHover.h"

#include <algorithm>
#include <cmath>

#include "app/core/Unit5State.h"

namespace {
// Truncation toward zero, kept inside 0 .. count - 1 (NaN gives 0).
int CellIndex(double v, int count) {
    if (!(v > 0)) return 0;
    const double t = std::trunc(v);
    // Compared while still a double, so a huge or infinite value gives the last index instead of
    // an overflowing cast.
    return t >= count - 1 ? std::max(count - 1, 0) : static_cast<int>(t);
}
}  // namespace

String SurfaceHoverText(double X, double Z) {
    const double z = bz * Z * dz / Zscale + z0m;
    const double x = bx * X * dx / Xscale;
    const int h = nx / 2;
    const int row = CellIndex(bx * X + h, PSI.Rows());
    const int col = CellIndex(bz * Z, PSI.Cols());
    const double value = PSI.Rows() > 0 && PSI.Cols() > 0 ? PSI[row][col] : 0.0;
    return Format("x = %.0f nm (%.3f d), z = %.0f nm (%.3f m, %.3f zt), norm(PSI) = %.3e", x * 1e9, x / d, z * 1e9,
                  z, z / (2 * d * d / lambda), value);
}
