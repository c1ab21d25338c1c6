// The heads-up switches and exits on a headless game window: the speed table per level group,
// the lights, the sound silencing every effect, and the exit to the menu (also mid-explosion).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../game/window_fixture.h"
#include "app/game_window.h"
#include "flow/settings_speed.h"
#include "ui/application.h"
#include "world/game_state.h"

namespace {

class SettingsTest : public GameWindowTest {
  protected:
    // The final Sounds() call drains the effects requested during setup, so each test's first
    // Sounds() sees only its own.
    void SetUp() override {
        GameWindowTest::SetUp();
        skipClick(gc());  // the menu in front, as after the intro
        app_->RunUntil(100);
        Sounds();
    }

    // The effects requested since the last call, by player name.
    std::vector<std::string> Sounds() {
        const std::string dump = w_->DumpState();
        std::smatch m;
        // The dump holds a "sounds" list in brackets. Group 1 is the text between the brackets,
        // and each quoted string in it becomes one name, so an empty list yields an empty vector.
        EXPECT_TRUE(std::regex_search(dump, m, std::regex(R"("sounds":\[([^\]]*)\])")));
        std::vector<std::string> names;
        const std::string list = m[1].str();
        const std::regex item(R"re("([^"]*)")re");
        for (std::sregex_iterator it(list.begin(), list.end(), item), end; it != end; ++it)
            names.push_back((*it)[1].str());
        return names;
    }
    std::string Music() {
        const std::string dump = w_->DumpState();
        std::smatch m;
        // Returns the word after "music":, such as "playing" or "stopped".
        EXPECT_TRUE(std::regex_search(dump, m, std::regex(R"re("music":"(\w+)")re")));
        return m[1].str();
    }
    void Wait(std::uint32_t ms) { app_->RunUntil(app_->GetClock().NowMs() + ms); }
};

using Strings = std::vector<std::string>;

TEST_F(SettingsTest, SpeedChangesOnlyTheGroupOfTheCurrentLevel) {
    // Menu (0), an explosion's -1, arena and street levels; every position from a known start.
    for (int lvl : {-1, 0, 1, 2, 3, 4, 5, 6}) {
        for (int position = 0; position <= 3; ++position) {
            SCOPED_TRACE("level " + std::to_string(lvl) + " position " + std::to_string(position));
            level = lvl;
            driveSpeed = 3;
            turnStep = 2;
            gc().scroll2->SetInterval(20);
            gc().baba2->SetInterval(30);
            gc().TrackBar1->SetPosition(position);
            TrackBar1Change(gc());

            const SpeedStep& step = kSpeedSteps[static_cast<std::size_t>(position)];
            EXPECT_EQ(gc().gamesp->caption, step.caption);
            // Levels 4 and up take only the row's timer intervals, keeping driving 3 and turning
            // 2. All other levels take only the driving and turning values, keeping the timers at
            // 20 and 30 ms. The caption follows the bar everywhere.
            const bool street = lvl >= 4;
            EXPECT_EQ(driveSpeed, street ? 3 : step.driveSpeed);
            EXPECT_EQ(turnStep, street ? 2 : step.turnStep);
            EXPECT_EQ(gc().scroll2->Interval(), street ? step.scroll2Ms : 20);
            EXPECT_EQ(gc().baba2->Interval(), street ? step.baba2Ms : 30);
        }
    }
}

// SetPosition alone runs the change handler. Position 2 is the "fast" row, with driving 4 and
// turning 3.
TEST_F(SettingsTest, DraggingTheBarRunsTheChangeHandler) {
    level = 2;
    gc().TrackBar1->SetPosition(2);
    EXPECT_EQ(gc().gamesp->caption, "fast");
    EXPECT_EQ(driveSpeed, 4);
    EXPECT_EQ(turnStep, 3);
}

// A new game sets driving to 3 and turning to 2, which is no row of the table ("normal" is 3 and
// 3). The bar and its caption stay at "fastest".
TEST_F(SettingsTest, NewGameOverridesTheBarWithThreeAndTwo) {
    gc().TrackBar1->SetPosition(3);
    EXPECT_EQ(driveSpeed, 5);
    startsbClick(gc());
    EXPECT_EQ(driveSpeed, 3);
    EXPECT_EQ(turnStep, 2);
    EXPECT_EQ(gc().TrackBar1->Position(), 3);
    EXPECT_EQ(gc().gamesp->caption, "fastest");
}

// The bar moved on level 2 changes the driving only; level 4, reached through the real
// transition, still scrolls at 20 and 30 ms until the bar is moved there.
TEST_F(SettingsTest, StreetKeepsItsTimersUntilTheBarMovesThere) {
    // Moving the bar on level 2 sets driving 4 and turning 3. The level-3 timer then moves to
    // level 4 with the quota met, time 0 and the countdown at 0. The street timers start at 20 and
    // 30 ms until the bar moves on level 4, where "fastest" gives 2 and 10 ms.
    startsbClick(gc());
    level = 2;
    gc().TrackBar1->SetPosition(2);
    ASSERT_EQ(driveSpeed, 4);

    level = 3;  // level 3 won at its time-out, the countdown at its last step
    hitsRequired = 25;
    levelHits = 25;
    timeLeft = 0;
    nextLevelCountdown = 0;
    timercasTimer(gc());
    ASSERT_EQ(level, 4);
    EXPECT_TRUE(gc().scroll2->Enabled());
    EXPECT_EQ(gc().scroll2->Interval(), 20);
    EXPECT_EQ(gc().baba2->Interval(), 30);
    EXPECT_EQ(gc().gamesp->caption, "fast");

    gc().TrackBar1->SetPosition(3);
    EXPECT_EQ(gc().scroll2->Interval(), 2);
    EXPECT_EQ(gc().baba2->Interval(), 10);
    EXPECT_EQ(driveSpeed, 4) << "the street leaves the driving values alone";
    EXPECT_EQ(turnStep, 3);
}

// Clicking lightsoff turns the lights on and shows lightson above it. Clicking lightson turns them
// off and hides it again. Each click requests one "click" effect.
TEST_F(SettingsTest, LightsSwitchOnAndOffWithTheirPictures) {
    lightsoffClick(gc());
    EXPECT_TRUE(lightsOn);
    EXPECT_TRUE(gc().lightson->Visible());
    EXPECT_TRUE(gc().lightsoff->Visible()) << "lightsoff stays beneath lightson";
    lightsonClick(gc());
    EXPECT_FALSE(lightsOn);
    EXPECT_FALSE(gc().lightson->Visible());
    EXPECT_EQ(Sounds(), (Strings{"click", "click"}));
}

// Every level transition puts the lights out, picture included.
TEST_F(SettingsTest, LightsGoOffAtEveryTransition) {
    // arrange sets the globals that lead a handler into its transition, after a fresh game start.
    // handler is the timer handler that performs the transition.
    struct Case {
        const char* name;
        void (*arrange)();
        void (*handler)(GameControls&);
    };
    const Case cases[] = {
        {"arena pause after a lost life", [] { lifeLostPause = true; }, timercasTimer},
        {"arena time-out, quota missed",
         [] {
             timeLeft = 0;
             levelHits = 0;
             hitsRequired = 15;
         },
         timercasTimer},
        {"arena time-out, quota met",
         [] {
             timeLeft = 0;
             levelHits = 15;
             hitsRequired = 15;
         },
         timercasTimer},
        {"street pause",
         [] {
             level = 4;
             levelHits = 15;
             hitsRequired = 15;
         },
         oblast2timerTimer},
    };
    // Every case starts a new game and switches the lights on first. Each transition must then
    // turn them off and leave only the lightsoff picture showing.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        startsbClick(gc());
        lightsoffClick(gc());
        ASSERT_TRUE(lightsOn);
        each.arrange();
        each.handler(gc());
        EXPECT_FALSE(lightsOn);
        EXPECT_FALSE(gc().lightson->Visible());
        EXPECT_TRUE(gc().lightsoff->Visible());
    }
}

// With explosionFrame at 15, a single explosionTimer call ends the explosion and must switch the
// lights off.
TEST_F(SettingsTest, ExplosionEndPutsTheLightsOut) {
    startsbClick(gc());
    lightsoffClick(gc());
    explosionFrame = 15;
    explosionTimer(gc());
    EXPECT_FALSE(lightsOn);
}

// The sound-off click is still heard because sound is on when it is pressed. After that, no
// control in the list requests an effect, including a whole game start and the sound-on click
// itself.
TEST_F(SettingsTest, SoundOffSilencesEveryEffectAndTheMusic) {
    EXPECT_EQ(Music(), "playing");
    soundoffClick(gc());
    EXPECT_EQ(Sounds(), Strings{"click"}) << "the switch still clicks while the sound is on";
    EXPECT_FALSE(soundOn);
    EXPECT_FALSE(gc().soundoff->Visible());
    EXPECT_TRUE(gc().soundon->Visible());
    EXPECT_EQ(Music(), "stopped");

    // Every clicking control and a whole game start stay silent.
    lightsoffClick(gc());
    lightsonClick(gc());
    gc().TrackBar1->SetPosition(0);
    helpbClick(gc());
    Image28Click(gc());
    Image27Click(gc());
    Image26Click(gc());
    creditsbClick(gc());
    Image22Click(gc());
    Label2Click(gc());
    Label3Click(gc());
    startsbClick(gc());
    quitsmallClick(gc());
    soundonClick(gc());
    EXPECT_EQ(Sounds(), Strings{}) << "not even the sound-on click itself";
    EXPECT_TRUE(soundOn);
    EXPECT_TRUE(gc().soundoff->Visible());
    EXPECT_FALSE(gc().soundon->Visible());
}

TEST_F(SettingsTest, SoundOnAgainRestartsTheMusicAndTheEffects) {
    // The two-second wait lets the stopped music run out before sound is switched back on. No
    // application messages may follow the restart, and the drained effect list then receives the
    // help click.
    soundoffClick(gc());
    Wait(2000);  // the stopped run has drained
    soundonClick(gc());
    EXPECT_EQ(Music(), "playing");
    EXPECT_TRUE(app_->TakeMessages().empty());
    Sounds();
    helpbClick(gc());
    EXPECT_EQ(Sounds(), Strings{"click"});
}

// Every listed timer and overlay is switched on first, so the exit is seen turning each of them
// off. The game timer timercas is also checked.
TEST_F(SettingsTest, ExitToMenuStopsTheGameAndItsTimers) {
    startsbClick(gc());
    gc().Panel15->SetVisible(true);
    gc().nextlevel->SetVisible(true);
    gc().credity->SetVisible(true);
    gc().hiscore->SetVisible(true);
    for (ui::Timer* t : {gc().oblast2timer, gc().scroll2, gc().scrolling, gc().baba2,
                         gc().explosion, gc().randomy, gc().Timer1})
        t->SetEnabled(true);
    Sounds();

    quitsmallClick(gc());

    EXPECT_EQ(Sounds(), Strings{"click"});
    EXPECT_FALSE(gameRunning);
    EXPECT_EQ(level, 0);
    for (ui::Timer* t : {gc().timercas, gc().oblast2timer, gc().scroll2, gc().scrolling, gc().baba2,
                         gc().explosion, gc().randomy, gc().Timer1}) {
        SCOPED_TRACE(t->Name());
        EXPECT_FALSE(t->Enabled());
    }
    // These two timers must stay enabled after the exit to the menu.
    for (ui::Timer* t : {gc().bombatimer, gc().mizi}) EXPECT_TRUE(t->Enabled()) << t->Name();
    for (ui::Control* c : {gc().Panel15, gc().credity, gc().nextlevel, gc().hiscore}) {
        SCOPED_TRACE(c->Name());
        EXPECT_FALSE(c->Visible());
    }
    EXPECT_TRUE(gc().Panel1->Visible());
}

// The original let a running explosion finish over the menu: a life gone, level -1 and the
// transition overlay left up for good. The exit stops it, and the next game starts clean.
TEST_F(SettingsTest, ExitDuringAnExplosionLeavesAMenuAndANewGameClean) {
    // The explosion is 300 ms into its 800 ms when the exit comes. After a further 3 s, nothing of
    // it may have run over the menu: lives stay 5, the level stays 0, and no transition overlay is
    // left showing.
    startsbClick(gc());
    explosionPending = true;
    gc().explosion->SetEnabled(true);
    Wait(300);  // part way through the 800 ms explosion
    ASSERT_TRUE(carExploding);
    ASSERT_GT(explosionFrame, 0);

    quitsmallClick(gc());
    Wait(3000);
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(lifeLostPause);
    EXPECT_FALSE(explosionPending);
    EXPECT_FALSE(carExploding);
    EXPECT_FALSE(gc().explosion->Enabled());
    EXPECT_FALSE(gc().nextlevel->Visible());
    EXPECT_TRUE(gc().Panel1->Visible());

    startsbClick(gc());
    Wait(3000);
    EXPECT_TRUE(gameRunning);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(explosionFrame, 0);
    EXPECT_FALSE(gc().explosion->Enabled());
    EXPECT_FALSE(gc().nextlevel->Visible());
    // 57 is three below the 60 that ResetAfterEscape sets, consistent with one step per second
    // over the 3000 ms wait.
    EXPECT_EQ(timeLeft, 57);
}

// quitb closes the application window and still requests its click.
TEST_F(SettingsTest, QuitClosesTheWindow) {
    ASSERT_FALSE(app_->Closed());
    quitbClick(gc());
    EXPECT_TRUE(app_->Closed());
    EXPECT_EQ(Sounds(), Strings{"click"});
}

}  // namespace
