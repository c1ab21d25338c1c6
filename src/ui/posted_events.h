// Handlers that other threads hand to the window. They wait here until the window's thread runs
// them, one after another between its other handlers, so none ever overlaps another.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ui {

class PostedEvents {
  public:
    // From any thread. A handler posted after the window has gone is never run, only destroyed.
    void Post(std::function<void()> handler);
    // The window's thread: everything posted so far, in the order it came.
    std::vector<std::function<void()>> Take();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> handlers_;
};

}  // namespace ui
