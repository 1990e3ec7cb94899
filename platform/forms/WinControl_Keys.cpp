#include "platform/forms/Controls.h"

bool TWinControl::DispatchKeyDown(uint16_t key, TShiftState shift) {
    KeyDown(key, shift);
    return true;
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::SimulateKey(uint16_t key, TShiftState shift) { DispatchKeyDown(key, shift); }
