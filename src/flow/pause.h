// Pausing a level: P, Pause and Esc (and the pad's Start) stop the frame tick and every game
// timer, each keeping its phase; the music goes on. A picture over the play view says so.
#pragma once

#include "world/game_controls.h"

// A level is being played: a game runs and its game-over box is not open.
bool LevelPausable(const GameControls& w);

// Pauses or plays on; pausing happens only in a level that can be paused.
void SetGamePaused(GameControls& w, bool paused);
void ToggleGamePause(GameControls& w);

// A key pressed outside the edit boxes, by its virtual-key code: P, Pause and Esc switch.
void PauseKeyDown(GameControls& w, int virtualKey);

// Once a turn: a pause ends by itself when its level ended meanwhile (the heads-up exit).
void EndPauseOutsideLevel(GameControls& w);
