// The level clock's countdowns, the street pause, entering the street, and a new game after a
// street level, on a headless window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw_surface.h"
#include "window_fixture.h"
#include "world/game_state.h"

namespace {

// Fixture on the headless game window; SetUp calls skipClick after the base set-up, so every test
// starts from the state that click leaves.
class LevelFlowTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        skipClick(gc());
    }
    // Clock ticks, each followed by a frame, recording what the countdown label showed.
    std::vector<std::string> ClockTicks(int n) {
        // Each caption is read right after its timer call and before the frame, so the list holds
        // the value that tick set.
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            timercasTimer(gc());
            shown.push_back(gc().timenextlevel->caption);
            // A frame is drawn between clock ticks; StreetTicks draws none.
            Frame();
        }
        return shown;
    }
    // Same as ClockTicks but drives oblast2timerTimer, with no frame between ticks, and returns
    // the countdown caption after each call.
    std::vector<std::string> StreetTicks(int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            oblast2timerTimer(gc());
            shown.push_back(gc().timenextlevel->caption);
        }
        return shown;
    }
};

using Shown = std::vector<std::string>;

// With timeLeft at 1 the first tick ends the level. The quota is met (15 of 15), so the countdown
// shows 4 down to 0 over five ticks. The sixth tick loads level 2 with the clock back at 60, the
// hits cleared and the car at (100, 350).
TEST_F(LevelFlowTest, TimeOutWithTheQuotaMetCountsDown4To0ThenNextLevel) {
    startsbClick(gc());
    timeLeft = 1;
    hitsRequired = 15;
    levelHits = 15;
    // The whole vector is compared, so both the values and the number of ticks must match.
    EXPECT_EQ(ClockTicks(5), (Shown{"4", "3", "2", "1", "0"}));
    EXPECT_EQ(gc().cas->caption, "0");
    EXPECT_EQ(gc().completedlevel->caption, "level completed");
    EXPECT_EQ(gc().loadinglevel->caption, "loading next level");
    EXPECT_TRUE(gc().nextlevel->Visible());
    EXPECT_EQ(level, 1);
    // The sixth tick shows "5" again because the countdown caption is reset as the next level
    // starts.
    EXPECT_EQ(ClockTicks(1), (Shown{"5"}));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(timeLeft, 60);
    EXPECT_EQ(levelHits, 0);
    EXPECT_EQ(lives, 5);
    EXPECT_TRUE(gameRunning);
    EXPECT_FALSE(gc().nextlevel->Visible());
    EXPECT_TRUE(pedestrianWaiting) << "she waits from the time-out on";
    EXPECT_EQ(carX, 100.0);
    EXPECT_EQ(carY, 350.0);
}

// One hit short (14 of 15), the countdown runs 5 down to 1 instead. The sixth tick reloads level 1
// with 4 lives and the pedestrian no longer waiting.
TEST_F(LevelFlowTest, TimeOutWithTheQuotaMissedCountsDown5To1ThenALifeLess) {
    startsbClick(gc());
    timeLeft = 1;
    hitsRequired = 15;
    levelHits = 14;
    EXPECT_EQ(ClockTicks(5), (Shown{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(gc().completedlevel->caption, "you have lost one life");
    EXPECT_EQ(gc().loadinglevel->caption, "reloading level");
    EXPECT_EQ(ClockTicks(1), (Shown{"5"}));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(levelHits, 0);
    EXPECT_FALSE(pedestrianWaiting);
    EXPECT_FALSE(gc().nextlevel->Visible());
}

// With lifeLostPause set, five ticks count 5 to 1 and the sixth raises level by one. That is why
// level is preset one below the level to restart.
TEST_F(LevelFlowTest, PauseAfterAnEscapeRestartsTheSameLevel) {
    startsbClick(gc());
    level = 1;  // escaped at level 2
    lifeLostPause = true;
    timeLeft = 60;
    EXPECT_EQ(ClockTicks(5), (Shown{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(timeLeft, 60) << "the clock stands still in the pause";
    EXPECT_EQ(ClockTicks(1), (Shown{"5"}));
    EXPECT_EQ(level, 2);
    EXPECT_FALSE(lifeLostPause);
    // randomy, whose timer places the pedestrian, runs again once the pause ends.
    EXPECT_TRUE(gc().randomy->Enabled());
}

// Completing level 3 (25 of 25) reaches level 4, the street. The draw surface becomes 3080 by 602
// while the control's Height is 601, the car starts at (5, 255), the view is scrolled back to 0
// and street driving is on.
TEST_F(LevelFlowTest, Level3CompletedEntersTheStreet) {
    startsbClick(gc());
    level = 3;
    timeLeft = 1;
    hitsRequired = 25;
    levelHits = 25;
    // Five countdown ticks, then the one that switches the level.
    ClockTicks(6);
    EXPECT_EQ(level, 4);
    EXPECT_EQ(gc().DXDraw1->SurfaceWidth(), 3080);
    EXPECT_EQ(gc().DXDraw1->SurfaceHeight(), 602);
    EXPECT_EQ(gc().DXDraw1->Width, 3080);
    EXPECT_EQ(gc().DXDraw1->Height, 601);
    EXPECT_EQ(streetCarX, 5.0);
    EXPECT_EQ(streetCarY, 255.0);
    EXPECT_EQ(gc().ScrollBox1->HorzPosition(), 0);
    EXPECT_TRUE(streetControlEnabled);
    EXPECT_TRUE(gc().scroll2->Enabled());
    EXPECT_TRUE(gc().Panel15->Visible());
}

// On the street the pause is driven by oblast2timerTimer. 15 of 15 goes on to level 5 and 14 of 15
// stays at level 4 with one life fewer. Either way the sixth tick zeroes levelHits, stops
// oblast2timer, enables scroll2 and puts the car back at x 5.
TEST_F(LevelFlowTest, StreetPauseAfterTheEndGoesOnOrReloads) {
    struct Case {
        int hits;
        int level, lives;
        const char* title;
    } cases[] = {{15, 5, 5, "level completed"}, {14, 4, 4, "you have lost one life"}};
    // Each case restarts with startsbClick, so the first case's outcome does not carry into the
    // second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        startsbClick(gc());
        level = 4;
        hitsRequired = 15;
        levelHits = c.hits;
        gc().oblast2timer->SetEnabled(true);
        EXPECT_EQ(StreetTicks(5), (Shown{"5", "4", "3", "2", "1"}));
        EXPECT_EQ(gc().completedlevel->caption, c.title);
        EXPECT_EQ(levelHits, c.hits) << "kept until the countdown ends";
        EXPECT_EQ(StreetTicks(1), (Shown{"5"}));
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(lives, c.lives);
        EXPECT_EQ(levelHits, 0);
        EXPECT_FALSE(gc().oblast2timer->Enabled());
        EXPECT_TRUE(gc().scroll2->Enabled());
        EXPECT_EQ(streetCarX, 5.0);
        EXPECT_FALSE(gc().nextlevel->Visible());
    }
}

// After an explosion (lifeLostPause set) on level 5 with 3 lives, six street ticks end the pause
// without changing the level or the lives, and driving is enabled again.
TEST_F(LevelFlowTest, StreetPauseAfterAnExplosionTakesNoFurtherLife) {
    startsbClick(gc());
    level = 5;
    lives = 3;
    lifeLostPause = true;
    gc().oblast2timer->SetEnabled(true);
    StreetTicks(6);
    EXPECT_EQ(level, 5);
    EXPECT_EQ(lives, 3);
    EXPECT_FALSE(lifeLostPause);
    EXPECT_TRUE(streetControlEnabled);
}

// Reaches a street level as play would, scrolls it, quits and starts again. Every street setting
// must be undone: the surface is back to 700 by 900, both scroll positions are 0, the vertical bar
// shows, and the level clock and randomy run.
TEST_F(LevelFlowTest, ANewGameAfterAStreetLevelStartsOnTheArena) {
    startsbClick(gc());
    level = 3;
    timeLeft = 1;
    // The chained assignment sets both to 25, so the quota is met exactly.
    hitsRequired = levelHits = 25;
    ClockTicks(6);
    ASSERT_EQ(level, 4);
    gameRunning = true;
    DXTimer1Timer(gc(), 1);  // a street frame hides the vertical bar
    // A scrolled view that the new game has to bring back to 0.
    gc().ScrollBox1->SetHorzPosition(900);
    quitsmallClick(gc());

    startsbClick(gc());
    EXPECT_EQ(level, 1);
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(timeLeft, 60);
    EXPECT_EQ(::score, 0);
    // -1 is the value for no hit yet; PlanSplats draws nothing for it.
    EXPECT_EQ(splatSlot, -1);
    EXPECT_EQ(gc().DXDraw1->SurfaceWidth(), 700);
    EXPECT_EQ(gc().DXDraw1->SurfaceHeight(), 900);
    EXPECT_EQ(gc().DXDraw1->Height, 900);
    EXPECT_EQ(gc().ScrollBox1->HorzPosition(), 0);
    EXPECT_EQ(gc().ScrollBox1->VertPosition(), 0);
    EXPECT_TRUE(gc().ScrollBox1->vert.visible);
    EXPECT_FALSE(gc().Panel15->Visible());
    EXPECT_FALSE(gc().Panel1->Visible());
    EXPECT_TRUE(gc().timercas->Enabled());
    EXPECT_TRUE(gc().randomy->Enabled());
}

// After the bar moves to 3, driveSpeed still reads 5. Once the game starts, driveSpeed is 3 and
// turnStep 2.
TEST_F(LevelFlowTest, GameStartIgnoresTheSpeedBar) {
    gc().TrackBar1->SetPosition(3);
    EXPECT_EQ(driveSpeed, 5);
    startsbClick(gc());
    EXPECT_EQ(driveSpeed, 3);
    EXPECT_EQ(turnStep, 2);
}

// The bomb blink toggles, the walk frame flips, the fade drops by 3 and stops at the int minimum,
// the street step is one pixel and runs once, and the street placement stays inside the view.
TEST_F(LevelFlowTest, SmallTimers) {
    // Bomb blink and walk alternate 0, 1; the fade falls by 3 and never wraps.
    bombBlinkPhase = 0;
    for (int expected : {1, 0, 1}) {
        bombatimerTimer(gc());
        EXPECT_EQ(bombBlinkPhase, expected);
    }
    walkFrame = false;
    Timer1Timer(gc());
    EXPECT_TRUE(walkFrame);
    splatAlpha0 = 255;
    splatAlpha1 = -2147483647;
    miziTimer(gc());
    EXPECT_EQ(splatAlpha0, 252);
    // -2147483647 minus 3 would leave the int range, so the value stops at the minimum. The
    // minimum is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    EXPECT_EQ(splatAlpha1, -2147483647 - 1);
    // The street step of the old lady is one pixel and one-shot.
    gc().baba2->SetEnabled(true);
    pedestrianDirection = 1;
    pedestrianY = 410;
    // Direction 1 moves her up one pixel, from 410 to 409, and the timer then switches itself off.
    baba2Timer(gc());
    EXPECT_EQ(pedestrianY, 409);
    EXPECT_FALSE(gc().baba2->Enabled());
    // Street placement: within the view, at the lane she starts from.
    level = 4;
    gc().ScrollBox1->SetHorzPosition(300);
    // Fifty random placements with the view at 300. x stays within 300..899, and y is 240 for
    // direction 0 and 410 for direction 1.
    for (int i = 0; i < 50; ++i) {
        randomyTimer(gc());
        EXPECT_GE(pedestrianX, 300);
        EXPECT_LE(pedestrianX, 899);
        EXPECT_EQ(pedestrianY, pedestrianDirection == 0 ? 240 : 410);
    }
}

}  // namespace
