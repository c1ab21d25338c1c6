// The heads-up panel's switches (game speed, lights, sound) and the two exits.
#include "app/game_window.h"
#include "audio/audio_output.h"
#include "audio/media_player.h"
#include "flow/settings_speed.h"
#include "world/game_state.h"

namespace {

void PlayClick(GameWindow& w) {
    if (soundOn) w.click->Play();
}

}  // namespace

// Only one group follows the bar: the driving values on arena levels and in the menu, the
// street timers on street levels. The other group keeps what it had.
void GameWindow::TrackBar1Change() {
    const SpeedStep& step = SpeedStepAt(TrackBar1->Position());
    gamesp->caption = std::string(step.caption);
    if (SpeedAppliesToStreet(level)) {
        scroll2->SetInterval(step.scroll2Ms);
        baba2->SetInterval(step.baba2Ms);
    } else {
        driveSpeed = step.driveSpeed;
        turnStep = step.turnStep;
    }
}

// `lightson` covers `lightsoff`, which stays shown beneath it.
void GameWindow::lightsoffClick() {
    PlayClick(*this);
    lightson->SetVisible(true);
    lightsOn = true;
}

void GameWindow::lightsonClick() {
    PlayClick(*this);
    lightson->SetVisible(false);
    lightsOn = false;
}

void GameWindow::soundoffClick() {
    PlayClick(*this);
    soundoff->SetVisible(false);
    soundon->SetVisible(true);
    soundOn = false;
    Audio->StopPlayback();
}

// No click here: the sound is still off when the button is pressed. A music output still
// draining its last run refuses to start ("Component is buisy"); the switch has flipped by then.
void GameWindow::soundonClick() {
    soundoff->SetVisible(true);
    soundon->SetVisible(false);
    soundOn = true;
    Audio->StartPlayback();
}

// The game is abandoned and nothing is saved. A running explosion is stopped too, with the
// spawn and walking timers: left running it would finish over the menu, take a life and leave
// the transition overlay up for good.
void GameWindow::quitsmallClick() {
    PlayClick(*this);
    gameRunning = false;
    timercas->SetEnabled(false);
    Panel15->SetVisible(false);
    credity->SetVisible(false);
    nextlevel->SetVisible(false);
    oblast2timer->SetEnabled(false);
    level = 0;
    scroll2->SetEnabled(false);
    scrolling->SetEnabled(false);
    baba2->SetEnabled(false);
    hiscore->SetVisible(false);
    Panel1->SetVisible(true);

    explosion->SetEnabled(false);
    randomy->SetEnabled(false);
    Timer1->SetEnabled(false);
    explosionPending = false;
    carExploding = false;
    explosionFrame = 0;
}

void GameWindow::quitbClick() {
    PlayClick(*this);
    Close();
}
