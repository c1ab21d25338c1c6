// The window's message loop: the interval timers and the idle hook in their frame slots. The
// real loop (an SDL window on the real clock) and the virtual one (headless, on a virtual clock
// that scripts advance) derive from it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/clock.h"
#include "ui/posted_events.h"
#include "ui/timer_queue.h"

namespace ui {

class EventLoop {
  public:
    // Runs a handler as the window's dispatcher does (an exception becomes a message box).
    using Dispatcher = TimerQueue::Dispatcher;
    // The frame slots: at most 60 a second, slot n at n * 1000 / 60 ms.
    static constexpr int kFrameSlotsPerSecond = 60;
    // The last frame slot at or before `ms`.
    static std::uint64_t FrameSlotAt(std::uint64_t ms) {
        return (kFrameSlotsPerSecond * (ms + 1) - 1) / 1000;
    }
    static std::uint64_t FrameSlotTime(std::uint64_t slot) {
        return slot * 1000 / kFrameSlotsPerSecond;
    }

    EventLoop(std::unique_ptr<Clock> clock, Dispatcher dispatch);
    virtual ~EventLoop() = default;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    const Clock& GetClock() const { return *clock_; }
    // For a loop of its own (the message box's), which latches it as this one does.
    Clock& LatchedClock() { return *clock_; }
    TimerQueue& Timers() { return timers_; }
    void SetIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }
    std::uint64_t FrameTicks() const { return frameTicks_; }
    // The queue other threads post handlers to; it outlives the loop for as long as they hold it.
    const std::shared_ptr<PostedEvents>& Posted() const { return posted_; }
    // Runs every handler posted so far, in order, each through the dispatcher. The real loop does
    // it on every turn; a headless run only when its script says so.
    void RunPosted();
    void Close() { closed_ = true; }
    bool Closed() const { return closed_; }

    // The real loop: runs until Close(); returns the process exit code.
    virtual int Run() = 0;
    // The virtual loop: runs timers and frames until the clock reads `ms`.
    virtual void RunUntil(std::uint32_t ms) = 0;
    // The virtual loop: runs until `n` more frame ticks have happened.
    virtual void RunFrames(std::uint64_t n) = 0;

    // Replays, on a virtual clock: the clock jumps to `ms` (never backwards)...
    virtual void ReplayTime(std::uint32_t ms);
    // ...and there a frame slot runs, or timer `number` fires (false when it cannot).
    void ReplaySlot();
    bool ReplayTimer(int number);

  protected:
    Clock& OwnClock() { return *clock_; }
    std::uint32_t Now() const { return clock_->NowMs(); }
    bool HasIdleHandler() const { return static_cast<bool>(idle_); }
    // Fires the timers due now.
    void FireDueTimers(std::uint32_t now) { timers_.FireDue(now, dispatch_); }
    // Runs the idle handler for one frame slot and counts the frame tick if one happened.
    void RunSlot();

    std::uint64_t lastSlot_ = 0;  // the frame slot that last ran

  private:
    std::unique_ptr<Clock> clock_;
    Dispatcher dispatch_;
    TimerQueue timers_;
    std::function<bool()> idle_;
    std::shared_ptr<PostedEvents> posted_ = std::make_shared<PostedEvents>();
    std::uint64_t frameTicks_ = 0;
    bool closed_ = false;
};

}  // namespace ui
