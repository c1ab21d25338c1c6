// The loop's clock: real time in a window, a virtual clock in scripted headless runs.
#pragma once

#include <cstdint>

namespace ui {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since the loop started; wraps modulo 2^32 like the old multimedia timer.
    virtual std::uint32_t NowMs() const = 0;
    // Takes the time now as the time of the next event: until the next call, NowMs gives it, so
    // a handler sees one instant however long it runs, as a replay of it will. A real clock
    // reads the time here; a virtual one keeps its own.
    virtual std::uint32_t Latch() { return NowMs(); }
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
