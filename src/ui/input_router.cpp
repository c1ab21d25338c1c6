// Routes keys, text, the pointer and activation to the control tree.
#include "ui/input_router.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <vector>

#include "ui/codepage.h"
#include "ui/control_tree.h"

namespace ui {
namespace {

// Half a blink period: the caret shows for 530 ms, then hides for 530 ms.
constexpr std::uint32_t kCaretBlinkMs = 530;

}  // namespace

InputRouter::InputRouter(Control& root, const Clock& clock, Display& display, Dispatcher dispatch)
    : root_(root), clock_(clock), display_(display), dispatch_(std::move(dispatch)) {}

// The old edit loses its flag first. The caret is clamped to the text length, and the blink
// restarts in its shown phase.
void InputRouter::SetFocusControl(Edit* edit) {
    if (focus_) focus_->focused = false;
    focus_ = edit;
    if (edit) {
        edit->focused = true;
        edit->caret = std::min(edit->caret, edit->text.size());
    }
    caretSince_ = Now();
}

void InputRouter::Deliver(const DisplayEvent& e) {
    using Kind = DisplayEvent::Kind;
    switch (e.kind) {
        case Kind::kFocusGained:
        case Kind::kFocusLost:
            Focus(e.kind == Kind::kFocusGained);
            break;
        case Kind::kPointerLeft:
            PointerLeft();
            break;
        case Kind::kKey:
            Key(e.scancode, e.down);
            break;
        case Kind::kText:
            Text(e.text);
            break;
        case Kind::kMouseMove:
            MouseMove(e.x, e.y);
            break;
        case Kind::kMouseButton:
            MouseButton(e.x, e.y, e.down);
            break;
        case Kind::kPadAdded:
        case Kind::kPadRemoved:
        case Kind::kPadButton:
        case Kind::kPadAxis:
            Pad(e);
            break;
        default:
            break;  // the loop's own business
    }
}

// F11 and Alt+Enter switch between a window and the whole screen, whatever has the focus.
bool InputRouter::FullscreenToggle(int scancode) const {
    // Alt is read from the tracked key state, so it counts only if its press reached Key earlier.
    if (scancode == SDL_SCANCODE_F11) return true;
    const bool alt = keyboard_.IsDown(SDL_SCANCODE_LALT) || keyboard_.IsDown(SDL_SCANCODE_RALT);
    return alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER);
}

void InputRouter::Key(int scancode, bool down) {
    // The toggle returns before SetDown, so the F11 or Enter press is never recorded as down,
    // though its release is.
    if (down && FullscreenToggle(scancode)) {
        display_.SetFullscreen(!display_.Fullscreen());
        return;
    }
    keyboard_.SetDown(scancode, down);
    if (!down) return;
    Dispatch([&] {
        if (scancode == SDL_SCANCODE_TAB) {
            // Tab moves the focus to the next edit box that can take it.
            std::vector<Edit*> usable;
            // Example: with usable boxes A, B and C, focus on B moves to C. Focus on C, or on a
            // box not among them, wraps to A.
            for (Edit* e : EditsInTabOrder(root_))
                if (e->Showing() && e->Usable()) usable.push_back(e);
            if (usable.empty()) return;
            auto it = std::find(usable.begin(), usable.end(), focus_);
            SetFocusControl(it == usable.end() || ++it == usable.end() ? usable.front() : *it);
            return;
        }
        Edit* e = focus_;
        // With no showing, usable focused edit, every key goes to the key handler, Backspace and
        // arrows included.
        if (!e || !e->Showing() || !e->Usable()) {
            if (keyHandler_) keyHandler_(scancode);
            return;
        }
        switch (scancode) {
            case SDL_SCANCODE_BACKSPACE:
                e->Backspace();
                break;
            case SDL_SCANCODE_DELETE:
                e->Delete();
                break;
            case SDL_SCANCODE_LEFT:
                e->MoveCaret(-1);
                break;
            case SDL_SCANCODE_RIGHT:
                e->MoveCaret(1);
                break;
            case SDL_SCANCODE_HOME:
                e->Home();
                break;
            case SDL_SCANCODE_END:
                e->End();
                break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                if (e->onEnter) {
                    auto handler = e->onEnter;  // it may close the box the edit sits in
                    handler();
                }
                return;
            // Other keys are dropped and, like Enter, leave the blink phase alone.
            default:
                return;
        }
        // Edits and caret moves restart the blink, so the caret is visible straight after.
        caretSince_ = Now();
    });
}

void InputRouter::Text(const std::string& utf8) {
    Edit* e = focus_;
    if (!e || !e->Showing() || !e->Usable()) return;
    // Text is converted from UTF-8 to the code page before insertion; without a usable focused
    // edit it is dropped.
    Dispatch([&] { e->Insert(ToCodePage(utf8)); });
    caretSince_ = Now();
}

void InputRouter::MouseMove(int x, int y) {
    mouseX_ = x, mouseY_ = y;
    Control* hit = ControlAt(x, y);
    // Entering another control, or leaving to none, restarts the hint pause and clears the
    // dismissal left by a press.
    if (hit != hover_) {
        hover_ = hit;
        hoverSince_ = Now();
        hintDismissed_ = false;
    }
    cursor_ = hit && hit->Usable() ? hit->cursor : Cursor::Arrow;
    display_.SetCursor(cursor_);
    // While the left button is held the pressed control has the mouse captured.
    Control* target = pressed_ ? pressed_ : hit;
    // Coordinates are local to the target's rect, so a captured drag outside it can give negative
    // or oversized values.
    if (!target || !target->Usable()) return;
    Rect r = target->ScreenRect();
    int lx = x - r.x, ly = y - r.y;
    Dispatch([&] {
        if (auto* bar = dynamic_cast<TrackBar*>(target); bar && bar == pressed_)
            bar->SetPosition(bar->PositionAt(lx));
        if (target->onMouseMove) {
            auto handler = target->onMouseMove;
            handler(lx, ly);
        }
    });
}

void InputRouter::MouseButton(int x, int y, bool down) {
    // A synthesized move first brings the hover, cursor and capture up to date for the press
    // point.
    if (x != mouseX_ || y != mouseY_) MouseMove(x, y);
    Control* hit = ControlAt(x, y);
    hintDismissed_ = true;  // a press hides the hint until the pointer enters another control
    if (down) {
        if (pressed_) return;  // already held
        // Capture is taken even over an unusable control, so a later release there yields no
        // click.
        pressed_ = hit;
        if (!hit || !hit->Usable()) return;
        Rect r = hit->ScreenRect();
        Dispatch([&] {
            if (auto* edit = dynamic_cast<Edit*>(hit)) SetFocusControl(edit);
            if (auto* button = dynamic_cast<Button*>(hit)) button->pressed = true;
            if (auto* bar = dynamic_cast<TrackBar*>(hit))
                bar->SetPosition(bar->PositionAt(x - r.x));
        });
        return;
    }
    Control* pressed = pressed_;
    // The capture is cleared before the click handler runs.
    pressed_ = nullptr;
    if (!pressed) return;
    if (auto* button = dynamic_cast<Button*>(pressed)) button->pressed = false;
    // A click is press and release on the same control.
    if (hit == pressed && pressed->Usable() && pressed->onClick) {
        auto handler = pressed->onClick;
        Dispatch(handler);
    }
}

void InputRouter::Focus(bool active) {
    if (active == active_) return;
    active_ = active;
    keyboard_.SetFocus(active);
    if (!active) {
        keyboard_.ReleaseAll();  // releases while away never reach the window
        pads_.ReleaseAll();
        // The capture and a button's pressed look are dropped too, since the release may happen
        // elsewhere.
        if (auto* button = dynamic_cast<Button*>(pressed_)) button->pressed = false;
        pressed_ = nullptr;
    }
    if (activation_) {
        auto handler = activation_;
        Dispatch([&] { handler(active); });
    }
}

void InputRouter::Pad(const DisplayEvent& e) {
    using Kind = DisplayEvent::Kind;
    switch (e.kind) {
        case Kind::kPadAdded:
            // Pads connect and disconnect even while inactive, so the pad list stays current.
            pads_.Connect(e.pad);
            return;
        case Kind::kPadRemoved:
            pads_.Disconnect(e.pad);
            return;
        default:
            break;
    }
    // Like keys, the pad counts only while the window has the focus.
    if (!active_ || !pads_.Connected(e.pad)) return;
    if (e.kind == Kind::kPadAxis) {
        pads_.SetAxis(e.pad, e.axis, e.value);
        return;
    }
    if (e.kind != Kind::kPadButton) return;
    pads_.SetButton(e.pad, e.button, e.down);
    // The handler fires only on presses, after SetButton, so the pad state it reads already holds
    // the press.
    if (e.down && padButtonHandler_) {
        auto handler = padButtonHandler_;
        Dispatch([&] { handler(e.button); });
    }
}

void InputRouter::InputTakenAway() {
    keyboard_.ReleaseAll();
    pads_.ReleaseAll();
    pressed_ = nullptr;
}

Control* InputRouter::ControlAt(int x, int y) {
    // Layout runs first so hit testing uses current rects; window coordinates are shifted into the
    // root's frame.
    LayoutTree(root_);
    return HitTree(root_, x - root_.Left(), y - root_.Top());
}

HintView InputRouter::Hint() const {
    HintView view{{}, mouseX_, mouseY_};
    if (!hover_ || hintDismissed_ || hover_->hint.empty() || !hover_->Showing()) return view;
    // Unsigned 32-bit subtraction stays correct across a clock wrap. The hint shows while rested
    // is in [500, 3000): 499 shows nothing, 500 shows it and 3000 hides it again.
    std::uint32_t rested = Now() - hoverSince_;
    if (rested < kHintPauseMs || rested >= kHintPauseMs + kHintHideMs) return view;
    view.text = hover_->hint;
    return view;
}

void InputRouter::UpdateCaret() {
    // Even half-periods show the caret: 1200 ms after a reset gives 1200/530 = 2, so it is shown;
    // 600 ms gives 1, so it is hidden.
    if (focus_) focus_->caretShown = ((Now() - caretSince_) / kCaretBlinkMs) % 2 == 0;
}

}  // namespace ui
