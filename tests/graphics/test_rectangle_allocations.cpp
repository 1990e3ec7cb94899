// The chart's bars are rectangles with a thin solid pen (or none) and any brush, thousands a
// frame, often under a clip: drawing one takes no memory from the heap. Nor does a pie slice
// under such a pen, once a pie of its size has been drawn.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/graphics/Bitmap.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counting every allocation of the program; only the test below looks at the count.
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// GCC at -O1 takes a call of operator new, when not inlined, for the standard one, and then
// sees its memory freed by the malloc family: both are replaced here, so they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

TEST(RectangleAllocations, PlainRectanglesTakeNoHeapMemory) {
    TBitmap b;
    b.SetSize(200, 150);
    TCanvas& c = *b.Canvas();
    const TRegion ring = TRegion::Combine(TRegion::FromEllipse(TRect{0, 0, 200, 150}),
                                          TRegion::FromRect(TRect{80, 60, 120, 90}), RGN_DIFF);
    struct TCase {
        TPenStyle Pen;
        TBrushStyle Brush;
        TPenMode Mode;
        bool Clip;
    };
    const TCase cases[] = {
        {psSolid, bsSolid, pmCopy, false}, {psSolid, bsSolid, pmCopy, true},  {psClear, bsSolid, pmCopy, true},
        {psSolid, bsClear, pmXor, true},   {psSolid, bsDiagCross, pmCopy, false},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(int(k.Brush));
        c.Pen()->SetStyle(k.Pen);
        c.Pen()->SetMode(k.Mode);
        c.Brush()->SetStyle(k.Brush);
        c.SelectClipRgn(k.Clip ? &ring : nullptr);
        // The first call may set up what the canvas keeps.
        c.Rectangle(1, 1, 5, 5);
        const long before = gAllocations.load();
        for (int i = 0; i < 300; ++i) c.Rectangle(i % 190 - 5, i % 140 - 3, i % 190 + 12, i % 140 + 40);
        EXPECT_EQ(gAllocations.load() - before, 0);
    }
}

TEST(PieAllocations, SlicesTakeNoHeapMemoryOnceAPieIsDrawn) {
    TBitmap b;
    b.SetSize(400, 300);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetStyle(bsSolid);
    const TRegion box = TRegion::FromRect(TRect{20, 10, 380, 290});
    auto pie = [&c] {
        // Twelve slices of a circle reaching beyond the surface, counter-clockwise from the right.
        for (int k = 0; k < 12; ++k) {
            const double a0 = k * 0.5236, a1 = (k + 1) * 0.5236;
            c.Pie(-40, -20, 440, 320, 200 + int(300 * std::cos(a0)), 150 - int(300 * std::sin(a0)),
                  200 + int(300 * std::cos(a1)), 150 - int(300 * std::sin(a1)));
        }
    };
    for (const TPenStyle pen : {psSolid, psClear})
        for (const bool clip : {false, true}) {
            SCOPED_TRACE(int(pen) * 2 + clip);
            c.Pen()->SetStyle(pen);
            c.SelectClipRgn(clip ? &box : nullptr);
            // The first pie may set up what the slices keep.
            pie();
            const long before = gAllocations.load();
            pie();
            EXPECT_EQ(gAllocations.load() - before, 0);
        }
}
