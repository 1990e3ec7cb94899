// The focus of a control that is disabled while it has it: the platform leaves the focus
// where the user put it, so the window keeps it for the control meanwhile. Keys typed in the
// meantime wait, in order, and reach the control once it is enabled again; nothing goes to
// another control and no key is lost.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Forms.h"

namespace {
// Far more than anyone types during one piece of work; the rest would be dropped.
constexpr size_t kMaxKeptKeys = 4096;

class TFocusKeeper : public QObject {
public:
    QPointer<QWidget> Window, Focus;
    std::vector<std::unique_ptr<QEvent>> Keys;
    bool Keeping = false, ReturnPosted = false;

    void Keep(QWidget* window, QWidget* focus) {
        // A focus kept for another window gives way: its keys go where that window's focus is.
        if (Keeping && Window != window) Deliver(TakeKeys());
        if (!Keeping) qApp->installEventFilter(this);
        Keeping = true;
        Window = window;
        Focus = focus;
    }
    std::vector<std::unique_ptr<QEvent>> TakeKeys() {
        std::vector<std::unique_ptr<QEvent>> keys = std::move(Keys);
        Keys.clear();
        return keys;
    }
    void Stop() {
        if (Keeping) qApp->removeEventFilter(this);
        Keeping = false;
        Window = Focus = nullptr;
    }
    // Keys given up by a keeping that ends: to the focus of the moment, or to a keeping that
    // started again meanwhile.
    void Deliver(std::vector<std::unique_ptr<QEvent>> keys) {
        QPointer<QWidget> window = Window;
        for (auto& key : keys) {
            if (Keeping && Window && Window != window) {
                if (Keys.size() < kMaxKeptKeys) Keys.push_back(std::move(key));
                continue;
            }
            QWidget* to = QApplication::focusWidget();
            if (!to && window) to = window->focusWidget();
            if (to) QCoreApplication::sendEvent(to, key.get());
        }
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !Window || w->window() != Window) return false;
        // Once no work runs and the control is still disabled, nothing will give it its focus
        // back soon: the window's keys are its own again.
        if (!Focus || (!ReturnPosted && Application->HandlerDepth() == 0)) {
            auto keys = TakeKeys();
            Stop();
            Deliver(std::move(keys));
            return false;
        }
        if (Keys.size() < kMaxKeptKeys) Keys.emplace_back(e->clone());
        return true;
    }
};

TFocusKeeper& Keeper() {
    static QPointer<TFocusKeeper> keeper;
    if (!keeper) keeper = new TFocusKeeper;
    return *keeper;
}

bool gMovingKeptFocus = false;

void ReturnKeptFocus() {
    TFocusKeeper& k = Keeper();
    k.ReturnPosted = false;
    if (!k.Keeping) return;
    // Disabled again before this ran: still kept.
    if (k.Focus && !k.Focus->isEnabled()) return;
    QPointer<QWidget> focus = k.Focus;
    QWidget* window = k.Window;
    auto keys = k.TakeKeys();
    k.Stop();
    // Unless the user put it elsewhere meanwhile.
    if (focus && window && (!window->focusWidget() || window->focusWidget() == window)) {
        gMovingKeptFocus = true;
        focus->setFocus(Qt::OtherFocusReason);
        gMovingKeptFocus = false;
    }
    k.Deliver(std::move(keys));
}
}  // namespace

void KeepFocusFor(QWidget* window, QWidget* focus) {
    Keeper().Keep(window, focus);
    gMovingKeptFocus = true;
    window->setFocus(Qt::OtherFocusReason);
    gMovingKeptFocus = false;
}

void GiveKeptFocusBack() {
    TFocusKeeper& k = Keeper();
    if (!k.Keeping || k.ReturnPosted || (k.Focus && !k.Focus->isEnabled())) return;
    // From the loop, not from inside the code that enabled the control: the keys that waited
    // run that control's handlers.
    k.ReturnPosted = true;
    QMetaObject::invokeMethod(qApp, [] { RunHandler(ReturnKeptFocus); }, Qt::QueuedConnection);
}

bool MovingKeptFocus() { return gMovingKeptFocus; }

QWidget* KeptFocusOf(const QWidget* window) {
    const TFocusKeeper& k = Keeper();
    return k.Keeping && k.Window == window ? k.Focus.data() : nullptr;
}
