// The game font on the labels of game numbers and overlay titles.
#include "flow/game_font.h"

namespace {

ui::Label* GameControls::*const kGameFontLabels[] = {
    &GameControls::score,
    &GameControls::cihlicka,
    &GameControls::uroven,
    &GameControls::bombs,
    &GameControls::zivoty,
    &GameControls::cas,
    &GameControls::Label4,
    &GameControls::Label5,
    &GameControls::loadinglevel,
    &GameControls::completedlevel,
    &GameControls::timenextlevel,
    &GameControls::highscore,
    &GameControls::scorename,
    &GameControls::scorenumber,
    &GameControls::yourscore,
    &GameControls::higscore,
    &GameControls::Label17,
    &GameControls::Label15,
    &GameControls::Label14,
    &GameControls::Label22,
    // The two "congratulations" titles are overlay titles in the game's face too.
    &GameControls::congrat01,
    &GameControls::congrat02,
};

}  // namespace

void SetGameFontOnLabels(GameControls& w) {
    for (ui::Label* GameControls::*field : kGameFontLabels) (w.*field)->font.name = kGameFontName;
}
