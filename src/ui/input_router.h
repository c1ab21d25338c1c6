// Routes the window's input to the control tree: keys and text to the edit box with the focus,
// the pointer to the topmost control under it (or to the one that has the mouse captured while
// the left button is held), the hover and its hint timing, activation notices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/clock.h"
#include "ui/control.h"
#include "ui/display.h"
#include "ui/keyboard_state.h"
#include "ui/pad_state.h"
#include "ui/painter.h"

namespace ui {

class InputRouter {
  public:
    // Runs a handler as the window's dispatcher does (an exception becomes a message box).
    using Dispatcher = std::function<void(const std::function<void()>&)>;
    // When the pointer must rest on a control before its hint shows, and how long it then stays.
    static constexpr std::uint32_t kHintPauseMs = 500;
    static constexpr std::uint32_t kHintHideMs = 2500;

    // The display takes the pointer's shape and the switch to and from fullscreen.
    InputRouter(Control& root, const Clock& clock, Display& display, Dispatcher dispatch);

    KeyboardState& Keyboard() { return keyboard_; }
    const PadStates& Pads() const { return pads_; }
    void SetFocusControl(Edit* edit);
    Edit* FocusControl() const { return focus_; }
    void SetActivationHandler(std::function<void(bool active)> handler) {
        activation_ = std::move(handler);
    }
    bool Active() const { return active_; }
    // Keys pressed while no edit box takes them.
    void SetKeyHandler(std::function<void(int scancode)> handler) {
        keyHandler_ = std::move(handler);
    }

    // Gamepad buttons pressed while the window has the focus, by PadButton, after the pad
    // states have them.
    void SetPadButtonHandler(std::function<void(int button)> handler) {
        padButtonHandler_ = std::move(handler);
    }

    // An input event of the display: keys, text, the pointer, focus, the pointer leaving.
    void Deliver(const DisplayEvent& event);
    void Key(int scancode, bool down);
    void Text(const std::string& utf8);
    void MouseMove(int x, int y);
    void MouseButton(int x, int y, bool down);
    void Focus(bool active);
    // Gamepads coming and going, their buttons and stick (kPad* events).
    void Pad(const DisplayEvent& event);
    // The pointer left the window: no control is under it any more.
    void PointerLeft() { hover_ = nullptr; }
    // A modal box had the keyboard and mouse: releases made meanwhile never reached us.
    void InputTakenAway();

    // The topmost visible control under the window point, after bringing the layout up to date.
    Control* ControlAt(int x, int y);
    Cursor CurrentCursor() const { return cursor_; }
    // The hint shown at the moment and where the pointer is.
    HintView Hint() const;
    // Sets the caret of the focused edit box to its phase of the blink.
    void UpdateCaret();

  private:
    bool FullscreenToggle(int scancode) const;
    void Dispatch(const std::function<void()>& handler) { dispatch_(handler); }
    std::uint32_t Now() const { return clock_.NowMs(); }

    Control& root_;
    const Clock& clock_;
    Display& display_;
    Dispatcher dispatch_;

    KeyboardState keyboard_;
    bool active_ = true;
    std::function<void(bool)> activation_;
    std::function<void(int)> keyHandler_;
    PadStates pads_;
    std::function<void(int)> padButtonHandler_;
    Edit* focus_ = nullptr;
    std::uint32_t caretSince_ = 0;

    int mouseX_ = -1, mouseY_ = -1;
    Control* hover_ = nullptr;  // under the pointer, for hints and the cursor
    std::uint32_t hoverSince_ = 0;
    bool hintDismissed_ = false;
    Control* pressed_ = nullptr;  // has the mouse captured while the left button is held
    Cursor cursor_ = Cursor::Arrow;
};

}  // namespace ui
