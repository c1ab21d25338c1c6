// Painting into the window's picture (the painter's own bitmap, or the window's frame buffer):
// an origin (the control's top-left corner in window coordinates) and a clip rectangle (window
// coordinates) that every operation respects.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

class Canvas {
  public:
    explicit Canvas(const PixelView& target);

    const PixelView& Target() const { return target_; }
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    const Rect& Clip() const { return clip_; }
    // Moves the origin by (dx, dy) and narrows the clip to (0, 0, w, h) at the new origin.
    void Enter(int dx, int dy, int w, int h);
    void SetState(int originX, int originY, const Rect& clip) {
        originX_ = originX, originY_ = originY, clip_ = clip;
    }

    // All coordinates below are relative to the origin.
    void FillRect(const Rect& r, std::uint32_t color);
    void DrawBevel(const Rect& r, Bevel bevel);
    void DrawBitmap(const Bitmap& bmp, int x, int y, bool keyed = false, std::uint32_t key = 0);
    void DrawBitmapStretched(const Bitmap& bmp, const Rect& dst, bool keyed = false,
                             std::uint32_t key = 0);
    // Text in the game's code page, top-left at (x, y).
    void DrawText(std::string_view text, int x, int y, const Font& font);
    // Width and height of the text as DrawText would draw it.
    static void MeasureText(std::string_view text, const Font& font, int& w, int& h);

  private:
    PixelView target_;
    int originX_ = 0, originY_ = 0;
    Rect clip_;
};

}  // namespace ui
