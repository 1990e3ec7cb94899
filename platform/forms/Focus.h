#pragma once
// Where the keyboard focus of a window is, seen from the application.

#include "platform/forms/Controls.h"

// The window's keyboard focus is in control (or inside it), whether or not the window is
// active; the focus its window keeps for it while it is disabled counts.
bool HoldsFocus(const TWinControl* control);
