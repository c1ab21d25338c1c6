// One Motion-JPEG picture of the intro decoded with libjpeg-turbo into 0x00RRGGBB pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace audio {

struct JpegFrame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // rows packed, top row first
};

// Decodes bytes into frame, reusing its buffer; pictures wider or taller than maxSide are
// refused. False with the reason in error when the bytes are not a whole JPEG picture
// (frame is then left empty).
bool DecodeJpegFrame(std::span<const std::uint8_t> bytes, int maxSide, JpegFrame& frame,
                     std::string& error);

}  // namespace audio
