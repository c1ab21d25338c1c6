// A block of 32-bit XRGB8888 pixels.
#include "gfx/surface.h"

#include <algorithm>

namespace gfx {

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0) {}

void Surface::Fill(Pixel color) {
    std::fill(pixels_.begin(), pixels_.end(), color & kColorMask);
}

}  // namespace gfx
