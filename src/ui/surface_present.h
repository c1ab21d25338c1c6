// How a changed picture reaches a window surface that keeps what it showed (SDL's own window
// frame buffer, used where the renderer would only draw in software): which parts of the picture
// are copied where, which letterbox bars are filled black, and which parts of the window go on
// to the screen. Only what changed travels, except after the window's size or surface changed.
#pragma once

#include <vector>

#include "ui/bitmap.h"
#include "ui/picture_scaler.h"

namespace ui {

struct SurfacePlan {
    struct Copy {
        Rect from;  // in the picture
        Rect to;    // in the window (the same size at 1x)
        bool operator==(const Copy&) const = default;
    };
    std::vector<Copy> copies;
    std::vector<Rect> bars;     // window areas filled black
    std::vector<Rect> updates;  // window areas sent on to the screen
    bool linear = false;  // a scale that is not whole: each copy's `to` is scaled again, smoothed
};

class SurfacePresent {
  public:
    // What to do to show the picture (pictureW x pictureH) whose `changed` areas differ from
    // the picture shown last, in a window of windowW x windowH. `fresh`: the window's surface
    // is new and holds nothing yet. A new size or a fresh surface redraws the whole window once;
    // at whole scales each changed area is copied on its own; at other scales the part of the
    // window each changed area reaches (the smoothing reaches a little past its edges).
    SurfacePlan Plan(int windowW, int windowH, int pictureW, int pictureH,
                     const std::vector<Rect>& changed, bool fresh);
    // How a plan that is linear scales its copies.
    const PictureScaler& Scaler() const { return scaler_; }

  private:
    PictureScaler scaler_;
    int shownW_ = -1, shownH_ = -1;  // the window size the surface shows the picture at
};

}  // namespace ui
