// Which physical keys are down, by SDL scancode, as the window's events left them. The real
// window fills it from SDL key events; scripted runs fill it from their "key" words. The input
// layer reads it once a frame.
#pragma once

#include <array>
#include <cstdint>

namespace ui {

class KeyboardState {
  public:
    static constexpr int kScancodes = 512;  // SDL_NUM_SCANCODES

    void SetDown(int scancode, bool down) {
        if (scancode >= 0 && scancode < kScancodes) down_[scancode] = down;
    }
    bool IsDown(int scancode) const {
        return scancode >= 0 && scancode < kScancodes && down_[scancode];
    }
    void ReleaseAll() { down_.fill(false); }

    // The window has the keyboard focus (is the foreground window).
    bool HasFocus() const { return focus_; }
    void SetFocus(bool focus) { focus_ = focus; }

  private:
    std::array<bool, kScancodes> down_{};
    bool focus_ = true;
};

}  // namespace ui
