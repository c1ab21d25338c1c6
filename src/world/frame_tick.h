// The frame tick DXTimer1Timer: one step of the running level per frame.
#pragma once

struct GameControls;

// Motion is counted per frame, so the lag count is not used.
void DXTimer1Timer(GameControls& w, int lagCount);
