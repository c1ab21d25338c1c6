// The loop of a real window: the real clock, sleeping in the display's event wait between frame
// slots and timers, presenting after each frame slot.
#pragma once

#include "ui/display.h"
#include "ui/event_loop.h"
#include "ui/loop_window.h"
#include "ui/presenter.h"

namespace ui {

class RealLoop final : public EventLoop {
  public:
    RealLoop(Dispatcher dispatch, Display& display, LoopWindow& window);

    int Run() override;
    // Throw std::logic_error: the real clock cannot be stepped.
    void RunUntil(std::uint32_t ms) override;
    void RunFrames(std::uint64_t n) override;

  private:
    Display& display_;
    LoopWindow& window_;
    Presenter presenter_;
};

}  // namespace ui
