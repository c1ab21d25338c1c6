// The start of a game from the main menu, and the small gameplay timers: the next old lady,
// bomb blinking, her walk, splat fading, street scrolling, her street step and the explosion.
#include "flow/game_start.h"

#include "flow/game_font.h"
#include "flow/play_surface.h"
#include "gfx/frame_timer.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_random.h"
#include "world/game_state.h"
#include "world/shared_rules.h"
#include "world/transition_captions.h"

void startsbClick(GameControls& w) {
    gameRunning = true;
    PlayEffect(w.click);
    w.Panel1->SetVisible(false);
    w.DXTimer1->SetInterval(0);
    SetGameStartValues();
    ShowFullCountdown(w);
    SetGameFontOnLabels(w);
    SetPlayStartValues();
    // A game left on the street would otherwise find the long surface and the scrolled view.
    SetArenaSurface(w);
    w.randomy->SetEnabled(true);
    w.oblast2timer->SetEnabled(false);
    w.timercas->SetEnabled(true);
    PlayEffect(w.starts);
}

void randomyTimer(GameControls& w) {
    if (level <= 3) {
        pedestrianX = GameRandom(500) + 70;
        pedestrianY = 230;
    }
    if (level > 3) {
        pedestrianX = w.ScrollBox1->HorzPosition() + GameRandom(600);
        pedestrianDirection = GameRandom(2);
        pedestrianY = pedestrianDirection == 0 ? 240 : 410;
    }
    w.randomy->SetEnabled(false);
}

void bombatimerTimer(GameControls&) {
    bombBlinkPhase += 1;
    if (bombBlinkPhase > 1) bombBlinkPhase = 0;
}

void Timer1Timer(GameControls&) {
    walkFrame = !walkFrame;
}

void miziTimer(GameControls&) {
    splatAlpha0 = FadedAlpha(splatAlpha0);
    splatAlpha1 = FadedAlpha(splatAlpha1);
}

void scroll2Timer(GameControls& w) {
    w.ScrollBox1->SetHorzPosition(w.ScrollBox1->HorzPosition() + 1);
    streetCarX += 1.0;
}

void baba2Timer(GameControls& w) {
    if (pedestrianDirection == 0) pedestrianY += 1;
    if (pedestrianDirection == 1) pedestrianY -= 1;
    w.baba2->SetEnabled(false);
}

// Sixteen steps of 50 ms; the last one takes a life and starts the pause before the restart.
void explosionTimer(GameControls& w) {
    explosionFrame += 1;
    carVelX = 0.0;
    carVelY = 0.0;
    carExploding = true;
    w.scroll2->SetEnabled(false);
    if (explosionFrame <= 15) return;

    nextLevelCountdown = 5;
    lifeLostPause = true;
    lightsOn = false;
    ClearSplats();
    levelHits = 0;
    w.nextlevel->SetVisible(true);
    carY = 330.0;
    walkFrame = false;
    explosionFrame = 0;
    w.baba2->SetEnabled(false);
    carX = -1000.0;  // out of reach of every bomb and old lady during the pause
    streetCarX = -1000.0;
    if (level > 3) w.oblast2timer->SetEnabled(true);
    ShowLostLifeCaptions(w);
    if (level <= 3) level -= 1;  // the level clock adds it back when the pause ends
    lives -= 1;
    explosionPending = false;
    carExploding = false;
    w.explosion->SetEnabled(false);
}
