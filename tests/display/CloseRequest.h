#pragma once
// The close request a window manager sends a client (a task bar's or pager's "Close"): the
// protocol message that asks the window to delete itself, sent straight to the window.
#include <string>

namespace wt_display {
// display: the number after the colon; window: the window's id. False when the display or
// the window cannot be reached.
bool SendCloseRequest(const std::string& display, const std::string& window);
}  // namespace wt_display
