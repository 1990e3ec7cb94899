/*
 * Runs picture filters on small bitmaps and reads the pixels back. Per-pixel filters get a bitmap
 * of one flat colour, so a single expected colour serves for the whole picture. Geometric filters
 * mostly get a labelled bitmap whose Blue holds the column and Green the row, so a pixel tells
 * where it came from. A filter is built, set up through its setters and then applied; Apply
 * changes the bitmap in place, which is why many tests refill it before another run. The last
 * tests convert colours to hue, luminance and saturation and back, and put a bound on the rounding
 * loss.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Sources/ZuzAzuvazi.h"
#include "tests/chart/filters_test_util.h"

using namespace filters_test;

namespace {

// --- per-pixel filters ---------------------------------------------------------------------

struct PixelCase {
    const char* name;
    // Called once per row inside the loop, so settings made for one row can't leak into the next.
    std::function<TOwnedPtr<TTeeFilter>()> make;
    // Initialisers run Blue, Green, Red: {0, 0, 255} is red, not blue.
    TRGB in;
    TRGB out;
};

// F has to be named by the caller, while Setup is deduced from the lambda. The setup is captured
// by value because the returned function runs later, when the argument passed here is gone.
template <class F, class Setup> std::function<TOwnedPtr<TTeeFilter>()> With(Setup setup) {
    return [setup] {
        auto f = Make<F>();
        setup(*f);
        // The filter is held by its concrete type until setup has run, so setters of F can be
        // called. release() then hands it to a pointer of the base type, leaving a single owner.
        return TOwnedPtr<TTeeFilter>(f.release());
    };
}

// Inputs are picked to hit clamps and rounding as well as plain values. Brightness 10%: 240 + 26 =
// 266 stops at 255. Contrast 64: for 0 the change is 64 x -128 / 256 = -32, held at 0; for 127 it
// is -64 / 256, which truncates to 0, where rounding down would give 126. Color: Blue 200 - 300
// stops at 0 and Red 250 + 10 at 255. Gamma 50 squares the fraction: 255 x (128 / 255)^2 = 64.25,
// so 64.
TEST(PixelFilters, TableOfValues) {
    const PixelCase cases[] = {
        {"invert", With<TInvertFilter>([](auto&) {}), {0, 100, 255}, {255, 155, 0}},
        // Grey from B=40, G=100, R=200: (340) div 3; round(60 + 59 + 4.4); (2200 + 1600 + 200) shr 5.
        {"grey simple", With<TGrayScaleFilter>([](auto&) {}), {40, 100, 200}, {113, 113, 113}},
        {"grey eye", With<TGrayScaleFilter>([](auto& f) { f.SetMethod(gmEye); }), {40, 100, 200}, {123, 123, 123}},
        {"grey eye2", With<TGrayScaleFilter>([](auto& f) { f.SetMethod(gmEye2); }), {40, 100, 200}, {125, 125, 125}},
        // 255 x 0.1 in single precision is just above 25.5: +26.
        {"brightness 10%", With<TBrightnessFilter>([](auto& f) { f.SetAmount(10); }), {0, 100, 240}, {26, 126, 255}},
        {"brightness -30", With<TBrightnessFilter>([](auto& f) { f.SetAmount(-30); f.SetPercent(false); }),
         {10, 100, 255}, {0, 70, 225}},
        {"brightness 0", With<TBrightnessFilter>([](auto& f) { f.SetAmount(0); }), {1, 2, 3}, {1, 2, 3}},
        // c + (64 (c - 128)) div 256, truncating toward zero.
        {"contrast 64", With<TContrastFilter>([](auto& f) { f.SetAmount(64); f.SetPercent(false); }),
         {0, 100, 255}, {0, 93, 255}},
        {"contrast 64 at 200", With<TContrastFilter>([](auto& f) { f.SetAmount(64); f.SetPercent(false); }),
         {200, 127, 129}, {218, 127, 129}},
        // c + round(c 0.5) (c - 128) div 256: 100 -> 100 - 1400 div 256 = 95; 200 -> 228; 255 clamps.
        {"contrast 50%", With<TContrastFilter>([](auto& f) { f.SetAmount(50); }), {100, 200, 255}, {95, 228, 255}},
        {"color", With<TColorFilter>([](auto& f) { f.SetRed(10); f.SetBlue(-300); }), {200, 50, 250}, {0, 50, 255}},
        {"color none", With<TColorFilter>([](auto&) {}), {200, 50, 250}, {200, 50, 250}},
        // Gamma 0 uses 0.001: 255 stays, 254 becomes 5, 200 becomes 0.
        {"gamma 0", With<TGammaCorrectionFilter>([](auto& f) { f.SetAmount(0); }), {255, 254, 200}, {255, 5, 0}},
        {"gamma 100", With<TGammaCorrectionFilter>([](auto& f) { f.SetAmount(100); }), {0, 77, 254}, {0, 77, 254}},
        // 255 (i/255)^(1/0.7): 128 -> 95.27.
        {"gamma 70", With<TGammaCorrectionFilter>([](auto&) {}), {128, 0, 255}, {95, 0, 255}},
        {"gamma -50 as 50", With<TGammaCorrectionFilter>([](auto& f) { f.SetAmount(-50); }), {128, 64, 0}, {64, 16, 0}},
        // Grey 128 is H 160, L 121, S 0; luminance clamps at 255 and gives white.
        {"luminance", With<THueLumSatFilter>([](auto& f) { f.SetLuminance(240); }), {128, 128, 128}, {255, 255, 255}},
        // Red (H 0, L 120, S 240) turned by 80 is green.
        {"hue", With<THueLumSatFilter>([](auto& f) { f.SetHue(80); }), {0, 0, 255}, {0, 255, 0}},
        {"saturation off", With<THueLumSatFilter>([](auto& f) { f.SetSaturation(-255); }), {0, 0, 255},
         {128, 128, 128}},
    };
    for (const PixelCase& c : cases) {
        // Puts the row's name into the failure message, since the checks below are shared by all
        // rows.
        SCOPED_TRACE(c.name);
        TBitmap b;
        Flat(b, 3, 2, c.in);
        // The temporary filter lives to the end of this statement, long enough for Apply, and is
        // then freed.
        c.make()->Apply(&b);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const TRGB& p = Px(b, x, y);
                EXPECT_EQ(p.Blue, c.out.Blue);
                EXPECT_EQ(p.Green, c.out.Green);
                EXPECT_EQ(p.Red, c.out.Red);
            }
    }
}

TEST(PixelFilters, GrayScaleShortcut) {
    // Method 2 means gmEye, not gmEye2.
    TBitmap b;
    Flat(b, 2, 2, {40, 100, 200});
    // The filter's gmEye2 would give 125 for this colour, so 123 tells the two methods apart.
    TeeGrayScale(&b, false, 2);
    EXPECT_EQ(Px(b, 1, 1).Red, 123);
    // Refilled because the call above has already turned the bitmap grey.
    Flat(b, 2, 2, {40, 100, 200});
    // The second argument inverts the grey result: method 0 gives 113, and 255 - 113 = 142.
    TeeGrayScale(&b, true, 0);
    EXPECT_EQ(Px(b, 1, 1).Red, 255 - 113);
}

// Values straight after construction, before any setter. They matter for streaming too: a property
// equal to its declared default is left out, so constructor and declaration have to be changed
// together.
TEST(PixelFilters, AmountFilterDefaults) {
    EXPECT_EQ(Make<TMosaicFilter>()->GetAmount(), 8);
    EXPECT_EQ(Make<TBrightnessFilter>()->GetAmount(), 5);
    EXPECT_TRUE(Make<TContrastFilter>()->GetPercent());
    EXPECT_EQ(Make<TGammaCorrectionFilter>()->GetAmount(), 70);
    // Gamma's redeclared default keeps 70 out of streams.
    auto g = Make<TGammaCorrectionFilter>();
    const TPropInfo* amount = GetPropInfo(g.get(), "Amount");
    // Stops the test on a missing property, since the next line dereferences the pointer.
    ASSERT_TRUE(amount);
    EXPECT_TRUE(amount->IsDefault(g.get()));
    auto m = Make<TMosaicFilter>();
    // The constructor's 8 differs from the default declared for Amount, so a mosaic's amount does
    // get written.
    EXPECT_FALSE(GetPropInfo(m.get(), "Amount")->IsDefault(m.get()));
}

// --- geometry --------------------------------------------------------------------------

TEST(GeometricFilters, FlipRowsWithAndWithoutRegion) {
    TBitmap b;
    Label(b, 3, 10);
    // The class-level call needs no filter object and sets no region, so all ten rows take part:
    // row 0 ends up holding label 9.
    TTeeFilter::ApplyTo(TFlipFilter::StaticClass(), &b);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(Px(b, 1, y).Green, 9 - y);

    Label(b, 3, 10);
    auto f = Make<TFlipFilter>();
    // The region's last row is Top + Height, so a height of 3 covers four rows. Rows 3 and 6
    // change places, as do 4 and 5, and the rows outside stay put.
    f->GetRegion()->SetTop(3);
    f->GetRegion()->SetHeight(3);  // rows 3..6
    f->Apply(&b);
    const int rows[10] = {0, 1, 2, 6, 5, 4, 3, 7, 8, 9};
    for (int y = 0; y < 10; ++y) EXPECT_EQ(Px(b, 2, y).Green, rows[y]) << y;
}

// Origins lists the (column, row) labels row by row from the top left. With an odd width the
// middle column, 2, has no partner and stays where it is.
TEST(GeometricFilters, ReverseColumns) {
    TBitmap b;
    Label(b, 5, 2);
    TTeeFilter::ApplyTo(TReverseFilter::StaticClass(), &b);
    EXPECT_EQ(Origins(b), (std::vector<std::pair<int, int>>{{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0},
                                                             {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}));
}

// The result is twice as large along the mirror direction, with the original on one side and its
// reflection on the other. mdDown and mdRight keep the original at the top or left; mdUp and
// mdLeft keep it at the bottom or right, so there the reflection comes first.
TEST(GeometricFilters, MirrorDoublesInEachDirection) {
    using V = std::vector<std::pair<int, int>>;
    // w and h are the size after the filter, and origins has w x h entries in row order.
    struct Case { TMirrorDirection dir; int w, h; V origins; };
    // Source 2 x 2: (0,0) (1,0) / (0,1) (1,1).
    const Case cases[] = {
        {mdDown, 2, 4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 0}, {1, 0}}},
        {mdUp, 2, 4, {{0, 1}, {1, 1}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {mdRight, 4, 2, {{0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 1}, {0, 1}}},
        {mdLeft, 4, 2, {{1, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dir));
        TBitmap b;
        Label(b, 2, 2);
        auto f = Make<TMirrorFilter>();
        // Mirroring changes the bitmap's size, and the filter reports that it takes no region. The
        // Left set below must therefore have no effect on the result.
        EXPECT_FALSE(f->GetAllowRegion());
        f->SetDirection(c.dir);
        f->GetRegion()->SetLeft(1);  // ignored
        f->Apply(&b);
        EXPECT_EQ(b.GetWidth(), c.w);
        EXPECT_EQ(b.GetHeight(), c.h);
        EXPECT_EQ(Origins(b), c.origins);
    }
}

// Positive angles turn clockwise: after 90 degrees the top row is the source's left column read
// from the bottom, (0,1) then (0,0). Quarter turns must move pixels without blending, so the
// labels are compared exactly.
TEST(GeometricFilters, RotateQuarterTurnsExactly) {
    using V = std::vector<std::pair<int, int>>;
    // Source 3 x 2: (0,0) (1,0) (2,0) / (0,1) (1,1) (2,1).
    const V turn90{{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}};
    const V turn180{{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}};
    const V turn270{{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}};
    // storedAngle is what GetAngle returns afterwards: 450 comes back as 90. The large angle is
    // 360 x 2^40 + 270, still a whole number a double holds exactly, so comparing with == is
    // sound.
    struct Case { double angle; int w, h; const V* origins; double storedAngle; };
    const Case cases[] = {
        {90, 2, 3, &turn90, 90},
        {180, 3, 2, &turn180, 180},
        {270, 2, 3, &turn270, 270},
        {450, 2, 3, &turn90, 90},
        {360.0 * 1099511627776.0 + 270, 2, 3, &turn270, 270},  // reduced at once, not by a loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        TBitmap b;
        Label(b, 3, 2);
        auto f = Make<TRotateFilter>();
        f->SetAngle(c.angle);
        f->Apply(&b);
        EXPECT_EQ(f->GetAngle(), c.storedAngle);
        EXPECT_EQ(b.GetWidth(), c.w);
        EXPECT_EQ(b.GetHeight(), c.h);
        EXPECT_EQ(Origins(b), *c.origins);
    }
}

TEST(GeometricFilters, RotateOtherAnglesAndEdges) {
    TBitmap b;
    Label(b, 20, 10);
    auto f = Make<TRotateFilter>();
    f->SetAngle(45);
    f->SetBackColor(clRed);
    f->Apply(&b);
    // Bounding box of a 20 x 10 turned by 45 degrees: 21 x 21; corners are background.
    EXPECT_EQ(b.GetWidth(), 21);
    EXPECT_EQ(b.GetHeight(), 21);
    EXPECT_TRUE(Same(Px(b, 0, 0), {0, 0, 255}));
    // The centre of the result maps back to the source's centre, column 10 and row 5. Red 0 also
    // shows that it is picture and not the red background.
    const TRGB& centre = Px(b, 10, 10);
    EXPECT_EQ(centre.Red, 0);
    EXPECT_EQ(centre.Blue, 10);
    EXPECT_EQ(centre.Green, 5);

    Label(b, 20, 10);
    // Without AutoSize the turned picture has to fit the old size, so the bitmap stays 20 x 10.
    f->SetAutoSize(false);
    f->Apply(&b);
    EXPECT_EQ(b.GetWidth(), 20);
    EXPECT_EQ(b.GetHeight(), 10);

    // Zero, an ordinary angle, NaN and both infinities must all return and leave the bitmap as it
    // was. The label in the last row shows that the contents survive as well as the size.
    for (double angle : {0.0, 30.0, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(angle);
        TBitmap thin;
        Label(thin, 1, 5);  // too thin to turn except by 180
        auto g = Make<TRotateFilter>();
        g->SetAngle(angle);
        g->Apply(&thin);
        EXPECT_EQ(thin.GetWidth(), 1);
        EXPECT_EQ(thin.GetHeight(), 5);
        EXPECT_EQ(Px(thin, 0, 4).Green, 4);
    }
}

TEST(GeometricFilters, MosaicBlocks) {
    // 16 x 16 with Amount 8: bands of rows 0..7 and 8..15, blocks of columns 0..7 and 8..15.
    TBitmap b;
    Label(b, 16, 16);
    auto f = Make<TMosaicFilter>();
    f->Apply(&b);
    // Pixels from different corners of one block must agree, because a block is filled with its
    // mean colour. Truncating the mean would give 3 here, not 4.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{7, 7}, std::pair{3, 5}}) {
        EXPECT_EQ(Px(b, x, y).Blue, 4) << x << "," << y;  // mean 3.5 of 0..7, to even
        EXPECT_EQ(Px(b, x, y).Green, 4) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{8, 8}, std::pair{15, 15}, std::pair{9, 14}}) {
        EXPECT_EQ(Px(b, x, y).Blue, 12) << x << "," << y;  // mean 11.5 of 8..15, to even
        EXPECT_EQ(Px(b, x, y).Green, 12) << x << "," << y;
    }
    // The top right block: columns 8..15 average to 12 and rows 0..7 to 4, so the two directions
    // are not mixed up.
    EXPECT_EQ(Px(b, 12, 3).Blue, 12);
    EXPECT_EQ(Px(b, 12, 3).Green, 4);

    Label(b, 16, 16);
    // Amount 0 leaves the picture alone; pixel (5, 6) keeps its own label.
    f->SetAmount(0);
    f->Apply(&b);
    EXPECT_EQ(Px(b, 5, 6).Blue, 5);
}

TEST(GeometricFilters, TileRepeatsAShrunkCopy) {
    // 9 x 9 with 4 columns and rows: tiles of (8 div 4) = 2 pixels from the origin.
    TBitmap b;
    Label(b, 9, 9);
    auto f = Make<TTileFilter>();
    f->SetNumCols(4);
    f->SetNumRows(4);
    f->Apply(&b);
    // Four tiles of 2 pixels cover 0..7, so each pixel there must equal the one at the same place
    // in the first tile. Row and column 8 are left over and keep their labels.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_TRUE(Same(Px(b, x, y), Px(b, x % 2, y % 2))) << x << "," << y;
    EXPECT_LT(Px(b, 0, 0).Blue, Px(b, 1, 0).Blue);  // a shrunk picture, left to right
    EXPECT_LT(Px(b, 0, 0).Green, Px(b, 0, 1).Green);
    EXPECT_TRUE(Same(Px(b, 8, 8), {8, 8, 0}));  // beyond the last tile
    EXPECT_TRUE(Same(Px(b, 8, 3), {8, 3, 0}));

    // Tiles of one pixel are a nearest-neighbour copy: the top-left pixel everywhere.
    Label(b, 9, 9, 7);
    // 8 div 8 = 1 pixel per tile. The Red label of 7 shows that the third channel is copied too.
    f->SetNumCols(8);
    f->SetNumRows(8);
    f->Apply(&b);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_TRUE(Same(Px(b, x, y), {0, 0, 7})) << x << "," << y;

    // Zero and negative counts read back as 1 after Apply, which keeps the tile size from being
    // divided by zero.
    f->SetNumCols(0);
    f->SetNumRows(-3);
    Label(b, 9, 9);
    f->Apply(&b);
    EXPECT_EQ(f->GetNumCols(), 1);
    EXPECT_EQ(f->GetNumRows(), 1);
}

TEST(GeometricFilters, ZoomCropsTheMiddleAndStretchesItBack) {
    // 200 x 100 at 10 percent: 180 x 90 from (10, 5) stretched to 200 x 100.
    TBitmap b;
    Label(b, 200, 100);
    auto f = Make<TZoomFilter>();
    EXPECT_EQ(f->GetPercent(), 10);
    f->Apply(&b);
    EXPECT_EQ(b.GetWidth(), 200);
    EXPECT_EQ(b.GetHeight(), 100);
    EXPECT_EQ(Px(b, 0, 0).Blue, 10);
    EXPECT_EQ(Px(b, 0, 0).Green, 5);
    // Ten percent takes 20 columns and 10 rows away, half on each side. The last pixel then reads
    // column 10 + 179 = 189 and row 5 + 89 = 94, with integer division.
    EXPECT_EQ(Px(b, 199, 99).Blue, 10 + 199 * 180 / 200);
    EXPECT_EQ(Px(b, 199, 99).Green, 5 + 99 * 90 / 100);

    // Inside a region only that part is zoomed.
    Label(b, 20, 20);
    f->SetPercent(50);  // a 10 x 10 region keeps its middle 6 x 6... (dx = round(2.5) = 2)
    // The rectangle's edges are inclusive, so 5..14 is 10 pixels. With 2 cut from each side, the
    // region's first pixel shows source column and row 5 + 2 = 7; pixels 4 and 15 lie just outside
    // and keep their labels.
    f->GetRegion()->SetRectangle({5, 5, 14, 14});
    f->Apply(&b);
    EXPECT_EQ(Px(b, 4, 4).Blue, 4);
    EXPECT_EQ(Px(b, 15, 15).Blue, 15);
    EXPECT_EQ(Px(b, 5, 5).Blue, 7);
    EXPECT_EQ(Px(b, 5, 5).Green, 7);
}

TEST(GeometricFilters, ResizeAndCrop) {
    TBitmap b;
    Label(b, 4, 4);
    auto resize = Make<TResizeFilter>();
    resize->Apply(&b);  // 0 x 0 does nothing
    EXPECT_EQ(b.GetWidth(), 4);
    resize->SetWidth(8);
    resize->SetHeight(1);  // below 2 pixels: nearest neighbour
    resize->Apply(&b);
    EXPECT_EQ(b.GetWidth(), 8);
    EXPECT_EQ(b.GetHeight(), 1);
    // Four columns become eight, so target x reads source x x 4 / 8: 7 gives 3 and 2 gives 1.
    EXPECT_EQ(Px(b, 7, 0).Blue, 3);
    EXPECT_EQ(Px(b, 2, 0).Blue, 1);

    Label(b, 8, 8);
    auto crop = Make<TCropFilter>();
    crop->SetLeft(2);
    crop->SetTop(4);
    crop->SetWidth(4);
    crop->SetHeight(2);
    // The cut-out is stretched back over the old 8 x 8 size. Its corners are source (2, 4) and (5,
    // 5), as 2 + 4 - 1 = 5 and 4 + 2 - 1 = 5.
    crop->Apply(&b);
    EXPECT_EQ(b.GetWidth(), 8);
    EXPECT_EQ(Px(b, 0, 0).Blue, 2);
    EXPECT_EQ(Px(b, 0, 0).Green, 4);
    EXPECT_EQ(Px(b, 7, 7).Blue, 5);
    EXPECT_EQ(Px(b, 7, 7).Green, 5);
}

TEST(GeometricFilters, BevelBrightensTopLeftDarkensBottomRight) {
    TBitmap b;
    Flat(b, 10, 8, {100, 100, 100});
    auto f = Make<TBevelFilter>();
    f->SetSize(2);
    f->SetBright(300);  // taken as 255
    f->Apply(&b);
    // With Size 2 the edge bands are two pixels deep: 100 + 255 stops at 255 and 100 - 255 at 0,
    // while the inside stays 100.
    EXPECT_EQ(Px(b, 5, 0).Red, 255);
    EXPECT_EQ(Px(b, 5, 1).Red, 255);
    EXPECT_EQ(Px(b, 5, 7).Red, 0);
    EXPECT_EQ(Px(b, 0, 5).Red, 255);
    EXPECT_EQ(Px(b, 9, 5).Red, 0);
    EXPECT_EQ(Px(b, 5, 3).Red, 100);
    // The bitmap is not refilled, so the checks below use rows the first bevel left at 100. Row 2
    // becomes 100 + 10 and row 5 becomes 100 - 10. An enormous size must neither overflow nor
    // cross the middle.
    f->SetSize(2147483647);  // stops at the middle
    f->SetBright(10);
    f->Apply(&b);
    EXPECT_EQ(Px(b, 5, 2).Red, 110);
    EXPECT_EQ(Px(b, 5, 5).Red, 90);
    EXPECT_EQ(Px(b, 5, 3).Red, 100);  // rows 3 and 4 are the middle of 8
}

// --- HLS ---------------------------------------------------------------------------------

TEST(Hls, KnownValues) {
    // Hue, luminance and saturation run on a scale of 240, not 255. Greys have no hue of their own
    // and report 160.
    struct Case { TColor color; uint16_t h, l, s; };
    const Case cases[] = {
        {clRed, 0, 120, 240}, {clLime, 80, 120, 240}, {clBlue, 160, 120, 240}, {clYellow, 40, 120, 240},
        {clWhite, 160, 240, 0}, {clBlack, 160, 0, 0}, {RGB(128, 128, 128), 160, 121, 0}, {clNavy, 160, 61, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        // Starting from 1 makes sure an expected 0 was really written by the call.
        uint16_t h = 1, l = 1, s = 1;
        ColorToHLS(c.color, h, l, s);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(l, c.l);
        EXPECT_EQ(s, c.s);
    }
    for (TColor c : {clRed, clLime, clBlue, clYellow, clWhite, clBlack}) {
        uint16_t h = 0, l = 0, s = 0;
        ColorToHLS(c, h, l, s);
        EXPECT_EQ(HLSToColor(h, l, s), c);
    }
    // These are navy's values from the table, yet blue returns as 130, not 128: 61 x 2 x 255 / 240
    // = 129.6. The 240 scale has fewer steps than a channel, so exact round trips hold just for
    // some colours.
    EXPECT_EQ(HLSToColor(160, 61, 240), RGB(0, 0, 130));
    // Any 16-bit input stays within the channels.
    EXPECT_EQ(HLSToColor(65535, 240, 65535), HLSToColor(65535 % 240, 240, 65535));
}

// Index 0 is red, 1 green and anything else blue, so the round trip can loop over the channels.
int Channel(TColor c, int i) { return i == 0 ? GetRValue(c) : i == 1 ? GetGValue(c) : GetBValue(c); }

TEST(Hls, RoundTrips) {
    // Greys come back within one step; other colours within one hue step of the 240 scale
    // (255 / 40, so at most 7 per channel).
    for (int v = 0; v < 256; ++v) {
        uint16_t h = 0, l = 0, s = 0;
        ColorToHLS(RGB(v, v, v), h, l, s);
        EXPECT_LE(std::abs(GetRValue(HLSToColor(h, l, s)) - v), 1) << v;
    }
    int worst = 0;
    // The uneven steps sample 86 x 52 x 37 = 165464 colours, enough to cover the cube without
    // trying all 16 million. The largest error is gathered and checked once, so a failure gives
    // one message.
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 7) {
                uint16_t h = 0, l = 0, s = 0;
                ColorToHLS(RGB(r, g, b), h, l, s);
                const TColor back = HLSToColor(h, l, s);
                for (int i = 0; i < 3; ++i) worst = std::max(worst, std::abs(Channel(back, i) - Channel(RGB(r, g, b), i)));
            }
    EXPECT_LE(worst, 7);
    // From the HLS side: the hue of saturated colours comes back within one step.
    int worstHue = 0;
    // Stays with strong colours of middling luminance. Near grey, black or white the channels lie
    // so close together that many hues round to the same colour.
    for (int h = 0; h < 240; ++h)
        for (int l = 60; l <= 180; l += 6)
            for (int s = 200; s <= 240; s += 8) {
                uint16_t h2 = 0, l2 = 0, s2 = 0;
                ColorToHLS(HLSToColor(h, l, s), h2, l2, s2);
                const int d = std::abs(h2 - h);
                // Hue is a circle, so the shorter way round counts: 239 against 0 is a distance of
                // 1, not 239.
                worstHue = std::max(worstHue, std::min(d, 240 - d));
            }
    EXPECT_LE(worstHue, 1);
}

}  // namespace
