// The transition overlay's titles and countdown.
#include "world/transition_captions.h"

#include "world/game_controls.h"

// Each of these writes both titles together, so switching between the lost-life and completed
// overlays never leaves one title from the other pair.
void ShowLostLifeCaptions(GameControls& w) {
    w.completedlevel->caption = "you have lost one life";
    w.loadinglevel->caption = "reloading level";
}

void ShowCompletedCaptions(GameControls& w) {
    w.completedlevel->caption = "level completed";
    w.loadinglevel->caption = "loading next level";
}

void ShowFullCountdown(GameControls& w) {
    w.timenextlevel->caption = "5";
}
