// The input component DXInput1 and its keyboard object: the key table (Assigns), the 256-entry
// key state array by Windows virtual-key code, and the 36 abstract states refreshed by Poll.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ui/keyboard_state.h"
#include "ui/pad_state.h"

namespace gfx {

enum InputState : int {
    stUp = 0,
    stDown = 1,
    stLeft = 2,
    stRight = 3,
    stButton1 = 4,  // stButton1 + n - 1 is stButtonN, up to stButton32 (35)
    stButton2 = 5,
    stButton9 = 12,
    stButton32 = 35,
};
constexpr int kInputStateCount = 36;

inline constexpr InputState stButton(int n) {
    return static_cast<InputState>(stButton1 + n - 1);
}

// 36 states as bits, state i is bit i mod 8 of byte i div 8.
class StateSet {
  public:
    bool Contains(int state) const {
        return state >= 0 && state < kInputStateCount && (bytes_[state / 8] >> (state % 8)) & 1;
    }
    void Include(int state) {
        if (state >= 0 && state < kInputStateCount)
            bytes_[state / 8] |= static_cast<std::uint8_t>(1u << (state % 8));
    }
    void Clear() { bytes_.fill(0); }
    bool Empty() const { return bytes_ == std::array<std::uint8_t, 5>{}; }
    const std::array<std::uint8_t, 5>& Bytes() const { return bytes_; }

  private:
    std::array<std::uint8_t, 5> bytes_{};
};

// Up to three virtual-key codes per state; 0 is an empty slot.
using KeyAssigns = std::array<std::array<std::uint32_t, 3>, kInputStateCount>;

// The built-in default table, which DXInput1 also stores: K/Up/pad 8, J/Down/pad 2,
// H/Left/pad 4, L/Right/pad 6, Z/Space, X/Return, F2.
KeyAssigns DefaultKeyAssigns();
// The table as streamed with the window: 108 little-endian 32-bit codes, row by row.
KeyAssigns KeyAssignsFromStream(std::span<const std::uint8_t, 432> bytes);

// The Windows virtual-key code of a key, by SDL scancode; 0 for keys that have none
// (punctuation among them). Numeric-pad keys give their own codes whatever Num Lock says.
std::uint8_t ScancodeToVirtualKey(int scancode);

class Keyboard {
  public:
    // With `pads`, a gamepad's d-pad and left stick give the four direction states too.
    explicit Keyboard(const ui::KeyboardState& keys, const ui::PadStates* pads = nullptr)
        : keys_(keys), pads_(pads) {}

    bool Enabled = true;
    bool BindInputStates = true;
    bool ForceFeedback = false;
    KeyAssigns Assigns = DefaultKeyAssigns();
    // Bit 7 set = the key with that virtual-key code is down; rebuilt by every Poll.
    std::array<std::uint8_t, 256> KeyStateArray{};
    gfx::StateSet StateSet;  // rebuilt by every Poll

    // Reads the keyboard. Nothing counts as down while the window lacks the focus (with
    // ActiveOnly) or before the keyboard is initialised.
    void Poll();
    bool Initialized() const { return initialized_; }
    void Initialize() { initialized_ = Enabled; }
    void Finalize();
    void SetActiveOnly(bool active_only) { active_only_ = active_only; }

  private:
    const ui::KeyboardState& keys_;
    const ui::PadStates* pads_;
    bool initialized_ = true;
    bool active_only_ = true;
};

// DXInput1: the keyboard is the only input object whose states reach the game; a gamepad's
// directions reach it through the keyboard's four direction states.
class InputDevices {
  public:
    explicit InputDevices(const ui::KeyboardState& keys, const ui::PadStates* pads = nullptr)
        : Keyboard(keys, pads) {}

    bool ActiveOnly() const { return active_only_; }
    void SetActiveOnly(bool value) {
        active_only_ = value;
        Keyboard.SetActiveOnly(value);
    }

    gfx::Keyboard Keyboard;

  private:
    bool active_only_ = true;
};

}  // namespace gfx
