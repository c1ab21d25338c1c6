// Waiting for the window's next event on the X connection.
#include "ui/sdl_event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace ui {

SdlEventWait::SdlEventWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        xConnection_ = ConnectionNumber(info.info.x11.display);
}

bool SdlEventWait::Wait(SDL_Event& event, int timeoutMs, bool padsOpen) {
    if (xConnection_ < 0) return SDL_WaitEventTimeout(&event, timeoutMs) != 0;
    // Looking sends what the window asked of the server and takes in all it has sent, so
    // nothing waits unread in the X library while the socket is quiet.
    if (SDL_PollEvent(&event)) return true;
    if (timeoutMs <= 0) return false;
    pollfd x{xConnection_, POLLIN, 0};
    // A signal (the quit request) ends the sleep early; the next look turns it into an event.
    const int ready = poll(&x, 1, timeoutMs);
    if (ready <= 0 && !padsOpen) return false;
    return SDL_PollEvent(&event) != 0;
}

}  // namespace ui
