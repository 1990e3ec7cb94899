// The anti-alias canvas' short roads held to its general ones: the pixel mixing done two
// pixels at once against the rule channel by channel, and lines and polygon outlines written
// straight into the buffer's rows against the same drawing through the pixel calls, which
// test every pixel on its own.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "Sources/TeeAntiAlias.h"
#include "Sources/TeeAntiAlias/PenMix.h"
#include "platform/graphics/Bitmap.h"

namespace {

// Weights a line's steps give (a fraction of a single-precision sum) and the ones that make
// ties: halves, quarters and k / 2^n, where (old - pen) * w lands on or next to .5.
std::vector<float> Weights() {
    std::vector<float> w{0.0f, 1.0f, 0.5f, 0.25f, 0.75f, std::nextafter(0.5f, 0.0f), std::nextafter(0.5f, 1.0f)};
    for (int k = 1; k < 256; k += 3) w.push_back(float(k) / 256);
    for (int k = 1; k < 2048; k += 97) w.push_back(float(k) / 2048);
    for (int d = 1; d < 256; d += 5) w.push_back(0.5f / float(d));
    uint32_t state = 11;
    for (int k = 0; k < 200; ++k) {
        state = state * 1664525u + 1013904223u;
        const float b = float(state >> 8) / 4096.0f;  // up to 2^12 with 12 fraction bits and more
        const float g = float(state & 0xFFF) / 4096.0f;
        const float v = b + g * float(k);
        w.push_back(v - std::floor(v));
    }
    return w;
}

TEST(AntiAliasPenMix, PairsAndSinglePixelsFollowTheRuleForEveryChannelValue) {
    const std::vector<float> weights = Weights();
    // Two pixels side by side, as in a row, each with its fourth byte.
    uint8_t row[8];
    for (int pen = 0; pen < 256; ++pen) {
        const TRGB p{uint8_t(pen), uint8_t(255 - pen), uint8_t(pen ^ 0x5A)};
        const TPenMix mix(p);
        for (float w : weights) {
            const float wq = 1 - w;
            for (int old = 0; old < 256; ++old) {
                const uint8_t a = uint8_t(old), b = uint8_t(old ^ 0xA5);
                const uint8_t first[3] = {a, uint8_t(255 - old), b}, second[3] = {b, a, uint8_t(old * 7)};
                std::memcpy(row, first, 3);
                row[3] = 0x3C;
                std::memcpy(row + 4, second, 3);
                row[7] = 0xC3;
                auto* px = reinterpret_cast<TRGB*>(row);
                mix.PairInto(px, w, px + 1, wq);
                const uint8_t pens[3] = {p.Blue, p.Green, p.Red};
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(row[c], PenMixChannel(pens[c], first[c], w)) << pen << " " << old << " " << w;
                    ASSERT_EQ(row[4 + c], PenMixChannel(pens[c], second[c], wq)) << pen << " " << old << " " << wq;
                }
                ASSERT_EQ(row[3], 0x3C);
                ASSERT_EQ(row[7], 0xC3);
                TRGB single{first[0], first[1], first[2], 0x3C};
                mix.Into(single, w);
                ASSERT_EQ(single, (TRGB{row[0], row[1], row[2], 0x3C}));
            }
        }
    }
}

// Pixels of two rows apart (a step along x mixes one pixel above the other).
TEST(AntiAliasPenMix, APairInTwoRowsKeepsTheFourthBytes) {
    const TPenMix mix(TRGB{0, 0, 255});
    uint8_t rows[2][4] = {{10, 20, 30, 0xEE}, {200, 100, 50, 0x11}};
    auto* p = reinterpret_cast<TRGB*>(rows[0]);
    auto* q = reinterpret_cast<TRGB*>(rows[1]);
    mix.PairInto(p, 0.5f, q, 0.5f);
    const uint8_t expected[2][4] = {{5, 10, 143, 0xEE}, {100, 50, 153, 0x11}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(rows[r][c], expected[r][c]) << r << "," << c;
}

// The same random drawing on a canvas writing into its buffer's rows and on one drawing
// through the pixel calls of another bitmap.
struct Pair {
    static constexpr int W = 48, H = 36;
    TAntiAliasCanvas Fast, Slow;
    TBitmap Other{W, H};
    Pair() {
        for (TAntiAliasCanvas* c : {&Fast, &Slow}) {
            c->InitWindow(nullptr, nullptr, clWhite, false, {0, 0, W, H});
            c->ResetState();
        }
        Slow.SetCanvas(Other.Canvas());
        uint32_t state = 5;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                state = state * 1664525u + 1013904223u;
                const TColor c = TColor(state >> 8);
                Fast.Bitmap()->Canvas()->SetPixel(x, y, c);
                Other.Canvas()->SetPixel(x, y, c);
            }
    }
    bool Same() const {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (Fast.Bitmap()->PixelColor(x, y) != Other.PixelColor(x, y)) {
                    ADD_FAILURE() << "first difference at " << x << "," << y;
                    return false;
                }
        return true;
    }
};

// The clips reach every edge of the buffer: the pixel calls then step through the same
// visible box as the rows (a line entering it starts from its edge, not from its own end).
struct Setting {
    const char* Name;
    TRegion Clip;  // none: no clip
    TPoint Origin;
};

TEST(AntiAliasCanvas, LinesAndOutlinesInTheBufferDrawAsPixelByPixel) {
    const TRect all{0, 0, Pair::W, Pair::H};
    const Setting settings[] = {
        {"no clip", {}, {0, 0}},
        {"convex clip", TRegion::FromPolygon({{8, 0}, {40, 0}, {48, 8}, {48, 28}, {40, 36}, {8, 36}, {0, 28}, {0, 8}}), {0, 0}},
        {"clip with a hole", TRegion::Combine(TRegion::FromRect(all), TRegion::FromRect({18, 10, 30, 22}), RGN_DIFF), {0, 0}},
        // Canvas coordinates 0 and below lie inside the buffer: still never mixed.
        {"shifted origin", {}, {7, 5}},
    };
    const TPenStyle styles[] = {psSolid, psSolid, psDot, psDash, psDashDot};
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.Name);
        Pair p;
        for (TAntiAliasCanvas* c : {&p.Fast, &p.Slow}) {
            c->ReferenceCanvas()->SetViewportOrg(setting.Origin);
            if (!setting.Clip.IsEmpty()) {
                c->ReferenceCanvas()->SelectClipRgn(&setting.Clip);
                ASSERT_EQ(c->ReferenceCanvas()->GetClipBox(), all);
            }
        }
        uint32_t state = 17;
        auto next = [&state](int lo, int hi) {
            state = state * 1664525u + 1013904223u;
            return lo + int((state >> 8) % uint32_t(hi - lo + 1));
        };
        // Mostly within a few pixels of the buffer, its edges included; now and then far off.
        auto coordinate = [&](int size) {
            switch (next(0, 19)) {
            case 0: return next(0, 1) ? INT_MAX - next(0, 3) : INT_MIN + next(0, 3);
            case 1: return next(-3000000, 3000000);
            default: return next(-3, size + 2);
            }
        };
        for (int k = 0; k < 600; ++k) {
            TChartPen pen;
            pen.SetColor(TColor(next(0, 0xFFFFFF)));
            pen.SetStyle(styles[next(0, 4)]);
            pen.SetSmallDots(next(0, 5) == 0);
            pen.SetWidth(next(0, 7) == 0 ? 3 : 1);
            const bool polygon = next(0, 2) == 0;
            const TColor brush = TColor(next(0, 0xFFFFFF));
            const bool filled = next(0, 1) == 0;
            TPoint pts[4];
            for (TPoint& q : pts) q = {coordinate(Pair::W), coordinate(Pair::H)};
            // Straight edges between the slanted ones are the platform's.
            for (int i = 1; i < 4; ++i)
                if (const int n = next(0, 5); n < 2) (n ? pts[i].X : pts[i].Y) = n ? pts[i - 1].X : pts[i - 1].Y;
            for (TAntiAliasCanvas* c : {&p.Fast, &p.Slow}) {
                c->AssignVisiblePen(&pen);
                c->Brush()->SetColor(brush);
                c->Brush()->SetStyle(filled ? bsSolid : bsClear);
            }
            if (!polygon) {
                for (TAntiAliasCanvas* c : {&p.Fast, &p.Slow}) c->Line(pts[0].X, pts[0].Y, pts[1].X, pts[1].Y);
                continue;
            }
            p.Fast.Polygon(pts, 3);
            // The outline by hand: the fill with the pen off, then each edge.
            const TPenStyle style = p.Slow.Pen()->GetStyle();
            p.Slow.Pen()->SetStyle(psClear);
            p.Slow.TTeeCanvas3D::Polygon(pts, 3);
            p.Slow.Pen()->SetStyle(style);
            p.Slow.MoveTo(pts[0]);
            for (int i = 1; i < 4; ++i) p.Slow.LineTo(pts[i]);
            p.Slow.LineTo(pts[0]);
            // Both canvases' pens end at the first point: a straight line from there is the
            // platform's own.
            pen.SetStyle(psSolid);
            const int y = next(0, Pair::H);
            for (TAntiAliasCanvas* c : {&p.Fast, &p.Slow}) {
                c->AssignVisiblePen(&pen);
                c->LineTo(pts[0].X, y);
            }
        }
        EXPECT_TRUE(p.Same());
    }
}

// Cells handed over in a batch: each filled by the platform's batch and outlined before the
// next, as polygon by polygon; random cells over the buffer's edges and beyond, in many
// colours or the brush's own, under a clip, with each kind of pen.
TEST(AntiAliasCanvas, ABatchOfCellsDrawsAsItsPolygonsOneByOne) {
    uint32_t state = 23;
    auto next = [&state](int lo, int hi) {
        state = state * 1664525u + 1013904223u;
        return lo + int((state >> 8) % uint32_t(hi - lo + 1));
    };
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        TAntiAliasCanvas batch, single;
        TChartPen pen;
        pen.SetColor(TColor(next(0, 0xFFFFFF)));
        const TPenStyle styles[] = {psSolid, psDot, psClear, psSolid};
        pen.SetStyle(styles[round % 4]);
        pen.SetWidth(round % 5 == 4 ? 2 : 1);
        pen.SetSmallDots(round % 6 == 3);
        const TColor later = TColor(next(0, 0xFFFFFF));
        for (TAntiAliasCanvas* c : {&batch, &single}) {
            c->InitWindow(nullptr, nullptr, clWhite, false, {0, 0, Pair::W, Pair::H});
            c->ResetState();
            c->Brush()->SetColor(clWhite);
            c->FillRect({0, 0, Pair::W, Pair::H});
            if (round % 3 == 1) c->ClipRectangle({4, 3, 40, 30});
            c->AssignVisiblePen(&pen);
            // A colour given after the pen: the outlines take the pen's colour of the moment.
            if (round % 6 == 3) c->Pen()->SetColor(later);
            // A hatched brush goes polygon by polygon in the platform too.
            c->Brush()->SetStyle(round % 8 == 5 ? bsDiagCross : bsSolid);
            c->Brush()->SetColor(clNavy);
        }
        std::vector<TPoint> cells;
        std::vector<TColor> colours;
        for (int k = 0; k < 40; ++k) {
            const int x = next(-6, Pair::W + 2), y = next(-6, Pair::H + 2);
            const int far = next(0, 9) == 0 ? 100000 : 0;
            cells.insert(cells.end(), {{x, y}, {x + next(1, 9) + far, y + next(-3, 3)},
                                       {x + next(0, 12), y + next(1, 9)}, {x + next(-3, 3), y + next(1, 8)}});
            colours.push_back(TColor(next(0, 0xFFFFFF)));
        }
        const TColor* cellColours = round % 2 ? colours.data() : nullptr;
        batch.PolygonsFour(cells.data(), cellColours, int(colours.size()));
        for (size_t i = 0; i < colours.size(); ++i) {
            if (cellColours) single.Brush()->SetColor(colours[i]);
            single.Polygon(cells.data() + 4 * i, 3);
        }
        EXPECT_EQ(batch.Pen()->GetStyle(), single.Pen()->GetStyle());
        EXPECT_EQ(batch.Brush()->GetColor(), single.Brush()->GetColor());
        // Both pens end where the last outline ends.
        for (TAntiAliasCanvas* c : {&batch, &single}) {
            c->Pen()->SetStyle(psSolid);
            c->LineTo(cells[cells.size() - 4].X, 20);
        }
        for (int y = 0; y < Pair::H; ++y)
            for (int x = 0; x < Pair::W; ++x)
                ASSERT_EQ(batch.Bitmap()->PixelColor(x, y), single.Bitmap()->PixelColor(x, y)) << x << "," << y;
    }
}

}  // namespace
