// Gamepad buttons as the clicks and keys they stand for.
#include "flow/pad_buttons.h"

#include "flow/game_start.h"
#include "flow/pause.h"
#include "flow/settings.h"
#include "ui/application.h"
#include "ui/pad_state.h"
#include "world/game_state.h"

namespace {

// The pointer could click the control now: it is the topmost one at its centre (no intro, help,
// credits, hi-score table or box lies over it).
bool Clickable(GameControls& w, const ui::Control& control) {
    if (!control.Showing()) return false;
    const ui::Rect r = control.ScreenRect();
    const ui::Control* hit = w.app->ControlAt(r.x + r.w / 2, r.y + r.h / 2);
    return hit == &control && hit->Usable();
}

// START shows its resting picture until the pointer is over it; either one is the button.
bool StartClickable(GameControls& w) {
    return Clickable(w, *w.Image1) || Clickable(w, *w.startsb);
}

}  // namespace

void PadButtonDown(GameControls& w, int button) {
    switch (static_cast<ui::PadButton>(button)) {
        case ui::PadButton::kStart:
            if (gameRunning)
                ToggleGamePause(w);
            else if (StartClickable(w))
                startsbClick(w);
            return;
        case ui::PadButton::kBack:
            if (gameRunning && Clickable(w, *w.quitsmall)) quitsmallClick(w);
            return;
        default:
            return;  // the d-pad drives through the direction states
    }
}
