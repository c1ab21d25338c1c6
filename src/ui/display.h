// What the window's loop needs from a screen: show a finished picture, hand over the events of
// the window, and the window's cursor, caption, icon and message boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

// One event of the window, in window coordinates of its 800 x 600 picture.
struct DisplayEvent {
    enum class Kind {
        kNone,  // something the window does not handle
        kQuit,
        kFocusGained,
        kFocusLost,
        kExposed,      // the picture must be shown again
        kPointerLeft,  // the pointer left the window
        kKey,          // scancode, down
        kText,         // text (UTF-8)
        kMouseMove,    // x, y
        kMouseButton,  // x, y, down: the left button only
        kPadAdded,     // a gamepad came: pad is its id
        kPadRemoved,   // the gamepad `pad` went away
        kPadButton,    // pad, button (PadButton), down
        kPadAxis,      // pad, axis (PadAxis), value -32768..32767
    };
    Kind kind = Kind::kNone;
    int scancode = 0;
    bool down = false;
    int x = 0, y = 0;
    std::string text;
    int pad = 0;
    int button = 0;
    int axis = 0;
    int value = 0;
};

// What a display has shown so far: pictures presented and pixels of them sent on to the screen.
struct PresentCounts {
    std::uint64_t presents = 0;
    std::uint64_t pixels = 0;
};

// The window's frame buffer, lent to be painted into straight: the picture's size and pixel
// format. `generation` changes whenever the buffer is new and holds nothing of the picture.
struct LentFrame {
    PixelView view;
    std::uint64_t generation = 0;
};

class Display {
  public:
    virtual ~Display() = default;

    // Shows the window's picture as it is now.
    virtual void Present(const Bitmap& picture) = 0;
    // The same, when only the `changed` areas differ from the picture shown last.
    virtual void PresentAreas(const Bitmap& picture, const std::vector<Rect>& /*changed*/) {
        Present(picture);
    }
    // The window's frame buffer, when the picture can be painted into it as it is (none for
    // most displays). Valid until the next call to the display.
    virtual std::optional<LentFrame> LendFrame() { return std::nullopt; }
    // Shows the lent frame, in which only the `changed` areas differ from what was shown last.
    virtual void PresentLent(const std::vector<Rect>& /*changed*/) {}
    // The next event, waiting up to timeoutMs for one; false when none came.
    virtual bool WaitEvent(DisplayEvent& event, int timeoutMs) = 0;
    // The next event already there; false for none.
    virtual bool PollEvent(DisplayEvent& event) = 0;

    virtual void SetCursor(Cursor cursor) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The window icon, given in its sizes.
    virtual void SetIcons(const std::vector<std::shared_ptr<const Bitmap>>& icons) = 0;
    virtual void Show(bool shown) = 0;
    // A message box (text in the game's code page). Returns whether the window is to show it,
    // modal, inside itself (a real window); a headless display records it and returns false.
    virtual bool ShowMessageBox(const std::string& text, bool error) = 0;

    // Desktop fullscreen or a window; the window's whole scale of the picture, as last sized
    // while not fullscreen (at least 1).
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool Fullscreen() const = 0;
    virtual int WindowScale() const = 0;

    // For the benchmarks: what reached the screen since the display was made.
    virtual PresentCounts Counts() const { return {}; }
};

}  // namespace ui
