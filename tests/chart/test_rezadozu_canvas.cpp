/*
 * Draws through TTeeCanvas3D into small white bitmaps and reads pixels back, or inspects the pen,
 * brush and font the canvas has selected. Most tests use Surface, which binds an unbuffered canvas
 * to its own bitmap, so a drawing call shows in the pixels at once. Two derived canvases override
 * a virtual method instead, to count or record the calls that reach it. Clips pile up on a canvas,
 * so the tests pair them with UnClipRectangle before they try another shape.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Sources/ReZadozu.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"

namespace {

// A white bitmap with a flat canvas bound to it.
struct Surface {
    // Declared before Canvas so that it is destroyed after it: the canvas draws on this bitmap's
    // own canvas.
    TBitmap Bmp;
    TTeeCanvas3D Canvas;
    explicit Surface(int w = 20, int h = 20, TView3DOptions* view = nullptr) : Bmp(w, h) {
        Canvas.SetUseBuffer(false);  // draw straight into the bitmap under test
        Canvas.InitWindow(Bmp.Canvas(), view, clWhite, false, {0, 0, w, h});
        Canvas.ResetState();
    }
    TColor At(int x, int y) { return Bmp.PixelColor(x, y); }
    // Fills through the canvas, so the current clip applies. The clipping tests depend on this: a
    // pixel that keeps its old colour lies outside the clip.
    void FillAll(TColor c) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(c);
        Canvas.FillRect({0, 0, Bmp.GetWidth(), Bmp.GetHeight()});
    }
};

// A frame wider than half the rectangle draws its rings until they meet and no further:
// nothing outside the rectangle, a bounded number of lines, and the inner rectangle still
// inset by the whole width.
TEST(Canvas, Frame3DStopsOnceTheRectangleHasCollapsed) {
    // Counts the calls that reach the virtual Polyline and forwards each one, so the pixels can be
    // checked as well.
    struct Counting : TTeeCanvas3D {
        long Lines = 0;
        void Polyline(const TPoint* points, int high) override {
            ++Lines;
            TTeeCanvas3D::Polyline(points, high);
        }
    };
    // The inner rectangle is {width, width, 10 - width, 10 - width}, so 12 gives {12, 12, -2, -2}.
    // Even 10 - INT_MAX still fits an int, so the largest width has an exact result too.
    const struct { int width; TRect inner; } cases[] = {
        {12, {12, 12, -2, -2}}, {1000000, {1000000, 1000000, 10 - 1000000, 10 - 1000000}},
        {INT_MAX, {INT_MAX, INT_MAX, 10 - INT_MAX, 10 - INT_MAX}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        TBitmap bmp(20, 20);
        Counting canvas;
        canvas.SetUseBuffer(false);
        canvas.InitWindow(bmp.Canvas(), nullptr, clWhite, false, {0, 0, 20, 20});
        canvas.ResetState();
        TRect r{0, 0, 10, 10};
        canvas.Frame3D(r, clRed, clBlue, c.width);
        EXPECT_EQ(r, c.inner);
        // A 10 by 10 rectangle has room for five rings, at insets 0 to 4, and ten calls allow two
        // for each. A loop over the full width would go far beyond that.
        EXPECT_LE(canvas.Lines, 10);
        // This is the top left corner of the innermost ring, {4, 4, 6, 6}, so red here shows that
        // the rings did reach the middle.
        EXPECT_EQ(bmp.PixelColor(4, 4), clRed);
        // Right and bottom edges are exclusive, so row 10 and column 10 are the first pixels
        // outside the rectangle.
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(bmp.PixelColor(i, 10), clWhite) << i;
            EXPECT_EQ(bmp.PixelColor(10, i), clWhite) << i;
        }
    }
}

TEST(Canvas, Frame3DShrinksByItsWidth) {
    struct Case { int width; TRect inner; bool innerRingRed; };
    // Frame3D shrinks the rectangle it is given by one pixel a side for each ring. Width 2 draws
    // at insets 0 and 1 and leaves {2, 2, 8, 8}; width 0 draws nothing and leaves it unchanged.
    const Case cases[] = {{0, {0, 0, 10, 10}, false}, {1, {1, 1, 9, 9}, false}, {2, {2, 2, 8, 8}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Surface s(10, 10);
        TRect r{0, 0, 10, 10};
        s.Canvas.Frame3D(r, clRed, clBlue, c.width);
        EXPECT_EQ(r, c.inner);
        const bool drawn = c.width > 0;
        // The samples sit at the middle of each side, away from the corners where the two colours
        // meet.
        EXPECT_EQ(s.At(5, 0), drawn ? clRed : clWhite);   // top
        EXPECT_EQ(s.At(0, 5), drawn ? clRed : clWhite);   // left
        EXPECT_EQ(s.At(9, 5), drawn ? clBlue : clWhite);  // right
        EXPECT_EQ(s.At(5, 9), drawn ? clBlue : clWhite);  // bottom
        EXPECT_EQ(s.At(1, 5), c.innerRingRed ? clRed : clWhite);
        EXPECT_EQ(s.At(8, 5), c.innerRingRed ? clBlue : clWhite);
        EXPECT_EQ(s.At(5, 5), clWhite);
    }
}

// Records the radial points the angle form of Arc hands to the point form.
class ArcRecorder : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::Arc;
    void Arc(int, int, int, int, int x3, int y3, int x4, int y4) override { Points = {{x3, y3}, {x4, y4}}; }
    std::vector<TPoint> Points;
};

TEST(Canvas, ArcAnglesBecomeRadialPoints) {
    // Angles are in degrees and run counter-clockwise from the right, while y grows downwards: x =
    // 50 + 50 cos, y = 25 - 25 sin. So 90 gives {50, 0} at the top and 270 gives {50, 50} at the
    // bottom.
    struct Case { double start, end; TPoint p3, p4; };
    // Box 0,0,101,51: half axes 50 and 25 (integer halves), centre 50,25.
    const Case cases[] = {
        {0, 90, {100, 25}, {50, 0}},
        {90, 180, {50, 0}, {0, 25}},
        {180, 270, {0, 25}, {50, 50}},
        {270, 360, {50, 50}, {100, 25}},
    };
    for (const Case& c : cases) {
        ArcRecorder canvas;
        // Called through the base type, the angle form must still reach the recorder's override by
        // virtual dispatch.
        TCanvas3D& base = canvas;
        base.Arc(0, 0, 101, 51, c.start, c.end);
        // Points stays empty if the override was not reached, so the test has to stop here before
        // indexing it.
        ASSERT_EQ(canvas.Points.size(), 2u);
        EXPECT_EQ(canvas.Points[0], c.p3) << c.start;
        EXPECT_EQ(canvas.Points[1], c.p4) << c.end;
    }
}

TEST(Canvas, OneUnclipRestoresTheClipBeforeTheLast) {
    Surface s;
    s.Canvas.ClipRectangle(TRect{0, 0, 10, 10});
    s.Canvas.ClipRectangle(TRect{5, 5, 20, 20});
    s.Canvas.UnClipRectangle();
    s.FillAll(clRed);
    // This pixel would be white if the second clip were still in force, and (15, 15) below would
    // be red if the call had removed both clips.
    EXPECT_EQ(s.At(2, 2), clRed);
    EXPECT_EQ(s.At(9, 9), clRed);
    EXPECT_EQ(s.At(15, 15), clWhite);
    EXPECT_EQ(s.At(12, 2), clWhite);

    s.Canvas.UnClipRectangle();  // nothing saved before the first clip: no clipping at all
    s.FillAll(clBlue);
    EXPECT_EQ(s.At(15, 15), clBlue);
}

TEST(Canvas, InvertedEllipseClipsItsInside) {
    Surface s;
    s.Canvas.ClipEllipse(TRect{0, 0, 20, 20}, true);
    s.FillAll(clRed);
    EXPECT_EQ(s.At(10, 10), clWhite);
    EXPECT_EQ(s.At(0, 0), clRed);
    EXPECT_EQ(s.At(19, 19), clRed);
    // Without this the next ellipse would be set on top of the inverted clip instead of on an
    // unclipped canvas.
    s.Canvas.UnClipRectangle();

    s.Canvas.ClipEllipse(TRect{0, 0, 20, 20}, false);
    s.FillAll(clBlue);
    EXPECT_EQ(s.At(10, 10), clBlue);
    // The corner still holds the red of the first fill, which shows that the plain form cuts off
    // what lies outside the ellipse.
    EXPECT_EQ(s.At(0, 0), clRed);
    s.Canvas.UnClipRectangle();
}

TEST(Canvas, ClipCubeInFlatModeTrimsTheRectangle) {
    Surface s;
    // In flat mode the visible part is {3, 3, 12, 11}: left and top move in by one, bottom moves
    // up by one and right stays. With exclusive edges that is columns 3 to 11 and rows 3 to 10.
    s.Canvas.ClipCube({2, 2, 12, 12}, 0, 10);
    s.FillAll(clRed);
    EXPECT_EQ(s.At(2, 5), clWhite);   // left + 1
    EXPECT_EQ(s.At(3, 5), clRed);
    EXPECT_EQ(s.At(5, 2), clWhite);   // top + 1
    EXPECT_EQ(s.At(5, 10), clRed);
    EXPECT_EQ(s.At(5, 11), clWhite);  // bottom - 1
    EXPECT_EQ(s.At(11, 5), clRed);    // right unchanged
    s.Canvas.UnClipRectangle();
}

TEST(Canvas, PenSelection) {
    struct Case {
        const char* name;
        bool visible;
        int width;
        TPenStyle style;
        TPenEndStyle end;
        bool smallDots;
        int space;
        bool monochrome;
        // expected platform pen
        TPenStyle penStyle;
        TPenEndCap cap;
        TPenJoin join;
        TColor colour;
        // Dash and gap lengths, compared only for psUserStyle. A space of 2 gives {0, 3}: a dash
        // of no length, which draws a dot, then a gap of space + 1.
        std::vector<int> userStyle;
    };
    // The end style counts only above width 1, where flat brings a mitre join and square a bevel;
    // a pen of width 1 stays round whatever is asked. Small dots choose psAlternate without a
    // space and a user style with one. Monochrome turns the red pen black.
    const std::vector<Case> cases = {
        {"hidden", false, 1, psSolid, esRound, false, 0, false, psClear, pecRound, pjRound, clBlack, {}},
        {"wide flat", true, 3, psSolid, esFlat, false, 0, false, psSolid, pecFlat, pjMiter, clRed, {}},
        {"wide square", true, 2, psDash, esSquare, false, 0, false, psDash, pecSquare, pjBevel, clRed, {}},
        {"thin ignores end style", true, 1, psSolid, esFlat, false, 0, false, psSolid, pecRound, pjRound, clRed, {}},
        {"small dots alternate", true, 1, psSolid, esRound, true, 0, false, psAlternate, pecRound, pjRound, clRed, {}},
        {"small dots spaced", true, 1, psSolid, esRound, true, 2, false, psUserStyle, pecRound, pjRound, clRed, {0, 3}},
        {"monochrome", true, 1, psSolid, esRound, false, 0, true, psSolid, pecRound, pjRound, clBlack, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s;
        s.Canvas.SetMonochrome(c.monochrome);
        TChartPen pen;
        pen.SetColor(clRed);
        pen.SetVisible(c.visible);
        pen.SetWidth(c.width);
        pen.SetStyle(c.style);
        pen.SetEndStyle(c.end);
        pen.SetSmallDots(c.smallDots);
        pen.SetSmallSpace(c.space);
        s.Canvas.AssignVisiblePen(&pen);
        TPen* p = s.Canvas.Pen();
        EXPECT_EQ(p->GetStyle(), c.penStyle);
        // A hidden pen is settled by its style alone, so the other columns of its row are not
        // compared.
        if (c.penStyle == psClear) continue;
        EXPECT_EQ(p->GetEndCap(), c.cap);
        EXPECT_EQ(p->GetJoin(), c.join);
        EXPECT_EQ(ColorToRGB(p->GetColor()), c.colour);
        if (c.penStyle == psUserStyle) EXPECT_EQ(p->GetUserStyle(), c.userStyle);
        else EXPECT_EQ(p->GetWidth(), c.width);
    }
}

TEST(Canvas, CheckPenWidthThinsNonSolidPens) {
    Surface s;
    TPen plain;
    plain.SetStyle(psDot);
    TeeCheckPenWidth = true;
    s.Canvas.AssignVisiblePen(&plain);
    // The switch is global, so it is turned off right after the call it is meant for, before other
    // tests can see it.
    TeeCheckPenWidth = false;
    EXPECT_EQ(s.Canvas.Pen()->GetWidth(), 0);
}

TEST(Canvas, SmallDotsDrawOneDotEveryThirdPixel) {
    Surface s(30, 3);
    TChartPen pen;
    pen.SetColor(clBlack);
    pen.SetSmallDots(true);
    pen.SetSmallSpace(2);
    s.Canvas.AssignVisiblePen(&pen);
    s.Canvas.Line(0, 1, 30, 1);
    // The pattern {0, 3} repeats every three pixels, which puts dots at 0, 3, 6 and so on up to
    // 21. The last pixels of the line are left out of the check.
    for (int x = 0; x < 24; ++x) EXPECT_EQ(s.At(x, 1), x % 3 == 0 ? clBlack : clWhite) << x;
}

TEST(Canvas, SmallDotsOfTheLargestSpaceKeepAPositiveGap) {
    const auto pen = TeeCreatePenSmallDots(clBlack, INT_MAX);
    EXPECT_EQ(pen->GetStyle(), psUserStyle);
    // The gap is normally space + 1, which would overflow here, so it is held at INT_MAX.
    EXPECT_EQ(pen->GetUserStyle(), (std::vector<int>{0, INT_MAX}));
}

TEST(Canvas, BrushSelection) {
    Surface s;
    TChartBrush brush;
    brush.SetColor(clRed);
    brush.SetStyle(bsCross);
    // With clNone as back colour there is nothing to paint between the hatch lines, which makes
    // the background mode transparent.
    brush.SetBackColor(clNone);
    s.Canvas.AssignBrush(&brush);
    EXPECT_EQ(s.Canvas.Brush()->GetStyle(), bsCross);
    EXPECT_EQ(s.Canvas.Brush()->GetColor(), clRed);
    EXPECT_EQ(s.Canvas.GetBackMode(), cbmTransparent) << "hatch gaps stay transparent";

    brush.SetBackColor(clYellow);
    s.Canvas.AssignBrush(&brush);
    EXPECT_EQ(s.Canvas.GetBackMode(), cbmOpaque);
    EXPECT_EQ(s.Canvas.GetBackColor(), clYellow);

    // A colour passed in takes the place of the brush's own for the hatch lines. The red moves to
    // the gaps, and the yellow back colour is not used in this call.
    s.Canvas.AssignBrush(&brush, clLime);  // the brush's own colour fills the gaps
    EXPECT_EQ(s.Canvas.Brush()->GetColor(), clLime);
    EXPECT_EQ(s.Canvas.GetBackColor(), clRed);

    s.Canvas.SetMonochrome(true);
    s.Canvas.AssignBrush(&brush);
    EXPECT_EQ(s.Canvas.Brush()->GetColor(), clWhite);

    s.Canvas.SetMonochrome(false);
    // Assigned again because the monochrome call left a white brush on the canvas; the darkening
    // below needs the red hatch back.
    s.Canvas.AssignBrush(&brush);
    // Each channel loses 64, so 100 becomes 36. With a hatch this goes to the gaps, and the lines
    // keep their red.
    s.Canvas.InternalDark(RGB(100, 100, 100), 64);
    EXPECT_EQ(s.Canvas.GetBackColor(), RGB(36, 36, 36)) << "a hatched brush darkens its gaps";
    EXPECT_EQ(s.Canvas.Brush()->GetColor(), clRed);
}

TEST(Canvas, FontSelectionAndTextMetrics) {
    TTestFontScope testFont;
    TView3DOptions view;
    view.SetFontZoom(150);
    Surface s(20, 20, &view);
    TTeeFont font;
    font.SetSize(8);
    font.SetInterCharSize(2);
    s.Canvas.AssignFont(&font);
    // The view's font zoom is a percentage applied to the size: 8 * 150 / 100 = 12.
    EXPECT_EQ(s.Canvas.Font()->GetSize(), 12);
    EXPECT_EQ(s.Canvas.ReferenceCanvas()->GetTextCharacterExtra(), 2);
    EXPECT_EQ(s.Canvas.CurrentFont(), &font);
    EXPECT_EQ(font.Canvas, &s.Canvas);

    // Measured before the shadow gets its sizes, as the base for the height check below.
    const int plainHeight = s.Canvas.TextHeight("W");
    // The shadow changes after AssignFont and the font is not assigned again, yet the measures
    // follow, so the canvas has to read the shadow from the current font whenever it measures.
    font.GetShadow()->SetHorizSize(-3);
    font.GetShadow()->SetVertSize(2);
    // An empty text has no width of its own, so the result is the shadow alone. Its size counts
    // without the sign: -3 adds 3.
    EXPECT_EQ(s.Canvas.TextWidth(""), 3);
    EXPECT_EQ(s.Canvas.GetFontHeight(), plainHeight + 2);
    font.GetShadow()->SetVisible(false);
    EXPECT_EQ(s.Canvas.TextWidth(""), 0);

    // Extreme streamed shadow sizes saturate.
    font.GetShadow()->SetVisible(true);
    // INT_MIN has no positive counterpart in an int, and INT_MAX plus a text height would
    // overflow, so both measures stop at INT_MAX.
    font.GetShadow()->SetHorizSize(INT_MIN);
    font.GetShadow()->SetVertSize(INT_MAX);
    EXPECT_EQ(s.Canvas.TextWidth(""), INT_MAX);
    EXPECT_EQ(s.Canvas.TextHeight("W"), INT_MAX);
}

TEST(Canvas, UnimplementedSlotsRaise) {
    // TCanvas3D leaves the solids to its implementations.
    TCanvas3D bare;
    // The base class raises instead of quietly drawing nothing. No InitWindow is needed, because
    // the call throws before anything is drawn.
    EXPECT_THROW(bare.Cube(0, 10, 0, 10, 0, 10, false), EInvalidOperation);
}

}  // namespace
