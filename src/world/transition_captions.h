// The transition overlay `nextlevel`: its two titles, for a lost life and a completed level,
// and its countdown.
#pragma once

struct GameControls;

// "you have lost one life" over "reloading level".
void ShowLostLifeCaptions(GameControls& w);
// "level completed" over "loading next level".
void ShowCompletedCaptions(GameControls& w);
// The countdown at its full five seconds, as every new attempt starts it.
void ShowFullCountdown(GameControls& w);
