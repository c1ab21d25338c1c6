// Puts every game variable back to its program-start value before each test.
#pragma once

#include <gtest/gtest.h>

#include "world/game_state.h"

// Sets every game global to its start value, and tests also call it between rounds. Here carY is
// 350, against 330 after SetGameStartValues, and hitsRequired and bombCount stay 0 until a level
// table is applied.
inline void ResetEveryGameVariable() {
    gameRunning = false;
    level = 1;
    lives = 5;
    ::score = 0;
    levelHits = 0;
    hitsRequired = 0;
    bombCount = 0;
    timeLeft = 60;
    nextLevelCountdown = 5;
    lifeLostPause = false;
    gameOverShown = false;
    soundOn = true;
    lightsOn = false;
    turnStep = 2;
    driveSpeed = 3;
    carX = 200.0;
    carY = 350.0;
    carVelX = carVelY = 0.0;
    carAngle = 0;
    carMoving = carReversing = carExploding = false;
    streetCarX = streetCarY = 0.0;
    streetControlEnabled = false;
    pedestrianX = 0;
    pedestrianY = 230;
    pedestrianDirection = 0;
    walkFrame = false;
    pedestrianWaiting = false;
    splatsVisible = false;
    splatSlot = -1;
    // All 0 here, not the -1000 that SetGameStartValues writes.
    lastHitX = lastHitY = splat0X = splat0Y = splat1X = splat1Y = 0;
    splatAlpha0 = splatAlpha1 = 0;
    // BombX and BombY must return references, since they are assigned to.
    for (int i = 0; i < 5; ++i) BombX(i) = BombY(i) = 0;
    bombBlinkPhase = 0;
    explosionPending = false;
    explosionFrame = 0;
    mailFieldsDefault = false;
}

// Resets before and after each test, so globals one test changes never reach the next.
class GameStateTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEveryGameVariable(); }
    void TearDown() override { ResetEveryGameVariable(); }
};
