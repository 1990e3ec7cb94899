// Keys for controls that draw themselves: the dialog-code question decides who takes the
// arrow keys.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

namespace {

struct TKeyPair {
    int Native;
    uint16_t Virtual;
};
// Both lookups take the first match, so the order matters: Return and Enter both give VK_RETURN,
// and the way back gives Return.
constexpr TKeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
};

uint16_t VirtualKeyOf(int key) {
    for (const auto& k : kKeys)
        if (k.Native == key) return k.Virtual;
    // Letters and digits have the same codes on both sides, their ASCII values, so they pass
    // unchanged. Function keys are consecutive on both sides and need just an offset. A result of
    // 0 means the key has no counterpart.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<uint16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (key - Qt::Key_F1));
    return 0;
}

int NativeKeyOf(uint16_t vk) {
    for (const auto& k : kKeys)
        if (k.Virtual == vk) return k.Native;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
    if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + (vk - VK_F1);
    return 0;
}

// The four arrow codes are consecutive, from left through up and right to down, so a range test is
// enough.
bool IsArrow(uint16_t key) { return key >= VK_LEFT && key <= VK_DOWN; }

// The dialog manager's arrow handling: the focus goes to the next (right, down) or previous
// (left, up) control of the same parent that can take it.
void MoveFocus(TWinControl* from, bool forward) {
    // The starting control is listed even when it cannot take the focus, because its place is
    // needed to find its neighbours.
    TWinControl* parent = from->GetParent();
    if (!parent) return;
    std::vector<TWinControl*> list;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(parent->Controls(i)); w && (w == from || w->CanFocus())) list.push_back(w);
    const auto it = std::find(list.begin(), list.end(), from);
    if (list.size() < 2 || it == list.end()) return;
    const size_t i = static_cast<size_t>(it - list.begin());
    // Adding size - 1 steps back without an unsigned value going below zero. Of three controls,
    // going back from 0 gives (0 + 2) % 3 = 2, and going forward from 2 gives 0.
    list[(i + (forward ? 1 : list.size() - 1)) % list.size()]->SetFocus();
}

}  // namespace

namespace {
// The form's preview of a key going down (or up); true when it took the key.
bool PreviewKey(TWinControl* control, uint16_t& key, TShiftState shift, bool up = false) {
    TForm* form = TForm::Of(control);
    if (!form || !form->KeyPreview) return false;
    const TKeyEvent& handler = up ? form->OnKeyUp : form->OnKeyDown;
    if (!handler) return false;
    handler(form, key, shift);
    return key == 0;
}
}  // namespace

void TWinControl::DispatchKeyUp(uint16_t key, TShiftState shift) {
    if (PreviewKey(this, key, shift, true)) return;
    KeyUp(key, shift);
}

// The form sees the key first, then the arrows may move the focus, and only then does the control
// get it. False means that the key went to focus movement and KeyDown was not called.
bool TWinControl::DispatchKeyDown(uint16_t key, TShiftState shift) {
    if (PreviewKey(this, key, shift)) return true;
    if (IsArrow(key) && !(GetDlgCode() & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))) {
        MoveFocus(this, key == VK_RIGHT || key == VK_DOWN);
        return false;
    }
    KeyDown(key, shift);
    // The key is tested after KeyDown, so a handler that sets it to 0 also keeps the form from
    // treating it as a dialog key.
    if ((key == VK_RETURN || key == VK_ESCAPE) && !(GetDlgCode() & DLGC_WANTALLKEYS))
        if (TForm* form = TForm::Of(this)) form->DialogKey(key);
    return true;
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::SimulateKey(uint16_t key, TShiftState shift) {
    QWidget* target = Impl()->Widget;
    QWidget* focus = QApplication::focusWidget();
    // When a widget inside the control has the focus, it gets the key, as it would from the
    // keyboard.
    if (focus && (focus == target || target->isAncestorOf(focus))) target = focus;
    Qt::KeyboardModifiers mods;
    if (shift.Contains(ssShift)) mods |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl)) mods |= Qt::ControlModifier;
    if (shift.Contains(ssAlt)) mods |= Qt::AltModifier;
    // A letter or digit comes with its text, as the window system gives it.
    QString text;
    // Virtual codes for letters are capitals, so without Shift the distance to the small letters
    // is added: 'A' (65) becomes 'a' (97).
    if (key >= '0' && key <= '9') text = QChar(key);
    else if (key >= 'A' && key <= 'Z') text = QChar(shift.Contains(ssShift) ? key : key + ('a' - 'A'));
    QKeyEvent press(QEvent::KeyPress, NativeKeyOf(key), mods, text);
    QKeyEvent release(QEvent::KeyRelease, NativeKeyOf(key), mods, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

// True means that the event is used up and the native widget should not see it.
bool HandleNativeKey(TControlImpl* impl, QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* wc = dynamic_cast<TWinControl*>(impl->Control);
    // Events of nested widgets and of disabled controls are left to the native handling.
    if (!wc || watched != impl->Widget || !wc->EnabledInTree()) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    const uint16_t vk = VirtualKeyOf(ke->key());
    if (!vk) return false;
    const TShiftState shift = ShiftFromNative(static_cast<int>(ke->modifiers()), 0);
    // Widgets with their own key handling (edits, lists) keep it, after the form's preview.
    if (impl->Interactive) {
        // The preview works on a copy, so only the taking of the key counts here; a changed key
        // does not reach the widget.
        uint16_t key = vk;
        bool taken = false;
        RunHandler([&] { taken = PreviewKey(wc, key, shift, e->type() == QEvent::KeyRelease); });
        return taken;
    }
    // The event counts as used whatever the dispatch returns, even if no handler was set.
    if (e->type() == QEvent::KeyRelease) RunHandler([&] { wc->DispatchKeyUp(vk, shift); });
    else RunHandler([&] { wc->DispatchKeyDown(vk, shift); });
    return true;
}
