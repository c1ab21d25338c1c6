// How large the window opens: the desktop's scale (GDK_SCALE, Xft.dpi) and the usable bounds
// of the display decide the default, a whole multiple of the picture so its pixels stay sharp.
#pragma once

#include <string_view>

namespace ui {

// The desktop's scale: GDK_SCALE when it holds a whole number from 1, else Xft.dpi / 96 when
// the resource is there, else 1. `xResources` is the X resource database as text ("" for none).
double DesktopScale(const char* gdkScale, std::string_view xResources);

// The value of Xft.dpi in X resource text, or 0 when it is missing or not a positive number.
double XftDpi(std::string_view xResources);

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The default window: the picture is counted in desktop units, as every other window on a
// scaled desktop is; the largest whole number of those that fits the usable bounds, turned into
// the largest whole scale of pixels not above it that fits too, and never below 1.
WindowSize DefaultWindowSize(int usableW, int usableH, double desktopScale, int pictureW,
                             int pictureH);

}  // namespace ui
