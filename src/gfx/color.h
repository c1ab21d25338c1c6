// Colours as the window system writes them (0x00BBGGRR) and their conversion to surface pixels.
#pragma once

#include <cstdint>

#include "gfx/surface.h"

namespace gfx {

using Color = std::uint32_t;  // 0x00BBGGRR

constexpr Color clBlack = 0x000000;
constexpr Color clLime = 0x00FF00;

// The surface pixel of a colour: the same conversion the pictures' pixels go through.
constexpr Pixel ColorToPixel(Color c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace gfx
