// The window's queue of handlers posted from other threads.
#include "ui/posted_events.h"

namespace ui {

void PostedEvents::Post(std::function<void()> handler) {
    const std::lock_guard<std::mutex> lock(mutex_);
    handlers_.push_back(std::move(handler));
}

std::vector<std::function<void()>> PostedEvents::Take() {
    std::vector<std::function<void()>> taken;
    const std::lock_guard<std::mutex> lock(mutex_);
    taken.swap(handlers_);
    return taken;
}

}  // namespace ui
