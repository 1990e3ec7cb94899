#include "platform/forms/CustomControl.h"

const TEnumInfo TBevelCutInfo{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};

void TCustomPanel::Publish(TPublisher<TCustomPanel>& p) {
    p.Enum("BevelInner", &TCustomPanel::GetBevelInner, &TCustomPanel::SetBevelInner, TBevelCutInfo, bvNone);
    p.Enum("BevelOuter", &TCustomPanel::GetBevelOuter, &TCustomPanel::SetBevelOuter, TBevelCutInfo, bvRaised);
    p.Int("BevelWidth", &TCustomPanel::GetBevelWidth, &TCustomPanel::SetBevelWidth, 1);
    p.Int("BorderWidth", &TCustomPanel::GetBorderWidth, &TCustomPanel::SetBorderWidth, 0);
}

void TCustomPanel::SetBevelInner(TBevelCut v) {
    if (v == FBevelInner) return;
    FBevelInner = v;
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut v) {
    if (v == FBevelOuter) return;
    FBevelOuter = v;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int v) {
    v = std::max(1, v);
    if (v == FBevelWidth) return;
    FBevelWidth = v;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int v) {
    v = std::max(0, v);
    if (v == FBorderWidth) return;
    FBorderWidth = v;
    Invalidate();
}

namespace {
// Lines of colour top on the top and left edges and bottom on the others, width times,
// each inside the one before.
void Frame3D(TCanvas& c, TRect& r, TColor top, TColor bottom, int width) {
    c.Pen()->SetWidth(1);
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetMode(pmCopy);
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
    Frame3D(c, r, cut == bvLowered ? clBtnShadow : clBtnHighlight, cut == bvLowered ? clBtnHighlight : clBtnShadow, width);
}
}  // namespace

void TCustomPanel::PaintFrame(TCanvas& c, TRect& r) const {
    Bevel(c, r, FBevelOuter, FBevelWidth);
    Frame3D(c, r, GetColor(), GetColor(), FBorderWidth);
    Bevel(c, r, FBevelInner, FBevelWidth);
}
