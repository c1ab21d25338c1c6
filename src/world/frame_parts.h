// The pieces of one frame that need the controls: drawing by picture name, the shared hit,
// splat, bomb and explosion routines, the arena and street steps and the game-over actions.
#pragma once

#include <string>

#include "world/drive_keys.h"

struct GameControls;

// Polls the keyboard once and reads the four direction states.
DriveKeys PollDriveKeys(GameControls& w);

// Picture by name with its top-left corner at (x, y); an unknown name raises the list's error.
void DrawPicture(GameControls& w, const std::string& name, int x, int y);
// The level's bombs in their blink picture (nothing for a phase other than 0 or 1).
void DrawBombs(GameControls& w);
// The one or two fading splats.
void DrawSplats(GameControls& w);
// The explosion picture over the bomb whose top-left corner is (bombX, bombY).
void DrawExplosionAt(GameControls& w, int bombX, int bombY);
// An old lady is hit: score, splat, sound and the timers that place the next one.
void HandlePedestrianHit(GameControls& w, bool street);

// Step 3 of the frame in levels up to 3, and step 4 in levels above 3.
void RunArenaStep(GameControls& w);
void RunStreetStep(GameControls& w);
// Street headlights and street bomb tests, run in every frame after the level's step.
void RunStreetLightsAndBombTests(GameControls& w);

// Fills and opens the game-over box against the stored best score.
void GameOverActions(GameControls& w);
// The end of the last street level or of the last life on a street level: congratulations,
// the lives bonus, everything stopped, then the game-over actions.
void StreetGameEnd(GameControls& w);
// The heads-up labels from the game variables.
void RefreshHud(GameControls& w);
// The play view's scroll positions.
int ViewX(GameControls& w);
int ViewY(GameControls& w);
