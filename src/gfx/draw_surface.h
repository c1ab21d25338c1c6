// The drawing component DXDraw1: the off-screen surface the frame is drawn on, the control's
// place in its scroll box, and Present, which copies the part under the play view into the
// window's picture.
#pragma once

#include <cstddef>
#include <vector>

#include "gfx/draw_ops.h"
#include "gfx/surface.h"

namespace gfx {

// Where Present writes: the window's picture, the part of it that may be painted (the visible
// viewport of the scroll box, in window coordinates) and where the control's client point
// (0, 0) lies in window coordinates.
struct PresentTarget {
    Pixel* pixels = nullptr;
    std::ptrdiff_t pitch = 0;  // bytes from one row to the next
    int width = 0;             // size of the window's picture
    int height = 0;
    Rect clip;
    int origin_x = 0;
    int origin_y = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

class DrawSurface {
  public:
    DrawSurface() = default;

    // Makes the off-screen surface at the recorded size, cleared to black.
    void Initialize();
    void Finalize();
    bool Initialized() const { return initialized_; }

    // The surface as a frame drawn whole would have left it (outside a frame, the part a
    // clipped frame skipped is drawn first).
    // Not const: it may draw what a clipped frame left out.
    gfx::Surface& Surface() {
        CompleteOutsideFrame();
        return surface_;
    }

    // A frame whose first call draws a background without key pixels over everything outside
    // `clip` may be drawn inside `clip` only: until EndFrame the drawing calls are clipped to it
    // and recorded. The part left out is drawn from the record when somebody needs it: a
    // Present whose view reaches outside `clip`, or a read of Surface() after the frame.
    void BeginFrame(const Rect& clip);
    void EndFrame();
    // Draws now whatever the last clipped frame left out.
    void CompleteFrame();
    // The part of the surface the player sees, in surface coordinates; whoever presents the
    // surface tells it before each frame. Empty while nobody looks (a headless run until a
    // screenshot): a frame then draws only what must carry over to the next.
    void SetShownPart(const Rect& shown) { shown_part_ = shown; }
    const Rect& ShownPart() const { return shown_part_; }
    // Frames drawn whole, BeginFrame's clip ignored (tests and benchmarks compare the two).
    void SetDrawWholeFrames(bool whole) { draw_whole_frames_ = whole; }

    // While a part is shown, a frame is only recorded until EndFrame, which then draws only
    // where it differs from the frame before (when both start by covering the same clip with a
    // picture without key pixels; the whole clip otherwise). Sets `parts` to the surface areas
    // changed since the last call and returns true, or returns false when that is not known
    // (anything may have changed). Every drawing on the surface goes through frames.
    bool TakeChangedParts(std::vector<Rect>& parts);

    int SurfaceWidth() const { return surface_width_; }
    int SurfaceHeight() const { return surface_height_; }
    // An unchanged size does nothing; otherwise the surface is made again at the new size (at
    // least 1), black. Before initialisation the size is only recorded.
    void SetSurfaceWidth(int width);
    void SetSurfaceHeight(int height);
    // Both at once: the surface is made once, at the final size.
    void SetSurfaceSize(int width, int height);

    // The control's own size and place in the scroll box.
    int Left = -1;
    int Top = -1;
    int Width = 700;
    int Height = 900;

    // The window point of the control's client (0, 0) when its scroll box's client area starts
    // at (viewport_x, viewport_y) in the window and is scrolled to (view_x, view_y).
    Point OriginInWindow(int viewport_x, int viewport_y, int view_x, int view_y) const {
        return {viewport_x + Left - view_x, viewport_y + Top - view_y};
    }

    // Copies the surface, centred in the control, to the target: only what lies inside the
    // control, inside the clip rectangle and inside the window's picture. Does nothing before
    // initialisation. Not const: a view reaching outside the last clipped frame completes it.
    void Present(const PresentTarget& target);

    // Clears the surface to black (the recovery step after a lost surface).
    void RestoreSurfaces();

  private:
    void Resize(int width, int height);
    void DropFrameRecord();
    // Draws the recorded frame where it differs from the one before.
    void DrawDeferredFrame();
    void CompleteOutsideFrame() {
        if (!in_frame_ && pending_) CompleteFrame();
    }

    gfx::Surface surface_;
    std::vector<DrawCall> frame_calls_;  // the last clipped frame's calls
    Rect frame_clip_;                    // where that frame was drawn
    bool pending_ = false;               // the rest of the surface is still to draw
    bool in_frame_ = false;
    Rect shown_part_;
    bool draw_whole_frames_ = false;
    bool deferring_ = false;                // this frame is only recorded until EndFrame
    std::vector<DrawCall> previous_calls_;  // the last deferred frame's calls...
    Rect previous_clip_;                    // ...and its clip
    bool previous_valid_ = false;           // the surface inside that clip is as they drew it
    std::vector<Rect> changed_;             // since the last TakeChangedParts
    bool changed_known_ = false;
    int surface_width_ = 700;
    int surface_height_ = 900;
    bool initialized_ = false;
};

}  // namespace gfx
