// InvertRect flips every pixel of the rectangle once: within the bitmap and the clip, right and
// bottom edges left out, as FillRect paints.
#include <gtest/gtest.h>

#include "PixelHelpers.h"
#include "platform/graphics/Canvas.h"

TEST(InvertRect, FlipsEachPixelOnceWithinBitmapAndClip) {
    TBitmap b(5, 4);  // white
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clRed);
    c.FillRect({3, 0, 5, 4});
    c.InvertRect({1, 1, 4, 3});
    EXPECT_EQ(Picture(b), Rows({"...RR", ".##AR", ".##AR", "...RR"}));

    c.InvertRect({1, 1, 4, 3});  // twice is no change
    EXPECT_EQ(Picture(b), Rows({"...RR", "...RR", "...RR", "...RR"}));

    c.InvertRect({-3, -2, 2, 9});  // reaches past the bitmap on three sides
    EXPECT_EQ(Picture(b), Rows({"##.RR", "##.RR", "##.RR", "##.RR"}));

    c.IntersectClipRect({0, 2, 5, 4});
    c.InvertRect({0, 0, 5, 4});
    EXPECT_EQ(Picture(b), Rows({"##.RR", "##.RR", "..#AA", "..#AA"}));

    c.InvertRect({4, 3, 2, 1});  // a reversed rectangle is empty
    EXPECT_EQ(Picture(b), Rows({"##.RR", "##.RR", "..#AA", "..#AA"}));
}
