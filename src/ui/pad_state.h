// Which gamepads are connected and what each holds: its buttons and left stick, as the window's
// pad events left them, and the four driving directions they give.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string_view>

namespace ui {

// The buttons the game listens to; a DisplayEvent's `button` holds one.
enum class PadButton : int { kA, kB, kBack, kStart, kDpadUp, kDpadDown, kDpadLeft, kDpadRight };
constexpr int kPadButtonCount = 8;
// The axes the game listens to; a DisplayEvent's `axis` holds one.
enum class PadAxis : int { kLeftX, kLeftY };
constexpr int kPadAxisCount = 2;
constexpr int kPadAxisMin = -32768;
constexpr int kPadAxisMax = 32767;
// A stick this close to its centre is at rest: worn sticks never quite return to 0.
constexpr int kPadDeadZone = 8000;

// The button a script names ("a", "start", "dpup", ...); none for an unknown name.
std::optional<PadButton> PadButtonForName(std::string_view name);
std::optional<PadAxis> PadAxisForName(std::string_view name);

// Directions as the arrow keys give them: up drives, down brakes, left and right steer.
struct PadDrive {
    bool up = false, down = false, left = false, right = false;
    bool operator==(const PadDrive&) const = default;
};

class PadStates {
  public:
    void Connect(int pad) { pads_.try_emplace(pad); }
    // The pad went away: whatever it held is released.
    void Disconnect(int pad) { pads_.erase(pad); }
    // Pads not connected are ignored, as are buttons and axes the game does not know.
    void SetButton(int pad, int button, bool down);
    void SetAxis(int pad, int axis, int value);
    // Events made while the window was away never reach it: nothing stays held.
    void ReleaseAll();
    bool Connected(int pad) const { return pads_.contains(pad); }
    // Every connected pad's d-pad and left stick (beyond the dead zone) together.
    PadDrive Drive() const;

  private:
    struct Pad {
        std::array<bool, kPadButtonCount> buttons{};
        std::array<int, kPadAxisCount> axes{};
    };
    std::map<int, Pad> pads_;
};

}  // namespace ui
