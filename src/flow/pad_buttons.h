// What a gamepad's buttons do beyond driving: Start starts a game from the main menu and pauses
// or plays on in a level; Back leaves a game as the heads-up exit does.
#pragma once

#include "world/game_controls.h"

// A pad button pressed (a ui::PadButton) while the window has the focus.
void PadButtonDown(GameControls& w, int button);
