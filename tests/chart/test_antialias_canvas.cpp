// The anti-alias canvas mixes the pen into the two pixels straddling a line or curve by their
// distance from it: on a white buffer a black pen at half distance gives 128 (ties to even).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>

#include "Sources/TeeAntiAlias.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr TColor Half = 0x808080;

// A white buffer of the canvas under test, drawn with a thin black pen and a clear brush.
template <class C> struct Surface {
    C Canvas;
    explicit Surface(int w = 20, int h = 12) {
        Canvas.InitWindow(nullptr, nullptr, clWhite, false, {0, 0, w, h});
        Canvas.ResetState();
        Canvas.Brush()->SetColor(clWhite);
        Canvas.FillRect({0, 0, w, h});
        Canvas.Brush()->SetStyle(bsClear);
    }
    TBitmap& Bmp() { return *Canvas.Bitmap(); }
    TColor At(int x, int y) { return Bmp().PixelColor(x, y); }
    bool Mixed(int x, int y) { return At(x, y) != clWhite && At(x, y) != clBlack; }
};
using Smooth = Surface<TAntiAliasCanvas>;
using Plain = Surface<TTeeCanvas3D>;

bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.PixelColor(x, y) != b.PixelColor(x, y)) return false;
    return true;
}

// The same drawing on the plain canvas and on the smoothing one.
void ExpectPlain(const std::function<void(TTeeCanvas3D&)>& draw, int w = 40, int h = 30) {
    Plain plain(w, h);
    Smooth smooth(w, h);
    draw(plain.Canvas);
    draw(smooth.Canvas);
    EXPECT_TRUE(SamePixels(plain.Bmp(), smooth.Bmp()));
}

struct Pixel {
    int x, y;
    TColor colour;
};

TEST(AntiAliasCanvas, LinesMixTheTwoPixelsAcrossThemByDistance) {
    struct Case {
        TPoint from, to;
        std::vector<Pixel> pixels;
    };
    const Case cases[] = {
        // x-major, slope 1/2: half way at x = 3, on the pixel at x = 4.
        {{2, 2}, {12, 7}, {{3, 2, Half}, {3, 3, Half}, {4, 3, clBlack}, {4, 4, clWhite}, {2, 2, clBlack}, {12, 7, clBlack}}},
        {{12, 7}, {2, 2}, {{3, 2, Half}, {3, 3, Half}, {4, 3, clBlack}, {4, 4, clWhite}, {2, 2, clBlack}, {12, 7, clBlack}}},
        // y-major.
        {{2, 2}, {7, 12}, {{2, 3, Half}, {3, 3, Half}, {3, 4, clBlack}, {4, 4, clWhite}, {7, 12, clBlack}}},
        // Row 0 is left alone; the end point is not a mix.
        {{0, 0}, {10, 5}, {{1, 0, clWhite}, {1, 1, Half}, {0, 0, clBlack}, {10, 5, clBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y);
        Smooth s(20, 14);
        s.Canvas.MoveTo(c.from);
        s.Canvas.LineTo(c.to);
        for (const Pixel& p : c.pixels) EXPECT_EQ(s.At(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    // Backwards gives the same picture.
    Smooth forth, back;
    forth.Canvas.Line(2, 2, 12, 7);
    back.Canvas.Line(12, 7, 2, 2);
    EXPECT_TRUE(SamePixels(forth.Bmp(), back.Bmp()));
}

// A run of lines handed over at once is smoothed line by line, and ends where the run ends.
TEST(AntiAliasCanvas, ARunOfLinesIsSmoothedAsItsLines) {
    const TPoint run[] = {{12, 7}, {18, 2}, {18, 10}, {3, 12}};
    Smooth byLine(20, 14), atOnce(20, 14);
    byLine.Canvas.MoveTo(2, 2);
    for (const TPoint& p : run) byLine.Canvas.LineTo(p);
    atOnce.Canvas.MoveTo(2, 2);
    atOnce.Canvas.LinesTo(run, 4);
    EXPECT_TRUE(SamePixels(byLine.Bmp(), atOnce.Bmp()));
    EXPECT_EQ(atOnce.At(3, 2), Half);
    atOnce.Canvas.SetAntiAlias(aaNo);
    atOnce.Canvas.LinesTo(run, 1);
    atOnce.Canvas.LineTo(12, 13);  // from the end of the run: a vertical line
    EXPECT_EQ(atOnce.At(12, 10), clBlack);
}

// What the smoothing leaves to the ordinary canvas draws exactly as it does.
TEST(AntiAliasCanvas, StraightHiddenAndSwitchedOffLinesDrawAsThePlainCanvas) {
    const std::function<void(TTeeCanvas3D&)> cases[] = {
        [](TTeeCanvas3D& c) { c.Line(3, 5, 30, 5); },
        [](TTeeCanvas3D& c) { c.Line(7, 25, 7, 2); },
        [](TTeeCanvas3D& c) {
            TChartPen hidden;
            hidden.Hide();
            c.AssignVisiblePen(&hidden);
            c.Line(3, 3, 30, 20);
        },
        [](TTeeCanvas3D& c) {
            if (auto* s = dynamic_cast<TAntiAliasCanvas*>(&c)) s->SetAntiAlias(aaNo);
            c.Line(3, 3, 30, 20);
            c.Line(3, 20, 20, 3);
        },
        // Feedback drawn in XOR mode erases itself when drawn again.
        [](TTeeCanvas3D& c) {
            c.Pen()->SetMode(pmXor);
            c.Pen()->SetColor(clWhite);
            c.Line(3, 3, 30, 20);
            c.Line(3, 3, 30, 20);
        },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectPlain(cases[i]);
    }
}

// Tools ask whether exclusive-or feedback can erase itself: not while the canvas smooths.
TEST(AntiAliasCanvas, ReportsAntiAliasingOnlyWhileItSmooths) {
    EXPECT_FALSE(Plain().Canvas.AntiAliasing());
    Smooth s;
    EXPECT_TRUE(s.Canvas.AntiAliasing());
    s.Canvas.SetAntiAlias(aaNo);
    EXPECT_FALSE(s.Canvas.AntiAliasing());
    s.Canvas.SetAntiAlias(aaYes);
    s.Canvas.SetUseBuffer(false);
    EXPECT_FALSE(s.Canvas.AntiAliasing());
    s.Canvas.SetUseBuffer(true);
    EXPECT_TRUE(s.Canvas.AntiAliasing());
    s.Canvas.Metafiling = true;
    s.Canvas.InitWindow(nullptr, nullptr, clWhite, false, {0, 0, 20, 12});
    EXPECT_FALSE(s.Canvas.AntiAliasing());
}

TEST(AntiAliasCanvas, DashedPensMixOnlyWhereTheirPatternIsOn) {
    struct Case {
        const char* name;
        std::function<void(TAntiAliasCanvas&)> pen;
        std::function<bool(int)> on;
    };
    const Case cases[] = {
        {"dot", [](TAntiAliasCanvas& c) { c.Pen()->SetStyle(psDot); }, [](int x) { return x % 8 == 0 || x % 8 == 1 || x % 8 == 4 || x % 8 == 5; }},
        {"small dots",
         [](TAntiAliasCanvas& c) {
             TChartPen pen;
             pen.SetSmallDots(true);
             c.AssignVisiblePen(&pen);
         },
         [](int x) { return x % 2 == 0; }},
        {"solid", [](TAntiAliasCanvas&) {}, [](int) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Smooth s(40, 12);
        c.pen(s.Canvas);
        // Slope 1/3: each column from 2 to 32 has a pixel with a share of the pen.
        s.Canvas.Line(1, 1, 34, 12);
        for (int x = 2; x < 34; ++x) {
            bool inked = false;
            for (int y = 0; y < 12; ++y) inked |= s.At(x, y) != clWhite;
            EXPECT_EQ(inked, c.on(x)) << "column " << x;
        }
    }
}

TEST(AntiAliasCanvas, AWidePenDrawsThreeLinesAndSmoothsOnlyTheOuterOnes) {
    Plain middle(20, 14);
    middle.Canvas.Line(2, 3, 12, 8);
    Smooth s(20, 14);
    s.Canvas.Pen()->SetWidth(3);
    s.Canvas.MoveTo(2, 3);
    s.Canvas.LineTo(12, 8);
    int above = 0, below = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 20; ++x) {
            // The middle line is the ordinary one, every pixel of it whole.
            if (middle.At(x, y) == clBlack) {
                EXPECT_EQ(s.At(x, y), clBlack) << x << "," << y;
            }
            if (!s.Mixed(x, y)) continue;
            // Mixed pixels lie on the lines one pixel above and below.
            const double onMiddle = 3 + (x - 2) / 2.0;
            (y < onMiddle ? above : below) += 1;
            EXPECT_LE(std::abs(y - onMiddle), 2.5) << x << "," << y;
        }
    EXPECT_GT(above, 3);
    EXPECT_GT(below, 3);
    // The next line starts at the end of this one.
    s.Canvas.Pen()->SetWidth(1);
    s.Canvas.LineTo(12, 12);
    for (int y = 9; y < 12; ++y) EXPECT_EQ(s.At(12, y), clBlack) << y;
}

TEST(AntiAliasCanvas, PixelsOutsideTheClipStay) {
    Smooth s;
    s.Canvas.ClipRectangle({0, 0, 7, 12});
    s.Canvas.Line(2, 2, 12, 7);
    EXPECT_EQ(s.At(3, 2), Half);
    for (int y = 0; y < 12; ++y)
        for (int x = 7; x < 20; ++x) EXPECT_EQ(s.At(x, y), clWhite) << x << "," << y;
}

// A canvas drawing elsewhere than into its buffer mixes through the pixel calls, alike.
TEST(AntiAliasCanvas, WithoutTheBuffersRowsTheSamePixels) {
    Smooth buffered;
    buffered.Canvas.Line(2, 2, 12, 7);
    buffered.Canvas.Line(2, 2, 7, 11);
    Smooth s;
    TBitmap other(20, 12);
    s.Canvas.SetCanvas(other.Canvas());
    s.Canvas.Line(2, 2, 12, 7);
    s.Canvas.Line(2, 2, 7, 11);
    EXPECT_TRUE(SamePixels(other, buffered.Bmp()));
    EXPECT_TRUE(SamePixels(s.Bmp(), Smooth().Bmp()));  // the buffer is untouched
}

// The rows' mixing against the pixel calls' one over every channel value: coloured pens at
// all slopes over a background of many colours.
TEST(AntiAliasCanvas, RowsAndPixelCallsMixEveryColourAlike) {
    constexpr int w = 64, h = 48;
    Smooth buffered(w, h), s(w, h);
    TBitmap other(w, h);
    s.Canvas.SetCanvas(other.Canvas());
    uint32_t state = 3;
    auto next = [&state](int lo, int hi) {
        state = state * 1664525u + 1013904223u;
        return lo + static_cast<int>((state >> 8) % uint32_t(hi - lo + 1));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor c = TColor(next(0, 0xFFFFFF));
            buffered.Bmp().Canvas()->SetPixel(x, y, c);
            other.Canvas()->SetPixel(x, y, c);
        }
    for (int k = 0; k < 300; ++k) {
        const int x0 = next(1, w - 2), y0 = next(1, h - 2), x1 = next(1, w - 2), y1 = next(1, h - 2);
        const TColor pen = TColor(next(0, 0xFFFFFF));
        for (TAntiAliasCanvas* c : {&buffered.Canvas, &s.Canvas}) {
            c->Pen()->SetColor(pen);
            c->Line(x0, y0, x1, y1);
        }
    }
    EXPECT_TRUE(SamePixels(other, buffered.Bmp()));
}

TEST(AntiAliasCanvas, ArcAnglesOfTheFourAxisPoints) {
    struct Case {
        TPoint p;
        double degrees;
    };
    const Case cases[] = {{{30, 20}, 0}, {{20, 10}, 90}, {{10, 20}, 180}, {{20, 30}, 270}};
    for (const Case& c : cases) {
        double start = -1, end = -1;
        TCanvas3D::CalcArcAngles(0, 0, 40, 40, c.p.X, c.p.Y, 30, 20, start, end);
        EXPECT_DOUBLE_EQ(start, c.degrees) << c.p.X << "," << c.p.Y;
        EXPECT_DOUBLE_EQ(end, 0);
    }
}

TEST(AntiAliasCanvas, AQuarterArcStaysInItsQuadrantOnScreen) {
    struct Case {
        double from;
        int sx, sy;  // the side of the centre each pixel lies on (1: right / below)
    };
    const Case cases[] = {{0, 1, -1}, {90, -1, -1}, {180, -1, 1}, {270, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Smooth s(60, 60);
        s.Canvas.Arc(10, 10, 50, 50, c.from, c.from + 90);  // radius 20 about (30, 30)
        int inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                if (s.At(x, y) == clWhite) continue;
                ++inked;
                EXPECT_GE((x - 30) * c.sx, 0) << x << "," << y;
                EXPECT_GE((y - 30) * c.sy, 0) << x << "," << y;
                const double r = std::hypot(x - 30, y - 30);
                EXPECT_NEAR(r, 20, 1.5) << x << "," << y;
            }
        EXPECT_GT(inked, 30);
    }
}

// A slice across 0 degrees gets its rim on both sides of the x axis.
TEST(AntiAliasCanvas, APieSliceAcrossZeroIsOutlinedOnBothSides) {
    Smooth s(60, 60);
    const TPoint from{30 + 20, 30 + 35}, to{30 + 35, 30 - 20};  // 300 and 30 degrees (approximately)
    s.Canvas.Pie(10, 10, 50, 50, from.X, from.Y, to.X, to.Y);
    int above = 0, below = 0;
    for (int y = 24; y <= 36; ++y)
        for (int x = 46; x < 52; ++x)
            if (s.At(x, y) != clWhite) (y < 30 ? above : below) += 1;
    EXPECT_GT(above, 2);
    EXPECT_GT(below, 2);
}

// The ring slice keeps its ordinary fill and outline and gets both arcs smoothed.
TEST(AntiAliasCanvas, ADonutSmoothsItsOuterAndInnerArcs) {
    Smooth s(60, 60);
    s.Canvas.Donut(30, 30, 20, 20, 0, M_PI, 50);
    int outer = 0, inner = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            if (!s.Mixed(x, y)) continue;
            EXPECT_LE(y, 31) << x << "," << y;
            const double r = std::hypot(x - 30, y - 30);
            (r > 15 ? outer : inner) += 1;
        }
    EXPECT_GT(outer, 20);
    EXPECT_GT(inner, 10);
}

TEST(AntiAliasCanvas, RoundRectangleCornersAreAllSmoothed) {
    Smooth s(60, 50);
    s.Canvas.RoundRect(5, 5, 45, 35, 16, 16);
    const TRect corners[] = {{5, 5, 13, 13}, {37, 5, 45, 13}, {5, 27, 13, 35}, {37, 27, 45, 35}};
    for (const TRect& r : corners) {
        int mixed = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) mixed += s.Mixed(x, y);
        EXPECT_GT(mixed, 3) << r.Left << "," << r.Top;
    }
    // The straight edges are whole.
    EXPECT_EQ(s.At(25, 5), clBlack);
    EXPECT_EQ(s.At(25, 34), clBlack);
    EXPECT_EQ(s.At(5, 20), clBlack);
    EXPECT_EQ(s.At(44, 20), clBlack);
}

TEST(AntiAliasCanvas, TheEllipseFollowsThePlainOutlineAndMixesOnlyOutsideIt) {
    const TRect boxes[] = {{5, 5, 45, 31}, {5, 5, 46, 32}, {8, 4, 21, 40}};
    for (const TRect& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.Right << "x" << box.Bottom);
        Plain outline(60, 50), filled(60, 50);
        outline.Canvas.Ellipse(box);
        filled.Canvas.Brush()->SetStyle(bsSolid);
        filled.Canvas.Brush()->SetColor(clRed);
        filled.Canvas.Ellipse(box);
        Smooth s(60, 50);
        s.Canvas.Ellipse(box);
        auto near = [](auto& surface, int x, int y, TColor c) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (surface.At(x + dx, y + dy) == c) return true;
            return false;
        };
        for (int y = 1; y < 49; ++y)
            for (int x = 1; x < 59; ++x) {
                if (s.At(x, y) == clBlack) {
                    EXPECT_TRUE(near(outline, x, y, clBlack)) << x << "," << y;
                }
                if (outline.At(x, y) == clBlack) {
                    EXPECT_TRUE(near(s, x, y, clBlack)) << x << "," << y;
                }
                // Inside is filled and not on the outline.
                if (s.Mixed(x, y)) {
                    EXPECT_NE(filled.At(x, y), clRed) << x << "," << y;
                }
            }
    }
}

TEST(AntiAliasCanvas, APenlessSolidPolygonIsOutlinedInItsBrushColour) {
    const TPoint triangle[] = {{3, 3}, {35, 10}, {10, 26}};
    Smooth s(40, 30);
    s.Canvas.Pen()->SetStyle(psClear);
    s.Canvas.Brush()->SetStyle(bsSolid);
    s.Canvas.Brush()->SetColor(clRed);
    s.Canvas.Polygon(triangle, 2);
    int reddish = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const TColor c = s.At(x, y);
            EXPECT_EQ(GetRValue(c), 255) << x << "," << y;  // white, red or a mix of both
            reddish += c != clWhite && c != clRed;
        }
    EXPECT_GT(reddish, 20);
    EXPECT_EQ(s.At(35, 10), clRed);
    EXPECT_EQ(s.Canvas.Pen()->GetStyle(), psClear);
    // With a clear brush as well, nothing at all.
    ExpectPlain([&](TTeeCanvas3D& c) {
        c.Pen()->SetStyle(psClear);
        c.Polygon(triangle, 2);
    });
}

TEST(AntiAliasCanvas, GradientsAreThePlainCanvasOwn) {
    for (TGradientDirection d : {gdDiagonalUp, gdDiagonalDown, gdRadial, gdTopBottom})
        ExpectPlain([d](TTeeCanvas3D& c) { c.GradientFill({2, 2, 38, 28}, clRed, clBlue, d, 50, 0, 0); });
}

// Coordinates far outside the buffer cost nothing and draw nothing beyond it: what crosses the
// buffer is drawn there and clipped at its edges, and no pixel off the shape changes (a write
// carried past an edge would land on the next row or column, or outside the buffer).
TEST(AntiAliasCanvas, FarCoordinatesAndAnglesAreSafe) {
    constexpr double Inf = std::numeric_limits<double>::infinity(), NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* Name;
        std::function<void(TAntiAliasCanvas&)> Draw;
        // Where the shape crosses the buffer: the pixels it may touch; lineRow / lineColumn
        // (or -1): a row or column it must touch across the buffer.
        TRect Touches;
        int LineRow, LineColumn;
    };
    const TRect none{0, 0, 0, 0};
    const Case cases[] = {
        // y = 2 + 3.5e-9 x across the buffer, and x = 7 + 1e-9 y.
        {"across", [](TAntiAliasCanvas& c) { c.Line(-2000000000, -5, 2000000000, 9); }, {0, 2, 40, 4}, 2, -1},
        {"down", [](TAntiAliasCanvas& c) { c.Line(5, -2000000000, 9, 2000000000); }, {7, 0, 9, 30}, -1, 7},
        {"huge arc", [](TAntiAliasCanvas& c) { c.Arc(-3000000, -3000000, 3000000, 3000000, 0.0, 360.0); }, none, -1, -1},
        {"huge ellipse", [](TAntiAliasCanvas& c) { c.Ellipse(-5000000, -5000000, 5000000, 5000000); }, none, -1, -1},
        {"arc to inf", [](TAntiAliasCanvas& c) { c.Arc(0, 0, 19, 11, 0.0, Inf); }, {0, 0, 20, 12}, -1, -1},
        {"arc from NaN", [](TAntiAliasCanvas& c) { c.Arc(0, 0, 19, 11, NaN, 90.0); }, {0, 0, 20, 12}, -1, -1},
        {"arc at 1e300", [](TAntiAliasCanvas& c) { c.Arc(0, 0, 19, 11, 1e300, 1e300 + 1e290); }, {0, 0, 20, 12}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Smooth s(40, 30);
        c.Draw(s.Canvas);
        int strays = 0;
        TPoint first{-1, -1};
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (s.At(x, y) != clWhite && !PtInRect(c.Touches, {x, y}) && strays++ == 0) first = {x, y};
        EXPECT_EQ(strays, 0) << "the first at " << first.X << "," << first.Y;
        // The line is there from the first column (row) the canvas draws to the last.
        for (int x = 1; c.LineRow >= 0 && x < 40; ++x) {
            EXPECT_NE(s.At(x, c.LineRow), clWhite) << x;
        }
        for (int y = 1; c.LineColumn >= 0 && y < 30; ++y) {
            EXPECT_NE(s.At(c.LineColumn, y), clWhite) << y;
        }
    }
}

}  // namespace
