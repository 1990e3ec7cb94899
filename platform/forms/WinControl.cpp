/*
 * Keeps the list of a window control's children, lays them out and manages focus. Realign does the
 * layout: it first shifts the unaligned children by the change in client size, following their
 * anchors, and then cuts strips for the aligned ones from the client area. FAlignLock and
 * FAligning hold it back during grouped changes and while a layout is already running. Teardown
 * comes in two stages, as BeforeDestruction and the destructor both silence the widget and free
 * the children still in the list.
 */
#include <QWidget>

#include <algorithm>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Focus.h"
#include "platform/rtl/ScopeExit.h"

TWinControl::TWinControl(TComponent* owner)
    : TWinControl(owner, MakeControlImpl(new QWidget, false)) {}

TWinControl::TWinControl(TComponent* owner, std::unique_ptr<TControlImpl> impl)
    : TControl(owner, std::move(impl)) {}

TWinControl::~TWinControl() {
    // Native callbacks test Control before they use the object, so it is cleared before anything
    // else is taken down.
    if (Impl()) Impl()->Control = nullptr;
    if (Impl() && Impl()->Widget) Impl()->Widget->blockSignals(true);
    DestroyChildren();
}

// Relies on Free taking the child out of FControls, or the loop would not end. The lock stops the
// remaining children from being laid out again after each removal.
void TWinControl::DestroyChildren() {
    ++FAlignLock;
    while (!FControls.empty()) FControls.back()->Free();
    --FAlignLock;
}

void TWinControl::BeforeDestruction() {
    TComponent::Destroying();
    if (Impl() && Impl()->Widget) Impl()->Widget->blockSignals(true);
    // In the destructor virtual calls no longer reach a derived class; children freed here still
    // find a complete parent.
    DestroyChildren();
    TControl::BeforeDestruction();
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError(Format("List index out of bounds (%d)", index));
    return FControls[static_cast<size_t>(index)];
}

void TWinControl::InsertControl(TControl* c) {
    // A control already in the list is not added twice, so inserting it again keeps its place.
    if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) FControls.push_back(c);
}

void TWinControl::RemoveControl(TControl* c) {
    auto it = std::find(FControls.begin(), FControls.end(), c);
    if (it == FControls.end()) return;
    FControls.erase(it);
    // A child without alignment took no strip, so its going leaves the others where they are.
    if (c->GetAlign() != alNone && !IsDestroying()) Realign();
}

int TWinControl::ClientWidth() const {
    const QWidget* client = Impl() ? Impl()->Client : nullptr;
    // A client widget of its own, apart from the outer widget, gives the measured size; otherwise
    // the control's stored width counts.
    return client && client != Impl()->Widget ? client->width() : FWidth;
}

int TWinControl::ClientHeight() const {
    const QWidget* client = Impl() ? Impl()->Client : nullptr;
    return client && client != Impl()->Widget ? client->height() : FHeight;
}

void TWinControl::EnableAlign() {
    // Locks nest: after two of them the first call lowers the count to 1 and the second lays out.
    // A call without a lock does nothing.
    if (FAlignLock > 0 && --FAlignLock == 0) Realign();
}

namespace {

// Where a control sits along the side it is aligned to; the platform keeps this order
// between controls of the same alignment (ties keep the order of insertion).
bool AlignsBefore(TAlign a, const TControl* x, const TControl* y) {
    // Bottom and right compare the far edges, larger first, so the control nearest the border is
    // placed first.
    switch (a) {
    case alTop: return x->GetTop() < y->GetTop();
    case alBottom: return x->GetTop() + x->GetHeight() > y->GetTop() + y->GetHeight();
    case alLeft: return x->GetLeft() < y->GetLeft();
    case alRight: return x->GetLeft() + x->GetWidth() > y->GetLeft() + y->GetWidth();
    default: return false;
    }
}

// With the parent 20 wider, left and right anchors widen the control by 20, right alone moves it
// by 20, neither moves it by 10, and left alone leaves it. Height works the same way.
void MoveAnchored(TControl* c, int dx, int dy) {
    int l = c->GetLeft(), t = c->GetTop(), w = c->GetWidth(), h = c->GetHeight();
    const TAnchors a = c->GetAnchors();
    if (a.Contains(akRight)) {
        if (a.Contains(akLeft)) w += dx;
        else l += dx;
    } else if (!a.Contains(akLeft)) {
        l += dx / 2;
    }
    if (a.Contains(akBottom)) {
        if (a.Contains(akTop)) h += dy;
        else t += dy;
    } else if (!a.Contains(akTop)) {
        t += dy / 2;
    }
    c->SetBounds(l, t, w, h);
}

}  // namespace

void TWinControl::Realign(TControl* changed) {
    if (FAlignLock > 0 || FAligning || IsDestroying()) return;
    // A child's resize handler may throw; the next layout must still run.
    const TSavedValue aligning(FAligning, true);
    TRect area = AlignArea();
    const int nw = area.Width(), nh = area.Height();
    // A negative stored size means that no layout has run yet, so there is no difference to apply.
    if (FLastClientW >= 0 && (nw != FLastClientW || nh != FLastClientH)) {
        const int dx = nw - FLastClientW, dy = nh - FLastClientH;
        // The loop walks a copy, since a handler run from SetBounds may change FControls and
        // invalidate its iterators.
        for (TControl* c : std::vector<TControl*>(FControls))
            if (c->GetAlign() == alNone) MoveAnchored(c, dx, dy);
    }
    FLastClientW = nw;
    FLastClientH = nh;

    // The order decides who gets the corners. In 200 by 100, a top control of height 20 takes the
    // full width, a left one of width 50 gets the 80 below it, and the client control gets 150 by
    // 80.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> group;
        for (TControl* c : FControls)
            if (c->GetAlign() == a && c->GetVisible()) group.push_back(c);
        auto it = std::find(group.begin(), group.end(), changed);
        // The control that was just changed goes to the front, so the stable sort lets it win a
        // tie.
        if (it != group.end()) std::rotate(group.begin(), it, it + 1);
        std::stable_sort(group.begin(), group.end(),
                         [a](const TControl* x, const TControl* y) { return AlignsBefore(a, x, y); });
        for (TControl* c : group) {
            const int w = c->GetWidth(), h = c->GetHeight();
            switch (a) {
            case alTop:
                c->SetBounds(area.Left, area.Top, area.Width(), h);
                // The height is read again in case SetBounds settled on another than the one asked
                // for.
                area.Top += c->GetHeight();
                break;
            case alBottom:
                area.Bottom -= h;
                c->SetBounds(area.Left, area.Bottom, area.Width(), h);
                break;
            case alLeft:
                c->SetBounds(area.Left, area.Top, w, area.Height());
                area.Left += c->GetWidth();
                break;
            case alRight:
                area.Right -= w;
                c->SetBounds(area.Right, area.Top, w, area.Height());
                break;
            default:
                c->SetBounds(area.Left, area.Top, area.Width(), area.Height());
                break;
            }
        }
    }
}

void TWinControl::SetFocus() {
    QWidget* w = Impl()->Widget;
    if (!w) return;
    if (w->isWindow()) {
        w->activateWindow();
        // A window's focus is its control's that had it last, as the user left it.
        if (w->focusWidget() && w->focusWidget() != w) return;
    }
    w->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return Impl()->Widget && Impl()->Widget->hasFocus(); }

bool HoldsFocus(const TWinControl* control) {
    QWidget* w = control->Impl()->Widget;
    if (!w) return false;
    QWidget* window = w->window();
    // The window remembers its focus widget even while it is inactive, so this can be true where
    // Focused() is false.
    QWidget* focus = window->focusWidget();
    if (focus == window && window != w) focus = KeptFocusOf(window);
    // Focus on a widget nested inside the control counts as the control's own.
    return focus && (focus == w || w->isAncestorOf(focus));
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}
