// The window's default size from the desktop's scale and the display's usable bounds.
#include "ui/window_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ui {
namespace {

constexpr double kBaseDpi = 96.0;  // the desktop's scale 1

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The largest whole n from 1 with n * picture inside the bounds; 0 when even 1 does not fit.
int WholeFit(double usableW, double usableH, int pictureW, int pictureH) {
    return static_cast<int>(
        std::min(std::floor(usableW / pictureW), std::floor(usableH / pictureH)));
}

}  // namespace

double XftDpi(std::string_view xResources) {
    while (!xResources.empty()) {
        const std::size_t end = xResources.find('\n');
        std::string_view line = xResources.substr(0, end);
        xResources =
            end == std::string_view::npos ? std::string_view{} : xResources.substr(end + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi") continue;
        const std::string_view value = Trim(line.substr(colon + 1));
        double dpi = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        if (ec != std::errc() || p != value.data() + value.size() || !(dpi > 0)) return 0;
        return dpi;
    }
    return 0;
}

double DesktopScale(const char* gdkScale, std::string_view xResources) {
    if (gdkScale && *gdkScale) {
        const std::string_view s(gdkScale);
        int scale = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), scale);
        if (ec == std::errc() && p == s.data() + s.size() && scale >= 1) return scale;
    }
    const double dpi = XftDpi(xResources);
    return dpi > 0 ? dpi / kBaseDpi : 1.0;
}

WindowSize DefaultWindowSize(int usableW, int usableH, double desktopScale, int pictureW,
                             int pictureH) {
    const double desktop = desktopScale > 0 ? desktopScale : 1.0;
    const int pixelFit = WholeFit(usableW, usableH, pictureW, pictureH);
    const int desktopFit = WholeFit(usableW / desktop, usableH / desktop, pictureW, pictureH);
    // A desktop too scaled for even one picture in its units falls back to the pixels that fit.
    int scale =
        desktopFit >= 1 ? static_cast<int>(std::floor(desktopFit * desktop + 1e-9)) : pixelFit;
    scale = std::clamp(scale, 1, std::max(pixelFit, 1));
    return {pictureW * scale, pictureH * scale};
}

}  // namespace ui
