// The start of a game from the main menu, and the small gameplay timers: the next old lady,
// bomb blinking, her walk, splat fading, street scrolling, her street step and the explosion.
#include "app/game_window.h"
#include "audio/media_player.h"
#include "flow/play_surface.h"
#include "gfx/frame_timer.h"
#include "world/game_random.h"
#include "world/game_state.h"
#include "world/shared_rules.h"

void GameWindow::startsbClick() {
    gameRunning = true;
    if (soundOn) click->Play();
    Panel1->SetVisible(false);
    DXTimer1->SetInterval(0);
    SetGameStartValues();
    timenextlevel->caption = "5";
    SetGameFontOnLabels();
    SetPlayStartValues();
    // A game left on the street would otherwise find the long surface and the scrolled view.
    SetArenaSurface(*this);
    randomy->SetEnabled(true);
    oblast2timer->SetEnabled(false);
    timercas->SetEnabled(true);
    if (soundOn) starts->Play();
}

void GameWindow::randomyTimer() {
    if (level <= 3) {
        pedestrianX = GameRandom(500) + 70;
        pedestrianY = 230;
    }
    if (level > 3) {
        pedestrianX = ScrollBox1->HorzPosition() + GameRandom(600);
        pedestrianDirection = GameRandom(2);
        pedestrianY = pedestrianDirection == 0 ? 240 : 410;
    }
    randomy->SetEnabled(false);
}

void GameWindow::bombatimerTimer() {
    bombBlinkPhase += 1;
    if (bombBlinkPhase > 1) bombBlinkPhase = 0;
}

void GameWindow::Timer1Timer() {
    walkFrame = !walkFrame;
}

void GameWindow::miziTimer() {
    splatAlpha0 = FadedAlpha(splatAlpha0);
    splatAlpha1 = FadedAlpha(splatAlpha1);
}

void GameWindow::scroll2Timer() {
    ScrollBox1->SetHorzPosition(ScrollBox1->HorzPosition() + 1);
    streetCarX += 1.0;
}

void GameWindow::baba2Timer() {
    if (pedestrianDirection == 0) pedestrianY += 1;
    if (pedestrianDirection == 1) pedestrianY -= 1;
    baba2->SetEnabled(false);
}

// Sixteen steps of 50 ms; the last one takes a life and starts the pause before the restart.
void GameWindow::explosionTimer() {
    explosionFrame += 1;
    carVelX = 0.0;
    carVelY = 0.0;
    carExploding = true;
    scroll2->SetEnabled(false);
    if (explosionFrame <= 15) return;

    nextLevelCountdown = 5;
    lifeLostPause = true;
    lightsOn = false;
    splat0X = splat0Y = splat1X = splat1Y = -1000;
    lastHitX = lastHitY = -1000;
    levelHits = 0;
    nextlevel->SetVisible(true);
    carY = 330.0;
    walkFrame = false;
    explosionFrame = 0;
    baba2->SetEnabled(false);
    carX = -1000.0;  // out of reach of every bomb and old lady during the pause
    streetCarX = -1000.0;
    if (level > 3) oblast2timer->SetEnabled(true);
    completedlevel->caption = "you have lost one life";
    loadinglevel->caption = "reloading level";
    if (level <= 3) level -= 1;  // the level clock adds it back when the pause ends
    lives -= 1;
    explosionPending = false;
    carExploding = false;
    explosion->SetEnabled(false);
}
