// Tiling a frame picture cut in nine over a box.
#include "ui/nine_slice.h"

#include "ui/canvas.h"

namespace ui {

int NineSliceSource(int offset, int boxSize, int pictureSize) {
    const int corner = pictureSize / 3, mid = pictureSize - 2 * corner;
    // A box narrower than both corners takes each half from its own corner.
    if (offset < corner && offset < (boxSize + 1) / 2) return offset;
    if (offset >= boxSize - corner) return pictureSize - (boxSize - offset);
    return corner + (offset - corner) % mid;
}

void DrawNineSlice(Canvas& canvas, const Bitmap& frame, const Rect& box) {
    if (frame.width < 3 || frame.height < 3 || box.Empty()) return;
    const PixelView& target = canvas.Target();
    const Rect full{box.x + canvas.OriginX(), box.y + canvas.OriginY(), box.w, box.h};
    const Rect d = Intersect(Intersect(canvas.Clip(), full), {0, 0, target.width, target.height});
    for (int y = d.y; y < d.y + d.h; ++y) {
        const std::uint32_t* src = frame.Row(NineSliceSource(y - full.y, box.h, frame.height));
        std::uint32_t* dst = target.Row(y);
        for (int x = d.x; x < d.x + d.w; ++x) {
            const std::uint32_t c = src[NineSliceSource(x - full.x, box.w, frame.width)] & 0xFFFFFF;
            if (c != kFrameKey) dst[x] = c;
        }
    }
}

}  // namespace ui
