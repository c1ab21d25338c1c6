// Street lanes, view limits, the own-movement limit, the end at 2800 and the hit boxes.
#include "world/street_rules.h"

#include <gtest/gtest.h>

#include "state_fixture.h"
#include "world/game_state.h"

namespace {

using StreetRulesTest = GameStateTest;

// Each case places the car, drives once and checks the position. Left and right move one pixel
// between lanes 250 and 410, and up and down move 2 pixels. With the view past 2250 the keys no
// longer move the car along the street.
TEST_F(StreetRulesTest, LanesAndViewLimits) {
    struct Case {
        const char* name;
        DriveKeys keys;
        int viewX;
        double x, y, ex, ey;
    } cases[] = {
        {"lane up", {.left = true}, 0, 100, 300, 100, 299},
        {"lane down", {.right = true}, 0, 100, 300, 100, 301},
        {"top lane holds", {.left = true}, 0, 100, 250, 100, 250},
        {"bottom lane holds", {.right = true}, 0, 100, 410, 100, 410},
        {"forward 2 px", {.up = true}, 0, 100, 300, 102, 300},
        {"backward 2 px", {.down = true}, 0, 100, 300, 98, 300},
        {"left edge of the view, backward: put back, then 2 px behind",
         {.down = true},
         500,
         505,
         300,
         503,
         300},
        {"right edge of the view, forward: put back, then 2 px ahead",
         {.up = true},
         500,
         1100,
         300,
         1102,
         300},
        {"own movement still works at view 2250", {.up = true}, 2250, 2400, 300, 2402, 300},
        {"no own movement past view 2250", {.up = true}, 2251, 2400, 300, 2400, 300},
        {"no holding back past view 2250", {.down = true}, 2251, 2400, 300, 2400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        streetCarX = c.x;
        streetCarY = c.y;
        DriveStreetCar(c.keys, c.viewX);
        EXPECT_EQ(streetCarX, c.ex);
        EXPECT_EQ(streetCarY, c.ey);
    }
}

// The end counts from x 2800 on; 2799.5 is still short.
TEST_F(StreetRulesTest, EndOfTheStreetAt2800) {
    const std::pair<double, bool> cases[] = {{2799.0, false}, {2799.5, false}, {2800.0, true}};
    for (auto [x, end] : cases) {
        streetCarX = x;
        EXPECT_EQ(StreetEndReached(), end) << x;
    }
}

// Each edge of the box is a hit, and one pixel beyond it misses.
TEST_F(StreetRulesTest, PedestrianHitBox) {
    struct Case {
        int px, py;
        bool hit;
    } cases[] = {
        // car corner (1000, 300): x in [950, 1070], y in [255, 340]
        {950, 300, true},  {949, 300, false},  {1070, 300, true}, {1071, 300, false},
        {1000, 255, true}, {1000, 254, false}, {1000, 340, true}, {1000, 341, false},
    };
    for (const Case& c : cases) {
        streetCarX = 1000;
        streetCarY = 300;
        pedestrianX = c.px;
        pedestrianY = c.py;
        EXPECT_EQ(StreetCarHitsPedestrian(), c.hit) << c.px << "," << c.py;
    }
}

// Boxes that only touch at an edge meet. A bomb at x 978 spans 978..1000 and meets the car's edge
// at 1000; at 977 it ends at 999.
TEST_F(StreetRulesTest, BombBoxMeetsTheCarBoxEdgesIncluded) {
    struct Case {
        int bx, by;
        bool hit;
    } cases[] = {
        // car box (1000..1080, 300..340), bomb box (bx..bx+22, by..by+22)
        {1080, 320, true}, {1081, 320, false}, {978, 320, true},  {977, 320, false},
        {1040, 340, true}, {1040, 341, false}, {1040, 278, true}, {1040, 277, false},
    };
    for (const Case& c : cases) {
        streetCarX = 1000;
        streetCarY = 300;
        EXPECT_EQ(StreetCarTouchesBomb(c.bx, c.by), c.hit) << c.bx << "," << c.by;
    }
}

TEST_F(StreetRulesTest, SheHasCrossedOutsideTheLanes) {
    const std::pair<int, bool> cases[] = {{239, true}, {240, false}, {410, false}, {411, true}};
    for (auto [y, crossed] : cases) {
        pedestrianY = y;
        EXPECT_EQ(PedestrianCrossed(), crossed) << y;
    }
}

// Directions 0 and 1 each have two pictures chosen by walkFrame; any other direction gives null.
TEST_F(StreetRulesTest, PedestrianPictureByDirectionAndStep) {
    struct Case {
        int dir;
        bool step;
        const char* picture;
    } cases[] = {{0, true, "babka"},
                 {0, false, "babka2"},
                 {1, true, "babkab"},
                 {1, false, "babka2b"},
                 {2, true, nullptr}};
    for (const Case& c : cases) {
        pedestrianDirection = c.dir;
        walkFrame = c.step;
        const char* got = StreetPedestrianPicture();
        if (c.picture) {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, c.picture);
        } else {
            EXPECT_EQ(got, nullptr);
        }
    }
}

// Levels 4 to 6 give 15, 17 and 22, the level table's quotas; level 3 gives 25, its own table
// quota.
TEST_F(StreetRulesTest, StreetQuotas) {
    EXPECT_EQ(StreetQuota(4, 0), 15);
    EXPECT_EQ(StreetQuota(5, 0), 17);
    EXPECT_EQ(StreetQuota(6, 0), 22);
    EXPECT_EQ(StreetQuota(3, 25), 25);
}

}  // namespace
