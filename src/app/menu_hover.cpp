// The main menu's hover pictures: at most one is shown, and only a shown one takes the click.
#include <array>

#include "app/game_window.h"

namespace {

// Moving onto a resting picture hides the other buttons' hover pictures, in this order, then
// shows its own, which now lies over the resting picture and takes the click.
void ShowOnlyHover(GameWindow& w, ui::Picture* own) {
    const std::array<ui::Picture*, 5> order = {w.scoresb, w.helpb, w.creditsb, w.quitb, w.startsb};
    for (ui::Picture* hover : order)
        if (hover != own) hover->SetVisible(false);
    own->SetVisible(true);
}

}  // namespace

void GameWindow::Image1MouseMove(int, int) {
    ShowOnlyHover(*this, startsb);
}
void GameWindow::Image2MouseMove(int, int) {
    ShowOnlyHover(*this, scoresb);
}
void GameWindow::Image3MouseMove(int, int) {
    ShowOnlyHover(*this, helpb);
}
void GameWindow::Image4MouseMove(int, int) {
    ShowOnlyHover(*this, creditsb);
}
void GameWindow::Image5MouseMove(int, int) {
    ShowOnlyHover(*this, quitb);
}

// The free area of a button panel surrounds its pictures: crossing it hides that button's
// hover picture only.
void GameWindow::Panel3MouseMove(int, int) {
    startsb->SetVisible(false);
}
void GameWindow::Panel4MouseMove(int, int) {
    scoresb->SetVisible(false);
}
void GameWindow::Panel5MouseMove(int, int) {
    helpb->SetVisible(false);
}
void GameWindow::Panel6MouseMove(int, int) {
    creditsb->SetVisible(false);
}
void GameWindow::Panel7MouseMove(int, int) {
    quitb->SetVisible(false);
}
