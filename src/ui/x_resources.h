// The X server's resource database as text (where the desktop keeps Xft.dpi).
#pragma once

#include <string>

namespace ui {

// The resource text of the display named by DISPLAY; "" when there is none or it cannot be read.
std::string XResourceText();

}  // namespace ui
