/*
 * Takes a top-level window through its life: created hidden, shown, perhaps run modally, closed
 * and destroyed. Close asks CloseQuery first, then lets OnClose change the action that decides
 * between staying open, hiding, minimising and a deferred free, while a non-modal main form ends
 * the application instead. ShowModal waits in a nested loop that ModalResult, hiding or
 * termination ends. Return and Escape are turned into button clicks by searching the child
 * controls.
 */
#include <algorithm>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <QApplication>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

TForm::TForm(TComponent* owner)
    : TWinControl(owner, MakeControlImpl(new QWidget(nullptr, Qt::Window), false)) {
    TControl::SetVisible(false);  // forms start hidden; Show or Run brings them up
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    FontChanged();
}

TForm::~TForm() {
    if (Impl()) Impl()->Control = nullptr;
    Application->FormDestroyed(this);
}

void TForm::AfterConstruction() {
    // Makes a repeated call harmless: OnCreate fires at most once.
    if (FCreated) return;
    FCreated = true;
    if (OnCreate) OnCreate(this);
}

void TForm::BeforeDestruction() {
    if (OnDestroy) {
        // The copy stays alive while it runs, and clearing the member first keeps a second call
        // from firing the event again.
        TNotifyEvent fn = OnDestroy;
        OnDestroy = nullptr;
        // The form goes away even when its handler fails; the failure is shown.
        RunHandler([&] { fn(this); });
    }
    TWinControl::BeforeDestruction();
}

void TForm::TextChanged() { Impl()->Widget->setWindowTitle(QStr(FText)); }

void TForm::SetBounds(int left, int top, int width, int height) {
    // The minimum wins over the request: with a minimum width of 300, asking for 200 gives 300.
    TControl::SetBounds(left, top, std::max(width, FMinWidth), std::max(height, FMinHeight));
}

void TForm::SetMinSize(int width, int height) {
    FMinWidth = std::max(0, width);
    FMinHeight = std::max(0, height);
    // The window manager keeps a user's drag within it.
    Impl()->Widget->setMinimumSize(FMinWidth, FMinHeight);
    SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

void TForm::PlaceOnScreen() {
    if (FPosition != poScreenCenter && FPosition != poDesktopCenter && FPosition != poMainFormCenter &&
        FPosition != poOwnerFormCenter)
        return;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect g = s->availableGeometry();
    // Centres within the area left free by task bars: 1920 pixels from x 0 and a form 320 wide
    // give left 800.
    SetBounds(g.x() + (g.width() - FWidth) / 2, g.y() + (g.height() - FHeight) / 2, FWidth, FHeight);
}

void TForm::SetVisible(bool v) {
    // Returns early only when the control's flag and the native window agree, so a mismatch
    // between them is still put right.
    if (v == GetVisible() && (v == Impl()->Widget->isVisible())) return;
    TControl::SetVisible(v);
    QWidget* w = Impl()->Widget;
    if (v) {
        // Placed on the first show only, so that later shows keep the position the user chose.
        if (!FShownOnce) {
            FShownOnce = true;
            PlaceOnScreen();
        }
        Realign();
        if (FWindowState == wsMaximized) w->showMaximized();
        else if (FWindowState == wsMinimized) w->showMinimized();
        else w->show();
        DoShow();
    } else {
        w->hide();
        if (OnHide) OnHide(this);
    }
}

void TForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TForm::SetWindowState(TWindowState v) {
    FWindowState = v;
    // While hidden the state is only recorded; SetVisible applies it at the next show.
    if (!GetVisible()) return;
    QWidget* w = Impl()->Widget;
    if (v == wsMaximized) w->showMaximized();
    else if (v == wsMinimized) w->showMinimized();
    else w->showNormal();
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close() {
    if (!CloseQuery()) return;
    const bool isMain = Application->MainForm() == this;
    // These are the defaults OnClose receives and may replace; a modal form starts from caHide
    // even when it is the main form.
    TCloseAction action = isMain ? caFree : caHide;
    if (FModal) action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    // Ends the ShowModal loop even when the action leaves the form visible, as caMinimize does.
    if (FModal && ModalResult == mrNone) ModalResult = mrCancel;
    // Every action other than caNone ends the application here, whichever one OnClose picked.
    if (isMain && !FModal) {
        // Teardown happens when the loop regains control, never under a running handler.
        Application->Terminate();
        return;
    }
    if (action == caMinimize) Impl()->Widget->showMinimized();
    else Hide();
    if (action == caFree) Release();
}

void TForm::Release() { Application->DeferDestroy(this); }

TModalResult TForm::ShowModal() {
    FModal = true;
    ModalResult = mrNone;
    Impl()->Widget->setWindowModality(Qt::ApplicationModal);
    Show();
    // Sleeps until events arrive, then tests again for a result, a hidden form or a terminating
    // application; leaving without a result counts as mrCancel.
    while (ModalResult == mrNone && GetVisible() && !Application->Terminated())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Hide();
    Impl()->Widget->setWindowModality(Qt::NonModal);
    FModal = false;
    const TModalResult r = ModalResult == mrNone ? mrCancel : ModalResult;
    return r;
}

bool TForm::DispatchNativeClose() {
    Close();
    return true;
}

void TForm::DispatchNativeActivate() {
    if (OnActivate) OnActivate(this);
}

// The search starts with the control itself, so a form passed in is its own answer.
TForm* TForm::Of(TControl* control) {
    for (TControl* c = control; c; c = c->GetParent())
        if (auto* f = dynamic_cast<TForm*>(c)) return f;
    return nullptr;
}

void TForm::KeyDown(uint16_t& key, TShiftState shift) {
    if (!KeyPreview) TWinControl::KeyDown(key, shift);
}

void TForm::KeyUp(uint16_t& key, TShiftState shift) {
    if (!KeyPreview) TWinControl::KeyUp(key, shift);
}

void TForm::SetBorderStyle(TFormBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    QWidget* w = Impl()->Widget;
    // Read beforehand, because changing a window flag hides the native window.
    const bool shown = w->isVisible();
    // The window is made anew without (or with) its frame; it comes back where it was.
    w->setWindowFlag(Qt::FramelessWindowHint, v == bsNone);
    ApplyGeometry();
    if (shown) w->show();
}

namespace {
// The first button below parent (depth first, in child order) that the test accepts.
TButton* FindButton(TWinControl* parent, const std::function<bool(TButton*)>& test) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c); b && b->CanFocus() && test(b)) return b;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TButton* found = FindButton(w, test)) return found;
    }
    return nullptr;
}
}  // namespace

bool TForm::DialogKey(uint16_t key) {
    TButton* target = nullptr;
    if (key == VK_RETURN) {
        target = FindButton(this, [](TButton* b) { return b->Focused(); });
        if (!target) target = FindButton(this, [](TButton* b) { return b->GetDefault(); });
    } else if (key == VK_ESCAPE) {
        target = FindButton(this, [](TButton* b) { return b->GetCancel(); });
    }
    // False tells the caller that the key was not used, which is also the answer for keys other
    // than Return and Escape.
    if (!target) return false;
    target->Click();
    return true;
}
