// The level clock of the arena levels with its time-out, reload and next-level countdowns, and
// the street pause after the end of a street or an explosion.
#include <string>

#include "app/game_window.h"
#include "audio/media_player.h"
#include "flow/play_surface.h"
#include "world/game_state.h"

namespace {

void ClearSplats() {
    splat0X = splat0Y = splat1X = splat1Y = -1000;
    lastHitX = lastHitY = -1000;
}

void LightsOff(GameWindow& w) {
    w.lightson->SetVisible(false);
    lightsOn = false;
    w.lightsoff->SetVisible(true);
}

void PlayStarts(GameWindow& w) {
    if (soundOn) w.starts->Play();
}

void ShowCountdown(GameWindow& w) {
    w.timenextlevel->caption = std::to_string(nextLevelCountdown);
}

void LostLifeCaptions(GameWindow& w) {
    w.completedlevel->caption = "you have lost one life";
    w.loadinglevel->caption = "reloading level";
}

void CompletedCaptions(GameWindow& w) {
    w.completedlevel->caption = "level completed";
    w.loadinglevel->caption = "loading next level";
}

// The pause after an escape or an explosion has run out: the same level again.
void RestartAfterLostLife(GameWindow& w) {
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
    PlayStarts(w);
    w.timenextlevel->caption = "5";
}

// The quota was missed: the same level, one life less.
void ReloadLevel(GameWindow& w) {
    nextLevelCountdown = 5;
    timeLeft = 60;
    w.randomy->SetEnabled(true);
    lifeLostPause = false;
    lives -= 1;
    carAngle = 0;
    carVelX = carVelY = 0.0;
    PlayStarts(w);
    pedestrianY = 230;
    walkFrame = false;
    gameRunning = true;
    pedestrianWaiting = false;
    ClearSplats();
    w.Timer1->SetEnabled(true);
    levelHits = 0;
    if (level > 3) EnterStreet(w);
    w.nextlevel->SetVisible(false);
    PlayStarts(w);
    w.timenextlevel->caption = "5";
}

// The quota was met: the next level, the car still parked where the time-out left it.
void NextArenaLevel(GameWindow& w) {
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
    PlayStarts(w);
    w.timenextlevel->caption = "5";
}

void TimeOut(GameWindow& w) {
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
        PlayStarts(w);  // so the engine sound repeats every second of this countdown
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
void StreetStart(GameWindow& w) {
    streetCarX = 5.0;
    streetCarY = 255.0;
    w.ScrollBox1->SetHorzPosition(0);
}

}  // namespace

void GameWindow::timercasTimer() {
    if (gameRunning && !lifeLostPause && level <= 3) {
        timeLeft -= 1;
        cas->caption = std::to_string(timeLeft);
    }
    if (gameOverShown) return;
    if (lifeLostPause) {
        ShowCountdown(*this);
        nextLevelCountdown -= 1;
        LightsOff(*this);
        if (nextLevelCountdown < 0) RestartAfterLostLife(*this);
    }
    if (timeLeft <= 0) TimeOut(*this);
}

void GameWindow::oblast2timerTimer() {
    streetCarX = 5.0;
    lightsOn = false;
    streetCarY = 255.0;
    ScrollBox1->SetHorzPosition(0);
    ShowCountdown(*this);
    nextLevelCountdown -= 1;
    lightson->SetVisible(false);
    lightsoff->SetVisible(true);
    // The hits of the attempt that just ended stay until the countdown ends.
    ClearSplats();

    if (!lifeLostPause) {
        if (levelHits >= hitsRequired) {
            CompletedCaptions(*this);
            if (nextLevelCountdown < 0) {
                levelHits = 0;
                level += 1;
                randomy->SetEnabled(true);
                nextLevelCountdown = 5;
                baba2->SetEnabled(true);
                timenextlevel->caption = "5";
                scroll2->SetEnabled(true);
                StreetStart(*this);
                streetControlEnabled = true;
                Timer1->SetEnabled(true);
                nextlevel->SetVisible(false);
                PlayStarts(*this);
                oblast2timer->SetEnabled(false);
            }
        } else {
            LostLifeCaptions(*this);
            if (nextLevelCountdown < 0) {
                levelHits = 0;
                randomy->SetEnabled(true);
                baba2->SetEnabled(true);
                nextLevelCountdown = 5;
                timenextlevel->caption = "5";
                scroll2->SetEnabled(true);
                StreetStart(*this);
                streetControlEnabled = true;
                lives -= 1;
                nextlevel->SetVisible(false);
                PlayStarts(*this);
                oblast2timer->SetEnabled(false);
            }
        }
    }
    if (lifeLostPause) {
        // The pause after an explosion; the explosion has already taken the life.
        LostLifeCaptions(*this);
        randomy->SetEnabled(true);
        baba2->SetEnabled(true);
        scroll2->SetEnabled(true);
        if (nextLevelCountdown < 0) {
            levelHits = 0;
            lifeLostPause = false;
            timenextlevel->caption = "5";
            nextLevelCountdown = 5;
            scroll2->SetEnabled(true);
            StreetStart(*this);
            streetControlEnabled = true;
            oblast2timer->SetEnabled(false);
            nextlevel->SetVisible(false);
            PlayStarts(*this);
        }
    }
}
