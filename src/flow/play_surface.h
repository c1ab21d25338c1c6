// The drawing surface's two shapes: the arena field and the long street.
#pragma once

struct GameControls;

// The street: control 3080 x 601, surface 3080 x 602, and the strip over the bottom edge.
void SetStreetSurface(GameControls& w);
// The arena: control and surface 700 x 900, the view at 0, 0 with its vertical bar, no strip.
void SetArenaSurface(GameControls& w);
// Entering a street level from a transition: the car at the street start, scrolling on.
void EnterStreet(GameControls& w);
