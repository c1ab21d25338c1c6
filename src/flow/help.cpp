// The help screen: the rules as a picture, in Czech or English. The page chosen stays for the run.
#include "app/game_window.h"
#include "audio/media_player.h"
#include "world/game_state.h"

void GameWindow::helpbClick() {
    if (soundOn) click->Play();
    help->SetVisible(true);
}

void GameWindow::Image26Click() {
    if (soundOn) click->Play();
    help->SetVisible(false);
    Panel1->SetVisible(true);
}

void GameWindow::Image27Click() {
    if (soundOn) click->Play();
    czech->SetVisible(true);
    english->SetVisible(false);
}

void GameWindow::Image28Click() {
    if (soundOn) click->Play();
    czech->SetVisible(false);
    english->SetVisible(true);
}
