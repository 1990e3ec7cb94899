// Kept apart from the tests: the X headers define macros (None, True, Status) that clash.
#include "CloseRequest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace wt_display {
namespace {
// An X error (a window gone meanwhile) would end the whole test program by default.
bool gXFailed = false;
int NoteXError(Display*, XErrorEvent*) {
    gXFailed = true;
    return 0;
}

// Runs talk on the display with the window; false when either cannot be reached or talk fails.
template <class F>
bool WithWindow(const std::string& display, const std::string& window, F&& talk) {
    const Window target = std::strtoul(window.c_str(), nullptr, 0);
    if (target == 0) return false;
    Display* d = XOpenDisplay((":" + display).c_str());
    if (!d) return false;
    gXFailed = false;
    const auto previous = XSetErrorHandler(NoteXError);
    const bool done = talk(d, target);
    XSync(d, False);
    XSetErrorHandler(previous);
    XCloseDisplay(d);
    return done && !gXFailed;
}
}  // namespace

bool SendCloseRequest(const std::string& display, const std::string& window) {
    return WithWindow(display, window, [](Display* d, Window target) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        return XSendEvent(d, target, False, NoEventMask, &e) != 0;
    });
}

bool WindowMinimumSize(const std::string& display, const std::string& window, int& width, int& height) {
    return WithWindow(display, window, [&](Display* d, Window target) {
        XSizeHints hints{};
        long supplied = 0;
        if (XGetWMNormalHints(d, target, &hints, &supplied) == 0 || (hints.flags & PMinSize) == 0) return false;
        width = hints.min_width;
        height = hints.min_height;
        return true;
    });
}

}  // namespace wt_display
