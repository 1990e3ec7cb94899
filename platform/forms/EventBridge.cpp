// Turns native widget events into the control's events.
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

#include <map>
#include <vector>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/SysColors.h"

namespace {
// The controls that hear of system colour changes.
std::map<const TControl*, std::function<void()>>& SysColorHandlers() {
    // Never destroyed: a control may go after the program's statics.
    static auto* handlers = new std::map<const TControl*, std::function<void()>>;
    return *handlers;
}

// A handler may remove itself or others: each runs from a copy, and only while registered.
void SendSysColorChange(const TControl* control) {
    const auto at = SysColorHandlers().find(control);
    if (at == SysColorHandlers().end()) return;
    const std::function<void()> handler = at->second;
    RunHandler([&] { handler(); });
}

// Gives false for further buttons, such as back and forward, and leaves out unset; the caller must
// then not read it.
bool ButtonFromNative(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
    case Qt::LeftButton: out = mbLeft; return true;
    case Qt::RightButton: out = mbRight; return true;
    case Qt::MiddleButton: out = mbMiddle; return true;
    default: return false;
    }
}

// A container keeps its picture while it is disabled (TControl::SetEnabled), as long as that
// picture is where it shows: the toolkit would paint nothing of it at a new place or size,
// nor, once hidden, where it was.
void ReleaseOutdatedPicture(QWidget* w, QEvent::Type type) {
    // Updates that are switched off mark a widget whose picture is being kept; otherwise there is
    // nothing to release.
    if (w->updatesEnabled()) return;
    switch (type) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        ReleaseKeptPicture(w);
        break;
    case QEvent::Hide:
        ReleaseKeptPicture(w);
        // The hidden child can no longer paint its old place, so the parent has to. A window has
        // no such area in a parent.
        if (!w->isWindow() && w->parentWidget()) w->parentWidget()->update(w->geometry());
        break;
    default:
        break;
    }
}

// Sits as an event filter on a control's widget, and on inner widgets given to InstallEventBridge,
// and passes their events to the control. Returning true ends the event here; false lets the
// native widget handle it too. A handler may destroy the control, so FImpl->Control is tested
// again between two dispatches of the same event, and values needed later are read before the
// first one.
class TEventBridge : public QObject {
public:
    TEventBridge(TControlImpl* impl, QObject* parent) : QObject(parent), FImpl(impl) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        TControl* c = FImpl->Control;
        if (!c || c->IsDestroying()) return false;
        QWidget* w = FImpl->Widget;
        auto* from = qobject_cast<QWidget*>(watched);
        if (!w || !from) return false;
        if (from == w) ReleaseOutdatedPicture(w, e->type());
        // A passive control's button and move events end here; an interactive one's widget
        // receives them as well.
        const bool passive = !FImpl->Interactive;
        // A disabled control, or one in a disabled parent, hears no mouse input, as on the
        // platform; the widget's own handling ignores it too.
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            if (!c->EnabledInTree()) {
                // Forgets a press made before the control was disabled, so a release after it is
                // enabled again does not count as a click.
                FImpl->LeftPressed = false;
                return false;
            }
            break;
        default:
            break;
        }
        // Keys come before the switch below, and an event consumed here goes no further.
        if (HandleNativeKey(FImpl, watched, e)) return true;
        auto local = [&](QPointF p) {
            // Handlers expect positions relative to the control's own widget: a point (5, 5) in an
            // inner widget placed at (2, 20) becomes (7, 25).
            const QPoint q = from == w ? p.toPoint() : from->mapTo(w, p.toPoint());
            return q;
        };
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            TMouseButton b;
            if (!ButtonFromNative(me->button(), b)) return false;
            const QPoint p = local(me->position());
            TShiftState s = ShiftFromNative(me->modifiers(), me->buttons());
            if (e->type() == QEvent::MouseButtonPress) {
                if (b == mbLeft) FImpl->LeftPressed = true;
                RunHandler([&] { c->DispatchMouseDown(b, s, p.x(), p.y()); });
            } else if (e->type() == QEvent::MouseButtonDblClick) {
                // Qt sends a double click in place of the second press. LeftPressed is not set
                // here, so the sequence press, release, double click, release runs Click once, at
                // the first release, and DblClick once.
                s.Include(ssDouble);
                RunHandler([&] {
                    c->DispatchDblClick();
                    if (FImpl->Control) c->DispatchMouseDown(b, s, p.x(), p.y());
                });
            } else {
                // A click needs the left press seen earlier and a release inside the widget:
                // pressing and then letting go at x = 120 on a widget 100 wide gives only the
                // mouse up. Interactive controls get no Click from here.
                const bool click = passive && b == mbLeft && FImpl->LeftPressed && w->rect().contains(p);
                // Cleared before the handlers run, so whatever they start does not find an old
                // press.
                if (b == mbLeft) FImpl->LeftPressed = false;
                // Asked now because the control may be gone once the mouse up handler has run.
                const bool popup = b == mbRight && c->PopupOnRelease();
                const QPoint g = me->globalPosition().toPoint();
                RunHandler([&] {
                    c->DispatchMouseUp(b, s, p.x(), p.y());
                    if (click && FImpl->Control) c->Click();
                    if (popup && FImpl->Control && c->GetPopupMenu()) c->DispatchContextPopup(g.x(), g.y());
                });
            }
            return passive;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint p = local(me->position());
            const TShiftState s = ShiftFromNative(me->modifiers(), me->buttons());
            RunHandler([&] { c->DispatchMouseMove(s, p.x(), p.y()); });
            return passive;
        }
        case QEvent::Leave:
            // Leaving an inner widget may just mean moving to another part of the same control, so
            // only the outer widget counts.
            if (from == w) RunHandler([&] { c->DispatchMouseLeave(); });
            return false;
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(e);
            const QPointF g = we->globalPosition();
            const TShiftState s = ShiftFromNative(we->modifiers(), we->buttons());
            bool handled = false;
            RunHandler([&] {
                // The delta is passed in Qt's unit, where one notch of a common wheel is 120, and
                // the position is in screen coordinates. If the control reports the wheel as
                // handled, the widget does not scroll as well.
                handled = c->DispatchMouseWheel(s, we->angleDelta().y(), TPoint{int(g.x()), int(g.y())});
            });
            return handled;
        }
        case QEvent::ContextMenu: {
            if (!c->GetPopupMenu()) return false;
            auto* ce = static_cast<QContextMenuEvent*>(e);
            // Such a control opens its menu itself when the right button comes up.
            if (ce->reason() == QContextMenuEvent::Mouse && c->PopupOnRelease()) return true;
            const QPoint g = ce->globalPos();
            RunHandler([&] { c->DispatchContextPopup(g.x(), g.y()); });
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            auto* wc = dynamic_cast<TWinControl*>(c);
            // Focus moving among a control's inner widgets is neither an enter nor an exit.
            if (!wc || from != w) return false;
            // Window switches and popups are not a move of the focus between controls.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
            // Nor is the focus a window keeps for a disabled control, and gives back.
            if (MovingKeptFocus()) return false;
            if (e->type() == QEvent::FocusIn) RunHandler([&] { wc->DispatchEnter(); });
            else RunHandler([&] { wc->DispatchExit(); });
            return false;
        }
        case QEvent::Resize:
            if (from == w) {
                const QSize sz = w->size();
                c->DispatchNativeResize(sz.width(), sz.height());
            } else if (auto* wc = dynamic_cast<TWinControl*>(c)) {
                RunHandler([wc] { wc->Realign(); });  // a scroll box's viewport
            }
            return false;
        case QEvent::Move:
            // Only windows report native moves; those of child widgets are passed over.
            if (from == w && w->isWindow()) c->DispatchNativeMove(w->x(), w->y());
            return false;
        case QEvent::Close:
            if (from == w) {
                bool handled = false;
                RunHandler([&] { handled = c->DispatchNativeClose(); });
                if (handled) {
                    // The control has dealt with the request itself, so Qt must not close the
                    // widget on top of that. When it reports false, Qt's own closing goes ahead.
                    e->ignore();
                    return true;
                }
            }
            return false;
        case QEvent::WindowActivate:
            if (from == w) RunHandler([&] { c->DispatchNativeActivate(); });
            return false;
        case QEvent::ApplicationPaletteChange:
            if (from == w) SendSysColorChange(c);
            return false;
        default:
            return false;
        }
    }

private:
    TControlImpl* FImpl;
};

}  // namespace

// Setting a handler again replaces the earlier one, and an empty one unregisters the control. The
// key is a bare pointer, so an entry stays until it is removed this way.
void SetSysColorChangeHandler(const TControl* control, std::function<void()> handler) {
    if (handler) SysColorHandlers()[control] = std::move(handler);
    else SysColorHandlers().erase(control);
}

void SendSysColorChange() {
    // Works from a list of keys, since handlers may change the map during the round. The pointers
    // are only looked up, not followed, so a control unregistered meanwhile is skipped; one added
    // meanwhile is not told in this round.
    std::vector<const TControl*> controls;
    for (const auto& entry : SysColorHandlers()) controls.push_back(entry.first);
    for (const TControl* c : controls) SendSysColorChange(c);
}

// The target may be the control's own widget or one inside it. The bridge belongs to the control's
// widget, which must therefore exist already and which deletes the bridge with itself. Each call
// adds another bridge, so calling twice for one target would deliver its events twice.
void InstallEventBridge(TControl* control, QObject* target) {
    TControlImpl* impl = control->Impl();
    auto* bridge = new TEventBridge(impl, impl->Widget);
    target->installEventFilter(bridge);
    // Without tracking, Qt reports mouse moves only while a button is held down.
    if (auto* tw = qobject_cast<QWidget*>(target)) tw->setMouseTracking(true);
}
