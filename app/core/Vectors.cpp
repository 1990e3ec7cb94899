/*
 * The length check a vector's constructor runs before allocating; 0 passes.
 */
#include "app/core/Vectors.h"

namespace matrix_detail {
void CheckCount(int n) {
    if (n < 0) throw EInvalidArgument(Format("Invalid vector length %d", n));
}
}  // namespace matrix_detail
