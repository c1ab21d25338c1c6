// Where two frames drawn from their records can differ: inside the rectangle that a frame's first
// call covers with a picture without key pixels, a frame is a function of its calls alone, so
// between two frames that start alike only the places of the calls that differ (where the one
// was and where the other is) can change there. A window that shows the surface then copies on
// only those places.
#pragma once

#include <optional>
#include <vector>

#include "gfx/draw_ops.h"

namespace gfx {

// Whether the two calls draw exactly the same pixels.
bool SameCall(const DrawCall& a, const DrawCall& b);

// The rectangle the first call covers with a picture that has no key pixels, so that no pixel
// inside it keeps anything from before the frame; empty when there is none.
Rect CoveredByFirstCall(const std::vector<DrawCall>& calls);

// The rectangles inside `clip` where a frame of `now` may differ from one of `before`, both
// drawn inside `clip`, which their first calls cover: for each position in the two lists whose
// calls differ, the bounds of both. At most `most` rectangles; beyond that, the smallest box
// around them all.
std::vector<Rect> FrameDamage(const std::vector<DrawCall>& before, const std::vector<DrawCall>& now,
                              const Rect& clip, std::size_t most = 8);

// What a frame of `now`, drawn inside `clip_now`, must draw over a surface on which the frame of
// `before` was drawn inside `clip_before` (the view may have moved between the two), for the
// surface inside `clip_now` to be what frames drawn whole leave. Both must start with the same
// covering call. Inside the rectangle it covers: where both clips lie, the places of the calls
// that differ; the rest of the new clip in full (the old frame did not draw there). Outside it:
// all of the new clip, in rectangles that do not overlap, since what is drawn there lands on what
// was there before (drawing it twice would blend it twice). Nothing (draw the whole clip) when the
// frames do not start alike or the part outside the covered rectangle was not drawn before.
std::optional<std::vector<Rect>> FrameRedraw(const std::vector<DrawCall>& before,
                                             const Rect& clip_before,
                                             const std::vector<DrawCall>& now, const Rect& clip_now,
                                             std::size_t most = 8);

}  // namespace gfx
