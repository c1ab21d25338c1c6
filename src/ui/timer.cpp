// Interval timers and the queue that fires them.
#include "ui/timer.h"

#include <algorithm>

#include "ui/timer_queue.h"

namespace ui {

// The phase starts at creation, so an enabled timer first fires one interval after it is made.
Timer::Timer(TimerQueue& queue, std::string name, int interval, bool enabled, int order)
    : queue_(queue),
      name_(std::move(name)),
      interval_(interval),
      enabled_(enabled),
      order_(order),
      startMs_(queue.Now()) {}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;  // enabling an enabled timer keeps its phase
    enabled_ = enabled;
    // Enabling restarts the count from now, so the first firing comes one full interval after
    // being enabled.
    if (enabled_) startMs_ = queue_.Now();
}

void Timer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    // Only an enabled timer restarts here; a disabled one restarts anyway when it is enabled.
    if (enabled_) startMs_ = queue_.Now();
}

Timer& TimerQueue::Add(const std::string& name, int intervalMs, bool enabled,
                       std::function<void()> handler) {
    // order is the timer's index in timers_, the number FireOne takes and the observer receives,
    // and breaks ties between timers due together.
    int order = static_cast<int>(timers_.size());
    // Timers are held by unique_ptr, so the reference returned stays valid as timers_ grows.
    timers_.push_back(std::unique_ptr<Timer>(new Timer(*this, name, intervalMs, enabled, order)));
    timers_.back()->onTimer = std::move(handler);
    return *timers_.back();
}

// A linear search; with duplicate names only the first added is ever found.
Timer* TimerQueue::Find(const std::string& name) {
    for (auto& t : timers_)
        if (t->Name() == name) return t.get();
    return nullptr;
}

std::vector<Timer*> TimerQueue::All() {
    std::vector<Timer*> all;
    for (auto& t : timers_) all.push_back(t.get());
    return all;
}

int TimerQueue::EffectivePeriod(int intervalMs) {
    // A non-positive interval means the timer never fires; a positive one shorter than
    // kResolutionMs fires only every kResolutionMs.
    if (intervalMs <= 0) return 0;
    return std::max(intervalMs, Timer::kResolutionMs);
}

void TimerQueue::SetPaused(bool paused) {
    // Repeated calls are ignored, so a second pause cannot overwrite pausedAt_ and lose time.
    if (paused == paused_) return;
    const std::uint32_t now = clock_.NowMs();
    if (paused)
        pausedAt_ = now;
    else
        pausedTotal_ += now - pausedAt_;
    paused_ = paused;
}

// Returns -1 while paused or when no enabled timer has a positive period, and 0 when one is
// already due.
std::int64_t TimerQueue::MsUntilNextDue(std::uint32_t clockMs) const {
    if (paused_) return -1;
    const std::uint32_t now = TimerTime(clockMs);
    std::int64_t best = -1;
    for (const auto& t : timers_) {
        int period = EffectivePeriod(t->interval_);
        if (!t->enabled_ || period == 0) continue;
        std::uint32_t elapsed = now - t->startMs_;
        // With a period of 100 and 30 ms elapsed, 70 is left; elapsed is unsigned, so a clock wrap
        // does not make it negative.
        std::int64_t left = elapsed >= static_cast<std::uint32_t>(period) ? 0 : period - elapsed;
        if (best < 0 || left < best) best = left;
    }
    return best;
}

int TimerQueue::FireDue(std::uint32_t clockMs, const Dispatcher& dispatch) {
    if (paused_) return 0;
    const std::uint32_t now = TimerTime(clockMs);
    struct Due {
        Timer* timer;
        std::uint32_t late;  // how long past its due time: the earliest due fires first
    };
    std::vector<Due> due;
    for (auto& t : timers_) {
        int period = EffectivePeriod(t->interval_);
        if (!t->enabled_ || period == 0) continue;
        std::uint32_t elapsed = now - t->startMs_;
        if (elapsed >= static_cast<std::uint32_t>(period))
            due.push_back({t.get(), elapsed - static_cast<std::uint32_t>(period)});
    }
    // The most overdue fires first: B 20 ms late goes before A 5 ms late; equal lateness goes by
    // order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.late != b.late ? a.late > b.late : a.timer->order_ < b.timer->order_;
    });
    int fired = 0;
    for (const Due& d : due) {
        if (paused_) break;  // an earlier handler of this instant paused the timers
        Timer& t = *d.timer;
        // An earlier handler of this instant may have stopped or restarted it.
        int period = EffectivePeriod(t.interval_);
        // The check is repeated because an earlier handler may have disabled, re-timed or
        // restarted this timer.
        if (!t.enabled_ || period == 0 || now - t.startMs_ < static_cast<std::uint32_t>(period))
            continue;
        // A timer 250 ms late with a period of 100 fires once, not twice or three times.
        t.startMs_ = now;  // the next firing counts from now: no catch-up
        ++fired;
        if (observer_) observer_(t.order_);
        if (t.onTimer) {
            // The handler is copied before dispatch, so it may replace onTimer while it runs.
            auto handler = t.onTimer;  // the handler may replace itself
            dispatch(handler);
        }
    }
    return fired;
}

// Fires one timer by index whether or not it is due and restarts its phase; unlike FireDue it does
// not call the observer.
bool TimerQueue::FireOne(int number, std::uint32_t clockMs, const Dispatcher& dispatch) {
    if (paused_ || number < 0 || number >= static_cast<int>(timers_.size())) return false;
    Timer& t = *timers_[static_cast<std::size_t>(number)];
    if (!t.enabled_ || EffectivePeriod(t.interval_) == 0) return false;
    t.startMs_ = TimerTime(clockMs);
    if (t.onTimer) {
        auto handler = t.onTimer;
        dispatch(handler);
    }
    return true;
}

}  // namespace ui
