// The panel's event bus and its mouse handling.
#include "Sources/VezUdivo/Panel.h"

// Keeps the listener list and turns the panel's mouse input into events on it. A press, release or
// move runs the inherited handler first, then BroadcastMouseEvent packs the data and
// BroadcastTeeEvent calls the listeners in list order. CancelMouse is the flag shared by handlers
// and listeners, cleared at the start of a press, move or double click.
int TTeeEventListeners::Add(ITeeEventListener* listener) {
    const int at = IndexOf(listener);
    return at >= 0 ? at : TList::Add(listener);
}

int TTeeEventListeners::Remove(ITeeEventListener* listener) { return TList::Remove(listener); }

void TZoomPanning::Activate(int x, int y) {
    X0 = X1 = x;
    Y0 = Y1 = y;
    Active = true;
}

void TZoomPanning::Check() {
    if (X0 > X1) std::swap(X0, X1);
    if (Y0 > Y1) std::swap(Y0, Y1);
}

void TCustomTeePanel::RemoveListener(ITeeEventListener* listener) {
    if (FListeners) FListeners->Remove(listener);
}

void TCustomTeePanel::BroadcastTeeEvent(TTeeEvent* event) {
    if (IsDestroying() || !FListeners) return;
    event->Sender = this;
    const bool isMouse = event->InheritsFrom(TTeeMouseEvent::StaticClass());
    for (int i = 0; i < FListeners->Count(); ++i) {
        FListeners->Get(i)->TeeEvent(event);
        // Tested after the call, so the first listener gets a mouse event even when the inherited
        // handler has already set the flag.
        if (isMouse && CancelMouse) break;
    }
}

void TCustomTeePanel::BroadcastMouseEvent(TTeeMouseEventKind kind, TMouseButton button, TShiftState shift, int x,
                                          int y) {
    if (!FListeners || FListeners->Count() == 0) return;
    TTeeMouseEvent event;
    event.Event = kind;
    event.Button = button;
    event.Shift = shift;
    event.X = x;
    event.Y = y;
    // The event lives on this stack frame, so a listener must not keep the pointer.
    BroadcastTeeEvent(&event);
}

void TCustomTeePanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    CancelMouse = false;
    TCustomPanelNoCaption::MouseDown(button, shift, x, y);
    BroadcastMouseEvent(meDown, button, shift, x, y);
}

void TCustomTeePanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomPanelNoCaption::MouseUp(button, shift, x, y);
    BroadcastMouseEvent(meUp, button, shift, x, y);
}

void TCustomTeePanel::MouseMove(TShiftState shift, int x, int y) {
    CancelMouse = false;
    TCustomPanelNoCaption::MouseMove(shift, x, y);
    // A move has no button of its own; mbLeft only fills the field.
    if (FListeners && FListeners->Count() > 0 && !InState(csDesigning))
        BroadcastMouseEvent(meMove, mbLeft, shift, x, y);
}

void TCustomTeePanel::DblClick() {
    CancelMouse = false;
    TCustomPanelNoCaption::DblClick();
    if (CancelMouse) Abort();
}

void TCustomTeePanel::MouseLeave() {
    SetCursor(OriginalCursor);
    // Only the flag is cleared; the corners keep their last values.
    FZoomPanning->Active = false;
    TCustomPanelNoCaption::MouseLeave();
}
