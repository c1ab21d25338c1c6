// SDL game controllers as the window's pad events.
#include "ui/sdl_pads.h"

#include <SDL.h>

#include "ui/pad_state.h"

namespace ui {
namespace {

// Only A, B, Back, Start and the four d-pad directions have a PadButton; every other controller
// button gives -1, which Translate treats as a pad event with nothing to report.
int ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return static_cast<int>(PadButton::kA);
        case SDL_CONTROLLER_BUTTON_B:
            return static_cast<int>(PadButton::kB);
        case SDL_CONTROLLER_BUTTON_BACK:
            return static_cast<int>(PadButton::kBack);
        case SDL_CONTROLLER_BUTTON_START:
            return static_cast<int>(PadButton::kStart);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return static_cast<int>(PadButton::kDpadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return static_cast<int>(PadButton::kDpadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return static_cast<int>(PadButton::kDpadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return static_cast<int>(PadButton::kDpadRight);
        default:
            return -1;
    }
}

// Only the left stick's two axes are kept; any other axis gives -1 and its motion is dropped the
// same way.
int AxisOf(Uint8 axis) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) return static_cast<int>(PadAxis::kLeftX);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) return static_cast<int>(PadAxis::kLeftY);
    return -1;
}

}  // namespace

// started_ records whether the subsystem came up (SDL_InitSubSystem returns 0 on success), so the
// destructor quits only what this object started.
SdlPads::SdlPads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlPads::~SdlPads() {
    // Controllers still open at teardown are closed before the subsystem goes, since closing needs
    // it running.
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns true for every controller event, even one that yields nothing, so the caller knows the
// event belonged to the pads; out.kind is set only when a pad event really comes of it.
bool SdlPads::Translate(const SDL_Event& e, DisplayEvent& out) {
    using Kind = DisplayEvent::Kind;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here; every later event names the instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            // A controller that will not open consumes its event without announcing a pad, so it
            // never reaches open_.
            if (!controller) return true;
            const SDL_JoystickID id =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // try_emplace leaves an existing entry alone, so a pad announced twice keeps its first
            // handle and the second is closed at once.
            if (!open_.try_emplace(id, controller).second) {
                SDL_GameControllerClose(controller);  // announced twice: opened already
                return true;
            }
            out.kind = Kind::kPadAdded;
            out.pad = id;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here `which` is the instance id, the key open_ uses; removal of a pad that was never
            // opened is swallowed.
            const auto it = open_.find(e.cdevice.which);
            if (it == open_.end()) return true;
            SDL_GameControllerClose(it->second);
            open_.erase(it);
            out.kind = Kind::kPadRemoved;
            out.pad = e.cdevice.which;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.button = ButtonOf(e.cbutton.button);
            if (out.button < 0) return true;
            out.kind = Kind::kPadButton;
            out.pad = e.cbutton.which;
            out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            return true;
        case SDL_CONTROLLERAXISMOTION:
            out.axis = AxisOf(e.caxis.axis);
            if (out.axis < 0) return true;
            out.kind = Kind::kPadAxis;
            out.pad = e.caxis.which;
            // SDL's raw axis value is passed through unscaled, in the signed 16-bit range.
            out.value = e.caxis.value;
            return true;
        default:
            return false;
    }
}

}  // namespace ui
