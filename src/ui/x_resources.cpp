// Reads the X resource database through its own short connection to the X server.
#include "ui/x_resources.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace ui {

std::string XResourceText() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return {};
    ::Display* display = XOpenDisplay(name);
    if (!display) return {};
    const char* text = XResourceManagerString(display);
    std::string copy = text ? text : "";
    XCloseDisplay(display);
    return copy;
}

}  // namespace ui
