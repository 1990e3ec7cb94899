// The solid polygon's short road must light exactly the pixels of the general one: integer
// edge stepping against the floating-point spans, the per-row clip against the region's own
// lookup, and whole polygons under clips, pens of width 0 and 1, off the bitmap and far away.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <tuple>
#include <vector>

#include "PixelHelpers.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasInternal.h"
#include "platform/graphics/IntegerPolygon.h"
#include "platform/graphics/RasterShapes.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/RowClip.h"

namespace {

struct Lcg {
    uint32_t State;
    explicit Lcg(uint32_t seed) : State(seed) {}
    int Next(int lo, int hi) {
        State = State * 1664525u + 1013904223u;
        const uint64_t span = uint64_t(int64_t(hi) - lo + 1);
        return static_cast<int>(lo + static_cast<int64_t>(((uint64_t(State) << 16) ^ (State >> 7)) % span));
    }
};

// Coordinates from a few scales: the bitmap, around it, far away, at the exact limit and past it.
int Coord(Lcg& r, int scale) {
    switch (scale) {
        case 0: return r.Next(-6, 45);
        case 1: return r.Next(-400, 400);
        case 2: return r.Next(-kExactPolygonCoord, kExactPolygonCoord);
        case 3: return r.Next(0, 1) ? kExactPolygonCoord - r.Next(0, 3) : -kExactPolygonCoord + r.Next(0, 3);
        default: return r.Next(-kCoordLimit, kCoordLimit);
    }
}

std::vector<TPoint> RandomPolygon(Lcg& r, int points, int scale) {
    std::vector<TPoint> p;
    for (int i = 0; i < points; ++i) {
        // Mixed scales in one polygon give long thin edges across the bitmap.
        const int s = r.Next(0, 3) == 0 ? r.Next(0, 4) : scale;
        p.push_back({Coord(r, s), Coord(r, s)});
        // Repeated points and horizontal or vertical edges.
        if (r.Next(0, 5) == 0 && i + 1 < points) p.push_back(p.back()), ++i;
        else if (r.Next(0, 5) == 0) p.back().Y = p.size() > 1 ? p[p.size() - 2].Y : p.back().Y;
        else if (r.Next(0, 6) == 0) p.back().X = p.size() > 1 ? p[p.size() - 2].X : p.back().X;
    }
    return p;
}

std::vector<TRowSpan> FloatingSpans(const std::vector<TPoint>& p, int mode, int y0, int y1) {
    std::vector<TPointF> f;
    for (const TPoint& q : p) f.push_back({double(q.X), double(q.Y)});
    std::vector<TRowSpan> out;
    PolygonSpans({f}, mode, y0, y1, [&](int y, int a, int b) { out.push_back({y, a, b}); });
    return out;
}

std::vector<std::tuple<int, int, int>> Tuples(const std::vector<TRowSpan>& spans) {
    std::vector<std::tuple<int, int, int>> t;
    for (const TRowSpan& s : spans) t.emplace_back(s.Y, s.X0, s.X1);
    return t;
}

const std::vector<std::vector<TPoint>>& OddShapes() {
    static const std::vector<std::vector<TPoint>> shapes = {
        {{3, 3}, {20, 3}},                                   // flat: no rows
        {{3, 3}, {20, 30}},                                  // a line there and back
        {{0, 0}, {30, 30}, {30, 0}, {0, 30}},                // bow tie
        {{5, 0}, {25, 10}, {5, 20}, {25, 30}, {5, 30}},      // zigzag, several crossings a row
        {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {7, 7}},        // a point inside
        {{10, 0}, {40, 20}, {0, 20}, {30, 0}, {20, 30}},     // star: winding differs from even-odd
        {{4, 4}, {4, 4}, {4, 4}},                            // one point
        {{0, 5}, {30, 5}, {30, 5}, {0, 25}, {0, 5}},         // plateau and repeats
        {{-50, -40}, {90, 10}, {-20, 80}},                   // mostly off the bitmap
        {{kCoordLimit, 3}, {-kCoordLimit, 9}, {0, 30}},      // far beyond the exact range
    };
    return shapes;
}

TEST(SolidPolygonExactness, IntegerSpansMatchTheFloatingPointSpans) {
    Lcg r(7);
    std::vector<TRowSpan> fast;
    auto check = [&](const std::vector<TPoint>& p, int mode, int y0, int y1, const char* what, int round) {
        const bool taken = IntegerPolygonSpans(p.data(), static_cast<int>(p.size()), mode, y0, y1, fast);
        bool inRange = p.size() <= 8;
        for (const TPoint& q : p)
            inRange = inRange && std::abs(q.X) <= kExactPolygonCoord && std::abs(q.Y) <= kExactPolygonCoord;
        ASSERT_EQ(taken, inRange) << what << " " << round;
        if (taken) {
            ASSERT_EQ(Tuples(fast), Tuples(FloatingSpans(p, mode, y0, y1))) << what << " " << round;
        }
    };
    for (int round = 0; round < 6000; ++round) {
        const int scale = round % 4;
        const std::vector<TPoint> p = RandomPolygon(r, r.Next(2, 9), scale);
        const int mode = round % 2 ? WINDING : ALTERNATE;
        // Row windows of the bitmap's size, around the limit, and everywhere.
        int y0 = r.Next(-10, 40), y1 = y0 + r.Next(0, 40);
        if (scale >= 2 && round % 3 == 0) y0 = r.Next(-kExactPolygonCoord, kExactPolygonCoord - 50), y1 = y0 + 50;
        check(p, mode, y0, y1, "random", round);
    }
    int k = 0;
    for (const auto& p : OddShapes())
        for (int mode : {ALTERNATE, WINDING}) check(p, mode, -5, 45, "odd", k++);
}

// A clip of many bands, gaps within rows and parts beyond the surface.
TRegion RaggedClip() {
    TRegion clip = TRegion::Combine(TRegion::FromPolygon({{2, -9}, {60, 3}, {5, 14}}),
                                    TRegion::FromEllipse({6, 18, 34, 40}), RGN_OR);
    clip = TRegion::Combine(clip, TRegion::FromRect({-20, 20, 70, 24}), RGN_XOR);
    return TRegion::Combine(clip, TRegion::FromRect({15, 0, 18, 40}), RGN_DIFF);
}

TEST(SolidPolygonExactness, RowClipSeesWhatTheSpanWriterSees) {
    TBitmap bmp(40, 32);
    const TSurface s = TCanvasAccess::SurfaceOf(*bmp.Canvas());
    const TRegion ragged = RaggedClip();
    const TRegion empty;
    Lcg r(11);
    for (const TRegion* clip : {static_cast<const TRegion*>(nullptr), &ragged, &empty}) {
        const TSpanWriter writer(s, clip);
        for (int round = 0; round < 300; ++round) {
            const int y0 = r.Next(-8, 36), y1 = y0 + r.Next(0, 20);
            TRowClip rows;
            rows.Reset(s.Width, s.Height, clip, y0, y1);
            const TRect bounds = rows.Bounds();
            for (int y = -2; y < 35; ++y) {
                const bool inRows = y >= y0 && y < y1;
                const int x0 = r.Next(-10, 45), x1 = x0 + r.Next(-2, 50);
                std::vector<std::pair<int, int>> got, want;
                rows.ForVisible(y, x0, x1, [&](int a, int b) { got.push_back({a, b}); });
                if (inRows) writer.ForVisible(y, x0, x1, [&](int a, int b) { want.push_back({a, b}); });
                ASSERT_EQ(got, want) << "row " << y << " round " << round;
                for (int x = -3; x < 43; ++x) {
                    const bool visible = inRows && writer.Visible(x, y);
                    ASSERT_EQ(rows.Visible(x, y), visible) << x << "," << y;
                    if (visible) {
                        ASSERT_TRUE(x >= bounds.Left && x < bounds.Right && y >= bounds.Top && y < bounds.Bottom);
                    }
                }
            }
        }
    }
}

// A convex polygon cut by a rectangle, as a 3-D chart clips its series.
TRegion ConvexClip() {
    return TRegion::Combine(TRegion::FromPolygon({{3, -6}, {37, 4}, {41, 22}, {20, 36}, {-4, 17}}),
                            TRegion::FromRect({0, 1, 38, 30}), RGN_AND);
}

// The two-row answer for convex clips and the row-by-row one for the rest agree with the
// region's own, also when the clip in use changes from one box to the next.
TEST(SolidPolygonExactness, BoxInClipAnswersAsTheRegion) {
    const TRegion convex = ConvexClip();
    // Near misses of convexity: a left end that falls again, a row with a gap, a missing row.
    const TRegion dented = TRegion::Combine(convex, TRegion::FromRect({0, 20, 12, 24}), RGN_DIFF);
    const TRegion gap = TRegion::Combine(convex, TRegion::FromRect({18, 10, 20, 12}), RGN_DIFF);
    const TRegion missingRow = TRegion::Combine(convex, TRegion::FromRect({-10, 15, 50, 16}), RGN_DIFF);
    const TRegion ragged = RaggedClip(), rect = TRegion::FromRect({-5, 3, 33, 29}), empty;
    const TRegion* clips[] = {&convex, &dented, &gap, &missingRow, &ragged, &rect, &empty};
    TBoxInClip inside;
    Lcg r(5);
    for (int round = 0; round < 20000; ++round) {
        const size_t k = size_t(round / 7 + r.Next(0, 1)) % std::size(clips);
        const TRegion& clip = *clips[k];
        const int x0 = r.Next(-8, 45), y0 = r.Next(-8, 40);
        const TRect box{x0, y0, x0 + r.Next(-1, 14), y0 + r.Next(-1, 14)};
        ASSERT_EQ(inside.Holds(clip, box), clip.ContainsRect(box))
            << "clip " << k << " box " << box.Left << "," << box.Top << "," << box.Right << "," << box.Bottom;
    }
}

// A solid thin line inside the surface and the clip is stepped as an address: in every
// direction, short and long, inside, touching the edges and crossing them, under no clip, a
// convex one and a ragged one, it lights exactly the rasteriser's pixels within the clip.
TEST(SolidPolygonExactness, ThinLinesMatchTheRasteriser) {
    const TRegion convex = ConvexClip(), ragged = RaggedClip();
    const TRegion* clips[] = {nullptr, &convex, &ragged};
    Lcg r(77);
    for (int round = 0; round < 6000; ++round) {
        const TRegion* clip = clips[round % 3];
        const int reach = round % 5 == 0 ? 60 : 12;
        const int x0 = r.Next(-3, 42), y0 = r.Next(-3, 34);
        const int x1 = x0 + r.Next(-reach, reach), y1 = y0 + r.Next(-reach, reach);

        TBitmap drawn(40, 32);
        TCanvas& c = *drawn.Canvas();
        if (clip) c.SelectClipRgn(clip);
        c.Pen()->SetColor(clBlack);
        c.MoveTo(x0, y0);
        c.LineTo(x1, y1);

        TBitmap expected(40, 32);
        const TSpanWriter writer(TCanvasAccess::SurfaceOf(*expected.Canvas()), clip);
        ThinLinePixels(x0, y0, x1, y1, TRect{0, 0, 40, 32}, [&](int x, int y, int64_t) {
            if (writer.Visible(x, y)) expected.Canvas()->SetPixel(x, y, clBlack);
        });
        ASSERT_EQ(Picture(drawn), Picture(expected))
            << "round " << round << ": " << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
}

// The general road's pixels: the floating-point fill, then the closed polyline over it.
void DrawReference(TBitmap& b, const std::vector<TPoint>& p, int mode, bool fill, int penWidth, const TRegion* clip) {
    TCanvas& c = *b.Canvas();
    if (clip) c.SelectClipRgn(clip);
    const TSpanWriter writer(TCanvasAccess::SurfaceOf(c), clip);
    if (fill)
        for (const TRowSpan& sp : FloatingSpans(p, mode, 0, b.GetHeight()))
            for (int x = std::max(sp.X0, 0); x < std::min(sp.X1, b.GetWidth()); ++x)
                if (writer.Visible(x, sp.Y)) c.SetPixel(x, sp.Y, clRed);
    if (penWidth >= 0) {
        std::vector<TPoint> closed = p;
        closed.push_back(p[0]);
        c.Pen()->SetColor(clBlack);
        c.Pen()->SetWidth(penWidth);
        c.Polyline(closed);
    }
}

// The same through the canvas' Polygon (penWidth -1: no pen).
void DrawPolygon(TBitmap& b, const std::vector<TPoint>& p, int mode, bool fill, int penWidth, const TRegion* clip) {
    TCanvas& c = *b.Canvas();
    if (clip) c.SelectClipRgn(clip);
    c.SetPolyFillMode(mode);
    c.Brush()->SetColor(clRed);
    c.Brush()->SetStyle(fill ? bsSolid : bsClear);
    c.Pen()->SetColor(clBlack);
    c.Pen()->SetStyle(penWidth < 0 ? psClear : psSolid);
    c.Pen()->SetWidth(std::max(penWidth, 0));
    c.Polygon(p.data(), static_cast<int>(p.size()));
}

TEST(SolidPolygonExactness, PolygonsUnderClipsAndPensMatchTheGeneralRoad) {
    Lcg r(2024);
    const TRegion ragged = RaggedClip();
    const TRegion rect = TRegion::FromRect({-5, 3, 33, 29});
    const TRegion convex = ConvexClip();
    for (int round = 0; round < 2000; ++round) {
        std::vector<TPoint> p = round < 40 ? OddShapes()[size_t(round) % OddShapes().size()]
                                           : RandomPolygon(r, r.Next(2, 12), r.Next(0, 4) == 0 ? r.Next(1, 4) : 0);
        if (p.size() < 2) continue;
        const int mode = r.Next(0, 1) ? WINDING : ALTERNATE;
        const int penWidth = r.Next(-1, 1);  // -1: no pen
        const bool fill = r.Next(0, 4) != 0;
        const TRegion* clips[] = {nullptr, &ragged, &rect, &convex};
        const TRegion* clip = clips[round % 4];

        TBitmap fast(40, 32);
        DrawPolygon(fast, p, mode, fill, penWidth, clip);

        TBitmap expected(40, 32);
        DrawReference(expected, p, mode, fill, penWidth, clip);
        ASSERT_EQ(Picture(fast), Picture(expected)) << "round " << round;
    }
}

// Four-point cells as a surface gives them, wholly on the bitmap (the short road for quads):
// thin and wide, level tops and bottoms, repeated corners, bow ties and dents, inside a
// clip or touching its edge, exactly as the general road.
TEST(SolidPolygonExactness, QuadsOnTheBitmapMatchTheGeneralRoad) {
    Lcg r(4);
    const TRegion convex = ConvexClip();
    for (int round = 0; round < 4000; ++round) {
        const int x = r.Next(0, 30), y = r.Next(0, 22), w = r.Next(0, 9), h = r.Next(0, 9);
        std::vector<TPoint> p(4);
        for (TPoint& q : p) q = {x + r.Next(0, w), y + r.Next(0, h)};
        if (r.Next(0, 3) == 0) p[size_t(r.Next(0, 3))].Y = p[size_t(r.Next(0, 3))].Y;
        const int mode = r.Next(0, 1) ? WINDING : ALTERNATE;
        const int penWidth = r.Next(-1, 1);
        const bool fill = r.Next(0, 5) != 0;
        const TRegion* clip = round % 3 == 0 ? &convex : nullptr;

        TBitmap fast(40, 32);
        DrawPolygon(fast, p, mode, fill, penWidth, clip);

        TBitmap expected(40, 32);
        DrawReference(expected, p, mode, fill, penWidth, clip);
        ASSERT_EQ(Picture(fast), Picture(expected))
            << "round " << round << ": " << p[0].X << "," << p[0].Y << " " << p[1].X << "," << p[1].Y << " "
            << p[2].X << "," << p[2].Y << " " << p[3].X << "," << p[3].Y;
    }
}

// Points past the device range are clamped before any arithmetic, on both roads alike.
TEST(SolidPolygonExactness, ExtremePointsStayWithinTheBitmap) {
    const std::vector<std::vector<TPoint>> shapes = {
        {{INT_MIN, INT_MIN}, {INT_MAX, 10}, {5, INT_MAX}},
        {{-3, INT_MIN}, {30, 20}, {INT_MIN, 25}},
        {{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX - 1}, {INT_MAX - 1, INT_MAX}},
    };
    for (size_t k = 0; k < shapes.size(); ++k) {
        std::vector<TPoint> clamped;
        for (const TPoint& q : shapes[k]) clamped.push_back({ClampCoord(q.X), ClampCoord(q.Y)});
        TBitmap fast(40, 32);
        fast.Canvas()->Brush()->SetColor(clRed);
        fast.Canvas()->Pen()->SetColor(clBlack);
        fast.Canvas()->Polygon(shapes[k].data(), static_cast<int>(shapes[k].size()));
        TBitmap expected(40, 32);
        DrawReference(expected, clamped, ALTERNATE, true, 1, nullptr);
        EXPECT_EQ(Picture(fast), Picture(expected)) << "shape " << k;
    }
}

}  // namespace
