// The game speed table and the rule of which levels take which group of values.
#include <gtest/gtest.h>

#include "flow/settings_speed.h"

namespace {

struct SpeedCase {
    int position;
    const char* caption;
    int driveSpeed, turnStep, scroll2Ms, baba2Ms;
};

TEST(SpeedTable, EachPositionSetsItsRow) {
    const SpeedCase cases[] = {
        {0, "slow", 2, 2, 50, 50},
        {1, "normal", 3, 3, 20, 30},
        {2, "fast", 4, 3, 10, 20},
        {3, "fastest", 5, 4, 2, 10},
        // Out-of-range positions take the nearer end rather than reading past the table.
        {-1, "slow", 2, 2, 50, 50},
        {4, "fastest", 5, 4, 2, 10},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.position);
        const SpeedStep& step = SpeedStepAt(c.position);
        EXPECT_EQ(step.caption, c.caption);
        EXPECT_EQ(step.driveSpeed, c.driveSpeed);
        EXPECT_EQ(step.turnStep, c.turnStep);
        EXPECT_EQ(step.scroll2Ms, c.scroll2Ms);
        EXPECT_EQ(step.baba2Ms, c.baba2Ms);
    }
}

TEST(SpeedTable, StartsAtNormal) {
    EXPECT_EQ(SpeedStepAt(kSpeedStartPosition).caption, "normal");
}

TEST(SpeedTable, StreetLevelsTakeTheTimersEverythingElseTheDrivingValues) {
    // -1 is left by an explosion's end, 0 by the exit to the menu.
    const struct {
        int level;
        bool street;
    } cases[] = {{-1, false}, {0, false}, {1, false}, {3, false},
                 {4, true},   {5, true},  {6, true},  {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(SpeedAppliesToStreet(c.level), c.street);
    }
}

}  // namespace
