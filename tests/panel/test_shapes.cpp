// Framed shapes: defaults, copying, and key pixels of the drawn box.
#include "PanelTestSupport.h"
#include "platform/classes/Filer.h"

namespace {

// Draws shape into a white picture of the panel's size and returns it.
std::unique_ptr<TBitmap> DrawShape(TTestPanel* p, TTeeCustomShape* shape, const TRect& r, int angle = 0) {
    p->SetColor(clWhite);
    // The handler stays installed in the panel after this function returns and holds only a
    // pointer to the shape, so the shape must outlive any later paint of the panel. The rectangle
    // and angle are copied.
    p->OnDraw = [shape, r, angle](TTestPanel* q) {
        // The white background goes down first; the shape is then drawn over it, and pixels it
        // leaves alone read as white.
        q->PanelPaint(q->ChartBounds);
        shape->DrawRectRotated(r, angle, 0);
    };
    return Snapshot(p);
}

}  // namespace

TEST_F(PanelTest, ShapeDefaultsAndSize) {
    TTestPanel* p = NewPanel();
    TTeeShape s(p);
    EXPECT_EQ(s.GetParent(), p);
    EXPECT_EQ(s.GetBevel(), bvNone);
    EXPECT_EQ(s.GetBevelWidth(), 2);
    EXPECT_EQ(s.GetColor(), clWhite);
    EXPECT_EQ(s.GetRoundSize(), 16);
    EXPECT_EQ(s.GetShadow()->GetColor(), clBlack);
    EXPECT_EQ(s.GetShadow()->GetSize(), 3);
    EXPECT_EQ(s.GetShapeStyle(), fosRectangle);
    EXPECT_TRUE(s.GetVisible());
    EXPECT_FALSE(s.HasGradient());
    // Both edges belong to the shape, so the width is 19 - 10 + 1 = 10. Setting a width of 5 keeps
    // the left side and moves the right one to 10 + 5 - 1 = 14.
    s.ShapeBounds = {10, 10, 19, 19};
    EXPECT_EQ(s.GetWidth(), 10);
    EXPECT_EQ(s.GetHeight(), 10);
    s.SetWidth(5);
    EXPECT_EQ(s.ShapeBounds.Right, 14);
}

TEST_F(PanelTest, ShapeAssignCopiesEverythingButTheBounds) {
    TTestPanel* p = NewPanel();
    TTeeShape a(p), b(p);
    a.SetBevel(bvRaised);
    a.SetColor(clRed);
    a.SetRoundSize(4);
    a.SetShapeStyle(fosEllipse);
    a.SetTransparency(30);
    a.GetGradient()->SetVisible(true);
    a.GetPen()->SetColor(clBlue);
    a.SetVisible(false);
    a.GetShadow()->SetSize(7);
    a.ShapeBounds = {1, 2, 3, 4};
    b.Assign(&a);
    EXPECT_EQ(b.GetBevel(), bvRaised);
    EXPECT_EQ(b.GetColor(), clRed);
    EXPECT_EQ(b.GetRoundSize(), 4);
    EXPECT_EQ(b.GetShapeStyle(), fosEllipse);
    EXPECT_EQ(b.GetTransparency(), 30);
    // This is asked before GetGradient is called on b, because a fresh shape reports no gradient
    // yet GetGradient still hands one out. The answer therefore reflects Assign alone.
    ASSERT_TRUE(b.HasGradient());
    EXPECT_TRUE(b.GetGradient()->GetVisible());
    EXPECT_EQ(b.GetPen()->GetColor(), clBlue);
    EXPECT_FALSE(b.GetVisible());
    EXPECT_EQ(b.GetShadow()->GetSize(), 7);
    EXPECT_EQ(b.ShapeBounds, TRect{});
}

TEST_F(PanelTest, ShapeRepaintsItsParent) {
    TTestPanel* p = NewPanel();
    TTeeShape s(p);
    p->Repaint();
    const int draws = p->Draws;
    s.SetColor(clRed);
    p->Repaint();
    EXPECT_EQ(p->Draws, draws + 1);
    // Setting the colour it already has must not mark the parent dirty, so the count stays where
    // it was.
    s.SetColor(clRed);
    p->Repaint();
    EXPECT_EQ(p->Draws, draws + 1);
}

TEST_F(PanelTest, ShapePixels) {
    TTestPanel* p = NewPanel();
    const TRect box{50, 50, 150, 110};

    TTeeShape plain(p);
    plain.SetColor(clRed);
    // A smooth shadow would blend at its edges; with smoothing off its pixels are exactly black or
    // untouched.
    plain.GetShadow()->SetSmooth(false);
    auto b = DrawShape(p, &plain, box);
    EXPECT_EQ(b->PixelColor(100, 80), clRed);
    EXPECT_EQ(b->PixelColor(50, 50), clBlack);         // the pen
    // Shifted by 3, the shadow starts at (53, 53) and ends near (153, 113). The point (151, 111)
    // lies in it and outside the box, while (51, 111) is still left of it.
    EXPECT_EQ(b->PixelColor(151, 111), clBlack);       // the shadow, 3 pixels off
    EXPECT_EQ(b->PixelColor(51, 111), clWhite);        // the shadow starts 3 pixels in

    plain.SetTransparent(true);
    b = DrawShape(p, &plain, box);
    // The grid runs from 10 pixels outside the box across its inside, so a leftover pen, fill or
    // shadow would be likely to hit one of its points.
    for (int x = 40; x < 160; x += 7)
        for (int y = 40; y < 120; y += 5) ASSERT_EQ(b->PixelColor(x, y), clWhite) << x << "," << y;
    plain.SetTransparent(false);

    plain.GetBrush()->SetStyle(bsClear);  // no fill and no shadow
    b = DrawShape(p, &plain, box);
    EXPECT_EQ(b->PixelColor(100, 80), clWhite);
    EXPECT_EQ(b->PixelColor(151, 111), clWhite);
    plain.GetBrush()->SetStyle(bsSolid);

    // A picture wins over the gradient and the colour.
    TTeeShape pictured(p);
    pictured.GetGradient()->SetVisible(true);
    // With both ends lime every pixel of the gradient has one colour, and the result does not
    // depend on where it is sampled.
    pictured.GetGradient()->SetStartColor(clLime);
    pictured.GetGradient()->SetEndColor(clLime);
    TBitmap navy(4, 4);
    navy.Canvas()->Brush()->SetColor(clNavy);
    navy.Canvas()->FillRect({0, 0, 4, 4});
    pictured.GetPicture()->SetGraphic(&navy);
    b = DrawShape(p, &pictured, box);
    EXPECT_EQ(b->PixelColor(100, 80), clNavy);
    // Taking the picture away uncovers the gradient, which also shows that it was set all along
    // and merely covered.
    pictured.SetPicture(nullptr);
    b = DrawShape(p, &pictured, box);
    EXPECT_EQ(b->PixelColor(100, 80), clLime);

    // An ellipse casts an elliptic shadow.
    TTeeShape round(p);
    round.SetShapeStyle(fosEllipse);
    round.GetShadow()->SetSmooth(false);
    round.SetColor(clRed);
    b = DrawShape(p, &round, box);
    EXPECT_EQ(b->PixelColor(100, 80), clRed);
    // The ellipse is centred on (100, 80) and reaches down to 110. Its shadow lies 3 lower and
    // ends near 113, so row 111 shows shadow alone.
    EXPECT_EQ(b->PixelColor(100, 111), clBlack);   // below the middle of the ellipse
    EXPECT_EQ(b->PixelColor(150, 110), clWhite);   // the bounding box's corner stays empty
    EXPECT_EQ(b->PixelColor(52, 52), clWhite);

    // Half transparent: the box mixes half with what lies under it.
    TTeeShape glass(p);
    glass.SetColor(clBlack);
    glass.GetShadow()->SetVisible(false);
    glass.SetTransparency(50);
    b = DrawShape(p, &glass, box);
    const TColor mixed = b->PixelColor(100, 80);
    // Black at half strength over white gives about 127.5 in each channel; the tolerance of 2
    // leaves room for rounding.
    EXPECT_NEAR(GetRValue(mixed), 128, 2);
    EXPECT_NEAR(GetGValue(mixed), 128, 2);
    EXPECT_NEAR(GetBValue(mixed), 128, 2);
}

TEST_F(PanelTest, RotatedShapes) {
    TPoint p[4];
    // The points go round the rectangle from the left-top corner: right-top, right-bottom,
    // left-bottom. With no rotation they are the corners themselves.
    RectToFourPoints({0, 0, 20, 10}, 0, p);
    EXPECT_EQ(p[0], (TPoint{0, 0}));
    EXPECT_EQ(p[2], (TPoint{20, 10}));
    RectToFourPoints({0, 0, 20, 10}, 90, p);
    // Turned a quarter counter-clockwise about (10, 5): the right-top corner goes to the top-left.
    EXPECT_EQ(p[0], (TPoint{5, 15}));
    EXPECT_EQ(p[1], (TPoint{5, -5}));
    EXPECT_EQ(p[2], (TPoint{15, -5}));
    EXPECT_EQ(p[3], (TPoint{15, 15}));

    TTestPanel* panel = NewPanel();
    TTeeShape s(panel);
    s.SetColor(clRed);
    s.SetBevel(bvRaised);
    s.GetShadow()->SetVisible(false);
    // The box is 100 x 40 around (150, 120). Turned by 90 degrees it covers about 130 to 170
    // across and 70 to 170 down, so (150, 80) is inside it and (110, 120) no longer is.
    auto b = DrawShape(panel, &s, {100, 100, 200, 140}, 90);
    EXPECT_EQ(b->PixelColor(150, 80), clRed);     // rotated body reaches above the box
    EXPECT_EQ(b->PixelColor(110, 120), clWhite);  // and leaves its old sides
}

TEST_F(PanelTest, LegacyShadowProperties) {
    TTestPanel* p = NewPanel();
    TTeeShape s(p);
    // The old setters keep no values of their own: they write to the shadow object, where the
    // colour and size are read back.
    s.SetShadowColor(clRed);
    s.SetShadowSize(6);
    EXPECT_EQ(s.GetShadow()->GetColor(), clRed);
    EXPECT_EQ(s.GetShadow()->GetVertSize(), 6);
}
