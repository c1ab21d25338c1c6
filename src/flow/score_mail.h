// The hi-score screen's e-mail form: sending the stored best to the score collector.
#pragma once

struct GameControls;

void Image19Click(GameControls& w);  // the form's send picture
