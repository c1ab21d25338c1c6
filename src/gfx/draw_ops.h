// The four drawing operations of the image list, on plain surfaces: keyed copy, stretched blend,
// rotated copy and rotated additive blend. Item lookup and pattern checks are the caller's.
// Every operation writes only inside the destination's clip rectangle, and each pixel it writes
// there is the same whatever that rectangle is.
#pragma once

#include <vector>

#include "gfx/keyed_row.h"
#include "gfx/surface.h"

namespace gfx {

// A source picture as the drawing operations see it: pixels, the pattern's rectangle on them,
// and the colour key.
struct DrawSource {
    const Surface* pixels = nullptr;
    Rect pattern;
    bool transparent = true;
    Pixel key = 0;
    // Optional: the opaque runs of `pixels` for `key`, found at load time; keyed copies then
    // move whole runs and skip the transparent stretches.
    const OpaqueRuns* runs = nullptr;
};

// Angles are in 256ths of a full turn, positive clockwise on screen.
constexpr int kAngleUnit = 256;

// cos(i * 2 * pi / 256) for i in 0..255, filled once.
double CosineTableEntry(int index);

void DrawKeyed(Surface& dst, int x, int y, const DrawSource& src);

void DrawBlendedInto(Surface& dst, const Rect& dest_rect, const DrawSource& src, int alpha);

void DrawRotatedInto(Surface& dst, int x, int y, int width, int height, const DrawSource& src,
                     double center_x, double center_y, int angle);

void DrawRotatedAdditiveInto(Surface& dst, int x, int y, int width, int height,
                             const DrawSource& src, double center_x, double center_y, int angle,
                             int alpha);

// One call of a drawing operation, as a recording surface keeps it.
struct DrawCall {
    enum class Kind { kKeyed, kBlended, kRotated, kRotatedAdditive };
    Kind kind = Kind::kKeyed;
    DrawSource src;
    int x = 0, y = 0, width = 0, height = 0;  // position; drawn size of the turned ones
    Rect rect = {};                           // destination rectangle of the blend
    double center_x = 0, center_y = 0;
    int angle = 0, alpha = 0;
};

// Every pixel the call may write lies inside this rectangle (surface coordinates, unclipped).
Rect DrawCallBounds(const DrawCall& call);

// Draws the calls again, in order, inside dst's clip rectangle; nothing is recorded.
void ReplayDrawCalls(Surface& dst, const std::vector<DrawCall>& calls);

}  // namespace gfx
