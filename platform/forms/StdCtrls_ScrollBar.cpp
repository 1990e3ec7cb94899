/*
 * Keeps a scroll bar's position, range and steps in its own fields and uses the native bar to show
 * them and to gather input. Keys, native slider actions and the release of the slider become
 * scroll codes for Scroll, which works out the target, raises OnScroll and then passes the result
 * to SetPosition. ShowNative copies the fields to the native bar with its signals blocked, so that
 * a change made in code does not come back as the user's. The input callbacks first check that the
 * control is still attached and run their work inside RunHandler.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdint>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Rounding.h"

namespace {
// Keys move the bar as the platform's do (up and left always towards the minimum), not by
// the native widget's rules; every other native action is reported as a scroll code.
class TNativeScrollBar : public QScrollBar {
public:
    // Called in place of the base class's key handling, so one key press does not raise
    // actionTriggered as well and scroll twice.
    std::function<void(TScrollCode)> OnKey;
    TNativeScrollBar() : QScrollBar(Qt::Horizontal) { setFocusPolicy(Qt::StrongFocus); }
protected:
    void keyPressEvent(QKeyEvent* e) override {
        TScrollCode code;
        switch (e->key()) {
        case Qt::Key_Left: case Qt::Key_Up: code = scLineUp; break;
        case Qt::Key_Right: case Qt::Key_Down: code = scLineDown; break;
        case Qt::Key_PageUp: code = scPageUp; break;
        case Qt::Key_PageDown: code = scPageDown; break;
        case Qt::Key_Home: code = scTop; break;
        case Qt::Key_End: code = scBottom; break;
        // An ignored event is passed on by Qt to the parent widget, so keys the bar has no use for
        // still work there.
        default: e->ignore(); return;
        }
        e->accept();
        if (OnKey) OnKey(code);
    }
};

TNativeScrollBar* Native(const TScrollBar* s) { return static_cast<TNativeScrollBar*>(s->Impl()->Widget); }

// Gives 0 for a key the bar does not handle; SimulateKey then sends nothing.
int KeyFromVirtualKey(int vk) {
    switch (vk) {
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    default: return 0;
    }
}
}  // namespace

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner, MakeControlImpl(new TNativeScrollBar, true)) {
    auto* bar = Native(this);
    SetBounds(0, 0, 121, 17);
    ShowNative();
    bar->OnKey = [this](TScrollCode code) {
        if (!Impl() || !Impl()->Control) return;
        // A key press is a complete scroll, so the end code follows at once. Both calls share one
        // handler run: if the first throws, the second is not made.
        RunHandler([this, code] {
            Scroll(code);
            Scroll(scEndScroll);
        });
    };
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar](int action) {
        if (!Impl() || !Impl()->Control) return;
        TScrollCode code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = scLineUp; break;
        case QAbstractSlider::SliderSingleStepAdd: code = scLineDown; break;
        case QAbstractSlider::SliderPageStepSub: code = scPageUp; break;
        case QAbstractSlider::SliderPageStepAdd: code = scPageDown; break;
        case QAbstractSlider::SliderToMinimum: code = scTop; break;
        case QAbstractSlider::SliderToMaximum: code = scBottom; break;
        case QAbstractSlider::SliderMove: code = scTrack; break;
        default: return;
        }
        // Qt emits actionTriggered when sliderPosition has moved but value has not, so this is the
        // place the native bar proposes. Scroll uses it for scTrack; for the step and page codes
        // it counts from FPosition with its own step sizes.
        const int dragged = bar->sliderPosition();
        int landed = FPosition;  // kept when the handler fails
        // Becomes null if the bar is destroyed while the handler runs.
        const QPointer<QScrollBar> alive(bar);
        RunHandler([this, code, dragged, &landed] {
            Scroll(code, dragged);
            landed = FPosition;
        });
        // The native widget goes on to apply its own step: it must land where this bar is.
        if (alive) bar->setSliderPosition(landed);
    });
    // Letting go of the slider reports the final place first and then the end of the scroll.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, bar] {
        if (!Impl() || !Impl()->Control) return;
        const int dropped = bar->sliderPosition();
        RunHandler([this, dropped] {
            Scroll(scPosition, dropped);
            Scroll(scEndScroll);
        });
    });
}

void TScrollBar::SetKind(TScrollBarKind v) {
    if (v == FKind) return;
    FKind = v;
    Native(this)->setOrientation(v == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
    // Height and width are passed in exchanged order, so the bar turns with its kind: 121 by 17
    // becomes 17 by 121.
    SetBounds(GetLeft(), GetTop(), GetHeight(), GetWidth());
}

void TScrollBar::SetParams(int position, int min, int max) {
    // The check comes before the first assignment, so a refused call leaves the bar as it was.
    if (max < min || max < FPageSize) throw EInvalidOperation("Scrollbar property out of range");
    FMin = min;
    FMax = max;
    // The position is brought into the new range, so a change of range alone can move it: at 80, a
    // new maximum of 50 gives 50 and raises Change. The fields and the native bar are updated
    // before that, so the handler finds them in agreement.
    const int clamped = std::clamp(position, min, max);
    const bool moved = clamped != FPosition;
    FPosition = clamped;
    ShowNative();
    if (moved) Change();
}

void TScrollBar::SetPageSize(int v) {
    // A value out of bounds is ignored without an error. A page may cover as many positions as the
    // range has: 0 to 100 holds 101, so 101 is taken and 102 is not. The sum is done in 64 bits
    // because FMax - FMin can exceed an int.
    if (v == FPageSize || v < 0 || static_cast<int64_t>(v) > static_cast<int64_t>(FMax) - FMin + 1) return;
    FPageSize = v;
    ShowNative();
}

void TScrollBar::SetSmallChange(int v) {
    FSmallChange = std::clamp(v, 1, 32767);
    ShowNative();
}

void TScrollBar::SetLargeChange(int v) {
    FLargeChange = std::clamp(v, 1, 32767);
    ShowNative();
}

void TScrollBar::Scroll(TScrollCode code, int pos) {
    // A 64-bit target keeps a step near the ends of int from overflowing; ClampToInt brings it
    // back.
    int64_t target = FPosition;
    switch (code) {
    case scLineUp: target -= FSmallChange; break;
    case scLineDown: target += FSmallChange; break;
    case scPageUp: target -= FLargeChange; break;
    case scPageDown: target += FLargeChange; break;
    case scTop: target = FMin; break;
    case scBottom: target = FMax; break;
    case scTrack: case scPosition: target = pos; break;
    // The end code leaves the target at the current position, so it is reported without a move.
    case scEndScroll: break;
    }
    int scrollPos = ClampToInt(target);
    // The handler runs before the new position is stored. The range is not applied to the value it
    // gets: at 95 with a page of 10 and a maximum of 100, it is given 105.
    if (OnScroll) OnScroll(this, code, scrollPos);
    SetPosition(scrollPos);
}

void TScrollBar::SimulateKey(int virtualKey) {
    const int key = KeyFromVirtualKey(virtualKey);
    if (!key) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // The events take the same way through keyPressEvent as real keys, and sendEvent returns only
    // after they are handled, so they can live on the stack.
    QCoreApplication::sendEvent(Native(this), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(Native(this), &release);
}

void TScrollBar::Change() {
    if (OnChange) OnChange(this);
}

void TScrollBar::ShowNative() {
    auto* bar = Native(this);
    const QSignalBlocker quiet(bar);
    // The range must be set before the value, because the native bar limits a value to the range
    // it has at that moment.
    bar->setRange(FMin, FMax);
    bar->setSingleStep(FSmallChange);
    // The native page step sets the length of the slider, so it gets the page size; FLargeChange
    // is applied in Scroll instead.
    bar->setPageStep(FPageSize);
    bar->setValue(FPosition);
}
