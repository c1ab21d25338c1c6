// A gamepad without hardware, for the tests and benchmarks that need one: SDL's virtual
// joystick, plugged in with a game-controller mapping of what the game listens to (a, b, back,
// start, the d-pad, the left stick).
#pragma once

#include <SDL.h>

#include <string>

namespace kw::testing {

// The virtual joystick's button numbers, as the mapping names them.
constexpr int kPadButtonA = 0;
constexpr int kPadButtonDpadUp = 11;

// Plugs the pad in; returns its device index, or -1 (SDL_GetError says why).
inline int PlugVirtualPad(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    const std::string mapping = std::string(guid) + "," + name +
                                ",a:b0,b:b1,back:b4,start:b6,dpup:b11,dpdown:b12,dpleft:b13,"
                                "dpright:b14,leftx:a0,lefty:a1,";
    if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) return -1;
    return index;
}

}  // namespace kw::testing
