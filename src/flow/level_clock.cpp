// The level clock of the arena levels with its time-out, reload and next-level countdowns, and
// the street pause after the end of a street or an explosion.
#include "flow/level_clock.h"

#include <string>

#include "flow/play_surface.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"

namespace {

void ClearSplats() {
    splat0X = splat0Y = splat1X = splat1Y = -1000;
    lastHitX = lastHitY = -1000;
}

void LightsOff(GameControls& w) {
    w.lightson->SetVisible(false);
    lightsOn = false;
    w.lightsoff->SetVisible(true);
}

void ShowCountdown(GameControls& w) {
    w.timenextlevel->caption = std::to_string(nextLevelCountdown);
}

void LostLifeCaptions(GameControls& w) {
    w.completedlevel->caption = "you have lost one life";
    w.loadinglevel->caption = "reloading level";
}

void CompletedCaptions(GameControls& w) {
    w.completedlevel->caption = "level completed";
    w.loadinglevel->caption = "loading next level";
}

// The pause after an escape or an explosion has run out: the same level again.
void RestartAfterLostLife(GameControls& w) {
    nextLevelCountdown = 5;
    timeLeft = 60;
    w.randomy->SetEnabled(true);
    lifeLostPause = false;
    level += 1;  // the event that started the pause had taken it away
    carAngle = 0;
    carVelX = carVelY = 0.0;
    pedestrianY = 230;
    walkFrame = false;
    gameRunning = true;
    pedestrianWaiting = false;
    ClearSplats();
    w.Timer1->SetEnabled(true);
    levelHits = 0;
    if (level > 3) EnterStreet(w);
    w.nextlevel->SetVisible(false);
    PlayEffect(w.starts);
    w.timenextlevel->caption = "5";
}

// The quota was missed: the same level, one life less.
void ReloadLevel(GameControls& w) {
    nextLevelCountdown = 5;
    timeLeft = 60;
    w.randomy->SetEnabled(true);
    lifeLostPause = false;
    lives -= 1;
    carAngle = 0;
    carVelX = carVelY = 0.0;
    PlayEffect(w.starts);
    pedestrianY = 230;
    walkFrame = false;
    gameRunning = true;
    pedestrianWaiting = false;
    ClearSplats();
    w.Timer1->SetEnabled(true);
    levelHits = 0;
    if (level > 3) EnterStreet(w);
    w.nextlevel->SetVisible(false);
    PlayEffect(w.starts);
    w.timenextlevel->caption = "5";
}

// The quota was met: the next level, the car still parked where the time-out left it.
void NextArenaLevel(GameControls& w) {
    nextLevelCountdown = 5;
    timeLeft = 60;
    w.randomy->SetEnabled(true);
    lifeLostPause = false;
    level += 1;
    walkFrame = true;
    gameRunning = true;
    ClearSplats();
    levelHits = 0;
    w.Timer1->SetEnabled(true);
    LightsOff(w);
    if (level > 3) EnterStreet(w);
    w.nextlevel->SetVisible(false);
    PlayEffect(w.starts);
    w.timenextlevel->caption = "5";
}

void TimeOut(GameControls& w) {
    carMoving = false;
    pedestrianWaiting = true;
    lightsOn = false;
    carAngle = 0;
    carX = 100.0;
    carY = 350.0;
    carVelX = carVelY = 0.0;
    pedestrianY = 230;
    walkFrame = false;
    w.nextlevel->SetVisible(true);

    if (levelHits < hitsRequired) {
        PlayEffect(w.starts);  // so the engine sound repeats every second of this countdown
        LostLifeCaptions(w);
        ShowCountdown(w);
        if (nextLevelCountdown >= 0) nextLevelCountdown -= 1;
        LightsOff(w);
        if (nextLevelCountdown < 0) ReloadLevel(w);
    }
    // Tested after the reload, so a level just reloaded is not also completed.
    if (levelHits >= hitsRequired) {
        w.nextlevel->SetVisible(true);
        CompletedCaptions(w);
        LightsOff(w);
        if (nextLevelCountdown >= 0) nextLevelCountdown -= 1;
        ShowCountdown(w);
        LightsOff(w);
        if (nextLevelCountdown < 0) NextArenaLevel(w);
    }
}

// The street start for the car and the view, as every tick of the street pause leaves it.
void StreetStart(GameControls& w) {
    streetCarX = 5.0;
    streetCarY = 255.0;
    w.ScrollBox1->SetHorzPosition(0);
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
        if (levelHits >= hitsRequired) {
            CompletedCaptions(w);
            if (nextLevelCountdown < 0) {
                levelHits = 0;
                level += 1;
                w.randomy->SetEnabled(true);
                nextLevelCountdown = 5;
                w.baba2->SetEnabled(true);
                w.timenextlevel->caption = "5";
                w.scroll2->SetEnabled(true);
                StreetStart(w);
                streetControlEnabled = true;
                w.Timer1->SetEnabled(true);
                w.nextlevel->SetVisible(false);
                PlayEffect(w.starts);
                w.oblast2timer->SetEnabled(false);
            }
        } else {
            LostLifeCaptions(w);
            if (nextLevelCountdown < 0) {
                levelHits = 0;
                w.randomy->SetEnabled(true);
                w.baba2->SetEnabled(true);
                nextLevelCountdown = 5;
                w.timenextlevel->caption = "5";
                w.scroll2->SetEnabled(true);
                StreetStart(w);
                streetControlEnabled = true;
                lives -= 1;
                w.nextlevel->SetVisible(false);
                PlayEffect(w.starts);
                w.oblast2timer->SetEnabled(false);
            }
        }
    }
    if (lifeLostPause) {
        // The pause after an explosion; the explosion has already taken the life.
        LostLifeCaptions(w);
        w.randomy->SetEnabled(true);
        w.baba2->SetEnabled(true);
        w.scroll2->SetEnabled(true);
        if (nextLevelCountdown < 0) {
            levelHits = 0;
            lifeLostPause = false;
            w.timenextlevel->caption = "5";
            nextLevelCountdown = 5;
            w.scroll2->SetEnabled(true);
            StreetStart(w);
            streetControlEnabled = true;
            w.oblast2timer->SetEnabled(false);
            w.nextlevel->SetVisible(false);
            PlayEffect(w.starts);
        }
    }
}
