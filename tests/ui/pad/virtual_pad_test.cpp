// A gamepad for real: SDL's virtual joystick, mapped as a game controller, comes, presses and
// releases its d-pad and goes while the real window's loop runs; the press must reach the
// driving state the game reads, and going away must leave nothing held.
#include "virtual_pad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/input_states.h"
#include "ui/application.h"

namespace {

// A guard for a broken build only: the steps take a few frames.
constexpr int kGiveUpAfterTurns = 600;

TEST(VirtualPad, ADpadPressGoesThroughTheWindowLoopToTheDrivingState) {
    // SDL passes pad input only to a window with the focus; the dummy driver's never gets it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ui::WindowOptions options;
    options.scale = 1;
    ui::Application app(options);  // opens SDL's game controller part with the window
    gfx::InputDevices input(app.Keyboard(), &app.Pads());

    const int index = kw::testing::PlugVirtualPad("Kerbwhack test pad");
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
                SDL_JoystickSetVirtualButton(joystick, kw::testing::kPadButtonDpadUp, SDL_PRESSED);
                step = Step::kWaitForPress;
                break;
            case Step::kWaitForPress:
                if (!up) break;
                seen.push_back("up");
                SDL_JoystickSetVirtualButton(joystick, kw::testing::kPadButtonDpadUp, SDL_RELEASED);
                step = Step::kWaitForRelease;
                break;
            case Step::kWaitForRelease:
                if (up) break;
                seen.push_back("released");
                // Pressed again and then unplugged: the unplugging must let go of it.
                SDL_JoystickSetVirtualButton(joystick, kw::testing::kPadButtonDpadUp, SDL_PRESSED);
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
