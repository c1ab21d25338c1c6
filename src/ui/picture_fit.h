// Where the window's fixed-size picture lands in a window of any size: scaled keeping its aspect
// ratio, centred between black bars, and the pointer mapped back onto the picture.
#pragma once

#include "ui/bitmap.h"

namespace ui {

struct PictureFit {
    Rect area;                // the picture's place in the window; the rest is black bars
    bool wholeScale = false;  // the scale is a whole number: pixels stay sharp (nearest)
};

// The largest area of the picture's aspect ratio inside the window, centred.
PictureFit FitPicture(int windowW, int windowH, int pictureW, int pictureH);

struct PicturePoint {
    int x = 0, y = 0;     // picture coordinates; outside 0..size-1 over the bars
    bool inside = false;  // on the picture, not on a bar
};

// The picture point under the window point (x, y) when the picture fills `area`. A point on a
// bar maps outside the picture, so it hits no control but a captured drag still follows it.
PicturePoint WindowToPicture(const Rect& area, int pictureW, int pictureH, int x, int y);

}  // namespace ui
