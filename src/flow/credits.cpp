// The credits screen: the text scrolls up by itself and starts again from the top when reopened.
#include "flow/screens.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"

void creditsbClick(GameControls& w) {
    PlayEffect(w.click);
    w.credity->SetVisible(true);
    w.scrolling->SetEnabled(true);
}

// One pixel per 100 ms tick; the scroll box holds the position at the end of its range, so the
// text stops once its last line is in view.
void scrollingTimer(GameControls& w) {
    w.creditssb->SetVertPosition(w.creditssb->VertPosition() + 1);
}

void Image22Click(GameControls& w) {
    w.scrolling->SetEnabled(false);
    w.creditssb->SetVertPosition(0);
    CloseToMainMenu(w, w.credity);
}
