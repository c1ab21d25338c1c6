// Every game variable by its name, for the state dump of scripted runs.
#include "app/game_variables.h"

#include "world/game_state.h"

namespace kw {
namespace {

// In the order of world/game_state.h.
const GameVariable kVariables[] = {
    {"gameRunning", &::gameRunning},
    {"level", &::level},
    {"lives", &::lives},
    {"score", &::score},
    {"levelHits", &::levelHits},
    {"hitsRequired", &::hitsRequired},
    {"bombCount", &::bombCount},
    {"timeLeft", &::timeLeft},
    {"nextLevelCountdown", &::nextLevelCountdown},
    {"lifeLostPause", &::lifeLostPause},
    {"gameOverShown", &::gameOverShown},
    {"soundOn", &::soundOn},
    {"lightsOn", &::lightsOn},
    {"turnStep", &::turnStep},
    {"driveSpeed", &::driveSpeed},
    {"carX", &::carX},
    {"carY", &::carY},
    {"carVelX", &::carVelX},
    {"carVelY", &::carVelY},
    {"carAngle", &::carAngle},
    {"carMoving", &::carMoving},
    {"carReversing", &::carReversing},
    {"carExploding", &::carExploding},
    {"streetCarX", &::streetCarX},
    {"streetCarY", &::streetCarY},
    {"streetControlEnabled", &::streetControlEnabled},
    {"pedestrianX", &::pedestrianX},
    {"pedestrianY", &::pedestrianY},
    {"pedestrianDirection", &::pedestrianDirection},
    {"walkFrame", &::walkFrame},
    {"pedestrianWaiting", &::pedestrianWaiting},
    {"splatsVisible", &::splatsVisible},
    {"splatSlot", &::splatSlot},
    {"lastHitX", &::lastHitX},
    {"lastHitY", &::lastHitY},
    {"splat0X", &::splat0X},
    {"splat0Y", &::splat0Y},
    {"splat1X", &::splat1X},
    {"splat1Y", &::splat1Y},
    {"splatAlpha0", &::splatAlpha0},
    {"splatAlpha1", &::splatAlpha1},
    {"bomb1X", &::bomb1X},
    {"bomb1Y", &::bomb1Y},
    {"bomb2X", &::bomb2X},
    {"bomb2Y", &::bomb2Y},
    {"bomb3X", &::bomb3X},
    {"bomb3Y", &::bomb3Y},
    {"bomb4X", &::bomb4X},
    {"bomb4Y", &::bomb4Y},
    {"bomb5X", &::bomb5X},
    {"bomb5Y", &::bomb5Y},
    {"bombBlinkPhase", &::bombBlinkPhase},
    {"explosionPending", &::explosionPending},
    {"explosionFrame", &::explosionFrame},
    {"mailFieldsDefault", &::mailFieldsDefault},
};

}  // namespace

// The span covers the static table, so it stays valid for the whole run. Each entry points at the
// global variable itself, so every dump reads the current values. The variant's alternative tells
// the dump whether to read a bool, a 32-bit integer or a double. A variable added to
// world/game_state.h shows in dumps only once a row is added to the table; rows go in its
// declaration order.
std::span<const GameVariable> GameVariables() {
    return kVariables;
}

}  // namespace kw
