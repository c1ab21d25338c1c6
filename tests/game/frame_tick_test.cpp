// The frame tick on a headless window: idling, the arena's hits, escape and bombs, the
// explosion, the street's end and the game's end with the lives bonus.
#include <gtest/gtest.h>

#include "gfx/draw_surface.h"
#include "window_fixture.h"
#include "world/game_state.h"

namespace {

constexpr int kScancodeUp = 82;  // SDL's scancodes of the arrow keys
constexpr int kScancodeDown = 81;

class FrameTickTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        skipClick(gc());
        WriteScoreFile("KESTREL  STUDIO\r\n10000\r\n");
    }
    // A running arena level with the old lady far from the car.
    void StartArena(int lvl) {
        // startsbClick runs first so that its own level setup is then overwritten by `lvl`. The
        // spawn timer is switched off so that a test decides when the pedestrian is respawned, by
        // calling randomyTimer itself.
        startsbClick(gc());
        level = lvl;
        gc().randomy->SetEnabled(false);
        // These places keep the pedestrian and the car far apart, so no hit happens unless a test
        // moves one of them.
        pedestrianX = 500;
        pedestrianY = 230;
        carX = 200;
        carY = 600;
    }
    // A running street level as a transition leaves it.
    void StartStreet(int lvl) {
        startsbClick(gc());
        level = lvl;
        gc().randomy->SetEnabled(false);
        // The car starts at the street's left end on a lane row, and street control is on, so the
        // frame's driving code runs.
        streetCarX = 5;
        streetCarY = 255;
        streetControlEnabled = true;
        // The surface takes the street picture's size of 3080 by 602, so street drawing and the
        // end-of-street checks see the whole street.
        gc().DXDraw1->SetSurfaceWidth(3080);
        gc().DXDraw1->SetSurfaceHeight(602);
        // The pedestrian is placed near the far end of the street, out of the car's reach unless a
        // test moves her.
        pedestrianX = 3000;
        pedestrianY = 300;
    }
};

// With gameRunning false the tick must leave the surface fill, the score caption and the car
// untouched at an arena level (2), a street level (5) and level 0.
TEST_F(FrameTickTest, NothingHappensWhileNoGameRuns) {
    gameRunning = false;
    gc().DXDraw1->Surface().Fill(0x123456);
    gc().score->caption = "x";
    carX = 300;
    for (int lvl : {0, 2, 5}) {
        level = lvl;
        Frame();
    }
    EXPECT_EQ(gc().DXDraw1->Surface().At(10, 10), 0x123456u);
    EXPECT_EQ(gc().score->caption, "x");
    EXPECT_EQ(carX, 300.0);
}

TEST_F(FrameTickTest, TimeOutStopsTheFrames) {
    StartArena(1);
    // With no time left the tick ends the game before anything moves, which the unchanged
    // pedestrianY confirms.
    timeLeft = 0;
    const double y = pedestrianY;
    Frame();
    EXPECT_FALSE(gameRunning);
    EXPECT_EQ(pedestrianY, y);
}

TEST_F(FrameTickTest, HudShowsHitsBeforeTheSlashAndTheQuotaAfter) {
    StartArena(1);
    levelHits = 3;
    ::score = 150;
    Frame();
    // Level 1's quota is 15. The bombs and lives captions show the values startsbClick set,
    // because nothing else changed them.
    EXPECT_EQ(gc().cihlicka->caption, "3/15");
    EXPECT_EQ(gc().score->caption, "150");
    EXPECT_EQ(gc().uroven->caption, "1");
    EXPECT_EQ(gc().bombs->caption, "2");
    EXPECT_EQ(gc().zivoty->caption, "5");
}

TEST_F(FrameTickTest, AnOldLadyUnderTheCarCountsInEveryFrameUntilSheIsMoved) {
    StartArena(1);
    carX = 300;
    carY = 400;
    pedestrianX = 270;
    // A hit adds 50 points. splatSlot reads 0 after the first hit and 1 after the second, so each
    // hit takes the next slot. The hit also enables the spawn timer.
    pedestrianY = 369;  // walks to 370: her centre at the car's centre
    Frame();
    EXPECT_EQ(levelHits, 1);
    EXPECT_EQ(::score, 50);
    EXPECT_EQ(splatSlot, 0);
    EXPECT_TRUE(gc().randomy->Enabled());
    // Until randomyTimer runs she stays under the car, so a second frame counts a second hit.
    Frame();  // the spawn timer has not run yet
    EXPECT_EQ(levelHits, 2);
    EXPECT_EQ(splatSlot, 1);
    // The spawn timer moves her to y 230 and an x from 70 to 569, then switches itself off.
    randomyTimer(gc());
    EXPECT_FALSE(gc().randomy->Enabled());
    EXPECT_GE(pedestrianX, 70);
    EXPECT_LE(pedestrianX, 569);
    EXPECT_EQ(pedestrianY, 230);
}

TEST_F(FrameTickTest, EscapeAtTheBottomLine) {
    struct Case {
        int startY;
        bool escapes;
    } cases[] = {{779, false}, {780, true}};  // she steps to 780 or 781 in the frame
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        StartArena(2);
        pedestrianY = c.startY;
        lightsOn = true;
        gc().lightson->SetVisible(true);
        Frame();
        EXPECT_EQ(lifeLostPause, c.escapes);
        // An escape costs one life and drops level 2 to level 1. It shows the pause box, turns the
        // lights off and puts her back at y 230.
        EXPECT_EQ(lives, c.escapes ? 4 : 5);
        EXPECT_EQ(level, c.escapes ? 1 : 2);
        EXPECT_EQ(gc().uroven->caption, c.escapes ? "1" : "2");
        if (c.escapes) {
            EXPECT_TRUE(gc().nextlevel->Visible());
            EXPECT_EQ(gc().completedlevel->caption, "you have lost one life");
            EXPECT_EQ(gc().loadinglevel->caption, "reloading level");
            EXPECT_FALSE(gc().lightson->Visible());
            EXPECT_FALSE(lightsOn);
            EXPECT_EQ(pedestrianY, 230);
            EXPECT_TRUE(gc().timercas->Enabled());
            // In the pause the bombs of the level below are written and nothing moves.
            Frame();
            // Two bombs is the count for the level below, level 1.
            EXPECT_EQ(bombCount, 2);
            EXPECT_EQ(pedestrianY, 230);
        }
    }
}

TEST_F(FrameTickTest, ArenaBombStartsTheExplosionThatCostsALife) {
    StartArena(2);
    // The car's offset of 12 from bomb 1 of level 2, at 193 and 530, puts it over that bomb.
    carX = 193 + 12;
    carY = 530 + 12;
    Frame();
    EXPECT_TRUE(explosionPending);
    EXPECT_TRUE(pedestrianWaiting);
    EXPECT_FALSE(carMoving);
    EXPECT_TRUE(gc().explosion->Enabled());
    // Explosion ticks 1 to 15 only advance the animation frame. The 16th tick resets the frame to
    // 0 and only then charges the life, the level drop and the pause.
    for (int i = 1; i <= 15; ++i) {
        explosionTimer(gc());
        EXPECT_EQ(explosionFrame, i);
        EXPECT_TRUE(carExploding);
    }
    EXPECT_EQ(lives, 5);
    explosionTimer(gc());
    EXPECT_EQ(explosionFrame, 0);
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(level, 1);
    EXPECT_TRUE(lifeLostPause);
    EXPECT_FALSE(explosionPending);
    EXPECT_FALSE(carExploding);
    EXPECT_FALSE(gc().explosion->Enabled());
    // A car position of -1000 keeps the car off the screen during the pause.
    EXPECT_EQ(carX, -1000.0);
    EXPECT_TRUE(gc().nextlevel->Visible());
    EXPECT_FALSE(gc().oblast2timer->Enabled()) << "the arena clock runs the pause";
}

TEST_F(FrameTickTest, StreetBombStopsScrollingAndControl) {
    StartStreet(4);
    gc().scroll2->SetEnabled(true);
    // A car at 120 sits 60 pixels left of the bomb, and its box reaches the bomb.
    streetCarX = 180 - 60;  // the car's box reaches the first bomb at 180, 340
    streetCarY = 320;
    Frame();
    EXPECT_TRUE(explosionPending);
    EXPECT_FALSE(streetControlEnabled);
    EXPECT_FALSE(gc().scroll2->Enabled());
    for (int i = 0; i < 16; ++i) explosionTimer(gc());
    EXPECT_EQ(level, 4) << "a street explosion keeps the level number";
    EXPECT_EQ(lives, 4);
    // On the street the pause runs on oblast2timer, whereas in the arena that timer stays off.
    EXPECT_TRUE(gc().oblast2timer->Enabled());
    EXPECT_EQ(streetCarX, -1000.0);
}

TEST_F(FrameTickTest, StreetEndJudgesTheHitsAtThatMoment) {
    struct Case {
        int hits;
        const char* title;
        const char* subtitle;
    } cases[] = {{15, "level completed", "loading next level"},
                 {14, "you have lost one life", "reloading level"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        StartStreet(4);
        gc().ScrollBox1->SetHorzPosition(2350);
        gc().scroll2->SetEnabled(true);
        // Car x 2799 and one scroll2Timer tick bring the car and the view to the street's end, so
        // this frame judges the hits.
        streetCarX = 2799;
        scroll2Timer(gc());
        hitsRequired = 15;
        // At the end, 15 hits against a quota of 15 complete the level, and 14 hits cost a life.
        // Both outcomes switch off scrolling and spawning and start the pause.
        levelHits = c.hits;
        Frame();
        EXPECT_EQ(gc().completedlevel->caption, c.title);
        EXPECT_EQ(gc().loadinglevel->caption, c.subtitle);
        EXPECT_TRUE(gc().oblast2timer->Enabled());
        EXPECT_FALSE(gc().scroll2->Enabled());
        EXPECT_FALSE(gc().randomy->Enabled());
        EXPECT_TRUE(gc().baba2->Enabled()) << "the same frame enables it again";
        EXPECT_TRUE(gameRunning);
    }
}

TEST_F(FrameTickTest, EndOfLevel6AddsTheLivesBonusBeforeTheComparison) {
    WriteScoreFile("Best\r\n1000\r\n");
    StartStreet(6);
    lives = 3;
    ::score = 450;  // 450 + 3 x 200 = 1050 reaches the best
    streetCarX = 2800;
    gc().ScrollBox1->SetHorzPosition(2350);
    Frame();
    EXPECT_EQ(::score, 1050);
    EXPECT_FALSE(gameRunning);
    EXPECT_TRUE(gameOverShown);
    EXPECT_TRUE(gc().save->enabled);
    EXPECT_EQ(gc().yourscore->caption, "1050");
    EXPECT_TRUE(gc().congrat01->Visible());
    EXPECT_TRUE(gc().congrat02->Visible());
    EXPECT_TRUE(gc().Panel16->Visible());
    EXPECT_FALSE(gc().oblast2timer->Enabled());
    // The street car is put back at x 255 once the game ends.
    EXPECT_EQ(streetCarX, 255.0);
    // The game is over: further frames change nothing.
    Frame();
    EXPECT_EQ(::score, 1050);
    // Closing the box hides the congratulations again.
    Image25Click(gc());
    EXPECT_FALSE(gc().congrat01->Visible());
    EXPECT_FALSE(gc().nextlevel->Visible());
    EXPECT_TRUE(gc().Panel1->Visible());
}

TEST_F(FrameTickTest, LosingTheLastLifeOnTheStreetEndsTheGameWithCongratulations) {
    WriteScoreFile("Best\r\n100\r\n");
    StartStreet(5);
    lives = 0;
    ::score = 300;
    Frame();
    // The bonus multiplies by the lives left, so zero lives add nothing. A score of 300 still
    // reaches the stored best of 100.
    EXPECT_EQ(::score, 300) << "no lives, no bonus";
    EXPECT_FALSE(gameRunning);
    EXPECT_TRUE(gameOverShown);
    EXPECT_TRUE(gc().congrat01->Visible());
    EXPECT_TRUE(gc().Panel16->Visible());
    EXPECT_TRUE(gc().save->enabled);
    EXPECT_EQ(gc().yourscore->caption, "300");
    EXPECT_TRUE(app_->TakeMessages().empty());
}

TEST_F(FrameTickTest, ArenaGameOverRepeatsWhileTheGameRuns) {
    StartArena(2);
    lives = 0;
    Frame();
    EXPECT_TRUE(gameOverShown);
    EXPECT_TRUE(gameRunning) << "the arena variant leaves the game running";
    EXPECT_FALSE(gc().congrat01->Visible());
    gc().ListBox1->items.clear();
    // In the arena variant gameOverShown does not stop later frames from filling the table again.
    Frame();
    EXPECT_EQ(gc().ListBox1->items.size(), 2u) << "the table is read again";
}

TEST_F(FrameTickTest, ArenaDrivingWithTheKeyboard) {
    StartArena(1);
    carX = 300;
    carY = 400;
    app_->InjectFocus(true);
    app_->InjectKey(kScancodeUp, true);
    Frame();
    // The Up key moves the car 3 pixels along x in one frame.
    EXPECT_DOUBLE_EQ(carX, 303);
    app_->InjectKey(kScancodeUp, false);
    app_->InjectKey(kScancodeDown, true);
    // The first Down frame brakes the positive speed to zero, and only the next Down frame
    // reverses the car by 3 pixels.
    Frame();  // coasting speed is positive: the brake stops the car
    EXPECT_DOUBLE_EQ(carX, 303);
    EXPECT_EQ(carVelX, 0.0);
    Frame();  // and now it reverses
    EXPECT_DOUBLE_EQ(carX, 300);
    EXPECT_TRUE(carReversing);
}

TEST_F(FrameTickTest, StreetCarStaysInItsLanesAndInTheView) {
    StartStreet(5);
    gc().ScrollBox1->SetHorzPosition(100);
    streetCarX = 90;
    streetCarY = 200;
    Frame();
    // The car is clamped to at least 5 pixels inside the view (100 + 5) and to the top lane at y
    // 250.
    EXPECT_EQ(streetCarX, 105.0);
    EXPECT_EQ(streetCarY, 250.0);
    EXPECT_FALSE(gc().ScrollBox1->vert.visible);
    // A street level shows "00" with the clock timer off. Level 5's quota is 17.
    EXPECT_EQ(gc().cas->caption, "00");
    EXPECT_FALSE(gc().timercas->Enabled());
    EXPECT_EQ(hitsRequired, 17);
}

}  // namespace
