// The drawing component: off-screen surface, resizing and presentation.
#include "gfx/draw_surface.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "gfx/frame_damage.h"

namespace gfx {

void DrawSurface::Initialize() {
    DropFrameRecord();
    surface_ = gfx::Surface(surface_width_, surface_height_);
    initialized_ = true;
}

void DrawSurface::Finalize() {
    DropFrameRecord();
    surface_ = gfx::Surface();
    initialized_ = false;
}

void DrawSurface::SetSurfaceWidth(int width) {
    Resize(width, surface_height_);
}
void DrawSurface::SetSurfaceHeight(int height) {
    Resize(surface_width_, height);
}
void DrawSurface::SetSurfaceSize(int width, int height) {
    Resize(width, height);
}

void DrawSurface::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == surface_width_ && height == surface_height_) return;
    surface_width_ = width;
    surface_height_ = height;
    if (!initialized_) return;
    DropFrameRecord();
    surface_ = gfx::Surface();  // the old pixels go before the new are made: never both at once
    surface_ = gfx::Surface(width, height);
}

void DrawSurface::RestoreSurfaces() {
    if (!initialized_) return;
    DropFrameRecord();
    surface_.Fill(0);
}

void DrawSurface::DropFrameRecord() {
    previous_valid_ = false;
    changed_known_ = false;
    deferring_ = false;
    surface_.ResetClip();
    surface_.SetRecorder(nullptr);
    frame_calls_.clear();
    pending_ = false;
    in_frame_ = false;
}

void DrawSurface::BeginFrame(const Rect& clip) {
    // A frame drawn over a pending one overwrites everything that one left out, because it
    // starts with a background that covers everything outside its clip.
    frame_calls_.clear();  // keeps its capacity: no allocation per frame
    pending_ = false;
    in_frame_ = true;
    deferring_ = false;
    if (draw_whole_frames_) {
        previous_valid_ = false;
        changed_known_ = false;
        return;
    }
    surface_.SetClip(clip);
    frame_clip_ = surface_.Clip();
    surface_.SetRecorder(&frame_calls_);
    if (shown_part_.Empty()) {
        previous_valid_ = false;
        changed_known_ = false;
        return;
    }
    // Recorded only: the drawing operations write nothing outside an empty clip.
    deferring_ = true;
    surface_.SetClip({0, 0, 0, 0});
}

void DrawSurface::DrawDeferredFrame() {
    std::optional<std::vector<Rect>> redraw;
    if (previous_valid_)
        redraw = FrameRedraw(previous_calls_, previous_clip_, frame_calls_, frame_clip_);
    std::vector<Rect> damage;
    if (redraw)
        damage = std::move(*redraw);
    else if (!frame_clip_.Empty())
        damage = {frame_clip_};
    for (const Rect& area : damage) {
        surface_.SetClip(area);
        ReplayDrawCalls(surface_, frame_calls_);
    }
    changed_.insert(changed_.end(), damage.begin(), damage.end());
    previous_calls_ = frame_calls_;
    previous_clip_ = frame_clip_;
    previous_valid_ = true;
}

bool DrawSurface::TakeChangedParts(std::vector<Rect>& parts) {
    parts.clear();
    const bool known = changed_known_;
    if (known) parts.swap(changed_);
    changed_.clear();
    changed_known_ = true;
    return known;
}

void DrawSurface::EndFrame() {
    if (!in_frame_) return;
    in_frame_ = false;
    if (deferring_) {
        deferring_ = false;
        DrawDeferredFrame();
    }
    pending_ = surface_.Recorder() != nullptr;
    surface_.ResetClip();
    surface_.SetRecorder(nullptr);
}

void DrawSurface::CompleteFrame() {
    if (!pending_) return;
    pending_ = false;
    // The four bands around the drawn rectangle: above, below, left and right of it.
    const int w = surface_.Width(), h = surface_.Height();
    const Rect& c = frame_clip_;
    const Rect bands[] = {{0, 0, w, c.top},
                          {0, c.bottom, w, h},
                          {0, c.top, c.left, c.bottom},
                          {c.right, c.top, w, c.bottom}};
    for (const Rect& band : bands) {
        if (band.Empty()) continue;
        surface_.SetClip(band);
        ReplayDrawCalls(surface_, frame_calls_);
    }
    surface_.ResetClip();
}

void DrawSurface::Present(const PresentTarget& t) {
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
    const Rect& drawn = frame_clip_;
    if (pending_ && (x0 - dest_x < drawn.left || y0 - dest_y < drawn.top ||
                     x1 - dest_x > drawn.right || y1 - dest_y > drawn.bottom))
        CompleteFrame();
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(Pixel);
    auto* base = reinterpret_cast<unsigned char*>(t.pixels);
    for (int y = y0; y < y1; ++y) {
        auto* out = reinterpret_cast<Pixel*>(base + y * t.pitch) + x0;
        std::memcpy(out, surface_.Row(y - dest_y) + (x0 - dest_x), bytes);
    }
}

}  // namespace gfx
