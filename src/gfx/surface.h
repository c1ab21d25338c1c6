// A block of 32-bit XRGB8888 pixels (0x00RRGGBB): the drawing surface and every item picture.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace gfx {

struct DrawCall;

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
    bool operator==(const Rect&) const = default;
};

// Not copyable: a surface carries its clip and the frame recorder it reports to, which belong
// to this object only; Copy() takes the pixels alone. A move takes everything and leaves the
// source empty.
class Surface {
  public:
    Surface() = default;
    // A black surface of this size; negative sizes count as 0.
    Surface(int width, int height);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;

    // A new surface with the same pixels, unclipped and not recording.
    Surface Copy() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Pixel& At(int x, int y) { return Row(y)[x]; }
    Pixel At(int x, int y) const { return Row(y)[x]; }

    std::span<Pixel> Pixels() { return pixels_; }
    std::span<const Pixel> Pixels() const { return pixels_; }

    // Fills every pixel, whatever the clip rectangle.
    void Fill(Pixel color);

    // The rectangle the drawing operations may write: the whole surface unless narrowed.
    Rect Clip() const;
    // Narrows drawing to `clip` (cut to the surface); ResetClip widens it to the whole surface.
    void SetClip(const Rect& clip);
    void ResetClip() { drawing_.clipped = false; }

    // While set, the drawing operations append each call they are given to this list, so that
    // a clipped frame can be drawn again elsewhere on the surface.
    void SetRecorder(std::vector<DrawCall>* calls) { drawing_.recorder = calls; }
    std::vector<DrawCall>* Recorder() const { return drawing_.recorder; }

  private:
    struct DrawingState {
        bool clipped = false;
        Rect clip;
        std::vector<DrawCall>* recorder = nullptr;
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    DrawingState drawing_;
};

}  // namespace gfx
