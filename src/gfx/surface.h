// A block of 32-bit XRGB8888 pixels (0x00RRGGBB): the drawing surface and every item picture.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace gfx {

using Pixel = std::uint32_t;

// Keeps only the colour bits, so that pixels and keys always compare alike.
constexpr Pixel kColorMask = 0x00FFFFFF;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

class Surface {
  public:
    Surface() = default;
    // A black surface of this size; negative sizes count as 0.
    Surface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Pixel& At(int x, int y) { return Row(y)[x]; }
    Pixel At(int x, int y) const { return Row(y)[x]; }

    std::span<Pixel> Pixels() { return pixels_; }
    std::span<const Pixel> Pixels() const { return pixels_; }

    void Fill(Pixel color);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace gfx
