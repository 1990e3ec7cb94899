#include <QRegion>
#include <QWidget>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Controls.h"

void TWinControl::SetWindowRgn(const TRegion* rgn, bool redraw) {
    QWidget* w = Impl()->Widget;
    if (!rgn) {
        w->clearMask();
    } else {
        QRegion q;
        for (const TRect& r : rgn->Rects()) q += QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        // An empty region hides the whole window, as on the platform (an empty mask would not).
        if (q.isEmpty()) q = QRegion(-1, -1, 1, 1);
        w->setMask(q);
    }
    if (redraw) w->update();
}

bool TWinControl::GetWindowRgn(TRegion& out) const {
    out = TRegion();
    const QRegion q = Impl()->Widget->mask();
    if (q.isEmpty()) return false;
    for (const QRect& r : q) out = TRegion::Combine(out, TRegion::FromRect({r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}), RGN_OR);
    // Outside the window nothing shows: that part (the mark of an empty region) is dropped.
    out = TRegion::Combine(out, TRegion::FromRect({0, 0, 1 << 20, 1 << 20}), RGN_AND);
    return true;
}
