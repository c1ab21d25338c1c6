// The level table lookup and the start assignments of the game variables.
#include "world/game_state.h"

// Levels are numbered from 1, so level 4 reads kLevels[3], the first street row, and level 0, set
// after leaving to the main menu, gets nullptr.
const LevelConfig* LevelConfigFor(std::int32_t lvl) {
    if (lvl < 1 || lvl > static_cast<std::int32_t>(kLevels.size())) return nullptr;
    return &kLevels[static_cast<std::size_t>(lvl - 1)];
}

std::int32_t& BombX(int index) {
    // The static pointer table lets an index reach five separate named globals, and the index is
    // not range-checked, so it must be 0..4.
    static std::int32_t* const xs[5] = {&bomb1X, &bomb2X, &bomb3X, &bomb4X, &bomb5X};
    return *xs[index];
}

std::int32_t& BombY(int index) {
    static std::int32_t* const ys[5] = {&bomb1Y, &bomb2Y, &bomb3Y, &bomb4Y, &bomb5Y};
    return *ys[index];
}

void ApplyLevelTable(std::int32_t lvl, std::int32_t viewX) {
    const LevelConfig* cfg = LevelConfigFor(lvl);
    if (!cfg) return;
    bombCount = cfg->bombCount;
    hitsRequired = cfg->hitsRequired;
    // Street bombs move with the view: level 4's first bomb at viewX 100 lands at x 280, while
    // arena positions are taken as they are.
    const std::int32_t offset = cfg->street ? viewX : 0;
    for (int i = 0; i < cfg->bombCount; ++i) {
        BombX(i) = cfg->bombs[static_cast<std::size_t>(i)].x + offset;
        BombY(i) = cfg->bombs[static_cast<std::size_t>(i)].y;
    }
}

void ClearSplats() {
    // The value -1000 keeps them far off the surface, and PlanSplats draws slot 1 only when
    // splat1X is above 0.
    splat0X = splat0Y = splat1X = splat1Y = -1000;
    lastHitX = lastHitY = -1000;
}

void ParkCarAndPedestrian(double x, double y) {
    carAngle = 0;
    carX = x;
    carY = y;
    carVelX = 0.0;
    carVelY = 0.0;
    pedestrianY = 230;
    walkFrame = false;
}

void SetProgramStartValues() {
    ParkCarAndPedestrian(200.0, 350.0);
    soundOn = true;
    splatSlot = -1;
    ::score = 0;
    levelHits = 0;
    level = 1;
    carExploding = false;
    mailFieldsDefault = true;
}

void SetGameStartValues() {
    // A game start parks the car 20 px higher than the program start does, at y 330 instead of
    // 350.
    ParkCarAndPedestrian(200.0, 330.0);
    gameOverShown = false;
    splatAlpha0 = 255;
    splatAlpha1 = 255;
    carExploding = false;
    pedestrianWaiting = false;
    ClearSplats();
    levelHits = 0;
    splatSlot = -1;
    ::score = 0;
    level = 1;
    mailFieldsDefault = true;
}

void SetPlayStartValues() {
    bombBlinkPhase = 0;
    turnStep = 2;
    driveSpeed = 3;
    lives = 5;
    timeLeft = 60;
    explosionFrame = 0;
    lifeLostPause = false;
    nextLevelCountdown = 5;
}
