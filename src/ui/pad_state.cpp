// Gamepad buttons and stick held, and the driving directions they give.
#include "ui/pad_state.h"

#include <algorithm>

namespace ui {
namespace {

// Indexed by PadButton's value, so the order must follow the enum's.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "a", "b", "back", "start", "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {"leftx", "lefty"};

// Exact, case-sensitive search; the index becomes the enum. Example: "dpup" is at index 4, which
// gives PadButton::kDpadUp.
template <typename T, std::size_t N>
std::optional<T> ByName(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<T>(it - names.begin());
}

bool Held(const std::array<bool, kPadButtonCount>& buttons, PadButton b) {
    return buttons[static_cast<int>(b)];
}

}  // namespace

std::optional<PadButton> PadButtonForName(std::string_view name) {
    return ByName<PadButton>(kButtonNames, name);
}

std::optional<PadAxis> PadAxisForName(std::string_view name) {
    return ByName<PadAxis>(kAxisNames, name);
}

// Input for pads never connected, or an out-of-range button, is dropped; it never creates a pad.
void PadStates::SetButton(int pad, int button, bool down) {
    const auto it = pads_.find(pad);
    if (it == pads_.end() || button < 0 || button >= kPadButtonCount) return;
    it->second.buttons[button] = down;
}

void PadStates::SetAxis(int pad, int axis, int value) {
    const auto it = pads_.find(pad);
    if (it == pads_.end() || axis < 0 || axis >= kPadAxisCount) return;
    // Values beyond the stick's range are held at its ends.
    it->second.axes[axis] = std::clamp(value, kPadAxisMin, kPadAxisMax);
}

void PadStates::ReleaseAll() {
    // Each pad is reset to released and centred but stays connected.
    for (auto& [id, pad] : pads_) pad = Pad{};
}

// Directions are or-ed over all pads and both sources, so two pads can give up and down at once.
// Example: y = -9000 is past -8000 and means up, but -8000 exactly does not.
PadDrive PadStates::Drive() const {
    PadDrive d;
    for (const auto& [id, pad] : pads_) {
        const int x = pad.axes[static_cast<int>(PadAxis::kLeftX)];
        const int y = pad.axes[static_cast<int>(PadAxis::kLeftY)];  // negative is up
        d.up = d.up || Held(pad.buttons, PadButton::kDpadUp) || y < -kPadDeadZone;
        d.down = d.down || Held(pad.buttons, PadButton::kDpadDown) || y > kPadDeadZone;
        d.left = d.left || Held(pad.buttons, PadButton::kDpadLeft) || x < -kPadDeadZone;
        d.right = d.right || Held(pad.buttons, PadButton::kDpadRight) || x > kPadDeadZone;
    }
    return d;
}

}  // namespace ui
