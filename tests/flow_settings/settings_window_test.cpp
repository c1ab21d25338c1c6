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
    void SetUp() override {
        GameWindowTest::SetUp();
        w_->skipClick();  // the menu in front, as after the intro
        app_->RunUntil(100);
        Sounds();
    }

    // The effects requested since the last call, by player name.
    std::vector<std::string> Sounds() {
        const std::string dump = w_->DumpState();
        std::smatch m;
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
            w_->scroll2->SetInterval(20);
            w_->baba2->SetInterval(30);
            w_->TrackBar1->SetPosition(position);
            w_->TrackBar1Change();

            const SpeedStep& step = kSpeedSteps[static_cast<std::size_t>(position)];
            EXPECT_EQ(w_->gamesp->caption, step.caption);
            const bool street = lvl >= 4;
            EXPECT_EQ(driveSpeed, street ? 3 : step.driveSpeed);
            EXPECT_EQ(turnStep, street ? 2 : step.turnStep);
            EXPECT_EQ(w_->scroll2->Interval(), street ? step.scroll2Ms : 20);
            EXPECT_EQ(w_->baba2->Interval(), street ? step.baba2Ms : 30);
        }
    }
}

TEST_F(SettingsTest, DraggingTheBarRunsTheChangeHandler) {
    level = 2;
    w_->TrackBar1->SetPosition(2);
    EXPECT_EQ(w_->gamesp->caption, "fast");
    EXPECT_EQ(driveSpeed, 4);
    EXPECT_EQ(turnStep, 3);
}

TEST_F(SettingsTest, NewGameOverridesTheBarWithThreeAndTwo) {
    w_->TrackBar1->SetPosition(3);
    EXPECT_EQ(driveSpeed, 5);
    w_->startsbClick();
    EXPECT_EQ(driveSpeed, 3);
    EXPECT_EQ(turnStep, 2);
    EXPECT_EQ(w_->TrackBar1->Position(), 3);
    EXPECT_EQ(w_->gamesp->caption, "fastest");
}

// The bar moved on level 2 changes the driving only; level 4, reached through the real
// transition, still scrolls at 20 and 30 ms until the bar is moved there.
TEST_F(SettingsTest, StreetKeepsItsTimersUntilTheBarMovesThere) {
    w_->startsbClick();
    level = 2;
    w_->TrackBar1->SetPosition(2);
    ASSERT_EQ(driveSpeed, 4);

    level = 3;  // level 3 won at its time-out, the countdown at its last step
    hitsRequired = 25;
    levelHits = 25;
    timeLeft = 0;
    nextLevelCountdown = 0;
    w_->timercasTimer();
    ASSERT_EQ(level, 4);
    EXPECT_TRUE(w_->scroll2->Enabled());
    EXPECT_EQ(w_->scroll2->Interval(), 20);
    EXPECT_EQ(w_->baba2->Interval(), 30);
    EXPECT_EQ(w_->gamesp->caption, "fast");

    w_->TrackBar1->SetPosition(3);
    EXPECT_EQ(w_->scroll2->Interval(), 2);
    EXPECT_EQ(w_->baba2->Interval(), 10);
    EXPECT_EQ(driveSpeed, 4) << "the street leaves the driving values alone";
    EXPECT_EQ(turnStep, 3);
}

TEST_F(SettingsTest, LightsSwitchOnAndOffWithTheirPictures) {
    w_->lightsoffClick();
    EXPECT_TRUE(lightsOn);
    EXPECT_TRUE(w_->lightson->Visible());
    EXPECT_TRUE(w_->lightsoff->Visible()) << "lightsoff stays beneath lightson";
    w_->lightsonClick();
    EXPECT_FALSE(lightsOn);
    EXPECT_FALSE(w_->lightson->Visible());
    EXPECT_EQ(Sounds(), (Strings{"click", "click"}));
}

// Every level transition puts the lights out, picture included.
TEST_F(SettingsTest, LightsGoOffAtEveryTransition) {
    struct Case {
        const char* name;
        void (*arrange)();
        void (GameWindow::*handler)();
    };
    const Case cases[] = {
        {"arena pause after a lost life", [] { lifeLostPause = true; }, &GameWindow::timercasTimer},
        {"arena time-out, quota missed",
         [] {
             timeLeft = 0;
             levelHits = 0;
             hitsRequired = 15;
         },
         &GameWindow::timercasTimer},
        {"arena time-out, quota met",
         [] {
             timeLeft = 0;
             levelHits = 15;
             hitsRequired = 15;
         },
         &GameWindow::timercasTimer},
        {"street pause",
         [] {
             level = 4;
             levelHits = 15;
             hitsRequired = 15;
         },
         &GameWindow::oblast2timerTimer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w_->startsbClick();
        w_->lightsoffClick();
        ASSERT_TRUE(lightsOn);
        c.arrange();
        (w_.get()->*c.handler)();
        EXPECT_FALSE(lightsOn);
        EXPECT_FALSE(w_->lightson->Visible());
        EXPECT_TRUE(w_->lightsoff->Visible());
    }
}

TEST_F(SettingsTest, ExplosionEndPutsTheLightsOut) {
    w_->startsbClick();
    w_->lightsoffClick();
    explosionFrame = 15;
    w_->explosionTimer();
    EXPECT_FALSE(lightsOn);
}

TEST_F(SettingsTest, SoundOffSilencesEveryEffectAndTheMusic) {
    EXPECT_EQ(Music(), "playing");
    w_->soundoffClick();
    EXPECT_EQ(Sounds(), Strings{"click"}) << "the switch still clicks while the sound is on";
    EXPECT_FALSE(soundOn);
    EXPECT_FALSE(w_->soundoff->Visible());
    EXPECT_TRUE(w_->soundon->Visible());
    EXPECT_EQ(Music(), "stopped");

    // Every clicking control and a whole game start stay silent.
    w_->lightsoffClick();
    w_->lightsonClick();
    w_->TrackBar1->SetPosition(0);
    w_->helpbClick();
    w_->Image28Click();
    w_->Image27Click();
    w_->Image26Click();
    w_->creditsbClick();
    w_->Image22Click();
    w_->Label2Click();
    w_->Label3Click();
    w_->startsbClick();
    w_->quitsmallClick();
    w_->soundonClick();
    EXPECT_EQ(Sounds(), Strings{}) << "not even the sound-on click itself";
    EXPECT_TRUE(soundOn);
    EXPECT_TRUE(w_->soundoff->Visible());
    EXPECT_FALSE(w_->soundon->Visible());
}

TEST_F(SettingsTest, SoundOnAgainRestartsTheMusicAndTheEffects) {
    w_->soundoffClick();
    Wait(2000);  // the stopped run has drained
    w_->soundonClick();
    EXPECT_EQ(Music(), "playing");
    EXPECT_TRUE(app_->TakeMessages().empty());
    Sounds();
    w_->helpbClick();
    EXPECT_EQ(Sounds(), Strings{"click"});
}

TEST_F(SettingsTest, ExitToMenuStopsTheGameAndItsTimers) {
    w_->startsbClick();
    w_->Panel15->SetVisible(true);
    w_->nextlevel->SetVisible(true);
    w_->credity->SetVisible(true);
    w_->hiscore->SetVisible(true);
    for (ui::Timer* t : {w_->oblast2timer, w_->scroll2, w_->scrolling, w_->baba2, w_->explosion,
                         w_->randomy, w_->Timer1})
        t->SetEnabled(true);
    Sounds();

    w_->quitsmallClick();

    EXPECT_EQ(Sounds(), Strings{"click"});
    EXPECT_FALSE(gameRunning);
    EXPECT_EQ(level, 0);
    for (ui::Timer* t : {w_->timercas, w_->oblast2timer, w_->scroll2, w_->scrolling, w_->baba2,
                         w_->explosion, w_->randomy, w_->Timer1}) {
        SCOPED_TRACE(t->Name());
        EXPECT_FALSE(t->Enabled());
    }
    for (ui::Timer* t : {w_->bombatimer, w_->mizi}) EXPECT_TRUE(t->Enabled()) << t->Name();
    for (ui::Control* c : {w_->Panel15, w_->credity, w_->nextlevel, w_->hiscore}) {
        SCOPED_TRACE(c->Name());
        EXPECT_FALSE(c->Visible());
    }
    EXPECT_TRUE(w_->Panel1->Visible());
}

// The original let a running explosion finish over the menu: a life gone, level -1 and the
// transition overlay left up for good. The exit stops it, and the next game starts clean.
TEST_F(SettingsTest, ExitDuringAnExplosionLeavesAMenuAndANewGameClean) {
    w_->startsbClick();
    explosionPending = true;
    w_->explosion->SetEnabled(true);
    Wait(300);  // part way through the 800 ms explosion
    ASSERT_TRUE(carExploding);
    ASSERT_GT(explosionFrame, 0);

    w_->quitsmallClick();
    Wait(3000);
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(lifeLostPause);
    EXPECT_FALSE(explosionPending);
    EXPECT_FALSE(carExploding);
    EXPECT_FALSE(w_->explosion->Enabled());
    EXPECT_FALSE(w_->nextlevel->Visible());
    EXPECT_TRUE(w_->Panel1->Visible());

    w_->startsbClick();
    Wait(3000);
    EXPECT_TRUE(gameRunning);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(explosionFrame, 0);
    EXPECT_FALSE(w_->explosion->Enabled());
    EXPECT_FALSE(w_->nextlevel->Visible());
    EXPECT_EQ(timeLeft, 57);
}

TEST_F(SettingsTest, QuitClosesTheWindow) {
    ASSERT_FALSE(app_->Closed());
    w_->quitbClick();
    EXPECT_TRUE(app_->Closed());
    EXPECT_EQ(Sounds(), Strings{"click"});
}

}  // namespace
