// The hi-score layer of the main menu and the game-over box's buttons.
#pragma once

struct GameControls;

void scoresbClick(GameControls& w);  // HI-SCORE on the main menu
void Image17Click(GameControls& w);  // the hi-score layer's close button
void saveClick(GameControls& w);     // SAVE HI-SCORE in the game-over box
void Image25Click(GameControls& w);  // the game-over box's close button
