// The window's interval timers: creation, lookup and firing the due ones in order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/clock.h"
#include "ui/timer.h"

namespace ui {

class TimerQueue {
  public:
    explicit TimerQueue(const Clock& clock) : clock_(clock) {}

    Timer& Add(const std::string& name, int intervalMs, bool enabled,
               std::function<void()> handler);
    Timer* Find(const std::string& name);
    std::vector<Timer*> All();
    // The timers' own time: the clock's, less every pause, so a pause keeps each phase.
    std::uint32_t Now() const { return TimerTime(clock_.NowMs()); }

    // While paused no timer fires and their time stands; enabling, disabling and intervals
    // change as always.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // The period a timer of this interval fires at: never for 0 or less (as the platform's
    // timers), otherwise at least the resolution.
    static int EffectivePeriod(int intervalMs);
    // Milliseconds from `now` until the next timer is due (0 if one is due now); -1 for none.
    std::int64_t MsUntilNextDue(std::uint32_t now) const;
    // Fires, once each, the timers due at `now`, in order of due time (ties in creation order),
    // each handler through `dispatch`. Returns how many fired.
    using Dispatcher = std::function<void(const std::function<void()>&)>;
    int FireDue(std::uint32_t now, const Dispatcher& dispatch);
    // Fires timer `number` (creation order) at `now` as FireDue would when it is due; false,
    // firing nothing, when it cannot fire (unknown, disabled, interval 0, paused). Replays use it.
    bool FireOne(int number, std::uint32_t now, const Dispatcher& dispatch);
    // Told each firing, by creation order, before its handler runs (the journal).
    void SetFireObserver(std::function<void(int number)> observer) {
        observer_ = std::move(observer);
    }

  private:
    std::uint32_t TimerTime(std::uint32_t clockMs) const {
        return (paused_ ? pausedAt_ : clockMs) - pausedTotal_;
    }

    const Clock& clock_;
    bool paused_ = false;
    std::uint32_t pausedAt_ = 0;     // the clock when the pause began
    std::uint32_t pausedTotal_ = 0;  // the clock's time spent in earlier pauses
    std::vector<std::unique_ptr<Timer>> timers_;
    std::function<void(int)> observer_;
};

}  // namespace ui
