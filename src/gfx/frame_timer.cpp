// The frame timer: idle-turn ticks with lag counting and frame-rate measurement.
#include "gfx/frame_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gfx {

// For example, -5 stores an effective interval of 0, so every idle turn ticks, and a lag divisor
// of 1, which keeps Idle from dividing by zero.
void FrameTimer::SetInterval(int value) {
    if (value == interval_) return;
    interval_ = value;
    effective_interval_ = static_cast<std::uint32_t>(std::max(value, 0));
    lag_divisor_ = static_cast<std::uint32_t>(std::max(value, 1));
}

void FrameTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    // Before Loaded the flag is only recorded; Loaded starts an enabled timer.
    if (!loaded_) return;
    if (enabled_)
        Start();
    else
        Stop();
}

void FrameTimer::Loaded() {
    loaded_ = true;
    if (enabled_) Start();
}

void FrameTimer::Start() {
    // Stopping first makes a restart reset both time stamps.
    Stop();
    // An ActiveOnly timer started while the application is inactive is initialized but not
    // installed, and Activate resumes it later.
    if (!active_only_ || app_active_) Resume();
    initialized_ = true;
}

void FrameTimer::Stop() {
    if (initialized_) Suspend();
    initialized_ = false;
}

void FrameTimer::Resume() {
    last_tick_ = last_measure_ = clock_.NowMs();
    installed_ = true;
}

void FrameTimer::Activate() {
    app_active_ = true;
    if (OnActivate) OnActivate(*this);
    // Resuming resets both time stamps: the time spent inactive is no lag.
    if (initialized_ && active_only_) Resume();
}

void FrameTimer::Deactivate() {
    app_active_ = false;
    if (OnDeactivate) OnDeactivate(*this);
    if (initialized_ && active_only_) Suspend();
}

std::uint32_t FrameTimer::MsUntilDue() const {
    const std::uint32_t elapsed = clock_.NowMs() - last_tick_;
    return elapsed >= effective_interval_ ? 0 : effective_interval_ - elapsed;
}

bool FrameTimer::Idle() {
    if (!installed_) return false;
    const std::uint32_t t = clock_.NowMs();
    const std::uint32_t elapsed = t - last_tick_;  // modulo 2^32: the clock's wrap does no harm
    if (elapsed < effective_interval_) return false;
    last_tick_ = t;
    // An elapsed time of 2500 ms at interval 1000 gives a lag of 2. With an interval of 0, the
    // elapsed time may be below the divisor, and the clamp raises the result to 1.
    lag_count_ = static_cast<int>(std::clamp<std::uint32_t>(elapsed / lag_divisor_, 1, INT32_MAX));
    ++tick_counter_;
    // Ticks are counted over spans of at least one second; for example, 60 ticks over 1003 ms
    // round to 60.
    const std::uint32_t span = std::max<std::uint32_t>(t - last_measure_, 1);
    if (span >= 1000) {
        frames_per_second_ = static_cast<int>(std::nearbyint(tick_counter_ * 1000.0 / span));
        tick_counter_ = 0;
        last_measure_ = t;
    }
    if (OnTimer) OnTimer(*this, lag_count_);
    return true;
}

}  // namespace gfx
