// The clip rectangle of a frame: the view plus what the background does not cover.
#include "gfx/frame_clip.h"

#include <algorithm>

namespace gfx {

Rect ViewOnSurface(int view_x, int view_y, int client_w, int client_h, int left, int top,
                   int control_w, int control_h, int surface_w, int surface_h) {
    // Present puts the surface's (0, 0) at the client point (left - view_x + (control_w -
    // surface_w) / 2, likewise vertically), the division truncating toward zero.
    const int x = view_x - left - (control_w - surface_w) / 2;
    const int y = view_y - top - (control_h - surface_h) / 2;
    return {x, y, x + client_w, y + client_h};
}

namespace {

void Include(Rect& box, const Rect& r) {
    if (r.Empty()) return;
    if (box.Empty()) {
        box = r;
        return;
    }
    box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
           std::max(box.bottom, r.bottom)};
}

}  // namespace

Rect FrameClip(const Rect& view, int margin_x, int margin_y, const Rect& background, int surface_w,
               int surface_h) {
    const Rect whole{0, 0, surface_w, surface_h};
    Rect box = view.Empty() ? Rect{}
                            : Rect{view.left - margin_x, view.top - margin_y, view.right + margin_x,
                                   view.bottom + margin_y};
    const Rect bg{std::max(background.left, 0), std::max(background.top, 0),
                  std::min(background.right, surface_w), std::min(background.bottom, surface_h)};
    if (bg.Empty()) return whole;
    // The bands of the surface around the background: above, below, left and right of it.
    Include(box, {0, 0, surface_w, bg.top});
    Include(box, {0, bg.bottom, surface_w, surface_h});
    Include(box, {0, bg.top, bg.left, bg.bottom});
    Include(box, {bg.right, bg.top, surface_w, bg.bottom});
    return {std::clamp(box.left, 0, surface_w), std::clamp(box.top, 0, surface_h),
            std::clamp(box.right, 0, surface_w), std::clamp(box.bottom, 0, surface_h)};
}

}  // namespace gfx
