// Hit bookkeeping, the two splat slots, splat fading and the bomb and explosion pictures.
#include "world/shared_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "state_fixture.h"
#include "world/game_state.h"

namespace {

using SharedRulesTest = GameStateTest;

// Four hits in a row. Slots go 0, 1, 0, 1, score rises by 50 each, levelHits counts them, lastHit
// takes the pedestrian's position and the waiting flag clears.
TEST_F(SharedRulesTest, HitsAlternateTheSplatSlotsAndScore50Each) {
    SetGameStartValues();
    struct Hit {
        int px, py;
    } hits[] = {{100, 230}, {200, 240}, {300, 250}, {400, 260}};
    const int expectedSlots[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        pedestrianX = hits[i].px;
        pedestrianY = hits[i].py;
        pedestrianWaiting = true;
        // From the second hit both alphas are set to -60, so the checks show that only the hit
        // slot goes to 255.
        if (i > 0) {
            splatAlpha0 = -60;
            splatAlpha1 = -60;
        }
        RecordPedestrianHit(false);
        EXPECT_EQ(splatSlot, expectedSlots[i]);
        EXPECT_EQ(::score, 50 * (i + 1));
        EXPECT_EQ(levelHits, i + 1);
        EXPECT_EQ(lastHitX, hits[i].px);
        EXPECT_EQ(lastHitY, hits[i].py);
        EXPECT_TRUE(splatsVisible);
        EXPECT_FALSE(pedestrianWaiting);
        EXPECT_EQ(expectedSlots[i] == 0 ? splatAlpha0 : splatAlpha1, 255);
        // Only after the first hit does the other slot hold 255, left by SetGameStartValues.
        EXPECT_EQ(expectedSlots[i] == 0 ? splatAlpha1 : splatAlpha0, i == 0 ? 255 : -60);
    }
}

// A street hit (true) leaves pedestrianWaiting as it was.
TEST_F(SharedRulesTest, StreetHitLeavesTheWaitingFlag) {
    pedestrianWaiting = true;
    RecordPedestrianHit(true);
    EXPECT_TRUE(pedestrianWaiting);
}

// PlanSplats fills out, returns how many to draw, and copies lastHit into the newest slot's
// coordinates.
TEST_F(SharedRulesTest, SplatPlanFollowsTheNewestSlot) {
    SplatDraw out[2];
    // Nothing before the first hit, or while splats are not visible.
    splatsVisible = false;
    splatSlot = 0;
    EXPECT_EQ(PlanSplats(out), 0);
    splatsVisible = true;
    splatSlot = -1;
    EXPECT_EQ(PlanSplats(out), 0);

    // Slot 0 newest, slot 1 never used (-1000): one splat, copied into slot 0.
    splatSlot = 0;
    lastHitX = 120;
    lastHitY = 230;
    // -1000 marks slot 1 as never used, so only one splat is planned.
    splat1X = -1000;
    splatAlpha0 = 200;
    ASSERT_EQ(PlanSplats(out), 1);
    EXPECT_STREQ(out[0].picture, "flek0");
    EXPECT_EQ(out[0].x, 120);
    EXPECT_EQ(out[0].alpha, 200);
    EXPECT_EQ(splat0X, 120);
    EXPECT_EQ(splat0Y, 230);

    // Slot 1 newest: the older slot 0 first, then the new one, copied into slot 1.
    splatSlot = 1;
    lastHitX = 300;
    lastHitY = 231;
    splatAlpha1 = 255;
    // Output is in slot order, slot 0 first, whichever slot is newest.
    ASSERT_EQ(PlanSplats(out), 2);
    EXPECT_STREQ(out[0].picture, "flek0");
    EXPECT_EQ(out[0].x, 120);
    EXPECT_STREQ(out[1].picture, "flek1");
    EXPECT_EQ(out[1].x, 300);
    EXPECT_EQ(out[1].alpha, 255);
    EXPECT_EQ(splat1X, 300);
    EXPECT_EQ(splat1Y, 231);

    // Slot 0 newest again, slot 1 on the ground: both.
    splatSlot = 0;
    // Slot 1 keeps (300, 231) from the step before, so both splats are drawn, slot 0 (now newest,
    // x 50) first.
    lastHitX = 50;
    ASSERT_EQ(PlanSplats(out), 2);
    EXPECT_EQ(out[0].x, 50);
    EXPECT_STREQ(out[1].picture, "flek1");
    EXPECT_EQ(out[1].x, 300);
}

// FadedAlpha subtracts 3 and stops at the int32 minimum, so kMin + 2 and kMin both give kMin.
// Negative values above that are allowed.
TEST_F(SharedRulesTest, FadingFallsBy3AndNeverWraps) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {255, 252},       {1, -2},          {0, -3},     {-300, -303},
        {kMin + 3, kMin}, {kMin + 2, kMin}, {kMin, kMin}};
    for (auto [before, after] : cases) EXPECT_EQ(FadedAlpha(before), after) << before;
}

// Any phase other than 0 or 1 gives null; ExplosionPicture appends the frame number, so 15 gives
// "expl15".
TEST_F(SharedRulesTest, BombAndExplosionPictures) {
    EXPECT_STREQ(BombPicture(0, 0), "bomba0");
    EXPECT_STREQ(BombPicture(0, 1), "bomba1");
    EXPECT_STREQ(BombPicture(2, 1), "bomba31");
    EXPECT_STREQ(BombPicture(4, 0), "bomba50");
    EXPECT_EQ(BombPicture(1, 2), nullptr);
    EXPECT_EQ(BombPicture(1, -1), nullptr);
    EXPECT_EQ(ExplosionPicture(0), "expl0");
    EXPECT_EQ(ExplosionPicture(15), "expl15");
}

// A tie with the best counts as reaching it; 50 below does not.
TEST_F(SharedRulesTest, AnEqualScoreMaySave) {
    EXPECT_TRUE(ScoreReachesBest(10000, 10000));
    EXPECT_TRUE(ScoreReachesBest(10050, 10000));
    EXPECT_FALSE(ScoreReachesBest(9950, 10000));
}

}  // namespace
