// The level clock of the arena levels and the street pause between street attempts.
#pragma once

struct GameControls;

void timercasTimer(GameControls& w);
void oblast2timerTimer(GameControls& w);
