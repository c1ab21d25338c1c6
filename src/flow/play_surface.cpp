// The drawing surface's two shapes: the arena field and the long street.
#include "flow/play_surface.h"

#include "gfx/draw_surface.h"
#include "world/game_controls.h"
#include "world/game_state.h"

namespace {

// Sets the drawing object's size and its surface size, then gives the hosting control the same
// width and height. The surface may differ from the control; the street's surface is one row
// taller.
void SetDrawSize(GameControls& w, int width, int height, int surfaceWidth, int surfaceHeight) {
    w.DXDraw1->Width = width;
    w.DXDraw1->Height = height;
    w.DXDraw1->SetSurfaceSize(surfaceWidth, surfaceHeight);
    w.DXDraw1Control->SetWidth(width);
    w.DXDraw1Control->SetHeight(height);
}

}  // namespace

void SetStreetSurface(GameControls& w) {
    SetDrawSize(w, 3080, 601, 3080, 602);
    w.Panel15->SetVisible(true);
}

void SetArenaSurface(GameControls& w) {
    SetDrawSize(w, 700, 900, 700, 900);
    w.ScrollBox1->vert.visible = true;
    // The view goes back to the top-left corner, whatever scroll position an earlier level left.
    w.ScrollBox1->SetHorzPosition(0);
    w.ScrollBox1->SetVertPosition(0);
    w.Panel15->SetVisible(false);
}

// The car's start position and the countdown of 5 are set before the scrolling, street control and
// the two timers are switched on, so their first ticks see the start values.
void EnterStreet(GameControls& w) {
    streetCarY = 255.0;
    streetCarX = 5.0;
    nextLevelCountdown = 5;
    SetStreetSurface(w);
    w.scroll2->SetEnabled(true);
    streetControlEnabled = true;
    w.randomy->SetEnabled(true);
    w.Timer1->SetEnabled(true);
}
