/*
 * Keeps a control's state in its own fields and pushes each change to the Qt widget held by its
 * TControlImpl. In the other direction, a widget property leads back to the impl and so to the
 * control, and the Dispatch methods turn native events into the virtual methods that call the
 * program's handlers. Changes of size, alignment or visibility also go to the parent, which lays
 * out its children again. Teardown clears the link to the control before the widget is deleted, so
 * several methods test for a null Widget.
 */
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Menus.h"

std::unique_ptr<TControlImpl> MakeControlImpl(QWidget* widget, bool interactive) {
    auto impl = std::make_unique<TControlImpl>();
    impl->Widget = widget;
    impl->Client = widget;
    impl->Interactive = interactive;
    // An explicit hide keeps Qt from showing the widget along with its parent; SetParent applies
    // the control's own visibility.
    widget->hide();
    // Moves are then reported with no button held as well.
    widget->setMouseTracking(true);
    return impl;
}

// An impl whose Control is already cleared is passed over, so the search goes on to the parent of
// a control being destroyed.
TControl* ControlOfWidget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* impl = static_cast<TControlImpl*>(w->property(kControlImplProperty).value<void*>()); impl && impl->Control)
            return impl->Control;
    return nullptr;
}

TControl::TControl(TComponent* owner) : TControl(owner, MakeControlImpl(new QWidget, false)) {}

TControl::TControl(TComponent* owner, std::unique_ptr<TControlImpl> impl)
    : TComponent(owner), FImpl(std::move(impl)), FFont(std::make_unique<TFont>()) {
    FImpl->Control = this;
    FImpl->Widget->setProperty(kControlImplProperty, QVariant::fromValue(static_cast<void*>(FImpl.get())));
    // A font change made by the program ends the following of the parent's font. One made by
    // CopyParentFont, marked by FFontFromParent, does not.
    FFont->OnChange = [this](TObject*) {
        if (!FFontFromParent) FParentFont = false;
        FontChanged();
    };
    // Starting from the widget's real size lets the first SetBounds tell correctly whether
    // anything changes.
    const QRect g = FImpl->Widget->geometry();
    FWidth = g.width();
    FHeight = g.height();
    InstallEventBridge(this, FImpl->Widget);
}

TControl::~TControl() { DestroyNative(); }

void TControl::BeforeDestruction() {
    FAlive.reset();
    TComponent::Destroying();
    if (FParent) FParent->RemoveControl(this);
    FParent = nullptr;
    TComponent::BeforeDestruction();
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* v) {
    FPopupMenu = v;
    if (v) v->FreeNotification(this);
}

// Runs its body once: a second call, such as the one from ~TControl after a descendant's
// destructor, finds Widget null and returns. Owned components are freed while the widget still
// exists, and the widget goes last.
void TControl::DestroyNative() {
    if (!FImpl || !FImpl->Widget) return;
    FImpl->Control = nullptr;
    FAlive.reset();
    TComponent::Destroying();
    DestroyComponents();
    if (FParent) FParent->RemoveControl(this);
    FParent = nullptr;
    QWidget* w = FImpl->Widget;
    // Cleared before the delete, so that code reached during it finds no widget instead of a
    // half-destroyed one.
    FImpl->Widget = nullptr;
    FImpl->Client = nullptr;
    w->blockSignals(true);
    delete w;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
    if (FParent) FParent->RemoveControl(this);
    FParent = parent;
    QWidget* w = FImpl->Widget;
    if (parent) {
        parent->InsertControl(this);
        // Children go into the parent's Client, which can differ from its Widget.
        w->setParent(parent->Impl()->Client);
        if (FParentFont) CopyParentFont();
        ApplyGeometry();
        // Qt hides a widget whenever its parent changes, so the visibility has to be applied again
        // after setParent.
        w->setVisible(FVisible);
        if (FAlign != alNone || FVisible) parent->Realign();
    } else {
        // A widget without a parent is a top-level window to Qt, so it must not stay visible.
        w->hide();
        w->setParent(nullptr);
    }
}

void TControl::CopyParentFont() {
    if (!FParent) return;
    FFontFromParent = true;
    FFont->Assign(FParent->GetFont());
    FFontFromParent = false;
}

// Pushes font and text colour to the widget, then hands the font to the children that follow it.
// Each child's font change leads back here through its OnChange, which carries the change down the
// tree.
void TControl::FontChanged() {
    if (!FImpl->Widget) return;
    FImpl->Widget->setFont(ToQFont(*FFont));
    QPalette pal = FImpl->Widget->palette();
    const QColor text = ToQColor(FFont->GetColor());
    // The disabled group keeps the style's grey text: a disabled control must look disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::ButtonText, text);
    }
    FImpl->Widget->setPalette(pal);
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        for (int i = 0; i < self->ControlCount(); ++i) {
            TControl* c = self->Controls(i);
            if (c->FParentFont) c->CopyParentFont();
        }
    }
    AdjustSize();
}

void TControl::ApplyGeometry() {
    if (FImpl->Widget && !FImpl->ManagedGeometry) FImpl->Widget->setGeometry(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    const bool resized = width != FWidth || height != FHeight;
    // The fields are stored before the widget is resized. The native resize that follows then
    // finds the same size in DispatchNativeResize and stops there, so OnResize does not run twice.
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    ApplyGeometry();
    if (FParent) FParent->ChildBoundsChanged(this);
    if (resized) {
        if (auto* self = dynamic_cast<TWinControl*>(this)) self->Realign();
    }
    // While the parent is itself placing its children, a child's new bounds must not start another
    // layout.
    if (FParent && FAlign != alNone && !FParent->FAligning) FParent->Realign(this);
    if (resized) Resize();
}

// Takes over a size the widget already has, so only the fields are updated and no geometry is sent
// back.
void TControl::DispatchNativeResize(int width, int height) {
    if (width == FWidth && height == FHeight) return;
    FWidth = width;
    FHeight = height;
    // Laying out the children runs their resize handlers too.
    RunHandler([this] {
        if (auto* self = dynamic_cast<TWinControl*>(this)) self->Realign();
        Resize();
    });
}

void TControl::DispatchNativeMove(int left, int top) {
    FLeft = left;
    FTop = top;
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::SetAlign(TAlign v) {
    if (v == FAlign) return;
    FAlign = v;
    if (FParent) FParent->Realign(this);
}

// Without a parent only the flag is stored, since showing the widget would open it as a window;
// SetParent applies the flag later.
void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    if (FParent) {
        FImpl->Widget->setVisible(v);
        if (FAlign != alNone) FParent->Realign(this);
    }
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible) return false;
    return true;
}

namespace {
// Lets w paint again if it keeps the picture it had when it was disabled.
void ReleaseOwnPicture(QWidget* w) {
    // Qt sets this attribute on a widget whose own updates were turned off, not on one that is
    // frozen only through an ancestor.
    if (w->testAttribute(Qt::WA_ForceUpdatesDisabled)) w->setUpdatesEnabled(true);
}
}  // namespace

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    QWidget* w = FImpl->Widget;
    if (!v) {
        // The focus of a control being disabled (or of one inside it) stays the control's: its
        // window keeps it meanwhile. The toolkit would pass it on to the next control in tab
        // order, which then hears an enter and, once its parent is disabled too, an exit.
        QWidget* window = w->window();
        // This must come before w->setEnabled(false), the call in which Qt would move the focus. A
        // window being disabled as a whole is left out.
        QWidget* focus = window->focusWidget();
        if (window != w && focus && (focus == w || w->isAncestorOf(focus))) KeepFocusFor(window, focus);
    }
    // A disabled container leaves its controls looking as they are, as on the platform: it
    // only refuses their input. The toolkit would grey and repaint every one of them, on the
    // road of each piece of work and again after it. Its picture is kept until it is enabled
    // again, or shown, hidden, moved or resized (the event bridge sees to those).
    auto* host = dynamic_cast<TWinControl*>(this);
    // A window, or a control without children, skips this and takes Qt's ordinary disabled look.
    if (!v && host && host->ControlCount() > 0 && !w->isWindow()) {
        // What it was yet to show (a control just disabled in it) is part of that picture.
        QCoreApplication::sendPostedEvents(w->window(), QEvent::UpdateRequest);
        // Must follow the flush above, because nothing in w is painted once updates are off.
        w->setUpdatesEnabled(false);
    }
    w->setEnabled(v);
    if (v) {
        ReleaseOwnPicture(w);
        // Comes after w->setEnabled(true), since Qt gives no focus to a disabled widget.
        GiveKeptFocusBack();
    }
}

void ReleaseKeptPicture(QWidget* widget) {
    // The climb includes the window and ends there, so an owner behind a dialog is not touched.
    for (QWidget* p = widget; p; p = p->isWindow() ? nullptr : p->parentWidget()) ReleaseOwnPicture(p);
}

bool TControl::EnabledInTree() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FEnabled) return false;
    return true;
}

void TControl::SetText(const String& v) {
    // GetText is virtual, so the comparison uses whatever text a descendant reports, not
    // necessarily FText. An equal text does not reach TextChanged.
    if (v == GetText()) return;
    FText = v;
    TextChanged();
}

// Sets only the Base role and leaves FColorSet false, unlike SetColor. The disabled group keeps
// the style's colour.
void TControl::InitFieldColor(TColor v) {
    FColor = v;
    if (!FImpl->Widget) return;
    QPalette pal = FImpl->Widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) pal.setColor(group, QPalette::Base, ToQColor(v));
    FImpl->Widget->setPalette(pal);
}

void TControl::SetColor(TColor v) {
    FColor = v;
    FColorSet = true;
    if (!FImpl->Widget) return;
    QPalette pal = FImpl->Widget->palette();
    const QColor c = ToQColor(v);
    // Given no group, setColor changes the active, inactive and disabled colours alike, so the
    // colour also holds while the control is disabled.
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    FImpl->Widget->setPalette(pal);
    // A plain QWidget does not fill itself with its Window colour unless this is on.
    FImpl->Widget->setAutoFillBackground(true);
}

void TControl::SetCursor(TCursor v) {
    FCursor = v;
    ApplyNativeCursor(FImpl->Widget, v);
}

void TControl::SetHint(const String& v) {
    FHint = v;
    // An empty tooltip shows nothing, so the hint stays stored in FHint while ShowHint is off.
    // SetShowHint calls this method again to bring the tooltip in line.
    FImpl->Widget->setToolTip(FShowHint ? QString::fromStdString(v) : QString());
}

void TControl::SetShowHint(bool v) {
    FShowHint = v;
    SetHint(FHint);
}

void TControl::BringToFront() {
    FImpl->Widget->raise();
    if (FParent) {
        // Keeps the parent's list in step with the stacking order, topmost last. An aligned
        // control then needs a new layout because its place in the list has changed.
        auto& list = FParent->FControls;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end()) {
            list.erase(it);
            list.push_back(this);
        }
        if (FAlign != alNone) FParent->Realign();
    }
}

void TControl::Invalidate() {
    if (FImpl->Widget) FImpl->Widget->update();
}

void TControl::Repaint() {
    if (FImpl->Widget) FImpl->Widget->repaint();
}

TPoint TControl::ClientToScreen(TPoint p) const {
    const QPoint q = FImpl->Widget->mapToGlobal(QPoint(p.X, p.Y));
    return {q.x(), q.y()};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    const QPoint q = FImpl->Widget->mapFromGlobal(QPoint(p.X, p.Y));
    return {q.x(), q.y()};
}

// This and the event methods down to MouseLeave just call their handler if one is set; descendants
// override them to add behaviour of their own.
void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

bool TControl::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    constexpr int notch = 120;
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, shift, delta, mousePos, handled);
    if (handled) return true;
    // A wild delta counts as at most a hundred notches (and cannot overflow the sum).
    FWheelAccumulator += std::clamp(delta, -100 * notch, 100 * notch);
    // Two deltas of 80 make 160: the first call reports nothing, the second reports one notch up
    // and leaves 40. That rest counts against a turn the other way, so a following -120 gives -80
    // and no notch.
    while (FWheelAccumulator <= -notch || FWheelAccumulator >= notch) {
        const bool down = FWheelAccumulator < 0;
        FWheelAccumulator += down ? notch : -notch;
        // With several notches in one call, the answer to the last one is returned; with less than
        // a full notch it is false.
        handled = down ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
    return handled;
}

// Leaves handled as it is, so by default the popup menu opens.
void TControl::DoContextPopup(TPoint, bool&) {}

void TControl::DispatchContextPopup(int screenX, int screenY) {
    bool handled = false;
    DoContextPopup(ScreenToClient({screenX, screenY}), handled);
    if (handled) return;
    if (FPopupMenu) {
        // Set before the menu opens, so that its handlers can ask which control it was opened for.
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(screenX, screenY);
    }
}
