// A block of 32-bit XRGB8888 pixels.
#include "gfx/surface.h"

#include <algorithm>
#include <utility>

namespace gfx {

// Sizes are clamped to 0 before the pixel count is formed, and the count is multiplied in size_t
// so a large size such as 40000 x 40000 does not overflow int; every pixel starts at 0, black.
Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0) {}

Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)),
      drawing_(std::exchange(other.drawing_, {})) {
    // Emptying the moved-from vector keeps its pixel count in step with the zero width and height
    // taken from it above.
    other.pixels_.clear();
}

Surface& Surface::operator=(Surface&& other) noexcept {
    // Without this check a self-move would move pixels_ into itself and then clear it, losing
    // every pixel.
    if (this == &other) return *this;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    drawing_ = std::exchange(other.drawing_, {});
    return *this;
}

Surface Surface::Copy() const {
    Surface copy;
    copy.width_ = width_;
    copy.height_ = height_;
    copy.pixels_ = pixels_;
    return copy;
}

void Surface::Fill(Pixel color) {
    std::fill(pixels_.begin(), pixels_.end(), color & kColorMask);
}

Rect Surface::Clip() const {
    if (!drawing_.clipped) return {0, 0, width_, height_};
    return drawing_.clip;
}

void Surface::SetClip(const Rect& clip) {
    drawing_.clipped = true;
    // Each edge is clamped on its own, so the result can be inverted: on a 100 x 50 surface {-10,
    // 5, 20, 3} becomes {0, 5, 20, 3}, which is Empty and is stored as {0, 0, 0, 0}.
    drawing_.clip = {std::clamp(clip.left, 0, width_), std::clamp(clip.top, 0, height_),
                     std::clamp(clip.right, 0, width_), std::clamp(clip.bottom, 0, height_)};
    if (drawing_.clip.Empty()) drawing_.clip = {0, 0, 0, 0};
}

}  // namespace gfx
