// The thin boundary of a pixel set whose rows hold several spans.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/RasterShapes.h"

namespace {

// Row 1 holds two spans: a pixel with the set above and below it is inside; the spans' ends and
// the pixels past row 0's end are on the boundary. Rows 0 and 2 have nothing beyond them.
TEST(SpanRowsBoundary, RowsOfSeveralSpans) {
    TSpanRows set(0, 3);
    set.Add(0, 0, 6);
    set.Add(1, 0, 3);
    set.Add(1, 4, 9);
    set.Add(2, 0, 2);
    set.Add(2, 3, 9);
    set.Finish();
    const TSpanRows boundary = set.Boundary();
    using TRow = std::vector<TRegionSpan>;
    EXPECT_EQ(boundary.Row(0), (TRow{{0, 6}}));
    EXPECT_EQ(boundary.Row(1), (TRow{{0, 1}, {2, 3}, {4, 5}, {6, 9}}));
    EXPECT_EQ(boundary.Row(2), (TRow{{0, 2}, {3, 9}}));
}

}  // namespace
