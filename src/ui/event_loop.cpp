// What both message loops share: the timers, the idle hook, the frame tick count and the
// handlers other threads post.
#include "ui/event_loop.h"

#include <stdexcept>

#include "ui/journal.h"

namespace ui {

EventLoop::EventLoop(std::unique_ptr<Clock> clock, Dispatcher dispatch)
    : clock_(std::move(clock)), dispatch_(std::move(dispatch)), timers_(*clock_) {}

void EventLoop::RunSlot() {
    if (!idle_) return;
    Journal::Get().Frame();
    bool ticked = false;
    auto handler = idle_;  // the handler may replace itself
    dispatch_([&] { ticked = handler(); });
    if (!ticked) return;
    ++frameTicks_;
    Journal::Get().AfterFrameTick(frameTicks_);
}

void EventLoop::ReplayTime(std::uint32_t) {
    throw std::logic_error("only a loop on a virtual clock replays");
}

void EventLoop::ReplaySlot() {
    lastSlot_ = FrameSlotAt(Now());
    RunSlot();
}

bool EventLoop::ReplayTimer(int number) {
    return timers_.FireOne(number, Now(), dispatch_);
}

void EventLoop::RunPosted() {
    for (const auto& handler : posted_->Take()) dispatch_(handler);
}

}  // namespace ui
