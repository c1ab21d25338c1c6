// Keyboard input: SDL scancodes translated to Windows virtual-key codes, and the abstract
// states of the key table. SDL is included only for the scancode names.
#include "gfx/input_states.h"

#include <SDL_scancode.h>

namespace gfx {

KeyAssigns DefaultKeyAssigns() {
    // Value-initialised, so every slot of a state not set below stays 0, the empty slot, and that
    // state has no key.
    KeyAssigns a{};
    a[stUp] = {0x4B, 0x26, 0x68};
    a[stDown] = {0x4A, 0x28, 0x62};
    a[stLeft] = {0x48, 0x25, 0x64};
    a[stRight] = {0x4C, 0x27, 0x66};
    a[stButton1] = {0x5A, 0x20, 0};
    a[stButton2] = {0x58, 0x0D, 0};
    a[stButton9] = {0x71, 0, 0};
    return a;
}

KeyAssigns KeyAssignsFromStream(std::span<const std::uint8_t, 432> bytes) {
    KeyAssigns a{};
    // The 432 bytes hold 36 states × 3 slots = 108 codes of 4 bytes each; code i belongs to state
    // i / 3, slot i % 3, so i = 7 reads bytes 28..31 into state 2, slot 1.
    for (int i = 0; i < kInputStateCount * 3; ++i) {
        const std::uint8_t* p = bytes.data() + 4 * i;
        // p[0] is the low byte; p[3] is widened to unsigned 32 bits before the shift, so a top
        // byte of 0x80 or more does not land in the sign bit of an int.
        a[i / 3][i % 3] =
            p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    return a;
}

std::uint8_t ScancodeToVirtualKey(int sc) {
    // SDL numbers the letters contiguously, so the offset from A gives the letter: SDL_SCANCODE_C
    // is two past A and yields 'C', which is also its virtual-key code.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<std::uint8_t>('A' + sc - SDL_SCANCODE_A);
    // SDL places 0 after 9 rather than before 1, so only 1..9 form a range and 0 goes through the
    // switch; the numeric pad is ordered the same way.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<std::uint8_t>('1' + sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<std::uint8_t>(0x70 + sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<std::uint8_t>(0x61 + sc - SDL_SCANCODE_KP_1);
    switch (sc) {
        case SDL_SCANCODE_0:
            return '0';
        case SDL_SCANCODE_KP_0:
            return 0x60;
        case SDL_SCANCODE_KP_MULTIPLY:
            return 0x6A;
        case SDL_SCANCODE_KP_PLUS:
            return 0x6B;
        case SDL_SCANCODE_KP_MINUS:
            return 0x6D;
        case SDL_SCANCODE_KP_PERIOD:
            return 0x6E;
        case SDL_SCANCODE_KP_DIVIDE:
            return 0x6F;
        // Both Enter keys, and below the left and right Shift, Ctrl and Alt keys, collapse to one
        // code each, so the key table cannot tell them apart.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return 0x0D;
        case SDL_SCANCODE_SPACE:
            return 0x20;
        case SDL_SCANCODE_TAB:
            return 0x09;
        case SDL_SCANCODE_BACKSPACE:
            return 0x08;
        case SDL_SCANCODE_ESCAPE:
            return 0x1B;
        case SDL_SCANCODE_PAUSE:
            return 0x13;
        case SDL_SCANCODE_UP:
            return 0x26;
        case SDL_SCANCODE_DOWN:
            return 0x28;
        case SDL_SCANCODE_LEFT:
            return 0x25;
        case SDL_SCANCODE_RIGHT:
            return 0x27;
        case SDL_SCANCODE_INSERT:
            return 0x2D;
        case SDL_SCANCODE_DELETE:
            return 0x2E;
        case SDL_SCANCODE_HOME:
            return 0x24;
        case SDL_SCANCODE_END:
            return 0x23;
        case SDL_SCANCODE_PAGEUP:
            return 0x21;
        case SDL_SCANCODE_PAGEDOWN:
            return 0x22;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return 0x10;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return 0x11;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return 0x12;
        case SDL_SCANCODE_CAPSLOCK:
            return 0x14;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return 0x90;
        case SDL_SCANCODE_SCROLLLOCK:
            return 0x91;
        case SDL_SCANCODE_LGUI:
            return 0x5B;
        case SDL_SCANCODE_RGUI:
            return 0x5C;
        case SDL_SCANCODE_APPLICATION:
            return 0x5D;
        default:
            return 0;
    }
}

void Keyboard::Finalize() {
    // With initialized_ false, Poll returns right after clearing, so the keyboard reports nothing
    // until Initialize runs again with Enabled true.
    initialized_ = false;
    KeyStateArray.fill(0);
    StateSet.Clear();
}

void Keyboard::Poll() {
    // Cleared before the early returns, so an uninitialised or unfocused keyboard shows no key
    // down and no state set.
    KeyStateArray.fill(0);
    StateSet.Clear();
    if (!initialized_) return;
    if (active_only_ && !keys_.HasFocus()) return;
    // Keys without a code of their own land on entry 0, which no slot can match.
    for (int sc = 0; sc < ui::KeyboardState::kScancodes; ++sc)
        if (keys_.IsDown(sc)) KeyStateArray[ScancodeToVirtualKey(sc)] = 128;
    for (int state = 0; state < kInputStateCount; ++state) {
        for (const std::uint32_t code : Assigns[state]) {
            // Slots outside 1..255 are skipped: 0 is the empty slot and entry 0 of the array
            // collects unmapped keys, while a larger code, possible from the streamed table, would
            // index past the array.
            if (code >= 1 && code <= 255 && (KeyStateArray[code] & 0x80)) {
                StateSet.Include(state);
                break;
            }
        }
    }
    // Either source sets a direction: the pad merges with the keys.
    if (!pads_) return;
    // The pad only adds the four direction states; it puts nothing into KeyStateArray and sets no
    // button state.
    const ui::PadDrive pad = pads_->Drive();
    if (pad.up) StateSet.Include(stUp);
    if (pad.down) StateSet.Include(stDown);
    if (pad.left) StateSet.Include(stLeft);
    if (pad.right) StateSet.Include(stRight);
}

}  // namespace gfx
