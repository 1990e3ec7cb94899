#pragma once
// The system colour change message: the window system tells each window when the user's
// colours change, and a control that draws in them repaints.

#include <functional>

class TControl;

// handler runs for control on each change of the system colours until it is replaced or
// removed (nullptr); a control removes its handler before it goes.
void SetSysColorChangeHandler(const TControl* control, std::function<void()> handler);
// Sends the message to every control with a handler, as the window system does when the
// system's colours change.
void SendSysColorChange();
