// The headless loop: steps the virtual clock from event to event, never waiting.
#include "ui/virtual_loop.h"

#include <algorithm>
#include <stdexcept>

namespace ui {
namespace {

constexpr std::uint64_t kStalledSlots = 3600;  // a virtual minute without a frame tick

}  // namespace

VirtualLoop::VirtualLoop(Dispatcher dispatch)
    : EventLoop(std::make_unique<VirtualClock>(), std::move(dispatch)),
      clock_(static_cast<VirtualClock&>(OwnClock())) {}

int VirtualLoop::Run() {
    throw std::logic_error("Run needs a real window; use RunUntil");
}

void VirtualLoop::RunUntil(std::uint32_t ms) {
    while (!Closed()) {
        std::uint32_t now = Now();
        if (ms < now) return;
        // At each instant the due timers fire first, then the frame slot.
        FireDueTimers(now);
        if (Closed()) return;
        std::uint64_t slot = FrameSlotAt(now);
        if (slot > lastSlot_) {
            lastSlot_ = slot;
            RunSlot();
        }
        // Without an idle handler the slots have nothing to run: step from timer to timer.
        std::uint64_t next =
            HasIdleHandler() ? FrameSlotTime(lastSlot_ + 1) : std::uint64_t{ms} + 1;
        std::int64_t timerIn = Timers().MsUntilNextDue(now);
        if (timerIn >= 0)
            next = std::min<std::uint64_t>(next, now + std::max<std::int64_t>(timerIn, 1));
        if (next > ms) {
            clock_.Set(ms);
            return;
        }
        clock_.Set(static_cast<std::uint32_t>(next));
    }
}

void VirtualLoop::ReplayTime(std::uint32_t ms) {
    if (ms > Now()) clock_.Set(ms);
}

void VirtualLoop::RunFrames(std::uint64_t n) {
    std::uint64_t target = FrameTicks() + n;
    std::uint64_t idleSlots = 0;
    while (!Closed() && FrameTicks() < target) {
        std::uint64_t before = FrameTicks();
        RunUntil(static_cast<std::uint32_t>(FrameSlotTime(lastSlot_ + 1)));
        idleSlots = FrameTicks() == before ? idleSlots + 1 : 0;
        if (idleSlots >= kStalledSlots)
            throw std::runtime_error(
                "the frame tick has not run for a minute of virtual time (is the window "
                "inactive?)");
    }
}

}  // namespace ui
