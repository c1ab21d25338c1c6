// The headless message loop: frame slots on the virtual clock, their order against the timers,
// activation notices, message boxes and the dispatcher's handling of exceptions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/application.h"

namespace {

// Frame slot i falls at i * 1000 / 60 ms with integer division, so the first three slots land at
// 16, 33 and 50 ms, and slot 60 lands at exactly 1000 ms.
TEST(Loop, SixtyFrameSlotsInOneVirtualSecondAtExactTimes) {
    ui::Application app(ui::WindowOptions{.headless = true});
    std::vector<std::uint32_t> at;
    app.SetIdleHandler([&] {
        at.push_back(app.GetClock().NowMs());
        return true;
    });
    app.RunUntil(1000);
    ASSERT_EQ(at.size(), 60u);
    EXPECT_EQ(app.FrameTicks(), 60u);
    // The expected time is worked out from the slot number each time rather than by adding 16.67
    // ms per slot, so rounding never adds up: at[2] must be 3 * 1000 / 60 = 50.
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], (i + 1) * 1000 / 60) << i;
    // No drift after many seconds: slot 6000 lands on 100000 ms exactly.
    app.RunUntil(100000);
    // 100000 ms is 6000 slots of 1000/60 ms, and the last idle call must come at that exact
    // instant.
    EXPECT_EQ(app.FrameTicks(), 6000u);
    EXPECT_EQ(at.back(), 100000u);
}

TEST(Loop, FrameSlotArithmetic) {
    struct Case {
        std::uint64_t ms, slot;
    } cases[] = {{0, 0}, {15, 0}, {16, 1}, {33, 2}, {49, 2}, {50, 3}, {999, 59}, {1000, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::Application::FrameSlotAt(c.ms), c.slot) << c.ms;
        // Together these two checks require FrameSlotTime(slot) <= ms < FrameSlotTime(slot + 1),
        // so FrameSlotAt and FrameSlotTime must agree at every boundary in the table.
        EXPECT_LE(ui::Application::FrameSlotTime(c.slot), c.ms);
        EXPECT_GT(ui::Application::FrameSlotTime(c.slot + 1), c.ms);
    }
}

TEST(Loop, IdleTurnsThatDoNotTickAreNotCounted) {
    ui::Application app(ui::WindowOptions{.headless = true});
    int turns = 0;
    // The handler is still called once per slot, 60 times in a second, but only the 30 even turns
    // return true, and FrameTicks counts only those.
    app.SetIdleHandler([&] { return ++turns % 2 == 0; });
    app.RunUntil(1000);
    EXPECT_EQ(turns, 60);
    EXPECT_EQ(app.FrameTicks(), 30u);
}

TEST(Loop, TimersFireBeforeTheFrameOfTheSameInstant) {
    ui::Application app(ui::WindowOptions{.headless = true});
    std::vector<std::string> order;
    app.AddTimer("a", 50, true,
                 [&] { order.push_back("a@" + std::to_string(app.GetClock().NowMs())); });
    app.SetIdleHandler([&] {
        order.push_back("f@" + std::to_string(app.GetClock().NowMs()));
        return true;
    });
    app.RunUntil(50);
    // The timer and the third frame slot both fall at 50 ms, and the timer's entry must come
    // first.
    EXPECT_EQ(order, (std::vector<std::string>{"f@16", "f@33", "a@50", "f@50"}));
}

TEST(Loop, RunFramesRunsUntilThatManyMoreTicks) {
    ui::Application app(ui::WindowOptions{.headless = true});
    app.SetIdleHandler([] { return true; });
    app.RunFrames(3);
    EXPECT_EQ(app.FrameTicks(), 3u);
    // Three slots from zero end at slot 3, 50 ms; sixty more end at slot 63, 63 * 1000 / 60 = 1050
    // ms.
    EXPECT_EQ(app.GetClock().NowMs(), 50u);
    app.RunFrames(60);
    EXPECT_EQ(app.FrameTicks(), 63u);
    EXPECT_EQ(app.GetClock().NowMs(), 1050u);
}

TEST(Loop, RunFramesGivesUpWhenTheTickNeverRuns) {
    ui::Application app(ui::WindowOptions{.headless = true});
    app.SetIdleHandler([] { return false; });
    // An idle handler that never ticks must make RunFrames throw rather than wait forever.
    EXPECT_THROW(app.RunFrames(1), std::runtime_error);
}

TEST(Loop, ActivationNoticesAndKeyboardFocus) {
    ui::Application app(ui::WindowOptions{.headless = true});
    std::vector<bool> notices;
    app.SetActivationHandler([&](bool a) { notices.push_back(a); });
    app.Keyboard().SetDown(42, true);
    EXPECT_TRUE(app.Active());
    // The window starts active, so reporting the focus it already has sends no notice.
    app.InjectFocus(true);  // no change, no notice
    app.InjectFocus(false);
    EXPECT_FALSE(app.Active());
    EXPECT_FALSE(app.Keyboard().HasFocus());
    EXPECT_FALSE(app.Keyboard().IsDown(42)) << "keys are released when the focus goes";
    app.InjectFocus(true);
    EXPECT_EQ(notices, (std::vector<bool>{false, true}));
    // The idle handler still runs while inactive; it decides itself whether to tick.
    int turns = 0;
    // The comma expression counts the turn and returns false; 100 ms holds the slots at 16, 33,
    // 50, 66, 83 and 100, which makes 6 turns.
    app.SetIdleHandler([&] { return ++turns, false; });
    app.InjectFocus(false);
    app.RunUntil(100);
    EXPECT_EQ(turns, 6);
}

TEST(Loop, ExceptionsOfHandlersBecomeRecordedMessagesAndTheLoopGoesOn) {
    ui::Application app(ui::WindowOptions{.headless = true});
    int ticks = 0;
    app.AddTimer("bad", 100, true, [] { throw std::runtime_error("Image 'x' not found"); });
    app.SetIdleHandler([&] {
        if (++ticks == 1) throw std::runtime_error("Component is buisy");
        return true;
    });
    app.RunUntil(200);
    // Messages are kept in the order the failures happened: the idle handler at 16 ms, then the
    // timer at 100 and 200 ms.
    EXPECT_EQ(app.TakeMessages(),
              (std::vector<std::string>{"Component is buisy", "Image 'x' not found",
                                        "Image 'x' not found"}));
    EXPECT_TRUE(app.TakeMessages().empty()) << "taken messages are gone";
    // 200 ms holds 12 slots, and the first one threw instead of returning true, so 11 ticks are
    // counted.
    EXPECT_EQ(app.FrameTicks(), 11u);
    app.ShowMessage("plain");
    // A thrown value that is not a std::exception is recorded as "Unknown error".
    app.Dispatch([] { throw 7; });
    EXPECT_EQ(app.TakeMessages(), (std::vector<std::string>{"plain", "Unknown error"}));
}

TEST(Loop, CloseStopsRunning) {
    ui::Application app(ui::WindowOptions{.headless = true});
    app.AddTimer("quit", 100, true, [&] { app.Close(); });
    int turns = 0;
    app.SetIdleHandler([&] { return ++turns, true; });
    app.RunUntil(1000);
    EXPECT_TRUE(app.Closed());
    // The timer at 100 ms runs before that instant's frame and closes the app, so the frame at 100
    // ms never runs: only the 5 slots from 16 to 83 ms.
    EXPECT_EQ(turns, 5);
    EXPECT_EQ(app.GetClock().NowMs(), 100u);
}

TEST(Loop, RunIsOnlyForARealWindow) {
    ui::Application app(ui::WindowOptions{.headless = true});
    // A headless application has no real window, so Run must throw logic_error.
    EXPECT_THROW(app.Run(), std::logic_error);
}

}  // namespace
