// The main menu's hover pictures: at most one is shown, and only a shown one takes the click.
#pragma once

struct GameControls;

// The pointer over a resting button picture: its hover picture shows.
void Image1MouseMove(GameControls& w, int x, int y);
void Image2MouseMove(GameControls& w, int x, int y);
void Image3MouseMove(GameControls& w, int x, int y);
void Image4MouseMove(GameControls& w, int x, int y);
void Image5MouseMove(GameControls& w, int x, int y);
// The pointer over the free area of a button panel: that button's hover picture hides.
void Panel3MouseMove(GameControls& w, int x, int y);
void Panel4MouseMove(GameControls& w, int x, int y);
void Panel5MouseMove(GameControls& w, int x, int y);
void Panel6MouseMove(GameControls& w, int x, int y);
void Panel7MouseMove(GameControls& w, int x, int y);
