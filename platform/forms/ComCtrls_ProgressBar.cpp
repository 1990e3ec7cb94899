#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdint>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ControlImpl.h"
#include "platform/graphics/Colors.h"

namespace {
// The platform's plain bar: a sunken frame on the button face and the part done in the
// highlight colour, in flat fills. The toolkit's styled bar strokes rounded, blended shapes
// and repaints the window at once on every change: a millisecond on the road of each progress
// report, which here waits for the loop like any other change.
class TNativeProgressBar : public QWidget {
public:
    int Lo = 0, Hi = 100, Position = 0;

    void SetState(int lo, int hi, int position) {
        if (lo == Lo && hi == Hi && position == Position) return;
        Lo = lo, Hi = hi, Position = position;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = width(), h = height();
        if (w < 1 || h < 1) return;
        p.fillRect(0, 0, w, h, ToQColor(clBtnFace));
        p.fillRect(0, 0, w, 1, ToQColor(clBtnShadow));
        p.fillRect(0, 0, 1, h, ToQColor(clBtnShadow));
        p.fillRect(0, h - 1, w, 1, ToQColor(clBtnHighlight));
        p.fillRect(w - 1, 0, 1, h, ToQColor(clBtnHighlight));
        const int inner = w - 2;
        if (inner < 1 || h < 3 || Hi <= Lo) return;
        // The span Hi - Lo reaches 2^32 and the width 2^27: the product fits 64 bits.
        const int64_t done = static_cast<int64_t>(inner) * (static_cast<int64_t>(Position) - Lo) /
                             (static_cast<int64_t>(Hi) - Lo);
        if (done > 0) p.fillRect(1, 1, static_cast<int>(done), h - 2, ToQColor(clHighlight));
    }
};
}  // namespace

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner, MakeControlImpl(new TNativeProgressBar, false)) {
    SetBounds(0, 0, 150, 17);
    Apply();
}

void TProgressBar::Apply() {
    const int lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
    FPosition = std::clamp(FPosition, lo, hi);
    static_cast<TNativeProgressBar*>(Impl()->Widget)->SetState(lo, hi, FPosition);
}

void TProgressBar::SetPosition(int v) { FPosition = v; Apply(); }
void TProgressBar::SetMin(int v) { FMin = v; Apply(); }
void TProgressBar::SetMax(int v) { FMax = v; Apply(); }
