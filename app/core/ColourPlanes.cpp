/*
 * Compares G and B with R, which also proves G and B equal.
 */
#include "app/core/ColourPlanes.h"

void ColourPlanes::CheckSameSize() const {
    if (G.Rows() != R.Rows() || G.Cols() != R.Cols() || B.Rows() != R.Rows() || B.Cols() != R.Cols())
        throw EInvalidArgument("The colour planes of the picture differ in size");
}
