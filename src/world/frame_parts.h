// The pieces of one frame that need the window: drawing by picture name, the shared hit,
// splat, bomb and explosion routines, the arena and street steps and the game-over actions.
#pragma once

#include <string>

#include "world/drive_keys.h"

class GameWindow;

// Polls the keyboard once and reads the four direction states.
DriveKeys PollDriveKeys(GameWindow& w);

// Picture by name with its top-left corner at (x, y); an unknown name raises the list's error.
void DrawPicture(GameWindow& w, const std::string& name, int x, int y);
// The level's bombs in their blink picture (nothing for a phase other than 0 or 1).
void DrawBombs(GameWindow& w);
// The one or two fading splats.
void DrawSplats(GameWindow& w);
// The explosion picture over the bomb whose top-left corner is (bombX, bombY).
void DrawExplosionAt(GameWindow& w, int bombX, int bombY);
// An old lady is hit: score, splat, sound and the timers that place the next one.
void HandlePedestrianHit(GameWindow& w, bool street);

// Step 3 of the frame in levels up to 3, and step 4 in levels above 3.
void RunArenaStep(GameWindow& w);
void RunStreetStep(GameWindow& w);
// Street headlights and street bomb tests, run in every frame after the level's step.
void RunStreetLightsAndBombTests(GameWindow& w);

// Fills and opens the game-over box against the stored best score.
void GameOverActions(GameWindow& w);
// The end of the last street level or of the last life on a street level: congratulations,
// the lives bonus, everything stopped, then the game-over actions.
void StreetGameEnd(GameWindow& w);
// The heads-up labels from the game variables.
void RefreshHud(GameWindow& w);
// The play view's scroll positions.
int ViewX(GameWindow& w);
int ViewY(GameWindow& w);
