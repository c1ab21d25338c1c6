// The credits screen: the text scrolls up by itself and starts again from the top when reopened.
#include "app/game_window.h"
#include "audio/media_player.h"
#include "world/game_state.h"

void GameWindow::creditsbClick() {
    if (soundOn) click->Play();
    credity->SetVisible(true);
    scrolling->SetEnabled(true);
}

// One pixel per 100 ms tick; the scroll box holds the position at the end of its range, so the
// text stops once its last line is in view.
void GameWindow::scrollingTimer() {
    creditssb->SetVertPosition(creditssb->VertPosition() + 1);
}

void GameWindow::Image22Click() {
    if (soundOn) click->Play();
    credity->SetVisible(false);
    scrolling->SetEnabled(false);
    creditssb->SetVertPosition(0);
    Panel1->SetVisible(true);
}
