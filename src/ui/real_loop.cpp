// The real window's loop: timers, handlers posted by other threads, one idle turn per frame
// slot, presenting, and the display's events in between.
#include "ui/real_loop.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace ui {
namespace {

// Real time, read when the loop takes the next event: handlers see one instant each.
class RealClock final : public Clock {
  public:
    std::uint32_t NowMs() const override { return latched_; }
    std::uint32_t Latch() override {
        auto d = std::chrono::steady_clock::now() - start_;
        latched_ = static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        return latched_;
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::uint32_t latched_ = 0;
};

}  // namespace

RealLoop::RealLoop(Dispatcher dispatch, Display& display, LoopWindow& window)
    : EventLoop(std::make_unique<RealClock>(), std::move(dispatch)),
      display_(display),
      window_(window),
      presenter_(display) {}

void RealLoop::RunUntil(std::uint32_t) {
    throw std::logic_error("RunUntil drives only a headless window");
}

void RealLoop::RunFrames(std::uint64_t) {
    throw std::logic_error("RunFrames drives only a headless window");
}

int RealLoop::Run() {
    bool exposed = true;
    lastSlot_ = FrameSlotAt(OwnClock().Latch());
    while (!Closed()) {
        std::uint32_t now = OwnClock().Latch();
        FireDueTimers(now);
        if (Closed()) break;
        // What other threads posted waits at most one frame slot: the wait below ends by then.
        RunPosted();
        if (Closed()) break;
        std::uint64_t slot = FrameSlotAt(now);
        if (slot > lastSlot_) {
            // One idle turn per slot, however late: slots missed are not made up.
            lastSlot_ = slot;
            RunSlot();
            if (Closed()) break;
            presenter_.Present(window_, exposed);
            exposed = false;
        }
        now = OwnClock().Latch();
        std::int64_t wait = static_cast<std::int64_t>(FrameSlotTime(lastSlot_ + 1)) - now;
        std::int64_t timerIn = Timers().MsUntilNextDue(now);
        if (timerIn >= 0) wait = std::min(wait, timerIn);
        wait = std::clamp<std::int64_t>(wait, 0, 1000);
        DisplayEvent e;
        if (!display_.WaitEvent(e, static_cast<int>(wait))) continue;
        do {
            switch (e.kind) {
                case DisplayEvent::Kind::kExposed:
                    exposed = true;
                    break;
                default:
                    OwnClock().Latch();
                    window_.Deliver(e);
                    break;
            }
        } while (!Closed() && display_.PollEvent(e));
    }
    return 0;
}

}  // namespace ui
