// Waiting for the window's next event. SDL's own wait looks at all its event sources (the X
// connection, gamepads and their plugging, signals, the input method) twice each time it wakes,
// and while a gamepad is open it gives up sleeping and looks every millisecond; a game that
// wakes 120 times a second for its frames and timers pays for that in processor time. On X11
// this wait sleeps on the X connection and has SDL look only when the server sent something,
// when a pad is open (its input is read only by looking), or when it has not looked for a
// while (plugging, the quit request).
#pragma once

#include <SDL_events.h>

#include <chrono>

struct SDL_Window;
struct _XDisplay;

namespace ui {

class SdlEventWait {
  public:
    // How long SDL's other sources may go unread: the input method's text (it comes over D-Bus)
    // shows with no more delay than a typist notices.
    static constexpr std::chrono::milliseconds kLookAtLeastEvery{50};

    explicit SdlEventWait(SDL_Window* window,
                          std::chrono::milliseconds lookAtLeastEvery = kLookAtLeastEvery);

    // The next event, waiting up to timeoutMs for one; false when none came. `padsOpen`: what a
    // pad did during the sleep is read before the wait returns, so it comes before the next
    // frame.
    bool Wait(SDL_Event& event, int timeoutMs, bool padsOpen);

  private:
    bool Look(SDL_Event& event);

    _XDisplay* x_ = nullptr;  // null where SDL's own wait is used
    int xConnection_ = -1;    // the X server's socket
    std::chrono::milliseconds lookEvery_;
    std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace ui
