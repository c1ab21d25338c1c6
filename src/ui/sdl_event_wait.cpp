// Waiting for the window's next event on the X connection.
#include "ui/sdl_event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace ui {

SdlEventWait::SdlEventWait(SDL_Window* window, std::chrono::milliseconds lookAtLeastEvery)
    : lookEvery_(lookAtLeastEvery) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        x_ = info.info.x11.display;
        xConnection_ = ConnectionNumber(x_);
    }
}

// SDL reads all its sources, then hands out the first event.
bool SdlEventWait::Look(SDL_Event& event) {
    lastLook_ = std::chrono::steady_clock::now();
    return SDL_PollEvent(&event) != 0;
}

bool SdlEventWait::Wait(SDL_Event& event, int timeoutMs, bool padsOpen) {
    if (!x_) return SDL_WaitEventTimeout(&event, timeoutMs) != 0;
    // Events SDL has already taken in (or that other threads pushed) come first.
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
    const auto sinceLook = std::chrono::steady_clock::now() - lastLook_;
    // The X library may hold events it read while waiting for a reply: the socket will not
    // tell of them.
    if (padsOpen || sinceLook >= lookEvery_ || XEventsQueued(x_, QueuedAlready) > 0) {
        if (Look(event)) return true;
    }
    if (timeoutMs <= 0) return false;
    // What the window asked of the server goes out before the sleep.
    XFlush(x_);
    const auto untilLook = std::chrono::ceil<std::chrono::milliseconds>(
        lookEvery_ - (std::chrono::steady_clock::now() - lastLook_));
    const int sleep = static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(untilLook.count(), 0, timeoutMs));
    pollfd x{xConnection_, POLLIN, 0};
    const int ready = poll(&x, 1, sleep);
    // Something from the server, a signal (the quit request), a pad to read or a look due.
    if (ready > 0 || (ready < 0 && errno == EINTR) || padsOpen || sleep < timeoutMs)
        return Look(event);
    return false;
}

}  // namespace ui
