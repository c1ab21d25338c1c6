// Where two frames drawn from their records can differ: a frame that starts by covering its whole
// clip with a picture without key pixels is a function of its calls alone, so between two such
// frames only the places of the calls that differ (where the one was and where the other is) can
// change. A window that shows the surface then copies on only those places.
#pragma once

#include <vector>

#include "gfx/draw_ops.h"

namespace gfx {

// Whether the two calls draw exactly the same pixels.
bool SameCall(const DrawCall& a, const DrawCall& b);

// Whether the first call covers all of `clip` with a picture that has no key pixels, so that no
// pixel inside `clip` keeps anything from before the frame.
bool StartsByCovering(const std::vector<DrawCall>& calls, const Rect& clip);

// The rectangles inside `clip` where a frame of `now` may differ from one of `before`, both
// drawn inside `clip` and both starting by covering it: for each position in the two lists
// whose calls differ, the bounds of both. At most `most` rectangles; beyond that, the smallest
// box around them all.
std::vector<Rect> FrameDamage(const std::vector<DrawCall>& before, const std::vector<DrawCall>& now,
                              const Rect& clip, std::size_t most = 8);

}  // namespace gfx
