// The labels that show game numbers and overlay titles, and the game's own face they take.
#pragma once

#include "world/game_controls.h"

// The face the game installs from data/nonnix.ttf.
inline constexpr const char* kGameFontName = "nonnix";

// Sets the game face on the labels of game numbers and overlay titles, in a fixed order; done
// at start-up and again at every game start.
void SetGameFontOnLabels(GameControls& w);
