// Where a frame must be drawn so that everything the player can be shown stays exact: the part
// of the surface under the view, and whatever the frame's background leaves uncovered (those
// pixels carry over from frame to frame, so they are always drawn).
#pragma once

#include "gfx/surface.h"

namespace gfx {

// The surface rectangle under a scroll box's client area of client_w x client_h scrolled to
// (view_x, view_y), for a control at (left, top) of control_w x control_h whose surface of
// surface_w x surface_h is centred in it (as Present places it).
Rect ViewOnSurface(int view_x, int view_y, int client_w, int client_h, int left, int top,
                   int control_w, int control_h, int surface_w, int surface_h);

// The smallest rectangle holding `view` widened by the margins (nothing for an empty view) and
// every part of the surface (surface_w x surface_h) outside `background`.
Rect FrameClip(const Rect& view, int margin_x, int margin_y, const Rect& background, int surface_w,
               int surface_h);

}  // namespace gfx
