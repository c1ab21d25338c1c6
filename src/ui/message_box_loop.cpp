// The message box's own loop: timers, presenting the window with the box over it, the box's
// input.
#include "ui/message_box_loop.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cstdint>

#include "ui/paint_key.h"
#include "ui/presenter.h"

namespace ui {
namespace {

constexpr int kRepaintMs = 1000 / 60;  // timers may change the window beneath the box

void Handle(MessageBox& box, const DisplayEvent& e, const MessageBoxLoopParts& parts,
            bool& exposed) {
    using Kind = DisplayEvent::Kind;
    switch (e.kind) {
        case Kind::kQuit:
            box.DismissAll();
            parts.quit();
            break;
        case Kind::kExposed:
            exposed = true;
            break;
        case Kind::kKey:
            box.Key(e.scancode, e.down);
            break;
        case Kind::kMouseMove:
            box.MouseMove(e.x, e.y);
            break;
        case Kind::kMouseButton:
            box.MouseButton(e.x, e.y, e.down);
            break;
        case Kind::kFocusGained:
        case Kind::kFocusLost:
            parts.window.Deliver(e);  // activation notices go on beneath the box
            break;
        default:
            break;  // typed text and the pointer leaving mean nothing to the box
    }
}

}  // namespace

std::uint64_t BoxOverWindow::PictureKey() {
    PaintKey key;
    key.Add(window_.PictureKey());
    key.Add(box_.PaintState());
    return key.Value();
}

const Bitmap& BoxOverWindow::Picture() {
    picture_ = window_.Picture();
    box_.Paint(picture_);
    return picture_;
}

void RunMessageBox(MessageBox& box, const MessageBoxLoopParts& parts) {
    for (int scancode :
         {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE})
        if (parts.keyboard.IsDown(scancode)) box.HoldOver(scancode);
    parts.display.SetCursor(Cursor::Arrow);
    Presenter presenter(parts.display);
    BoxOverWindow over(parts.window, box);
    bool exposed = true;
    while (box.Open()) {
        parts.timers.FireDue(parts.clock.Latch(), parts.dispatch);
        if (!box.Open()) break;
        presenter.Present(over, exposed);
        exposed = false;
        std::int64_t wait = kRepaintMs;
        const std::int64_t timerIn = parts.timers.MsUntilNextDue(parts.clock.Latch());
        if (timerIn >= 0) wait = std::min(wait, timerIn);
        DisplayEvent e;
        if (!parts.display.WaitEvent(e, static_cast<int>(std::max<std::int64_t>(wait, 0))))
            continue;
        do {
            parts.clock.Latch();
            Handle(box, e, parts, exposed);
        } while (box.Open() && parts.display.PollEvent(e));
    }
    parts.display.Present(parts.window.Picture());  // the box leaves the screen at once
}

}  // namespace ui
