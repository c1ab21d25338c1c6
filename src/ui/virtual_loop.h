// The loop of headless runs: a virtual clock that only RunUntil and RunFrames advance.
#pragma once

#include "ui/event_loop.h"

namespace ui {

class VirtualLoop final : public EventLoop {
  public:
    explicit VirtualLoop(Dispatcher dispatch);

    // Throws std::logic_error: there is no window to wait on.
    int Run() override;
    void RunUntil(std::uint32_t ms) override;
    // Throws std::runtime_error when the frame tick has not run for a minute of virtual time
    // (the window inactive, say).
    void RunFrames(std::uint64_t n) override;
    void ReplayTime(std::uint32_t ms) override;

  private:
    VirtualClock& clock_;  // the loop's own clock, which only this loop advances
};

}  // namespace ui
