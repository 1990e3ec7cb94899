/*
 * Resizes the control next to the bar while the user drags it. Pressing the left button records
 * the grab point, each move looks the neighbour up again and sizes it along the aligned axis, and
 * releasing the button ends the drag.
 */
#include <algorithm>

#include "platform/forms/ExtCtrls.h"

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

// The edges must meet exactly: for an alLeft bar at left 100, a visible alLeft control at left 20
// with width 80 matches.
TControl* TSplitter::FindControl() const {
    TWinControl* parent = GetParent();
    if (!parent) return nullptr;
    const TAlign a = GetAlign();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->GetVisible() || c->GetAlign() != a) continue;
        const bool touches = (a == alTop && c->GetTop() + c->GetHeight() == GetTop()) ||
                             (a == alBottom && c->GetTop() == GetTop() + GetHeight()) ||
                             (a == alLeft && c->GetLeft() + c->GetWidth() == GetLeft()) ||
                             (a == alRight && c->GetLeft() == GetLeft() + GetWidth());
        if (touches) return c;
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    FDragging = true;
    FDownAt = TPoint{x, y};
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    TControl* c = FDragging ? FindControl() : nullptr;
    if (!c) return;
    switch (GetAlign()) {
    case alTop: c->SetHeight(std::max(MinSize, c->GetHeight() + y - FDownAt.Y)); break;
    // Here the neighbour lies beyond the bar, so dragging down shrinks it: height 60 with y going
    // from 1 to 11 gives 50, unless MinSize is larger.
    case alBottom: c->SetHeight(std::max(MinSize, c->GetHeight() - (y - FDownAt.Y))); break;
    case alLeft: c->SetWidth(std::max(MinSize, c->GetWidth() + x - FDownAt.X)); break;
    case alRight: c->SetWidth(std::max(MinSize, c->GetWidth() - (x - FDownAt.X))); break;
    default: return;
    }
    if (OnMoved) OnMoved(this);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button == mbLeft) FDragging = false;
}
