// The main menu's hover rules.
#include "app/menu_hover.h"

#include <array>

#include "world/game_controls.h"

namespace {

// Moving onto a resting picture hides the other buttons' hover pictures, in this order, then
// shows its own, which now lies over the resting picture and takes the click.
void ShowOnlyHover(GameControls& w, ui::Picture* own) {
    const std::array<ui::Picture*, 5> order = {w.scoresb, w.helpb, w.creditsb, w.quitb, w.startsb};
    for (ui::Picture* hover : order)
        if (hover != own) hover->SetVisible(false);
    own->SetVisible(true);
}

}  // namespace

void Image1MouseMove(GameControls& w, int, int) {
    ShowOnlyHover(w, w.startsb);
}
void Image2MouseMove(GameControls& w, int, int) {
    ShowOnlyHover(w, w.scoresb);
}
void Image3MouseMove(GameControls& w, int, int) {
    ShowOnlyHover(w, w.helpb);
}
void Image4MouseMove(GameControls& w, int, int) {
    ShowOnlyHover(w, w.creditsb);
}
void Image5MouseMove(GameControls& w, int, int) {
    ShowOnlyHover(w, w.quitb);
}

// The free area of a button panel surrounds its pictures: crossing it hides that button's
// hover picture only.
void Panel3MouseMove(GameControls& w, int, int) {
    w.startsb->SetVisible(false);
}
void Panel4MouseMove(GameControls& w, int, int) {
    w.scoresb->SetVisible(false);
}
void Panel5MouseMove(GameControls& w, int, int) {
    w.helpb->SetVisible(false);
}
void Panel6MouseMove(GameControls& w, int, int) {
    w.creditsb->SetVisible(false);
}
void Panel7MouseMove(GameControls& w, int, int) {
    w.quitb->SetVisible(false);
}
