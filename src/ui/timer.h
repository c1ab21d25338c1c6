// Interval timers of the window. Enabling an enabled timer changes nothing; disabling and
// enabling restarts its phase. A due timer fires once however late (no catch-up bursts) and its
// next firing is measured from when it fired. Intervals below the 15 ms resolution fire every
// 15 ms; an interval of 0 never fires.
// Handlers never overlap each other or the frame tick.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

class TimerQueue;

class Timer {
  public:
    static constexpr int kResolutionMs = 15;

    const std::string& Name() const { return name_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    // Changing the interval of an enabled timer restarts its phase.
    void SetInterval(int ms);

    std::function<void()> onTimer;

  private:
    friend class TimerQueue;
    Timer(TimerQueue& queue, std::string name, int interval, bool enabled, int order);

    TimerQueue& queue_;
    std::string name_;
    int interval_;
    bool enabled_;
    int order_;                  // creation order: ties of due time fire in this order
    std::uint32_t startMs_ = 0;  // when the current phase began (enabled or last fired)
};

}  // namespace ui
