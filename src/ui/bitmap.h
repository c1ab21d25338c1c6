// A picture in the window's pixel format: 32-bit 0x00RRGGBB, rows top to bottom.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height

    Bitmap() = default;
    Bitmap(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* Row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * width;
    }
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Pixels held elsewhere in the picture's format (a bitmap, or a window's frame buffer), `pitch`
// bytes from one row to the next.
struct PixelView {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;

    PixelView() = default;
    PixelView(std::uint32_t* p, std::ptrdiff_t rowBytes, int w, int h)
        : pixels(p), pitch(rowBytes), width(w), height(h) {}
    PixelView(Bitmap& b)  // NOLINT(google-explicit-constructor): a bitmap is one such view
        : PixelView(b.pixels.data(), static_cast<std::ptrdiff_t>(b.width) * sizeof(std::uint32_t),
                    b.width, b.height) {}
    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
    }
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const Rect&) const = default;
};

// The overlap of two rectangles (empty when they do not meet).
inline Rect Intersect(const Rect& a, const Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace ui
