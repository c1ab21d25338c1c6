// The picture's place in a window of any size and the pointer's way back onto it.
#include "ui/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace ui {
namespace {

// Floor division that rounds towards minus infinity, so points left of the picture stay left.
int FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

}  // namespace

PictureFit FitPicture(int windowW, int windowH, int pictureW, int pictureH) {
    PictureFit fit;
    if (windowW <= 0 || windowH <= 0 || pictureW <= 0 || pictureH <= 0) return fit;
    // Width-bound or height-bound, whichever is tighter (compared without rounding).
    int w = windowW, h = windowH;
    if (std::int64_t{windowW} * pictureH > std::int64_t{windowH} * pictureW)
        w = static_cast<int>(std::int64_t{windowH} * pictureW / pictureH);
    else
        h = static_cast<int>(std::int64_t{windowW} * pictureH / pictureW);
    w = std::max(w, 1), h = std::max(h, 1);
    fit.area = {(windowW - w) / 2, (windowH - h) / 2, w, h};
    fit.wholeScale = w % pictureW == 0 && h % pictureH == 0 && w / pictureW == h / pictureH;
    return fit;
}

PicturePoint WindowToPicture(const Rect& area, int pictureW, int pictureH, int x, int y) {
    PicturePoint p;
    if (area.w <= 0 || area.h <= 0) return {-1, -1, false};
    p.x = FloorDiv(std::int64_t{x - area.x} * pictureW, area.w);
    p.y = FloorDiv(std::int64_t{y - area.y} * pictureH, area.h);
    p.inside = p.x >= 0 && p.y >= 0 && p.x < pictureW && p.y < pictureH;
    return p;
}

}  // namespace ui
