// Clip regions as values, and metafiles replaying what was recorded.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PixelHelpers.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/Metafile.h"

namespace {

// Regions are built or combined as values and then asked about points, rectangles, bands and
// bounds, with the answers checked against a pixel by pixel count, a drawn shape or a longer way
// of building the same region. The last region test carries them over to a canvas, where they act
// as its clip. The metafile tests record drawing calls, replay them on a fresh bitmap and compare
// the pictures, both directly and after a trip through bytes.
TEST(Regions, CombineModesTable) {
    const TRegion a = TRegion::FromRect({0, 0, 4, 4}), b = TRegion::FromRect({2, 2, 6, 6});
    struct Case {
        int Mode;
        TPoint In[2];
        TPoint Out[2];
        int Kind;
    };
    // Right and bottom edges lie outside a rectangle, so a covers 0 to 3 and b covers 2 to 5 on
    // both axes. That makes (3, 3) common to both and (4, 4) b's alone. RGN_DIFF keeps (3, 1)
    // because b starts at row 2, and RGN_COPY ignores b.
    const Case cases[] = {
        {RGN_AND, {{2, 2}, {3, 3}}, {{1, 1}, {4, 4}}, SIMPLEREGION},
        {RGN_OR, {{0, 0}, {5, 5}}, {{5, 0}, {0, 5}}, COMPLEXREGION},
        {RGN_XOR, {{0, 0}, {5, 5}}, {{2, 2}, {3, 3}}, COMPLEXREGION},
        {RGN_DIFF, {{0, 0}, {3, 1}}, {{2, 2}, {5, 5}}, COMPLEXREGION},
        {RGN_COPY, {{0, 0}, {3, 3}}, {{4, 4}, {5, 5}}, SIMPLEREGION},
    };
    for (const Case& k : cases) {
        const TRegion r = TRegion::Combine(a, b, k.Mode);
        for (TPoint p : k.In) EXPECT_TRUE(r.Contains(p.X, p.Y)) << k.Mode << " " << p.X << "," << p.Y;
        for (TPoint p : k.Out) EXPECT_FALSE(r.Contains(p.X, p.Y)) << k.Mode << " " << p.X << "," << p.Y;
        EXPECT_EQ(r.Kind(), k.Kind) << k.Mode;
    }
    EXPECT_TRUE(TRegion::Combine(a, a, RGN_XOR).IsEmpty());
    EXPECT_EQ(TRegion::Combine(a, b, RGN_OR).Bounds(), (TRect{0, 0, 6, 6}));
    EXPECT_TRUE(TRegion::FromRect({3, 3, 1, 5}).Kind() == SIMPLEREGION);  // corners normalised
    // No width means no pixels, so this is empty rather than one column.
    EXPECT_TRUE(TRegion::FromRect({1, 1, 1, 5}).IsEmpty());
}

// A shape's region built within a rectangle is the shape's region cut to it, for shapes far
// larger than the rectangle too: no more rows are made than the rectangle has.
TEST(Regions, ShapesBuiltWithinARectangleAreCutToIt) {
    const TRect within{-3, 2, 37, 29};
    const TRegion box = TRegion::FromRect(within);
    struct Case {
        const char* Name;
        std::function<TRegion(const TRect&)> Make;
    };
    const std::vector<TPoint> star{{-20, 12}, {50, -5}, {5, 40}, {18, -14}, {44, 33}};
    const Case cases[] = {
        {"polygon", [&](const TRect& w) { return TRegion::FromPolygon(star, ALTERNATE, w); }},
        {"winding", [&](const TRect& w) { return TRegion::FromPolygon(star, WINDING, w); }},
        {"ellipse", [](const TRect& w) { return TRegion::FromEllipse({-10, -4, 30, 41}, w); }},
        {"round rectangle", [](const TRect& w) { return TRegion::FromRoundRect({4, -9, 51, 22}, 14, 10, w); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        // The right side builds the shape uncut and intersects it afterwards, so both orders of
        // cutting must agree.
        EXPECT_EQ(k.Make(within), TRegion::Combine(k.Make(TRegion::kWholeRange), box, RGN_AND));
    }
    // Ten million rows tall and wide: the rows within alone.
    const std::vector<TPoint> huge{{-5000000, -5000000}, {5000000, -4000000}, {20, 5000000}};
    // The expected region is first cut to 200 x 200, which holds all of within, so it needs no ten
    // million rows either. At most 27 bands are allowed, one for each row from 2 to 28.
    const TRegion cut = TRegion::FromPolygon(huge, ALTERNATE, within);
    EXPECT_LE(cut.Bands().size(), size_t(within.Height()));
    EXPECT_EQ(cut, TRegion::Combine(TRegion::FromPolygon({{-5000000, -5000000}, {5000000, -4000000}, {20, 5000000}},
                                                         ALTERNATE, {-100, -100, 100, 100}),
                                     box, RGN_AND));
    // The box lies near the middle of an ellipse with radii of nine million, so the cut shape is
    // the box itself.
    EXPECT_TRUE(TRegion::FromEllipse({-9000000, -9000000, 9000000, 9000000}, within) == box);
}

// A rectangle is inside a region when every one of its pixels is: across bands of one row,
// gaps between bands, gaps within a row and edges exactly on the rectangle's.
TEST(Regions, ContainsRectMeansEveryPixelContained) {
    // A plain rectangle, a joined shape split by a slot at columns 7 and 8, two slabs with rows 5
    // and 6 missing between them, and a region with no pixels.
    const TRegion shapes[] = {
        TRegion::FromRect({2, 3, 12, 9}),
        TRegion::Combine(TRegion::Combine(TRegion::FromPolygon({{1, 0}, {15, 4}, {3, 14}}), TRegion::FromEllipse({4, 6, 16, 16}), RGN_OR),
                         TRegion::FromRect({7, 0, 9, 16}), RGN_DIFF),
        TRegion::Combine(TRegion::FromRect({0, 0, 16, 5}), TRegion::FromRect({0, 7, 16, 16}), RGN_OR),
        TRegion(),
    };
    for (size_t k = 0; k < std::size(shapes); ++k) {
        const TRegion& region = shapes[k];
        for (int top = -1; top < 17; top += 2)
            for (int bottom = top; bottom < 18; bottom += 3)
                for (int left = -1; left < 17; left += 2)
                    for (int right = left; right < 18; right += 3) {
                        const TRect r{left, top, right, bottom};
                        // When top equals bottom or left equals right the loops do not run and
                        // this stays true, so ContainsRect must accept an empty rectangle, even
                        // for the empty region.
                        bool every = true;
                        for (int y = top; y < bottom && every; ++y)
                            for (int x = left; x < right && every; ++x) every = region.Contains(x, y);
                        ASSERT_EQ(region.ContainsRect(r), every)
                            << "shape " << k << " rect " << left << "," << top << "," << right << "," << bottom;
                    }
    }
}

TEST(Regions, EllipseAndRoundRectRegionsHoldTheShapesPixels) {
    for (TRect box : {TRect{0, 0, 9, 7}, TRect{1, 2, 12, 12}, TRect{0, 0, 2, 5}}) {
        TBitmap b(14, 14);
        // Pen and brush share one colour, so outline and fill both count and black means covered.
        b.Canvas()->Pen()->SetColor(clBlack);
        b.Canvas()->Brush()->SetColor(clBlack);
        b.Canvas()->Ellipse(box);
        const TRegion r = TRegion::FromEllipse(box);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x) EXPECT_EQ(r.Contains(x, y), b.PixelColor(x, y) == clBlack) << x << "," << y;
    }
    // Corner ellipses of 4 x 4 have a radius of 2: pixel (0, 0) is cut off, while (2, 0) is where
    // the straight top edge begins.
    const TRegion rr = TRegion::FromRoundRect({0, 0, 10, 10}, 4, 4);
    EXPECT_FALSE(rr.Contains(0, 0));
    EXPECT_TRUE(rr.Contains(0, 5));
    EXPECT_TRUE(rr.Contains(2, 0));
}

TEST(Regions, ClipReadBackCombineAndRemove) {
    TBitmap b(8, 1);
    TCanvas& c = *b.Canvas();
    TRegion out;
    EXPECT_FALSE(c.GetClipRgn(out));
    EXPECT_EQ(c.GetClipBox(), (TRect{0, 0, 8, 1}));
    c.IntersectClipRect({1, 0, 7, 1});
    // XOR drops what both have, so columns 1 to 6 lose 3 and 4. That leaves 1 to 2 and 5 to 6,
    // hence two rectangles.
    c.ExtSelectClipRgn(TRegion::FromRect({3, 0, 5, 1}), RGN_XOR);
    ASSERT_TRUE(c.GetClipRgn(out));
    EXPECT_EQ(out.Rects().size(), 2u);
    c.Brush()->SetColor(clRed);
    c.FillRect({0, 0, 8, 1});
    EXPECT_EQ(Picture(b), Rows({".RR..RR."}));
    c.SelectClipRgn(nullptr);
    EXPECT_FALSE(c.GetClipRgn(out));
    c.FillRect({0, 0, 8, 1});
    EXPECT_EQ(Picture(b), Rows({"RRRRRRRR"}));
}

// The clip comes last because it would cut the earlier shapes too; it reduces the final 16-wide
// fill to columns 0 to 5. Clip and lime brush are still in force on return, which the replay test
// relies on.
void DrawScene(TCanvas& c) {
    c.Pen()->SetColor(clBlue);
    c.Brush()->SetColor(clRed);
    c.Rectangle(1, 1, 9, 7);
    c.Pen()->SetColor(clBlack);
    c.MoveTo(0, 9);
    c.LineTo(15, 9);
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetHeight(-6);
    c.Font()->SetColor(clBlack);
    c.TextOut(10, 0, "ab");
    c.IntersectClipRect({0, 10, 6, 12});
    // Giving a clear brush a colour makes it solid again, so the fill needs no SetStyle.
    c.Brush()->SetColor(clLime);
    c.FillRect({0, 10, 16, 12});
}

TEST(Metafiles, ReplayMatchesDirectDrawing) {
    TTestFontScope font;
    TBitmap direct(16, 12);
    DrawScene(*direct.Canvas());

    TMetafile mf;
    mf.SetWidth(16);
    mf.SetHeight(12);
    {
        // The recording ends when this canvas goes out of scope, so the block must close before mf
        // is drawn or saved.
        TMetafileCanvas mc(&mf);
        DrawScene(mc);
    }
    EXPECT_GT(mf.RecordCount(), 5);
    TBitmap replayed(16, 12);
    replayed.Canvas()->Draw(0, 0, &mf);
    EXPECT_EQ(Picture(replayed), Picture(direct));
    // The target's own state is left as it was.
    TRegion r;
    // The scene ended with a clip and a lime brush, so either one leaking out of the replay would
    // show here.
    EXPECT_FALSE(replayed.Canvas()->GetClipRgn(r));
    EXPECT_EQ(replayed.Canvas()->Brush()->GetColor(), clWhite);

    // Through the byte form.
    TMetafile copy;
    copy.LoadFromBytes(mf.SaveToBytes());
    TBitmap again(16, 12);
    again.Canvas()->Draw(0, 0, &copy);
    EXPECT_EQ(Picture(again), Picture(direct));
}

TEST(Metafiles, ScaledReplayAndSizeFromExtent) {
    TMetafile mf;
    {
        TMetafileCanvas mc(&mf);
        mc.Brush()->SetColor(clRed);
        mc.FillRect({0, 0, 2, 2});
    }
    // No size was set, so it comes from what was drawn, 2 x 2; stretching to 4 x 4 doubles it and
    // turns every target pixel red.
    EXPECT_EQ(mf.Width(), 2);
    TBitmap b(4, 4);
    b.Canvas()->StretchDraw({0, 0, 4, 4}, &mf);
    EXPECT_EQ(Picture(b), Rows({"RRRR", "RRRR", "RRRR", "RRRR"}));
}

TEST(Metafiles, DamagedBytesRaise) {
    TMetafile mf;
    {
        TMetafileCanvas mc(&mf);
        mc.Polygon({{0, 0}, {5, 0}, {0, 5}});
        mc.TextOut(1, 1, "x");
    }
    const TBytes good = mf.SaveToBytes();
    // The full length is never reached, so each load gets a truncated copy, the first with no
    // bytes at all. A new metafile each time keeps one failed load from affecting the next.
    for (size_t n = 0; n < good.size(); n += 3) {
        TMetafile m;
        EXPECT_THROW(m.LoadFromBytes(TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))), EInvalidGraphic) << n;
    }
}

}  // namespace
