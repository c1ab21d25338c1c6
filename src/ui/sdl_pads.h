// Gamepads through SDL's game controller interface: opened as they come, closed as they go,
// their events turned into the window's pad events.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>

#include "ui/display.h"

namespace ui {

class SdlPads {
  public:
    // Starts SDL's game controller part; without it (no joystick support) no pad ever comes.
    SdlPads();
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    // The pad event an SDL event makes, if it is one; false for every other event. Controller
    // buttons and axes the game does not listen to give kNone.
    bool Translate(const SDL_Event& e, DisplayEvent& out);
    // Whether any pad is open now.
    bool AnyOpen() const { return !open_.empty(); }

  private:
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace ui
