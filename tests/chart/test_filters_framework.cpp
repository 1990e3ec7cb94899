/*
 * Checks what the image filters share: the rectangle a filter works on, the scan line table, 3 x 3
 * convolution, filter lists and the streaming of filtered pictures. The pixel tests build a small
 * bitmap with known values, run a filter or a list over it and compare with results worked out by
 * hand. Label puts a pixel's x in Blue and its y in Green, so a moved or skipped pixel shows,
 * while Flat and Spot give even areas for the arithmetic. The streaming tests write a component
 * holding a filter list, read it into another one and check classes and settings there.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Sources/ZuzAzuvazi.h"
#include "platform/classes/Streams.h"
#include "platform/forms/Forms.h"
#include "tests/chart/filters_test_util.h"

using namespace filters_test;

namespace {

// One region and the WorkRect it must give on the 40 x 30 bitmap. With region false the filter's
// region is never asked for, which must give the same whole bitmap as a region of four zeros.
struct RegionCase {
    bool region;
    int left, top, width, height;
    TRect expected;
};

// A width or height of 0 means up to the bitmap's edge; otherwise right is left + width, capped at
// the last pixel: 10 + 20 = 30, but 10 + 100 becomes 39. A region starting beyond the bitmap
// collapses onto its own corner (50, 40), and a negative corner is kept as it is, so the result
// may still lie outside the bitmap.
TEST(FilterFramework, RegionGivesWorkingRectangle) {
    // A 40 x 30 bitmap; right and bottom are inclusive pixel indexes, before clipping.
    const RegionCase cases[] = {
        {false, 0, 0, 0, 0, {0, 0, 39, 29}},
        {true, 0, 0, 0, 0, {0, 0, 39, 29}},
        {true, 10, 5, 0, 0, {10, 5, 39, 29}},
        {true, 10, 0, 20, 0, {10, 0, 30, 29}},
        {true, 10, 5, 100, 100, {10, 5, 39, 29}},
        {true, 50, 40, 0, 0, {50, 40, 50, 40}},
        {true, -5, -3, 10, 8, {-5, -3, 5, 5}},
    };
    TBitmap b(40, 30);
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height);
        auto f = Make<TInvertFilter>();
        if (c.region) {
            TFilterRegion* g = f->GetRegion();
            g->SetLeft(c.left);
            g->SetTop(c.top);
            g->SetWidth(c.width);
            g->SetHeight(c.height);
        }
        EXPECT_EQ(f->WorkRect(&b), c.expected);
    }
}

// The rectangle's right and bottom are left + width and top + height, so 13 - 3 gives a width of
// 10, and reading the property back must return the same four numbers.
TEST(FilterFramework, RegionRectangleProperty) {
    TFilterRegion g;
    g.SetRectangle({3, 4, 13, 24});
    EXPECT_EQ(g.GetLeft(), 3);
    EXPECT_EQ(g.GetTop(), 4);
    EXPECT_EQ(g.GetWidth(), 10);
    EXPECT_EQ(g.GetHeight(), 20);
    EXPECT_EQ(g.GetRectangle(), (TRect{3, 4, 13, 24}));
}

// Where the test above looks at the rectangle alone, this one applies the filter, so a rectangle
// reaching outside must be cut to the 8 x 6 bitmap before pixels are touched. In the last case
// -2147483647 + 2147483647 is exactly 0, so the sum does not overflow and only pixel (0, 0) is
// inverted.
TEST(FilterFramework, RegionOutsideTheBitmapIsClipped) {
    struct Case { int left, top, width, height; int lastX, lastY; };  // lastX < 0: nothing changes
    const Case cases[] = {
        {-5, -3, 10, 8, 5, 5},        // reaches in from the top-left corner
        {6, 4, 0, 0, 7, 5},           // to the edges
        {50, 2, 0, 0, -1, -1},        // starts right of the bitmap
        {2, 60, 0, 0, -1, -1},        // starts below it
        {-100, -100, 50, 50, -1, -1}, // ends before it
        {-2147483647, -2147483647, 2147483647, 2147483647, 0, 0},  // ends at (0, 0)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
        TBitmap b;
        Label(b, 8, 6);
        auto f = Make<TInvertFilter>();
        f->GetRegion()->SetRectangle(Bounds(0, 0, 0, 0));
        f->GetRegion()->SetLeft(c.left);
        f->GetRegion()->SetTop(c.top);
        f->GetRegion()->SetWidth(c.width);
        f->GetRegion()->SetHeight(c.height);
        f->Apply(&b);
        const int x0 = std::max(c.left, 0), y0 = std::max(c.top, 0);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                // lastX and lastY are inclusive: left -5 with width 10 ends at 5, so columns 0 to
                // 5 change. Outside the region Blue must still be the x that Label wrote.
                const bool inside = c.lastX >= 0 && x >= x0 && x <= c.lastX && y >= y0 && y <= c.lastY;
                EXPECT_EQ(Px(b, x, y).Blue, inside ? 255 - x : x) << x << "," << y;
            }
    }
}

TEST(FilterFramework, ScanLineTable) {
    // The table starts with one null entry, so the empty bitmap must clear it rather than leave it
    // alone. The same table then serves the next two bitmaps, and its size must follow each one's
    // height.
    TRGBArray lines{nullptr};
    TBitmap empty;
    TeeCalcLines(lines, &empty);
    EXPECT_TRUE(lines.empty());
    TBitmap one(5, 1);
    TeeCalcLines(lines, &one);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(lines[0]), one.ScanLine(0));
    TBitmap b(5, 7);  // rows padded to 16 bytes
    TeeCalcLines(lines, &b);
    ASSERT_EQ(lines.size(), 7u);
    for (int y = 0; y < 7; ++y) EXPECT_EQ(reinterpret_cast<uint8_t*>(lines[y]), b.ScanLine(y));
}

// A 5 x 5 of 100 with a 200 in the centre and a 0 at (1, 1), in every channel.
void Spot(TBitmap& b) {
    Flat(b, 5, 5, {100, 100, 100});
    Px(b, 2, 2) = {200, 200, 200};
    Px(b, 1, 1) = {0, 0, 0};
}

TEST(FilterConvolve, InnerPixelsByHandRingUnchanged) {
    TBitmap b;
    Spot(b);
    auto f = Make<TConvolveFilter>();
    // The weights add up to 5 - 4 = 1, so flat areas keep their value and the factor read back as
    // Weight, one over the sum, is 1.
    f->SetKernel({0, -1, 0, -1, 5, -1, 0, -1, 0});
    f->Apply(&b);
    EXPECT_EQ(f->GetWeight(), 1.0f);
    // The entry for (3,3) shows that neighbours are read from the picture as it was before the
    // pass: 500 - 400 = 100. Working in place row by row, it would meet the new zeros at (3,2) and
    // (2,3) and get 500 - 200 instead.
    const int expected[3][3] = {
        {0, 100, 100},  // (1,1): 0 - 400 clamps to 0; (2,1): 500 - 400; (3,1): 500 - 400
        {100, 255, 0},  // (1,2): 500 - 400; (2,2): 1000 - 400 clamps; (3,2): 500 - 500
        {100, 0, 100},  // (1,3); (2,3): 500 - 500; (3,3)
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // A pixel on the border has no full 3 x 3 neighbourhood, so the filter leaves it at
            // its old value.
            const bool ring = x == 0 || y == 0 || x == 4 || y == 4;
            const int want = ring ? 100 : expected[y - 1][x - 1];
            EXPECT_EQ(Px(b, x, y).Red, want) << x << "," << y;
            EXPECT_EQ(Px(b, x, y).Blue, want) << x << "," << y;
        }
}

TEST(FilterConvolve, BlurStepsZeroAndTwo) {
    auto spot = [](TBitmap& b) {
        Flat(b, 5, 5, {0, 0, 0});
        Px(b, 2, 2).Blue = 90;
    };
    TBitmap b;
    spot(b);
    auto blur = Make<TBlurFilter>();
    // No steps means no pass at all, so the bitmap is still the original spot when the two-step
    // run below starts from it.
    blur->SetSteps(0);
    blur->Apply(&b);
    EXPECT_EQ(Px(b, 2, 2).Blue, 90);
    EXPECT_EQ(Px(b, 1, 1).Blue, 0);

    // Pass 1 spreads 90/9 = 10 over the inner 3 x 3; pass 2 averages that again.
    blur->SetSteps(2);
    blur->Apply(&b);
    EXPECT_FLOAT_EQ(blur->GetWeight(), 1.0f / 9.0f);
    // After pass 1 a corner of the inner square sees four tens, 40 / 9 = 4.4, giving 4; a side
    // sees six, 60 / 9 = 6.7, giving 7; the centre sees all nine and stays 10. Results are rounded
    // to the nearest value, not cut off.
    const int expected[3][3] = {{4, 7, 4}, {7, 10, 7}, {4, 7, 4}};
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) EXPECT_EQ(Px(b, x, y).Blue, expected[y - 1][x - 1]) << x << "," << y;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Px(b, i, 0).Blue, 0);
        EXPECT_EQ(Px(b, 0, i).Blue, 0);
    }
}

TEST(FilterConvolve, BlurWithAHugeStepCountStopsOnceNothingChanges) {
    // A streamed Steps of 2^31 - 1 must end; the picture settles long before that, so the
    // result is the same as with any step count past the settling point.
    auto blur = [](TBitmap& b, int steps) {
        Flat(b, 9, 9, {0, 0, 0});
        Px(b, 4, 4) = {250, 120, 30};
        auto f = Make<TBlurFilter>();
        f->SetSteps(steps);
        f->Apply(&b);
    };
    TBitmap settled, huge;
    // The comparison holds only if 200 passes are already past the settling point for this 9 x 9
    // picture; a larger bitmap may need a higher count here.
    blur(settled, 200);
    blur(huge, INT_MAX);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(huge.PixelColor(x, y), settled.PixelColor(x, y)) << x << "," << y;
}

TEST(FilterConvolve, ZeroSumKernelRaisesBeforeAnyChange) {
    TBitmap b;
    Spot(b);
    auto blur = Make<TBlurFilter>();
    // Amount 1 gives a kernel sum of 9, as the weight of 1 / 9 above shows, and -8 brings it to 0,
    // for which no reciprocal exists. The error must come before the first pixel is written, so
    // the centre keeps its 200.
    blur->SetAmount(-8);
    EXPECT_THROW(blur->Apply(&b), EFilterKernelError);
    EXPECT_EQ(Px(b, 2, 2).Red, 200);
    // The lines-ready switch was cleared: a later pass on another bitmap builds its own table.
    blur->SetAmount(1);
    // A different size from the first bitmap, so row pointers kept from the failed pass would not
    // fit it.
    TBitmap other;
    Flat(other, 4, 4, {9, 9, 9});
    blur->Apply(&other);
    EXPECT_EQ(Px(other, 1, 1).Red, 9);
}

// With fewer than three pixels in either direction no pixel has a full neighbourhood, so nothing
// may change, even with two convolutions run one after the other.
TEST(FilterConvolve, SmallBitmapsUnchanged) {
    for (auto [w, h] : {std::pair{2, 5}, std::pair{5, 2}, std::pair{1, 1}}) {
        TBitmap b;
        Label(b, w, h, 50);
        TFilterItems items(nullptr);
        items.Add(TSharpenFilter::StaticClass());
        items.Add(TSoftenFilter::StaticClass());
        items.ApplyTo(&b);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_TRUE(Same(Px(b, x, y), {uint8_t(x), uint8_t(y), 50}));
    }
}

TEST(FilterConvolve, PresetsOnFlatAndEdges) {
    // Flat areas keep their colour through sharpen, emboss and soften.
    for (TClass cls : {TSharpenFilter::StaticClass(), TEmbossFilter::StaticClass(), TSoftenFilter::StaticClass()}) {
        SCOPED_TRACE(cls->Name);
        TBitmap b;
        Flat(b, 6, 6, {30, 60, 90});
        TTeeFilter::ApplyTo(cls, &b);
        EXPECT_TRUE(Same(Px(b, 2, 3), {30, 60, 90}));
    }
    // Soften: the mean of the pixel and its right, lower and lower-right neighbours.
    TBitmap b;
    Flat(b, 5, 5, {0, 0, 0});
    Px(b, 3, 3).Red = 100;
    Px(b, 2, 3).Red = 2;
    TTeeFilter::ApplyTo(TSoftenFilter::StaticClass(), &b);
    EXPECT_EQ(Px(b, 2, 2).Red, 26);  // (100 + 2) / 4 = 25.5, to even 26
    // Only the 100 below falls into this pixel's window: 100 / 4 = 25. At (2,3) its own 2 and the
    // 100 to its right make 25.5 again, so 26.
    EXPECT_EQ(Px(b, 3, 2).Red, 25);
    EXPECT_EQ(Px(b, 2, 3).Red, 26);
}

// --- lists and pictures ------------------------------------------------------------------

TEST(FilterItems, AppliesEnabledItemsInOrder) {
    TFilterItems items(nullptr);
    auto* bright = static_cast<TBrightnessFilter*>(items.Add(TBrightnessFilter::StaticClass()));
    // Makes the amount a plain number added to each channel; as a percentage, 100 would drive
    // every channel to 255 and hide the labels.
    bright->SetPercent(false);
    bright->SetAmount(100);
    items.Add(TInvertFilter::StaticClass());
    auto* off = items.Add(TFlipFilter::StaticClass());
    // A disabled item stays in the list but must be passed over; a flip in either direction would
    // change the pixels checked below.
    off->SetEnabled(false);
    TBitmap b;
    Label(b, 4, 3, 10);
    items.ApplyTo(&b);
    // Brighten then invert: 255 - (c + 100); not flipped.
    EXPECT_TRUE(Same(Px(b, 1, 0), {154, 155, 145}));
    EXPECT_TRUE(Same(Px(b, 3, 2), {152, 153, 145}));
}

TEST(FilterItems, AssignKeepsClassesAndSettings) {
    TFilterItems a(nullptr), b(nullptr);
    auto* tile = static_cast<TTileFilter*>(a.Add(TTileFilter::StaticClass()));
    tile->SetNumCols(5);
    tile->GetRegion()->SetLeft(7);
    auto* rot = static_cast<TRotateFilter*>(a.Add(TRotateFilter::StaticClass()));
    rot->SetAngle(33.25);
    rot->SetEnabled(false);
    // The target already holds a filter, so the count of 2 below proves that Assign replaces the
    // list instead of adding to it.
    b.Add(TInvertFilter::StaticClass());
    b.Assign(&a);
    ASSERT_EQ(b.Count(), 2);
    auto* t2 = dynamic_cast<TTileFilter*>(b.Get(0));
    auto* r2 = dynamic_cast<TRotateFilter*>(b.Get(1));
    ASSERT_TRUE(t2 && r2);
    EXPECT_EQ(t2->GetNumCols(), 5);
    EXPECT_EQ(t2->GetRegion()->GetLeft(), 7);
    EXPECT_EQ(r2->GetAngle(), 33.25);
    EXPECT_FALSE(r2->GetEnabled());
}

TEST(TeePicture, FilteredIsTheGraphicUntilThereAreFilters) {
    TTeePicture pic;
    // With no graphic there is nothing to filter, and the result is null rather than an empty
    // bitmap.
    EXPECT_EQ(pic.Filtered(), nullptr);
    TBitmap* g = pic.Bitmap();
    Label(*g, 3, 2);
    EXPECT_EQ(pic.Filtered(), g);
    pic.GetFilters();  // an empty list still shows the graphic itself
    EXPECT_EQ(pic.Filtered(), g);
    EXPECT_FALSE(pic.FiltersStored());

    pic.GetFilters()->Add(TInvertFilter::StaticClass());
    auto* out = dynamic_cast<TBitmap*>(pic.Filtered());
    ASSERT_TRUE(out);
    EXPECT_NE(out, g);
    // Label wrote Blue = 2 at x = 2, so the output has 255 - 2 = 253 while the graphic keeps its
    // 2. Filtering the graphic in place would turn it back to 2 on the next call.
    EXPECT_EQ(Px(*out, 2, 1).Blue, 253);
    EXPECT_EQ(Px(*g, 2, 1).Blue, 2);
    // Redone on every call, from the unchanged graphic.
    EXPECT_EQ(Px(*static_cast<TBitmap*>(pic.Filtered()), 2, 1).Blue, 253);

    TTeePicture copy;
    copy.Assign(&pic);
    ASSERT_TRUE(copy.HasFilters());
    EXPECT_EQ(copy.GetFilters()->Count(), 1);
    TTeePicture plain;
    // Assigning from a picture without filters must also take away those the target had.
    copy.Assign(&plain);
    EXPECT_FALSE(copy.HasFilters());
}

// --- "FilterItems" stream ----------------------------------------------------------------

class TFilteredHolder : public TComponent {
    WT_CLASS(TFilteredHolder, TComponent)
public:
    explicit TFilteredHolder(TComponent* owner) : TComponent(owner) {}
    TTeePicture* GetPicture() { return &FPicture; }
    // Publishing the picture as an object property is what makes its list appear in the stream as
    // Picture.FilterItems.
    static void DeclareProperties(TPropertyTable<TFilteredHolder>& p) { p.Object("Picture", &TFilteredHolder::GetPicture); }
    // Held by value, so the pointer from GetPicture is good only as long as the holder lives.
    TTeePicture FPicture;
};

// Sets some properties away from their defaults and leaves others, such as Steps and AutoSize,
// alone, so that both kinds go through the stream. CheckTwo expects exactly these values; change
// the two together.
void FillTwo(TFilterItems* items) {
    auto* blur = static_cast<TBlurFilter*>(items->Add(TBlurFilter::StaticClass()));
    blur->SetAmount(3);
    blur->SetEnabled(false);
    blur->GetRegion()->SetLeft(2);
    auto* rot = static_cast<TRotateFilter*>(items->Add(TRotateFilter::StaticClass()));
    rot->SetAngle(45.5);
    rot->SetBackColor(clRed);
}

// Steps, AutoSize and the second filter's Enabled were not set by FillTwo, so here they must come
// back as defaults. A failed ASSERT leaves only this function, and the calling test goes on.
void CheckTwo(TFilterItems* items) {
    ASSERT_EQ(items->Count(), 2);
    auto* blur = dynamic_cast<TBlurFilter*>(items->Get(0));
    auto* rot = dynamic_cast<TRotateFilter*>(items->Get(1));
    ASSERT_TRUE(blur && rot);
    EXPECT_EQ(blur->GetAmount(), 3);
    EXPECT_EQ(blur->GetSteps(), 1);
    EXPECT_FALSE(blur->GetEnabled());
    EXPECT_EQ(blur->GetRegion()->GetLeft(), 2);
    EXPECT_EQ(rot->GetAngle(), 45.5);
    EXPECT_EQ(rot->GetBackColor(), clRed);
    EXPECT_TRUE(rot->GetAutoSize());
    EXPECT_TRUE(rot->GetEnabled());
}

TEST(FilterStream, TwoFiltersThroughTextAndBinary) {
    TFilteredHolder holder(nullptr);
    holder.SetName("Holder");
    FillTwo(holder.GetPicture()->GetFilters());
    const String text = ComponentToText(&holder);
    EXPECT_NE(text.find("Picture.FilterItems = <"), String::npos) << text;
    EXPECT_NE(text.find("ItemClass = 'TBlurFilter'"), String::npos) << text;
    EXPECT_NE(text.find("Region.Left = 2"), String::npos) << text;
    // The class name belongs to each item and must not be written as a property of the picture.
    EXPECT_EQ(text.find("Picture.ItemClass"), String::npos) << text;
    EXPECT_EQ(text.find("Steps"), String::npos) << text;  // defaults left out

    TFilteredHolder fromText(nullptr);
    fromText.GetPicture()->GetFilters()->Add(TInvertFilter::StaticClass());  // replaced by the read
    TextToComponent(text, &fromText);
    CheckTwo(fromText.GetPicture()->GetFilters());

    TMemoryStream bin;
    TWriter(&bin).WriteRootComponent(&holder);
    // Writing left the position at the end of the stream, so it has to go back to the start before
    // reading.
    bin.SetPosition(0);
    TFilteredHolder fromBinary(nullptr);
    TReader(&bin).ReadRootComponent(&fromBinary);
    CheckTwo(fromBinary.GetPicture()->GetFilters());

    // The binary form turned into text reads the same as the text the writer's path gave.
    bin.SetPosition(0);
    TMemoryStream asText;
    ObjectBinaryToText(&bin, &asText);
    // The length comes from the stream's size, since its bytes are not taken to end in a zero.
    EXPECT_EQ(String(reinterpret_cast<const char*>(asText.Memory()), size_t(asText.Size())), text);
}

TEST(FilterStream, DefaultBlurWritesOnlyItsClass) {
    TFilteredHolder holder(nullptr);
    holder.SetName("Holder");
    holder.GetPicture()->GetFilters()->Add(TBlurFilter::StaticClass());
    const String text = ComponentToText(&holder);
    // Cuts out the text from the property's name to the end of the list, so that the holder's own
    // properties do not enter the count of equals signs.
    const size_t from = text.find("FilterItems = <"), to = text.find("end>");
    ASSERT_NE(from, String::npos);
    ASSERT_NE(to, String::npos);
    const String items = text.substr(from, to - from);
    EXPECT_NE(items.find("ItemClass = 'TBlurFilter'"), String::npos) << text;
    EXPECT_EQ(std::count(items.begin(), items.end(), '='), 2) << text;  // the property's own and ItemClass
    TFilteredHolder back(nullptr);
    TextToComponent(text, &back);
    ASSERT_EQ(back.GetPicture()->GetFilters()->Count(), 1);
    auto* blur = dynamic_cast<TBlurFilter*>(back.GetPicture()->GetFilters()->Get(0));
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->GetAmount(), 1);
    EXPECT_EQ(blur->GetSteps(), 1);
}

TEST(FilterStream, UnknownOrForeignClassFailsTheRead) {
    // Registered so that its name can be found: the read then has to refuse it for not being a
    // filter, while the other name fails for not being known.
    RegisterClass(TFilteredHolder::StaticClass());
    for (const char* name : {"TNoSuchFilter", "TFilteredHolder"}) {
        SCOPED_TRACE(name);
        const String text = String("object Holder: TFilteredHolder\n  Picture.FilterItems = <\n    item\n") +
                            "      ItemClass = 'TInvertFilter'\n    end\n    item\n      ItemClass = '" + name +
                            "'\n    end>\nend\n";
        TFilteredHolder back(nullptr);
        EXPECT_THROW(TextToComponent(text, &back), EReadError);
        // Items read before the bad one stay.
        ASSERT_EQ(back.GetPicture()->GetFilters()->Count(), 1);
        EXPECT_TRUE(back.GetPicture()->GetFilters()->Get(0)->Is<TInvertFilter>());
    }
}

}  // namespace

namespace {

TEST(ImageFiltered, FiltersTheResampledPictureAndStreamsThem) {
    Application->Initialize();  // controls need the application object
    TImageFiltered image(nullptr);
    image.SetName("Image1");
    Label(*image.Picture()->Bitmap(), 4, 2, 20);
    image.GetFilters()->Add(TInvertFilter::StaticClass());
    auto out = image.Filtered();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetWidth(), 4);
    EXPECT_TRUE(Same(Px(*out, 3, 1), {252, 254, 235}));

    // What the control shows on screen is the filtered picture too.
    image.SetBounds(0, 0, 4, 2);
    image.FiltersChanged();
    auto shown = image.GrabImage();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(Same(Px(*shown, 3, 1), {252, 254, 235}));

    image.SetBounds(0, 0, 8, 6);
    image.SetStretch(true);  // the picture fills the control: resampled before filtering
    out = image.Filtered();
    EXPECT_EQ(out->GetWidth(), 8);
    EXPECT_EQ(out->GetHeight(), 6);

    const String text = ComponentToText(&image);
    EXPECT_NE(text.find("FilterItems = <"), String::npos) << text;
    // The list must be streamed under the one name FilterItems, not a second time as Filters.
    EXPECT_EQ(text.find("Filters = <"), String::npos) << text;
    TImageFiltered back(nullptr);
    TextToComponent(text, &back);
    ASSERT_EQ(back.GetFilters()->Count(), 1);
    EXPECT_TRUE(back.GetFilters()->Get(0)->Is<TInvertFilter>());
}

}  // namespace
