// The help screen: the rules as a picture, in Czech or English. The page chosen stays for the run.
#include "flow/screens.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"

void helpbClick(GameControls& w) {
    PlayEffect(w.click);
    w.help->SetVisible(true);
}

void CloseToMainMenu(GameControls& w, ui::Control* screen) {
    PlayEffect(w.click);
    screen->SetVisible(false);
    w.Panel1->SetVisible(true);
}

void Image26Click(GameControls& w) {
    CloseToMainMenu(w, w.help);
}

void Image27Click(GameControls& w) {
    PlayEffect(w.click);
    w.czech->SetVisible(true);
    w.english->SetVisible(false);
}

void Image28Click(GameControls& w) {
    PlayEffect(w.click);
    w.czech->SetVisible(false);
    w.english->SetVisible(true);
}
