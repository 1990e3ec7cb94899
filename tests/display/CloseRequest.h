#pragma once
// What a window manager does for a client: the close request it sends (a task bar's or pager's
// "Close"), the protocol message that asks the window to delete itself, sent straight to the
// window; the smallest size it lets a user drag the window to.
#include <string>

namespace wt_display {
// display: the number after the colon; window: the window's id. False when the display or
// the window cannot be reached.
bool SendCloseRequest(const std::string& display, const std::string& window);
// The smallest size the window asks a window manager to keep it at (its normal hints); false
// when it asks for none.
bool WindowMinimumSize(const std::string& display, const std::string& window, int& width, int& height);
}  // namespace wt_display
