#include "platform/forms/Controls.h"

void TWinControl::SetWindowRgn(const TRegion* rgn, bool redraw) {}

bool TWinControl::GetWindowRgn(TRegion& out) const {
    out = TRegion();
    return false;
}
