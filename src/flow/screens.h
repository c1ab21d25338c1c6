// The help and credits screens and the two web links of the heads-up panel.
#pragma once

struct GameControls;
namespace ui {
class Control;
}

// A screen's close button: the click, the screen hidden and the main menu shown again.
void CloseToMainMenu(GameControls& w, ui::Control* screen);

void helpbClick(GameControls& w);
void Image26Click(GameControls& w);  // the help screen's close button
void Image27Click(GameControls& w);  // the Czech page
void Image28Click(GameControls& w);  // the English page
void creditsbClick(GameControls& w);
void scrollingTimer(GameControls& w);
void Image22Click(GameControls& w);  // the credits screen's close button
void Label2Click(GameControls& w);   // the maker's web page
void Label3Click(GameControls& w);   // the partner's web page
