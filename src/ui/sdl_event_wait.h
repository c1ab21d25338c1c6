// Waiting for the window's next event. SDL's own wait looks at all its event sources twice
// each time it wakes and, while a gamepad is open, gives up sleeping and looks every
// millisecond; a game that wakes 120 times a second for its frames and timers pays for that in
// processor time. On X11 this wait looks once, then sleeps on the X connection until something
// comes or the time is up.
#pragma once

#include <SDL_events.h>

struct SDL_Window;

namespace ui {

class SdlEventWait {
  public:
    explicit SdlEventWait(SDL_Window* window);

    // The next event, waiting up to timeoutMs for one; false when none came. `padsOpen`: a pad's
    // input is read only when SDL looks at its sources, so after a sleep with pads open SDL looks
    // once more, and what a pad did meanwhile comes before the next frame.
    bool Wait(SDL_Event& event, int timeoutMs, bool padsOpen);

  private:
    int xConnection_ = -1;  // the X server's socket; -1 where SDL's own wait is used
};

}  // namespace ui
