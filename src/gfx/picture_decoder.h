// Decoding of the stored pictures (BMP and JPEG) into XRGB8888 surfaces. Malformed input is
// refused with a PictureError; nothing is read outside the given bytes.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "gfx/surface.h"

namespace gfx {

class PictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How a picture was stored.
enum class PictureFormat {
    kBmp8,        // 8 bits per pixel, 256-entry palette or fewer
    kBmp16,       // 16 bits per pixel, 5-5-5 (BI_RGB or bit fields)
    kBmp16Other,  // 16 bits per pixel with other bit fields (for example 5-6-5)
    kBmp24,
    kBmp32,
    kJpeg,
};

const char* PictureFormatName(PictureFormat f);

struct DecodedPicture {
    Surface pixels;
    PictureFormat format = PictureFormat::kBmp24;
    bool top_down = false;  // BMP rows stored top row first
};

// Pictures larger than this many pixels are refused (the largest of the game is 3100 x 700).
constexpr std::int64_t kMaxPicturePixels = 16 * 1024 * 1024;
constexpr int kMaxPictureSide = 32768;

DecodedPicture DecodeBmp(std::span<const std::uint8_t> bytes);
DecodedPicture DecodeJpeg(std::span<const std::uint8_t> bytes);
// BMP or JPEG, told apart by their first bytes.
DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace gfx
