/*
 * Declares the panel's bevel and border properties and draws its frame. PaintFrame runs the outer
 * bevel, the border and the inner bevel over one rectangle, and each step shrinks it so that the
 * next starts inside. What is left goes back to the caller as the area within the frame.
 */
#include "platform/forms/CustomControl.h"

const TEnumInfo TBevelCutInfo{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};

void TCustomPanel::DeclareProperties(TPropertyTable<TCustomPanel>& t) {
    t.Enum("BevelInner", &TCustomPanel::FBevelInner, TBevelCutInfo, bvNone);
    t.Enum("BevelOuter", &TCustomPanel::FBevelOuter, TBevelCutInfo, bvRaised);
    t.Int("BevelWidth", &TCustomPanel::FBevelWidth, 1).Setter(&TCustomPanel::SetBevelWidth);
    t.Int("BorderWidth", &TCustomPanel::FBorderWidth, 0).Setter(&TCustomPanel::SetBorderWidth);
}

namespace {
// Lines of colour top on the top and left edges and bottom on the others, width times,
// each inside the one before.
void Frame3D(TCanvas& c, TRect& r, TColor top, TColor bottom, int width) {
    c.Pen()->SetWidth(1);
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetMode(pmCopy);
    // The right and bottom edges are made inclusive for drawing and put back afterwards: 0, 0,
    // 185, 41 with width 1 draws along 184 and 40 and leaves 1, 1, 184, 40. A width of 0 leaves r
    // as it was.
    --r.Bottom;
    --r.Right;
    for (int i = 0; i < width && r.Right >= r.Left && r.Bottom >= r.Top; ++i) {
        c.Pen()->SetColor(top);
        c.Polyline({{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}});
        c.Pen()->SetColor(bottom);
        c.Polyline({{r.Left - 1, r.Bottom}, {r.Right, r.Bottom}, {r.Right, r.Top - 1}});
        InflateRect(r, -1, -1);
    }
    ++r.Bottom;
    ++r.Right;
}

void Bevel(TCanvas& c, TRect& r, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    // bvSpace takes the same colours as bvRaised.
    Frame3D(c, r, cut == bvLowered ? clBtnShadow : clBtnHighlight, cut == bvLowered ? clBtnHighlight : clBtnShadow, width);
}
}  // namespace

void TCustomPanel::PaintFrame(TCanvas& c, TRect& r) const {
    Bevel(c, r, FBevelOuter, FBevelWidth);
    Frame3D(c, r, GetColor(), GetColor(), FBorderWidth);
    Bevel(c, r, FBevelInner, FBevelWidth);
}
