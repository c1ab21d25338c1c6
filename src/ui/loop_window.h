// What the real loop drives besides the timers and the frame tick: the window's input and its
// picture.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/bitmap.h"
#include "ui/display.h"

namespace ui {

class LoopWindow {
  public:
    virtual ~LoopWindow() = default;
    // Keys, text, the pointer, focus changes, the pointer leaving, gamepads, the request to quit.
    virtual void Deliver(const DisplayEvent& event) = 0;
    // Changes whenever Picture would paint something different.
    virtual std::uint64_t PictureKey() = 0;
    // The window's picture as it is now.
    virtual const Bitmap& Picture() = 0;
    // Paints the picture as it is now straight into a frame the display lends (see
    // Display::LendFrame), right after PictureKey, calling nothing that could reach the display
    // meanwhile; false, painting nothing, when the window cannot.
    virtual bool PaintInto(const PixelView& /*frame*/, std::uint64_t /*generation*/) {
        return false;
    }
    // Sets `areas` to the parts of the picture the paintings since the last call may have
    // changed; false when the window does not know (any part may have).
    virtual bool TakeChangedAreas(std::vector<Rect>& /*areas*/) { return false; }
};

}  // namespace ui
