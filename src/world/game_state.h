// The street world's state: every game variable, the level table and the start assignments.
#pragma once

#include <array>
#include <cstdint>

// ---- Game and level -------------------------------------------------------------------------
inline bool gameRunning = false;       // a game is in progress; while false the frame tick idles
inline std::int32_t level = 1;         // current level 1..6; 0 after leaving to the main menu
inline std::int32_t lives = 5;         // lives left; the game ends below 1
inline std::int32_t score = 0;         // points of the current game (50 per old lady)
inline std::int32_t levelHits = 0;     // old ladies hit in this attempt at this level, >= 0
inline std::int32_t hitsRequired = 0;  // quota of the current level, from the level table
inline std::int32_t bombCount = 0;     // bombs of the current level 0..5, from the level table
inline std::int32_t timeLeft = 60;     // seconds left on the arena level clock, 60..0
inline std::int32_t nextLevelCountdown = 5;  // seconds shown on the transition panel, 5..-1
inline bool lifeLostPause = false;           // a life was lost; the arena logic is frozen
inline bool gameOverShown = false;           // the game-over panel is up
inline bool soundOn = true;                  // sound effects and music on
inline bool lightsOn = false;        // headlights: the cone `svetlo` is drawn ahead of the car
inline std::int32_t turnStep = 2;    // arena steering, degrees per frame (speed track bar)
inline std::int32_t driveSpeed = 3;  // arena driving speed, pixels per frame (speed track bar)

// ---- Car in arena levels --------------------------------------------------------------------
inline double carX = 200.0;        // car centre x, pixels, within [100, surface width - 100]
inline double carY = 350.0;        // car centre y, pixels, within [290, surface height - 120]
inline double carVelX = 0.0;       // x displacement per frame, pixels
inline double carVelY = 0.0;       // y displacement per frame, pixels
inline std::int32_t carAngle = 0;  // heading in whole degrees 0..360; 0 is +x, 90 is down
inline bool carMoving = false;     // under power this frame; steering only works while set
inline bool carReversing = false;  // driving backwards: steering inverted, reverse pictures
inline bool carExploding = false;  // explosion animation runs; the car neither moves nor shows

// ---- Car in street levels -------------------------------------------------------------------
inline double streetCarX = 0.0;  // car top-left x, within [viewX + 5, viewX + 600]; ends at 2800
inline double streetCarY = 0.0;  // car top-left y, pixels, within [250, 410]
inline bool streetControlEnabled = false;  // the player may move the car (cleared by a bomb)

// ---- Old lady -------------------------------------------------------------------------------
inline std::int32_t pedestrianX = 0;    // top-left x of her 60 x 60 picture
inline std::int32_t pedestrianY = 230;  // top-left y: 230 in the arena, 240 or 410 in the street
inline std::int32_t pedestrianDirection = 0;  // street: 0 crosses downwards, 1 upwards
inline bool walkFrame = false;                // walking step: 1 draws `babka`, 0 draws `babka2`
inline bool pedestrianWaiting = false;  // she stands still (car in her way, or a bomb went off)

// ---- Blood splats ---------------------------------------------------------------------------
inline bool splatsVisible = false;   // false until the run's first hit, then true for good
inline std::int32_t splatSlot = -1;  // slot 0/1 holding the newest splat; -1 = none this game
inline std::int32_t lastHitX = 0;    // where the old lady stood at the last hit; -1000 = none
inline std::int32_t lastHitY = 0;    // (top-left of her picture)
inline std::int32_t splat0X = 0;     // position of splat slot 0 (`flek0`); -1000 = none
inline std::int32_t splat0Y = 0;
inline std::int32_t splat1X = 0;  // position of splat slot 1 (`flek1`); -1000 = none
inline std::int32_t splat1Y = 0;
inline std::int32_t splatAlpha0 = 0;  // opacity of slot 0: 255 fresh, falls by 3 per fade tick
inline std::int32_t splatAlpha1 = 0;  // opacity of slot 1; 0 or below draws nothing

// ---- Bombs and explosion --------------------------------------------------------------------
inline std::int32_t bomb1X = 0, bomb1Y = 0;  // top-left corners of the 22 x 22 bombs,
inline std::int32_t bomb2X = 0, bomb2Y = 0;  // written every frame from the level table
inline std::int32_t bomb3X = 0, bomb3Y = 0;
inline std::int32_t bomb4X = 0, bomb4Y = 0;
inline std::int32_t bomb5X = 0, bomb5Y = 0;
inline std::int32_t bombBlinkPhase =
    0;                                 // 0 or 1, inverted every 2000 ms; picks each bomb's picture
inline bool explosionPending = false;  // the car touched a bomb; the explosion timer is kept on
inline std::int32_t explosionFrame = 0;  // explosion picture 0..15 (`expl0` .. `expl15`)

// ---- Score submission -----------------------------------------------------------------------
inline bool mailFieldsDefault = false;  // the mail form's boxes are taken to hold sample texts

// ---- Level table ----------------------------------------------------------------------------
struct BombPos {
    std::int32_t x;  // arena: surface x; street: offset from viewX
    std::int32_t y;
};

struct LevelConfig {
    bool street;                   // levels 4..6 scroll; 1..3 are arena fields
    std::int32_t bombCount;        // bombs used, 2..5
    std::int32_t hitsRequired;     // quota of old ladies
    std::array<BombPos, 5> bombs;  // only the first bombCount are used
};

inline constexpr std::array<LevelConfig, 6> kLevels{{
    {false, 2, 15, {{{193, 530}, {480, 530}, {0, 0}, {0, 0}, {0, 0}}}},
    {false, 4, 20, {{{193, 530}, {480, 530}, {330, 360}, {330, 690}, {0, 0}}}},
    {false, 5, 25, {{{190, 360}, {480, 360}, {335, 530}, {190, 690}, {480, 690}}}},
    {true, 3, 15, {{{180, 340}, {360, 340}, {540, 340}, {0, 0}, {0, 0}}}},
    {true, 4, 17, {{{180, 285}, {540, 285}, {180, 385}, {540, 385}, {0, 0}}}},
    {true, 5, 22, {{{180, 285}, {500, 285}, {180, 385}, {500, 385}, {340, 340}}}},
}};

// The level table row for `lvl` (1..6), or nullptr for any other number.
const LevelConfig* LevelConfigFor(std::int32_t lvl);

// Writes bombCount, hitsRequired and the used bomb positions of `lvl`; street bombs are
// offsets from `viewX`. Unused bomb positions keep their earlier values. Other levels: no change.
void ApplyLevelTable(std::int32_t lvl, std::int32_t viewX);

// The bomb variables by index 0..4, for loops over the bombs.
std::int32_t& BombX(int index);
std::int32_t& BombY(int index);

// The splats and the last hit forgotten: nothing of earlier hits is left on the road.
void ClearSplats();

// The arena car at rest at (x, y) facing right, and the old lady back at the top of the field,
// standing with her first picture.
void ParkCarAndPedestrian(double x, double y);

// Program-start values (the window's start-up handler).
void SetProgramStartValues();

// Game-start values (the main menu's start button).
void SetGameStartValues();

// The lives, the clock, the driving values and the countdowns, set alike by the window's
// start-up and by every game start.
void SetPlayStartValues();
