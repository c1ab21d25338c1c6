// The frame timer DXTimer1: ticks from the message loop's idle turns, reporting how many
// intervals passed since the last tick (LagCount) and measuring the frame rate.
//
// The old timer asked the loop to come back at once after every idle turn and so spun a whole
// processor, the frame rate being set by the wait for the display's vertical blank. Here the
// message loop paces its idle turns to at most 60 a second and sleeps in between, so the game
// runs at the same speed on every display; this class neither waits nor sleeps.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/clock.h"

namespace gfx {

class FrameTimer {
  public:
    explicit FrameTimer(const ui::Clock& clock) : clock_(clock) {}
    ~FrameTimer() = default;
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    // The tick; lag_count >= 1.
    std::function<void(FrameTimer& sender, int lag_count)> OnTimer;
    std::function<void(FrameTimer& sender)> OnActivate;
    std::function<void(FrameTimer& sender)> OnDeactivate;

    int Interval() const { return interval_; }
    // Minimum milliseconds between ticks; below 0 counts as 0 (and as 1 for LagCount).
    void SetInterval(int value);

    bool Enabled() const { return enabled_; }
    // Starts or stops the timer, once the window has been loaded.
    void SetEnabled(bool value);

    // Run only while the application is active.
    bool ActiveOnly() const { return active_only_; }
    void SetActiveOnly(bool value) { active_only_ = value; }

    // The window has been loaded: an enabled timer starts.
    void Loaded();

    // The message loop's idle turn; runs OnTimer when the interval has passed. Returns whether
    // it ticked. An exception from OnTimer passes to the caller; the timer stays installed.
    bool Idle();

    // Whether idle turns can tick (started, and active or not ActiveOnly).
    bool Running() const { return installed_; }
    // Milliseconds until the next idle turn would tick (0 when already due); for the loop's
    // wait while the timer runs.
    std::uint32_t MsUntilDue() const;

    // Activation notices of the application.
    void Activate();
    void Deactivate();

    int FramesPerSecond() const { return frames_per_second_; }
    int LagCount() const { return lag_count_; }  // of the last tick

  private:
    void Start();
    void Stop();
    void Resume();
    void Suspend() { installed_ = false; }

    const ui::Clock& clock_;
    int interval_ = 1000;
    std::uint32_t effective_interval_ = 1000;
    std::uint32_t lag_divisor_ = 1000;
    bool enabled_ = true;
    bool active_only_ = true;
    bool loaded_ = false;
    bool initialized_ = false;
    bool installed_ = false;
    bool app_active_ = true;
    std::uint32_t last_tick_ = 0;
    std::uint32_t last_measure_ = 0;
    int tick_counter_ = 0;
    int frames_per_second_ = 0;
    int lag_count_ = 0;
};

}  // namespace gfx
