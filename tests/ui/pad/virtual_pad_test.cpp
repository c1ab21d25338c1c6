// A gamepad for real: SDL's virtual joystick, mapped as a game controller, comes, presses and
// releases its d-pad and goes while the real window's loop runs; the press must reach the
// driving state the game reads, and going away must leave nothing held.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/input_states.h"
#include "ui/application.h"

namespace {

constexpr int kDpadUpButton = 11;  // SDL's order of controller buttons, as mapped below
// A guard for a broken build only: the steps take a few frames.
constexpr int kGiveUpAfterTurns = 600;

// Attaches a virtual pad and gives it a game-controller mapping; returns its device index.
int AttachVirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Kerbwhack test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return index;
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    const std::string mapping = std::string(guid) +
                                ",Kerbwhack test pad,a:b0,b:b1,back:b4,start:b6,dpup:b11,"
                                "dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,";
    if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) return -1;
    return index;
}

TEST(VirtualPad, ADpadPressGoesThroughTheWindowLoopToTheDrivingState) {
    // SDL passes pad input only to a window with the focus; the dummy driver's never gets it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ui::WindowOptions options;
    options.scale = 1;
    ui::Application app(options);  // opens SDL's game controller part with the window
    gfx::InputDevices input(app.Keyboard(), &app.Pads());

    const int index = AttachVirtualPad();
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);

    // What the game saw, step by step: each step waits for the loop to deliver the last one.
    enum class Step { kWaitForPad, kWaitForPress, kWaitForRelease, kWaitForRemoval, kDone };
    Step step = Step::kWaitForPad;
    std::vector<std::string> seen;
    int turns = 0;
    app.SetIdleHandler([&] {
        input.Keyboard.Poll();
        const bool up = input.Keyboard.StateSet.Contains(gfx::stUp);
        switch (step) {
            case Step::kWaitForPad:
                if (!app.Pads().Connected(id)) break;
                seen.push_back("connected");
                SDL_JoystickSetVirtualButton(joystick, kDpadUpButton, SDL_PRESSED);
                step = Step::kWaitForPress;
                break;
            case Step::kWaitForPress:
                if (!up) break;
                seen.push_back("up");
                SDL_JoystickSetVirtualButton(joystick, kDpadUpButton, SDL_RELEASED);
                step = Step::kWaitForRelease;
                break;
            case Step::kWaitForRelease:
                if (up) break;
                seen.push_back("released");
                // Pressed again and then unplugged: the unplugging must let go of it.
                SDL_JoystickSetVirtualButton(joystick, kDpadUpButton, SDL_PRESSED);
                SDL_JoystickClose(joystick);
                joystick = nullptr;
                SDL_JoystickDetachVirtual(index);
                step = Step::kWaitForRemoval;
                break;
            case Step::kWaitForRemoval:
                if (app.Pads().Connected(id)) break;
                seen.push_back(up ? "removed, up still held" : "removed");
                step = Step::kDone;
                break;
            case Step::kDone:
                break;
        }
        if (step == Step::kDone || ++turns > kGiveUpAfterTurns) app.Close();
        return true;
    });
    app.GetDisplay().Show(true);
    app.Run();
    if (joystick) SDL_JoystickClose(joystick);
    EXPECT_EQ(seen, (std::vector<std::string>{"connected", "up", "released", "removed"}));
}

}  // namespace
