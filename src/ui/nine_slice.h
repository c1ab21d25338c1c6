// Frames cut in nine: a small picture whose corners are drawn as they are and whose edges and
// middle are tiled between them, so one picture frames a box of any size.
#pragma once

#include <cstdint>

#include "ui/bitmap.h"

namespace ui {

class Canvas;

// Pixels of this colour in a frame picture are not drawn: what lies beneath shows through.
inline constexpr std::uint32_t kFrameKey = 0x00FF00;

// The column (or row) of a frame picture of `pictureSize` that a box of `boxSize` takes at
// `offset`: the corners, a third of the picture each, at the box's ends, the middle third
// repeated between them.
int NineSliceSource(int offset, int boxSize, int pictureSize);

// Draws the frame picture over `box` (canvas coordinates), leaving kFrameKey pixels alone. A
// picture smaller than 3 x 3 draws nothing.
void DrawNineSlice(Canvas& canvas, const Bitmap& frame, const Rect& box);

}  // namespace ui
