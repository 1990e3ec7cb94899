/*
 * Draws one fixed picture that passes through the canvas's shapes, pens, brushes, an image, a clip
 * and optional text, shifted by a given offset. Each step sets the pen or brush state it depends
 * on and leaves the rest for the next, so the order of the calls is part of the picture.
 */
#include "ExportTestSupport.h"

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Region.h"

void TPicturePanel::DrawEveryKind(TCanvas& c, int dx, int dy, bool withText) {
    auto P = [&](int x, int y) { return TPoint{x + dx, y + dy}; };
    auto R = [&](int l, int t, int r, int b) { return TRect{l + dx, t + dy, r + dx, b + dy}; };
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clYellow);
    c.FillRect(R(0, 0, 60, 40));
    c.Pen()->SetColor(clRed);
    c.Pen()->SetWidth(1);
    c.MoveTo(1 + dx, 1 + dy);
    c.LineTo(20 + dx, 1 + dy);
    c.Polyline({P(1, 3), P(10, 8), P(20, 3)});
    c.PolyBezier({P(22, 2), P(26, 10), P(30, 0), P(34, 6)});
    c.Brush()->SetColor(clBlue);
    c.Polygon({P(2, 12), P(12, 12), P(7, 20)});
    c.Pen()->SetColor(clBlack);
    c.Brush()->SetStyle(bsCross);
    c.Brush()->SetColor(clLime);
    c.Rectangle(R(14, 12, 24, 20));
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clAqua);
    c.Ellipse(R(26, 12, 36, 20));
    c.RoundRect(38 + dx, 12 + dy, 50 + dx, 20 + dy, 4, 4);
    c.Pen()->SetWidth(3);
    c.Pen()->SetColor(clBlue);
    c.Arc(2 + dx, 22 + dy, 12 + dx, 32 + dy, 12 + dx, 27 + dy, 2 + dx, 27 + dy);
    c.Pen()->SetWidth(1);
    c.Pen()->SetColor(clBlack);
    c.Pie(14 + dx, 22 + dy, 24 + dx, 32 + dy, 24 + dx, 27 + dy, 19 + dx, 22 + dy);
    c.Chord(26 + dx, 22 + dy, 36 + dx, 32 + dy, 36 + dx, 27 + dy, 26 + dx, 27 + dy);
    c.SetPixel(55 + dx, 2 + dy, clRed);
    c.Pen()->SetMode(pmXor);
    c.Pen()->SetColor(clWhite);
    c.MoveTo(40 + dx, 34 + dy);
    c.LineTo(58 + dx, 34 + dy);
    // Back to plain copying, or the lines and outlines that follow would also be combined with
    // what lies beneath.
    c.Pen()->SetMode(pmCopy);
    c.Pen()->SetStyle(psDash);
    c.Pen()->SetColor(clBlack);
    c.MoveTo(40 + dx, 37 + dy);
    c.LineTo(58 + dx, 37 + dy);
    c.Pen()->SetStyle(psSolid);
    // Stretched from 3 x 2 to 6 x 4, so each pixel covers 2 x 2. The single blue one in the corner
    // shows whether the image was flipped.
    TBitmap img(3, 2);
    img.Canvas()->Brush()->SetColor(clRed);
    img.Canvas()->FillRect({0, 0, 3, 2});
    img.Canvas()->SetPixel(0, 0, clBlue);
    c.StretchDraw(R(40, 2, 46, 6), &img);
    // Two separate rectangles, so the clip cannot be reduced to one. The wide fill below may show
    // only at x 2 to 8 and 10 to 16.
    TRegion clip = TRegion::Combine(TRegion::FromRect(R(2, 34, 8, 38)), TRegion::FromRect(R(10, 34, 16, 38)), RGN_OR);
    c.SelectClipRgn(&clip);
    c.Brush()->SetColor(clBlue);
    c.FillRect(R(0, 33, 20, 40));
    // Lifts the clip before the text, which lies outside it and would otherwise vanish.
    c.SelectClipRgn(nullptr);
    if (withText) {
        c.Font()->SetName("Liberation Sans");
        c.Font()->SetHeight(-9);
        c.Font()->SetColor(clBlack);
        c.SetBkMode(TRANSPARENT);
        c.TextOut(44 + dx, 24 + dy, "Wt");
    }
}
