// Quicksort over caller callbacks.
#include "Sources/VezUdivo/Helpers.h"

void TeeSort(int startIndex, int endIndex, const TTeeSortCompare& compare, const TTeeSortSwap& swap) {
    int l = startIndex, r = endIndex;
    while (l < r) {
        int i = l, j = r, m = int((int64_t(l) + r) >> 1);
        do {
            // The bounds only matter for an inconsistent compare; a sound one stops at m.
            while (i < r && compare(i, m) < 0) ++i;
            while (j > l && compare(m, j) < 0) --j;
            if (i < j) {
                swap(i, j);
                if (m == i) m = j;
                else if (m == j) m = i;
            }
            if (i <= j) {
                ++i;
                --j;
            }
        } while (i <= j);
        // The smaller side recursively, the larger one in this loop: the depth stays logarithmic.
        if (j - l < r - i) {
            if (j > l) TeeSort(l, j, compare, swap);
            l = i;
        } else {
            if (i < r) TeeSort(i, r, compare, swap);
            r = j;
        }
    }
}
