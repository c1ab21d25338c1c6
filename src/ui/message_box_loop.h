// The message box's modal turn in a real window: until its last message is dismissed the
// interval timers go on, the frame tick stops, and keys and clicks go only to the box.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/clock.h"
#include "ui/display.h"
#include "ui/keyboard_state.h"
#include "ui/loop_window.h"
#include "ui/message_box.h"
#include "ui/timer_queue.h"

namespace ui {

struct MessageBoxLoopParts {
    Display& display;
    TimerQueue& timers;
    Clock& clock;  // latched before each event, as the window's loop does
    TimerQueue::Dispatcher dispatch;
    LoopWindow& window;             // beneath the box: its picture and its focus notices
    const KeyboardState& keyboard;  // keys held as the box opens
    std::function<void()> quit;     // the window was asked to close
};

// The window's picture with the box painted over it.
class BoxOverWindow final : public LoopWindow {
  public:
    BoxOverWindow(LoopWindow& window, const MessageBox& box) : window_(window), box_(box) {}
    void Deliver(const DisplayEvent&) override {}
    std::uint64_t PictureKey() override;
    const Bitmap& Picture() override;

  private:
    LoopWindow& window_;
    const MessageBox& box_;
    Bitmap picture_;
};

// Returns once the box is empty; messages raised meanwhile (by a timer) join its queue.
void RunMessageBox(MessageBox& box, const MessageBoxLoopParts& parts);

}  // namespace ui
