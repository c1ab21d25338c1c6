// The level clock of the arena levels with its time-out, reload and next-level countdowns, and
// the street pause after the end of a street or an explosion.
#include "flow/level_clock.h"

#include <string>

#include "flow/play_surface.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"
#include "world/transition_captions.h"

namespace {

void LightsOff(GameControls& w) {
    w.lightson->SetVisible(false);
    lightsOn = false;
    w.lightsoff->SetVisible(true);
}

void ShowCountdown(GameControls& w) {
    w.timenextlevel->caption = std::to_string(nextLevelCountdown);
}

// The next attempt at a level once its transition countdown has run out: the clock, the old
// lady's next place, her walk, splats and hits cleared, the street entered on street levels, the
// overlay closed and the engine started.
void BeginAttempt(GameControls& w) {
    nextLevelCountdown = 5;
    timeLeft = 60;
    w.randomy->SetEnabled(true);
    lifeLostPause = false;
    gameRunning = true;
    ClearSplats();
    levelHits = 0;
    w.Timer1->SetEnabled(true);
    if (level > 3) EnterStreet(w);
    w.nextlevel->SetVisible(false);
    PlayEffect(w.starts);
    ShowFullCountdown(w);
}

// The car standing still, facing right, and the old lady back at the top of the field.
void ResetCarAndPedestrian() {
    carAngle = 0;
    carVelX = carVelY = 0.0;
    pedestrianY = 230;
    walkFrame = false;
    pedestrianWaiting = false;
}

// The pause after an escape or an explosion has run out: the same level again.
void RestartAfterLostLife(GameControls& w) {
    level += 1;  // the event that started the pause had taken it away
    ResetCarAndPedestrian();
    BeginAttempt(w);
}

// The quota was missed: the same level, one life less.
void ReloadLevel(GameControls& w) {
    lives -= 1;
    ResetCarAndPedestrian();
    PlayEffect(w.starts);  // deliberate: a reload starts the engine twice, as it always has
    BeginAttempt(w);
}

// The quota was met: the next level, the car still parked where the time-out left it.
void NextArenaLevel(GameControls& w) {
    level += 1;
    walkFrame = true;
    LightsOff(w);
    BeginAttempt(w);
}

void TimeOut(GameControls& w) {
    carMoving = false;
    pedestrianWaiting = true;
    lightsOn = false;
    ParkCarAndPedestrian(100.0, 350.0);
    w.nextlevel->SetVisible(true);

    if (levelHits < hitsRequired) {
        PlayEffect(w.starts);  // so the engine sound repeats every second of this countdown
        ShowLostLifeCaptions(w);
        ShowCountdown(w);
        if (nextLevelCountdown >= 0) nextLevelCountdown -= 1;
        LightsOff(w);
        if (nextLevelCountdown < 0) ReloadLevel(w);
    }
    // Tested after the reload, so a level just reloaded is not also completed.
    if (levelHits >= hitsRequired) {
        w.nextlevel->SetVisible(true);
        ShowCompletedCaptions(w);
        LightsOff(w);
        if (nextLevelCountdown >= 0) nextLevelCountdown -= 1;
        ShowCountdown(w);
        LightsOff(w);  // deliberate: the lights go off twice in this countdown, as they always did
        if (nextLevelCountdown < 0) NextArenaLevel(w);
    }
}

// The street start for the car and the view, as every tick of the street pause leaves it.
void StreetStart(GameControls& w) {
    streetCarX = 5.0;
    streetCarY = 255.0;
    w.ScrollBox1->SetHorzPosition(0);
}

// The next attempt at a street once the pause has run out: from the street's start, the car
// under the player's control, the overlay closed and the engine started.
void BeginStreetAttempt(GameControls& w) {
    levelHits = 0;
    nextLevelCountdown = 5;
    ShowFullCountdown(w);
    w.scroll2->SetEnabled(true);
    StreetStart(w);
    streetControlEnabled = true;
    w.nextlevel->SetVisible(false);
    PlayEffect(w.starts);
    w.oblast2timer->SetEnabled(false);
}

}  // namespace

void timercasTimer(GameControls& w) {
    if (gameRunning && !lifeLostPause && level <= 3) {
        timeLeft -= 1;
        w.cas->caption = std::to_string(timeLeft);
    }
    if (gameOverShown) return;
    if (lifeLostPause) {
        ShowCountdown(w);
        nextLevelCountdown -= 1;
        LightsOff(w);
        if (nextLevelCountdown < 0) RestartAfterLostLife(w);
    }
    if (timeLeft <= 0) TimeOut(w);
}

void oblast2timerTimer(GameControls& w) {
    streetCarX = 5.0;
    lightsOn = false;
    streetCarY = 255.0;
    w.ScrollBox1->SetHorzPosition(0);
    ShowCountdown(w);
    nextLevelCountdown -= 1;
    w.lightson->SetVisible(false);
    w.lightsoff->SetVisible(true);
    // The hits of the attempt that just ended stay until the countdown ends.
    ClearSplats();

    if (!lifeLostPause) {
        const bool completed = levelHits >= hitsRequired;
        if (completed)
            ShowCompletedCaptions(w);
        else
            ShowLostLifeCaptions(w);
        if (nextLevelCountdown < 0) {
            if (completed) {
                level += 1;
                w.Timer1->SetEnabled(true);
            } else {
                lives -= 1;
            }
            w.randomy->SetEnabled(true);
            w.baba2->SetEnabled(true);
            BeginStreetAttempt(w);
        }
    } else {
        // The pause after an explosion; the explosion has already taken the life. The street
        // timers run again on every tick of it.
        ShowLostLifeCaptions(w);
        w.randomy->SetEnabled(true);
        w.baba2->SetEnabled(true);
        w.scroll2->SetEnabled(true);
        if (nextLevelCountdown < 0) {
            lifeLostPause = false;
            BeginStreetAttempt(w);
        }
    }
}
