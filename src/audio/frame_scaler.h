// Draws a decoded intro picture into the panel's buffer: copied when the sizes agree,
// otherwise stretched with bilinear filtering.
#pragma once

#include <cstdint>
#include <span>

#include "audio/jpeg_frame.h"

namespace audio {

// dst holds width x height pixels, rows packed; frame is not empty.
void ScaleFrame(const JpegFrame& frame, std::span<std::uint32_t> dst, int width, int height);

}  // namespace audio
