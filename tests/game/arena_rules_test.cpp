// Arena driving, the wall rule, the escape line, hit and bomb boxes and blocking.
#include "world/arena_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "state_fixture.h"
#include "world/game_state.h"

namespace {

// The field surface size used by every driving frame. Bounds depend on it, as the bounds test
// shows with 800 by 1000.
constexpr int kW = 700;
constexpr int kH = 900;
// Keys left out of a designated initializer are false, so kNone presses nothing.
constexpr DriveKeys kNone{};
constexpr DriveKeys kUp{.up = true};
constexpr DriveKeys kDown{.down = true};
constexpr DriveKeys kLeft{.left = true};
constexpr DriveKeys kUpLeft{.up = true, .left = true};

// One arena frame's driving: motion, then the field bounds.
void Frame(const DriveKeys& keys) {
    DriveArenaCar(keys, kW, kH);
    KeepCarOnField(kW, kH);
}

// The expected car state after one frame, compared field by field with a 1e-9 tolerance.
struct Expect {
    double x, y, vx, vy;
    int angle;
    bool moving;
    bool reversing;
};

struct DriveCase {
    const char* name;
    double x, y, vx, vy;
    int angle;
    bool moving;
    std::vector<DriveKeys> frames;
    std::vector<Expect> after;  // state after each frame
};

// Per-axis parts of speed 3 at a heading in degrees. y grows downward, so heading 90 moves the car
// down.
const double c30 = 3 * std::cos(30 * M_PI / 180), s30 = 3 * std::sin(30 * M_PI / 180);
const double c200 = 3 * std::cos(200 * M_PI / 180), s200 = 3 * std::sin(200 * M_PI / 180);
const double c45 = 3 * std::cos(45 * M_PI / 180), s45 = 3 * std::sin(45 * M_PI / 180);

// Worked frames: at heading 0, x goes 300, 303, 306. Coasting multiplies speed by 0.92, so 3
// becomes 2.76 and x 302.76. Steering left under power takes heading 10 to 8. Backward from
// forward speed first stops the car, then reverses at steady speed. From a standstill at heading
// 200, reverse alternates with standing. A motion that would take x below the left bound of 100 is
// cut, stopping the car.
const DriveCase kDriveCases[] = {
    {"heading 0 forward moves right",
     300,
     400,
     0,
     0,
     0,
     false,
     {kUp, kUp},
     {{303, 400, 3, 0, 0, true, false}, {306, 400, 3, 0, 0, true, false}}},
    {"heading 90 forward moves down",
     300,
     400,
     0,
     0,
     90,
     false,
     {kUp},
     {{300 + 3 * std::cos(M_PI / 2), 403, 3 * std::cos(M_PI / 2), 3, 90, true, false}}},
    {"coasting shrinks the speed by 0.92 and cannot steer",
     300,
     400,
     3,
     0,
     0,
     false,
     {kLeft, kLeft},
     {{302.76, 400, 2.76, 0, 0, false, false},
      {302.76 + 2.76 * 0.92, 400, 2.76 * 0.92, 0, 0, false, false}}},
    {"steering under power turns by turnStep",
     300,
     400,
     0,
     0,
     10,
     true,
     {kUpLeft},
     {{300 + 3 * std::cos(8 * M_PI / 180), 400 + 3 * std::sin(8 * M_PI / 180),
       3 * std::cos(8 * M_PI / 180), 3 * std::sin(8 * M_PI / 180), 8, true, false}}},
    {"backward at heading 30 stops, then reverses steadily",
     300,
     400,
     c30,
     s30,
     30,
     true,
     {kDown, kDown, kDown},
     {{300, 400, 0, 0, 30, false, false},
      {300 - c30, 400 - s30, -c30, -s30, 30, true, true},
      {300 - 2 * c30, 400 - 2 * s30, -c30, -s30, 30, true, true}}},
    {"backward at heading 200 reverses at once, then alternates with standing",
     300,
     400,
     0,
     0,
     200,
     false,
     {kDown, kDown, kDown},
     {{300 - c200, 400 - s200, -c200, -s200, 200, true, true},
      {300 - c200, 400 - s200, 0, 0, 200, false, true},
      {300 - 2 * c200, 400 - 2 * s200, -c200, -s200, 200, true, true}}},
    {"at the left edge heading 45 moves right only, then diagonally",
     100,
     400,
     0,
     0,
     45,
     false,
     {kUp, kUp},
     {{100 + c45, 400, c45, 0, 45, true, false},
      {100 + 2 * c45, 400 + s45, c45, s45, 45, true, false}}},
    {"into the left edge at heading 135 it stays at 100, stopped",
     100,
     400,
     0,
     0,
     135,
     false,
     {kUp, kUp, kUpLeft},
     {{100, 400, 0, 0, 135, false, false},
      {100, 400, 0, 0, 135, false, false},
      {100, 400, 0, 0, 135, false, false}}},
    {"the backward key moves it off the left edge at heading 135",
     100,
     400,
     0,
     0,
     135,
     false,
     {kDown},
     {{100 - 3 * std::cos(135 * M_PI / 180), 400, -3 * std::cos(135 * M_PI / 180), 0, 135, true,
       true}}},
};

using ArenaDriveTest = GameStateTest;

TEST_F(ArenaDriveTest, FramesOfDriving) {
    for (const DriveCase& dc : kDriveCases) {
        SCOPED_TRACE(dc.name);
        // Each case starts from reset globals, so carReversing and other fields the case does not
        // set carry nothing over from the previous case.
        ResetEveryGameVariable();
        carX = dc.x;
        carY = dc.y;
        carVelX = dc.vx;
        carVelY = dc.vy;
        carAngle = dc.angle;
        carMoving = dc.moving;
        for (std::size_t f = 0; f < dc.frames.size(); ++f) {
            SCOPED_TRACE(f);
            Frame(dc.frames[f]);
            const Expect& e = dc.after[f];
            EXPECT_NEAR(carX, e.x, 1e-9);
            EXPECT_NEAR(carY, e.y, 1e-9);
            EXPECT_NEAR(carVelX, e.vx, 1e-9);
            EXPECT_NEAR(carVelY, e.vy, 1e-9);
            EXPECT_EQ(carAngle, e.angle);
            EXPECT_EQ(carMoving, e.moving);
            EXPECT_EQ(carReversing, e.reversing);
        }
    }
}

// Headings run from 0 to 360. 358 plus 2 is 360, which passes 359 and becomes 0. 0 minus 2 and 1
// minus 2 both become 360. Reversing flips the steering direction, and left with right leaves the
// heading unchanged.
TEST_F(ArenaDriveTest, HeadingWrapsAtBothEnds) {
    struct Case {
        int start;
        DriveKeys keys;
        bool reversing;
        int expected;
    } cases[] = {
        {358, {.up = true, .right = true}, false, 0},  // 360 > 359 becomes 0
        {0, {.up = true, .left = true}, false, 360},   // -2 < 0 becomes 360
        {1, {.up = true, .left = true}, false, 360},   // -1 too
        {358, {.up = true, .left = true}, true, 0},    // reversing inverts the steering
        {100, {.up = true, .left = true, .right = true}, false, 100},  // both cancel out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ResetEveryGameVariable();
        carX = 300;
        carY = 400;
        carAngle = c.start;
        carMoving = true;
        carReversing = c.reversing;
        DriveArenaCar(c.keys, kW, kH);
        EXPECT_EQ(carAngle, c.expected);
    }
}

TEST_F(ArenaDriveTest, PictureAngleIn256ths) {
    // Every pair fits degrees times 255 / 360, truncated. 90 gives 63.75, so 63, and 180 gives
    // 127.5, so 127.
    const std::pair<int, int> cases[] = {{0, 0}, {90, 63}, {180, 127}, {359, 254}, {360, 255}};
    for (auto [deg, unit] : cases) EXPECT_EQ(PictureAngle(deg), unit) << deg;
}

// For 700 by 900 the car is kept within x 100 to 600 and y 290 to 780. For 800 by 1000 the limits
// are 100 to 700 and 290 to 880. A correction zeroes the x speed and clears moving and reversing;
// an in-range car keeps all three.
TEST_F(ArenaDriveTest, FieldBoundsStopTheCarAndFollowTheSurfaceSize) {
    struct Case {
        int w, h;
        double x, y, ex, ey;
    } cases[] = {
        {700, 900, 99.5, 500, 100, 500}, {700, 900, 601, 500, 600, 500},
        {700, 900, 300, 289, 300, 290},  {700, 900, 300, 781, 300, 780},
        {800, 1000, 690, 870, 690, 870}, {800, 1000, 701, 881, 700, 880},
    };
    for (const Case& c : cases) {
        ResetEveryGameVariable();
        carX = c.x;
        carY = c.y;
        carVelX = 2;
        carVelY = 2;
        carMoving = carReversing = true;
        KeepCarOnField(c.w, c.h);
        EXPECT_EQ(carX, c.ex);
        EXPECT_EQ(carY, c.ey);
        const bool corrected = c.x != c.ex || c.y != c.ey;
        EXPECT_EQ(carVelX, corrected ? 0.0 : 2.0);
        EXPECT_EQ(carMoving, !corrected);
        EXPECT_EQ(carReversing, !corrected);
    }
}

// She escapes only when her y is greater than the height minus 120. For height 900, 780 is not an
// escape and 781 is; for height 800, 681 is.
TEST_F(ArenaDriveTest, EscapeLineIsStrictlyBelowHeightMinus120) {
    const std::pair<int, bool> cases[] = {{779, false}, {780, false}, {781, true}};
    for (auto [y, escaped] : cases) {
        pedestrianY = y;
        EXPECT_EQ(PedestrianEscaped(900), escaped) << y;
    }
    pedestrianY = 681;
    EXPECT_TRUE(PedestrianEscaped(800));
}

// Her centre is her corner plus 30. A hit needs her centre within 43 across and 40 down of the
// car: corner x 313 gives 343, a gap of 43, while 314 gives 44 and misses.
TEST_F(ArenaDriveTest, PedestrianHitBoxIs43By40AroundTheCarCentre) {
    struct Case {
        int px, py;
        bool hit;
    } cases[] = {
        // car centre (300, 400); her centre is her corner + 30
        {313, 410, true}, {314, 410, false}, {227, 410, true}, {226, 410, false},
        {270, 410, true}, {270, 411, false}, {270, 330, true}, {270, 329, false},
    };
    for (const Case& c : cases) {
        carX = 300;
        carY = 400;
        pedestrianX = c.px;
        pedestrianY = c.py;
        EXPECT_EQ(ArenaCarHitsPedestrian(), c.hit) << c.px << "," << c.py;
    }
}

// The bomb's test point is its corner plus 12, with the same 43 by 40 box. bx 331 gives 343, which
// hits; bx 332 misses.
TEST_F(ArenaDriveTest, BombHitBoxUsesThePoint12Inside) {
    struct Case {
        int bx, by;
        bool hit;
    } cases[] = {
        {331, 428, true}, {332, 428, false}, {245, 428, true}, {244, 428, false},
        {300, 428, true}, {300, 429, false}, {300, 348, true}, {300, 347, false},
    };
    for (const Case& c : cases) {
        carX = 300;
        carY = 400;
        EXPECT_EQ(ArenaCarTouchesBomb(c.bx, c.by), c.hit) << c.bx << "," << c.by;
    }
}

// Only a car with no downward speed blocks her. A negative vy counts as stopped. The car must also
// be close below her: y 320 blocks her at 240, y 385 is too far, and y 300 is too level.
TEST_F(ArenaDriveTest, AStoppedCarJustBelowHerBlocksHer) {
    struct Case {
        const char* name;
        double vx, vy, x, y;
        int px, py;
        bool blocks;
    } cases[] = {
        {"stopped right below", 0, 0, 300, 320, 280, 240, true},
        {"moving down", 0, 1, 300, 320, 280, 240, false},
        {"reversing upwards still counts as stopped", 0, -3, 300, 320, 280, 240, true},
        {"too far below", 0, 0, 300, 385, 280, 240, false},
        {"beside her on the left", 0, 0, 190, 320, 280, 240, false},
        {"touching her left edge", 0, 0, 235, 320, 280, 240, true},
        {"car level with her feet", 0, 0, 300, 300, 280, 240, false},
    };
    for (const Case& c : cases) {
        carVelX = c.vx;
        carVelY = c.vy;
        carX = c.x;
        carY = c.y;
        pedestrianX = c.px;
        pedestrianY = c.py;
        EXPECT_EQ(CarBlocksPedestrian(), c.blocks) << c.name;
    }
}

// Left is checked before right, and right before down, so down with left shows "autol". Reversing
// selects the "c" variants of left and right. Up, or no key at all, shows "ship".
TEST_F(ArenaDriveTest, CarPictureFollowsTheKeysInOrder) {
    struct Case {
        DriveKeys keys;
        bool reversing;
        const char* picture;
    } cases[] = {
        {{.left = true}, true, "autolc"},
        {{.left = true}, false, "autol"},
        {{.right = true}, true, "autorc"},
        {{.right = true}, false, "autop"},
        {{.down = true}, false, "autocouva"},
        {{.down = true, .left = true}, false, "autol"},
        {kNone, false, "ship"},
        {kUp, true, "ship"},
    };
    for (const Case& c : cases) {
        carReversing = c.reversing;
        EXPECT_STREQ(ArenaCarPicture(c.keys), c.picture);
    }
}

// The view moves in steps of 5. With viewY 0, y 452 moves it to 5 and 451 leaves it. With viewY
// 100, y 399 moves it up to 95, 400 leaves it, and 560 moves it down to 105.
TEST_F(ArenaDriveTest, ViewFollowsTheCarInStepsOf5) {
    // The control sits at -1 - viewY in the box, so the lower threshold is 451 + viewY.
    struct Case {
        double y;
        int viewY, expected;
    } cases[] = {{452, 0, 5}, {451, 0, 0}, {399, 100, 95}, {400, 100, 100}, {560, 100, 105}};
    for (const Case& c : cases) {
        EXPECT_EQ(FollowCarVertically(c.y, c.viewY, -1 - c.viewY, 600), c.expected) << c.y;
    }
}

// An escape drops one level and one life, starts the pause, switches the lights off and resets the
// time to 60. It parks the car at (100, 350) with heading 0 and puts the pedestrian back at y 230.
TEST_F(ArenaDriveTest, EscapeCostsALifeAndParksTheCar) {
    level = 2;
    lives = 3;
    carX = 400;
    carAngle = 77;
    lightsOn = true;
    timeLeft = 12;
    ResetAfterEscape();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(lives, 2);
    EXPECT_TRUE(lifeLostPause);
    EXPECT_FALSE(lightsOn);
    EXPECT_EQ(timeLeft, 60);
    EXPECT_EQ(carX, 100.0);
    EXPECT_EQ(carY, 350.0);
    EXPECT_EQ(carAngle, 0);
    EXPECT_EQ(pedestrianY, 230);
}

}  // namespace
