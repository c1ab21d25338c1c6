// The heads-up panel's switches (game speed, lights, sound) and the two exits.
#include "flow/settings.h"

#include "audio/audio_output.h"
#include "flow/settings_speed.h"
#include "ui/application.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"

// Only one group follows the bar: the driving values on arena levels and in the menu, the
// street timers on street levels. The other group keeps what it had.
void TrackBar1Change(GameControls& w) {
    const SpeedStep& step = SpeedStepAt(w.TrackBar1->Position());
    w.gamesp->caption = std::string(step.caption);
    if (SpeedAppliesToStreet(level)) {
        w.scroll2->SetInterval(step.scroll2Ms);
        w.baba2->SetInterval(step.baba2Ms);
    } else {
        driveSpeed = step.driveSpeed;
        turnStep = step.turnStep;
    }
}

// `lightson` covers `lightsoff`, which stays shown beneath it.
void lightsoffClick(GameControls& w) {
    PlayEffect(w.click);
    w.lightson->SetVisible(true);
    lightsOn = true;
}

void lightsonClick(GameControls& w) {
    PlayEffect(w.click);
    w.lightson->SetVisible(false);
    lightsOn = false;
}

void soundoffClick(GameControls& w) {
    PlayEffect(w.click);
    w.soundoff->SetVisible(false);
    w.soundon->SetVisible(true);
    soundOn = false;
    w.Audio->StopPlayback();
}

// No click here: the sound is still off when the button is pressed. A music output still
// draining its last run refuses to start ("Component is buisy"); the switch has flipped by then.
void soundonClick(GameControls& w) {
    w.soundoff->SetVisible(true);
    w.soundon->SetVisible(false);
    soundOn = true;
    w.Audio->StartPlayback();
}

// The game is abandoned and nothing is saved. A running explosion is stopped too, with the
// spawn and walking timers: left running it would finish over the menu, take a life and leave
// the transition overlay up for good.
void quitsmallClick(GameControls& w) {
    PlayEffect(w.click);
    gameRunning = false;
    w.timercas->SetEnabled(false);
    w.Panel15->SetVisible(false);
    w.credity->SetVisible(false);
    w.nextlevel->SetVisible(false);
    w.oblast2timer->SetEnabled(false);
    level = 0;
    w.scroll2->SetEnabled(false);
    w.scrolling->SetEnabled(false);
    w.baba2->SetEnabled(false);
    w.hiscore->SetVisible(false);
    w.Panel1->SetVisible(true);

    w.explosion->SetEnabled(false);
    w.randomy->SetEnabled(false);
    w.Timer1->SetEnabled(false);
    explosionPending = false;
    carExploding = false;
    explosionFrame = 0;
}

void quitbClick(GameControls& w) {
    PlayEffect(w.click);
    w.app->Close();
}
