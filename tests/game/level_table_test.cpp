// The level table: quotas, bomb counts and positions, and street bombs riding with the view.
#include <gtest/gtest.h>

#include "state_fixture.h"
#include "world/game_state.h"

namespace {

// One expected row per level: street or not, bomb count, hit quota, and up to five positions. Only
// the first `bombs` positions are checked.
struct LevelRow {
    int level;
    bool street;
    int bombs;
    int quota;
    std::array<BombPos, 5> positions;
};

// Street rows (levels 4 to 6) hold x relative to the view; the test adds viewX to them.
const LevelRow kRows[] = {
    {1, false, 2, 15, {{{193, 530}, {480, 530}}}},
    {2, false, 4, 20, {{{193, 530}, {480, 530}, {330, 360}, {330, 690}}}},
    {3, false, 5, 25, {{{190, 360}, {480, 360}, {335, 530}, {190, 690}, {480, 690}}}},
    {4, true, 3, 15, {{{180, 340}, {360, 340}, {540, 340}}}},
    {5, true, 4, 17, {{{180, 285}, {540, 285}, {180, 385}, {540, 385}}}},
    {6, true, 5, 22, {{{180, 285}, {500, 285}, {180, 385}, {500, 385}, {340, 340}}}},
};

using LevelTableTest = GameStateTest;

TEST_F(LevelTableTest, EveryLevelWritesItsQuotaBombsAndPositions) {
    // A nonzero offset, so a street row written without the view would not match.
    const int viewX = 1234;
    for (const LevelRow& row : kRows) {
        SCOPED_TRACE(row.level);
        ApplyLevelTable(row.level, viewX);
        EXPECT_EQ(bombCount, row.bombs);
        EXPECT_EQ(hitsRequired, row.quota);
        // Arena rows get offset 0. On the street, level 4's first bomb is expected at 180 + 1234 =
        // 1414.
        const int offset = row.street ? viewX : 0;
        for (int i = 0; i < row.bombs; ++i) {
            EXPECT_EQ(BombX(i), row.positions[i].x + offset) << "bomb " << i + 1;
            EXPECT_EQ(BombY(i), row.positions[i].y) << "bomb " << i + 1;
        }
        // ASSERT ends this row before the dereference below when a level has no config.
        ASSERT_NE(LevelConfigFor(row.level), nullptr);
        EXPECT_EQ(LevelConfigFor(row.level)->street, row.street);
    }
}

// Level 1 writes only two bombs, so bombs 3 to 5 keep level 3's values, such as bomb 3 x 335 and
// bomb 5 y 690.
TEST_F(LevelTableTest, UnusedBombsKeepTheValuesOfAnEarlierLevel) {
    ApplyLevelTable(3, 0);
    ApplyLevelTable(1, 0);
    EXPECT_EQ(bombCount, 2);
    EXPECT_EQ(bomb3X, 335);
    EXPECT_EQ(bomb5Y, 690);
}

// Levels -1, 0 and 7 leave the preset 9s and the zeroed bombs as they were, and have no config.
TEST_F(LevelTableTest, LevelsOutsideOneToSixWriteNothing) {
    for (int lvl : {-1, 0, 7}) {
        SCOPED_TRACE(lvl);
        // Reset on each round so bomb1X starts at 0.
        ResetEveryGameVariable();
        bombCount = 9;
        hitsRequired = 9;
        ApplyLevelTable(lvl, 0);
        EXPECT_EQ(bombCount, 9);
        EXPECT_EQ(hitsRequired, 9);
        EXPECT_EQ(bomb1X, 0);
        EXPECT_EQ(LevelConfigFor(lvl), nullptr);
    }
}

// SetGameStartValues overwrites a played game. Hit and splat coordinates go to -1000, the value
// PlanSplats treats as never used, and the car goes to (200, 330), not the fixture's 350.
TEST_F(LevelTableTest, StartAssignmentsGiveAFreshGame) {
    ::score = 700;
    level = 5;
    splatSlot = 1;
    lastHitX = 12;
    carY = 500;
    mailFieldsDefault = false;
    SetGameStartValues();
    EXPECT_EQ(::score, 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(splatSlot, -1);
    EXPECT_EQ(lastHitX, -1000);
    EXPECT_EQ(splat1Y, -1000);
    EXPECT_EQ(splatAlpha0, 255);
    EXPECT_EQ(carX, 200.0);
    EXPECT_EQ(carY, 330.0);
    EXPECT_TRUE(mailFieldsDefault);
}

}  // namespace
