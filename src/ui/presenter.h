// Brings the window's picture to the display whenever it has changed since it was last shown:
// painted straight into the display's frame buffer where it lends one, else handed over.
#pragma once

#include <cstdint>

#include "ui/bitmap.h"
#include "ui/display.h"
#include "ui/loop_window.h"

namespace ui {

class Presenter {
  public:
    explicit Presenter(Display& display) : display_(display) {}

    // Shows the window's picture if it changed (always when `force`: the screen lost it), giving
    // the display only the parts that changed when the window knows them.
    void Present(LoopWindow& window, bool force);

  private:
    Display& display_;
    std::uint64_t shownKey_ = 0;  // the paint key of the picture last shown
    bool shownKeyValid_ = false;
};

}  // namespace ui
