// The heads-up panel's switches (game speed, lights, sound) and the two exits.
#pragma once

struct GameControls;

void TrackBar1Change(GameControls& w);
void lightsoffClick(GameControls& w);
void lightsonClick(GameControls& w);
void soundoffClick(GameControls& w);
void soundonClick(GameControls& w);
void quitsmallClick(GameControls& w);  // exit to the main menu
void quitbClick(GameControls& w);      // QUIT on the main menu: closes the window
