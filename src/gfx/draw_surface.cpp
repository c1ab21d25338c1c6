// The drawing component: off-screen surface, resizing and presentation.
#include "gfx/draw_surface.h"

#include <algorithm>
#include <cstring>

namespace gfx {

void DrawSurface::Initialize() {
    surface_ = gfx::Surface(surface_width_, surface_height_);
    initialized_ = true;
}

void DrawSurface::Finalize() {
    surface_ = gfx::Surface();
    initialized_ = false;
}

void DrawSurface::SetSurfaceWidth(int width) {
    Resize(width, surface_height_);
}
void DrawSurface::SetSurfaceHeight(int height) {
    Resize(surface_width_, height);
}

void DrawSurface::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == surface_width_ && height == surface_height_) return;
    surface_width_ = width;
    surface_height_ = height;
    if (initialized_) surface_ = gfx::Surface(width, height);
}

void DrawSurface::RestoreSurfaces() {
    if (initialized_) surface_.Fill(0);
}

void DrawSurface::Present(const PresentTarget& t) const {
    if (!initialized_ || t.pixels == nullptr || surface_.Empty()) return;
    // Centred in the control; the division truncates toward zero, so a surface one pixel taller
    // than its control is not shifted.
    const int dest_x = t.origin_x + (Width - surface_.Width()) / 2;
    const int dest_y = t.origin_y + (Height - surface_.Height()) / 2;
    // What may be written: the control's window, the clip rectangle and the picture itself.
    const int x0 = std::max({dest_x, t.origin_x, t.clip.left, 0});
    const int y0 = std::max({dest_y, t.origin_y, t.clip.top, 0});
    const int x1 = std::min({dest_x + surface_.Width(), t.origin_x + Width, t.clip.right, t.width});
    const int y1 =
        std::min({dest_y + surface_.Height(), t.origin_y + Height, t.clip.bottom, t.height});
    if (x0 >= x1 || y0 >= y1) return;
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(Pixel);
    auto* base = reinterpret_cast<unsigned char*>(t.pixels);
    for (int y = y0; y < y1; ++y) {
        auto* out = reinterpret_cast<Pixel*>(base + y * t.pitch) + x0;
        std::memcpy(out, surface_.Row(y - dest_y) + (x0 - dest_x), bytes);
    }
}

}  // namespace gfx
