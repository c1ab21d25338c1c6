// What both message loops share: the timers, the idle hook, the frame tick count and the
// handlers other threads post.
#include "ui/event_loop.h"

namespace ui {

EventLoop::EventLoop(std::unique_ptr<Clock> clock, Dispatcher dispatch)
    : clock_(std::move(clock)), dispatch_(std::move(dispatch)), timers_(*clock_) {}

void EventLoop::RunSlot() {
    if (!idle_) return;
    bool ticked = false;
    auto handler = idle_;  // the handler may replace itself
    dispatch_([&] { ticked = handler(); });
    if (ticked) ++frameTicks_;
}

void EventLoop::RunPosted() {
    for (const auto& handler : posted_->Take()) dispatch_(handler);
}

}  // namespace ui
