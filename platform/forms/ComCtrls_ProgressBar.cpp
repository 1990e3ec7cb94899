#include <QProgressBar>

#include <algorithm>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ControlImpl.h"

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QProgressBar, false)) {
    auto* b = static_cast<QProgressBar*>(Impl()->Widget);
    b->setTextVisible(false);
    SetBounds(0, 0, 150, 17);
    Apply();
}

void TProgressBar::Apply() {
    auto* b = static_cast<QProgressBar*>(Impl()->Widget);
    const int lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
    FPosition = std::clamp(FPosition, lo, hi);
    b->setRange(lo, hi);
    b->setValue(FPosition);
}

void TProgressBar::SetPosition(int v) { FPosition = v; Apply(); }
void TProgressBar::SetMin(int v) { FMin = v; Apply(); }
void TProgressBar::SetMax(int v) { FMax = v; Apply(); }
