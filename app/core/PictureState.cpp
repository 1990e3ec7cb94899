/*
 * Keeps the start under the mouse and readies StartMap, remembering the size last cleared so that
 * PrepareStartMap wipes the map only when the size differs.
 */
#include "app/core/PictureState.h"

#include <limits>

#include "app/core/Unit5State.h"

double HoverStart = std::numeric_limits<double>::quiet_NaN();

namespace {
// The size StartMap had when it was last cleared; -1 before the first time.
int gClearedRows = -1;
int gClearedCols = -1;
}  // namespace

bool HasHoverStart() noexcept { return IsStart(HoverStart); }

void ClearStartMap() {
    const double none = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < StartMap.Rows(); ++i)
        for (int j = 0; j < StartMap.Cols(); ++j) StartMap[i][j] = none;
    gClearedRows = StartMap.Rows();
    gClearedCols = StartMap.Cols();
}

void PrepareStartMap(int rows, int cols) {
    StartMap.Resize(rows, cols);
    // Resize fills new cells with 0, which would read as a start at row 0. The initial -1 matches
    // no size, so a map never cleared is wiped too.
    if (gClearedRows != rows || gClearedCols != cols) ClearStartMap();
}
