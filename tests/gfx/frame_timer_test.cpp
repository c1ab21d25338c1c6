// The frame timer on a virtual clock: when idle turns tick, LagCount, the frame-rate
// measurement and activation.
#include "gfx/frame_timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace gfx {
namespace {

// Each test gets a fresh virtual clock and a timer bound to it, and every lag the timer passes to
// OnTimer is appended to lags, so a test can check the whole sequence of ticks after several
// turns.
struct TimerFixture : ::testing::Test {
    ui::VirtualClock clock;
    FrameTimer timer{clock};
    std::vector<int> lags;

    void SetUp() override {
        // SetUp runs after the members are built and before any test body calls Loaded, so every
        // tick in a fixture test reaches this handler unless the test replaces it.
        timer.OnTimer = [this](FrameTimer&, int lag) { lags.push_back(lag); };
    }
    // Advances the clock and gives the timer one idle turn.
    bool TurnAfter(std::uint32_t ms) {
        clock.Advance(ms);
        return timer.Idle();
    }
};

// Worked cases: interval 1000 after 2500 ms gives lag 2 (whole intervals, truncated); 999 ms gives
// no tick; interval 0 after 0 ms still ticks with lag 1, so lag is at least 1; interval -5 is
// scheduled like 0 but divides as 1, so 7 ms gives lag 7.
TEST_F(TimerFixture, LagCountTable) {
    const struct {
        const char* label;
        int interval;
        std::uint32_t elapsed;
        bool ticks;
        int lag;
    } cases[] = {
        {"interval 0 ticks at once with lag at least 1", 0, 0, true, 1},
        {"interval 0, 16 ms", 0, 16, true, 16},
        {"interval 1000, 2500 ms", 1000, 2500, true, 2},
        {"interval 1000, 999 ms", 1000, 999, false, 0},
        {"interval 1000, exactly 1000 ms", 1000, 1000, true, 1},
        {"negative interval schedules as 0", -5, 0, true, 1},
        {"negative interval divides by 1", -5, 7, true, 7},
        {"interval 1", 1, 5, true, 5},
    };
    for (const auto& c : cases) {
        // Each case builds its own clock and timer instead of using the fixture's, so one case's
        // tick time cannot move the next case's schedule.
        ui::VirtualClock clock;
        FrameTimer timer(clock);
        // Starts at 0 so a case that does not tick reports lag 0.
        int lag = 0;
        timer.OnTimer = [&](FrameTimer&, int l) { lag = l; };
        timer.SetInterval(c.interval);
        timer.Loaded();
        clock.Advance(c.elapsed);
        EXPECT_EQ(timer.Idle(), c.ticks) << c.label;
        EXPECT_EQ(lag, c.lag) << c.label;
    }
}

// The tick at 2500 becomes the new base, so 600 ms later (3100) is not due, and 400 more (3000 ms
// after that tick... 1000 ms after it) is; after that tick a full 1000 ms is due again.
TEST_F(TimerFixture, NextTickIsMeasuredFromTheLastTickNotTheSchedule) {
    timer.SetInterval(1000);
    timer.Loaded();
    EXPECT_TRUE(TurnAfter(2500));
    EXPECT_FALSE(TurnAfter(600));  // 600 since the tick at 2500, not 100 past 3000
    EXPECT_TRUE(TurnAfter(400));
    EXPECT_EQ(lags, (std::vector<int>{2, 1}));
    EXPECT_EQ(timer.MsUntilDue(), 1000u);
}

// The clock starts 16 ms before the 32-bit wrap and reads 0x10 after advancing 0x20, yet the lag
// is 0x20, so elapsed time is measured across the wrap.
TEST_F(TimerFixture, ClockWrapDoesNoHarm) {
    clock.Set(0xFFFFFFF0u);
    timer.SetInterval(0);
    timer.Loaded();
    EXPECT_TRUE(TurnAfter(0x20));
    EXPECT_EQ(lags.back(), 0x20);
}

TEST_F(TimerFixture, FramesPerSecondChangesOnlyAfterAWholeSecond) {
    timer.SetInterval(0);
    timer.Loaded();
    // The phases are cumulative: 59 x 16 = 944 ms with no reading yet, then 56 ms more makes 1000
    // ms with 60 ticks; 600 ms later the value is unchanged, and after 400 more the second second
    // had 50 ticks; 3 ticks over 1200 ms is 2.5, read as 2; one tick over 1000 ms is 1.
    const struct {
        int turns;
        std::uint32_t step_ms;
        int expected_fps;
    } phases[] = {
        {59, 16, 0},   // 944 ms: no measurement yet
        {1, 56, 60},   // 60 ticks in 1000 ms
        {30, 20, 60},  // 600 ms into the next second: unchanged
        {20, 20, 50},  // 50 ticks in 1000 ms
        {3, 400, 2},   // 3 ticks in 1200 ms: 2.5, rounded half to even
        {1, 1000, 1},  // a single slow frame
    };
    for (const auto& p : phases) {
        // With interval 0 every turn must tick; ASSERT stops the test at the first miss rather
        // than let later phases be shifted.
        for (int i = 0; i < p.turns; ++i) ASSERT_TRUE(TurnAfter(p.step_ms));
        EXPECT_EQ(timer.FramesPerSecond(), p.expected_fps) << p.turns << " x " << p.step_ms;
    }
}

// A tick needs both Loaded and enabled; the first tick has lag 10, not 30, so time before loading
// and enabling is not counted, and disabling again also clears Running.
TEST_F(TimerFixture, NothingBeforeLoadingOrWhileDisabled) {
    timer.SetInterval(0);
    EXPECT_FALSE(TurnAfter(10));  // window not loaded yet
    timer.SetEnabled(false);
    timer.Loaded();
    EXPECT_FALSE(TurnAfter(10));
    timer.SetEnabled(true);
    EXPECT_TRUE(TurnAfter(10));
    EXPECT_EQ(lags, (std::vector<int>{10}));
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    EXPECT_FALSE(TurnAfter(10));
}

// 10000 ms spent inactive do not show up: the first tick after Activate has lag 16, and each
// handler fires exactly once.
TEST_F(TimerFixture, StopsWhileInactiveAndResumesWithoutLag) {
    int activations = 0, deactivations = 0;
    timer.OnActivate = [&](FrameTimer&) { ++activations; };
    timer.OnDeactivate = [&](FrameTimer&) { ++deactivations; };
    timer.SetInterval(0);
    timer.Loaded();
    EXPECT_TRUE(TurnAfter(16));
    timer.Deactivate();
    EXPECT_FALSE(TurnAfter(5000));
    EXPECT_FALSE(TurnAfter(5000));
    timer.Activate();
    EXPECT_TRUE(TurnAfter(16));
    EXPECT_EQ(lags, (std::vector<int>{16, 16}));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(deactivations, 1);
}

// With ActiveOnly off, Deactivate does not stop the ticks.
TEST_F(TimerFixture, WithoutActiveOnlyItTicksInTheBackground) {
    timer.SetActiveOnly(false);
    timer.SetInterval(0);
    timer.Loaded();
    timer.Deactivate();
    EXPECT_TRUE(TurnAfter(16));
}

// Deactivating before Loaded keeps Loaded from starting the ticks until Activate.
TEST_F(TimerFixture, StartedWhileInactiveWaitsForActivation) {
    timer.SetInterval(0);
    timer.Deactivate();
    timer.Loaded();
    EXPECT_FALSE(TurnAfter(16));
    timer.Activate();
    EXPECT_TRUE(TurnAfter(16));
}

// The exception from OnTimer comes out of Idle, and the next turn still ticks with lag 16,
// measured from the failed tick; only the replacement handler's lag is recorded.
TEST_F(TimerFixture, AnErrorInTheTickLeavesTheTimerRunning) {
    timer.SetInterval(0);
    timer.Loaded();
    timer.OnTimer = [](FrameTimer&, int) { throw std::runtime_error("Image 'x' not found"); };
    clock.Advance(16);
    EXPECT_THROW(timer.Idle(), std::runtime_error);
    timer.OnTimer = [this](FrameTimer&, int lag) { lags.push_back(lag); };
    EXPECT_TRUE(TurnAfter(16));
    EXPECT_EQ(lags, (std::vector<int>{16}));
}

}  // namespace
}  // namespace gfx
