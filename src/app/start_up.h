// The window's start-up (FormCreate) and the end of the intro.
#pragma once

#include <string>

struct GameControls;

// The music, the game font, the random seed, the start values and the intro.
void FormCreate(GameControls& w);
// Bound to the click on "SKIP INTRO" and to the 13-second timer alike.
void skipClick(GameControls& w);
