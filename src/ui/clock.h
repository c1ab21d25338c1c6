// The loop's clock: real time in a window, a virtual clock in scripted headless runs.
#pragma once

#include <cstdint>

namespace ui {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since the loop started; wraps modulo 2^32 like the old multimedia timer.
    virtual std::uint32_t NowMs() const = 0;
};

// Driven by hand: scripted runs and tests advance it.
class VirtualClock final : public Clock {
  public:
    std::uint32_t NowMs() const override { return now_; }
    void Set(std::uint32_t ms) { now_ = ms; }
    void Advance(std::uint32_t ms) { now_ += ms; }

  private:
    std::uint32_t now_ = 0;
};

}  // namespace ui
