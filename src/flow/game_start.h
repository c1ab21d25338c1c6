// The start of a game from the main menu, and the small gameplay timers.
#pragma once

struct GameControls;

void startsbClick(GameControls& w);     // START on the main menu
void Timer1Timer(GameControls& w);      // the old lady's walk picture
void bombatimerTimer(GameControls& w);  // bomb blinking
void miziTimer(GameControls& w);        // splats fading
void randomyTimer(GameControls& w);     // the next old lady's place
void explosionTimer(GameControls& w);   // one step of the explosion
void scroll2Timer(GameControls& w);     // the street scrolling
void baba2Timer(GameControls& w);       // the old lady's street step
