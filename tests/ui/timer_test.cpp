// The interval timers' rules on a headless window's virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/timer_queue.h"

namespace {

// Fires recorded as "name@ms".
struct Recorder {
    // The handler reads the time from app's clock when it runs, so each record shows the virtual
    // millisecond it fired at.
    ui::Application& app;
    std::vector<std::string> fired;
    // The lambda captures this, so the Recorder must outlive every firing of the timer. Each case
    // keeps both in the same scope.
    std::function<void()> Handler(const std::string& name) {
        return
            [this, name] { fired.push_back(name + "@" + std::to_string(app.GetClock().NowMs())); };
    }
};

struct TimerCase {
    const char* what;
    int interval;
    // Steps: run until `at`, then apply `action` (0 none, 1 enable, 2 disable, 3 set interval
    // to `value`).
    struct Step {
        // An absolute virtual time in ms. RunUntil fires whatever is due up to and including it,
        // then the action applies.
        std::uint32_t at;
        int action;
        int value;
    };
    std::vector<Step> steps;
    std::uint32_t until;
    std::vector<std::string> expected;
};

TEST(Timer, RulesOfEnablingIntervalsAndResolution) {
    // Disabling and then enabling at 170 makes the next firing 170 + 100 = 270. A new interval of
    // 40 set at 150 fires at 190 and 230. Intervals under 15 fire every 15.
    const TimerCase cases[] = {
        {"plain 100 ms period", 100, {}, 350, {"t@100", "t@200", "t@300"}},
        {"enabling an enabled timer keeps its phase",
         100,
         {{50, 1, 0}, {150, 1, 0}},
         250,
         {"t@100", "t@200"}},
        {"disable and enable restarts the phase",
         100,
         {{150, 2, 0}, {170, 1, 0}},
         400,
         {"t@100", "t@270", "t@370"}},
        {"disabled timer stays silent", 100, {{50, 2, 0}}, 500, {}},
        {"a new interval restarts the phase",
         100,
         {{150, 3, 40}},
         240,
         {"t@100", "t@190", "t@230"}},
        {"the same interval again changes nothing", 100, {{150, 3, 100}}, 250, {"t@100", "t@200"}},
        {"2 ms fires every 15 ms", 2, {}, 50, {"t@15", "t@30", "t@45"}},
        {"1 ms fires every 15 ms", 1, {}, 31, {"t@15", "t@30"}},
        {"15 ms exactly", 15, {}, 31, {"t@15", "t@30"}},
        {"interval 0 never fires", 0, {}, 200, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new headless application in each case starts its clock at 0, so the expected times are
        // absolute.
        ui::Application app(ui::WindowOptions{.headless = true});
        Recorder rec{app, {}};
        // The third argument is the enabled flag. Passing true starts the timer at once, with its
        // first firing one interval from now.
        ui::Timer& t = app.AddTimer("t", c.interval, true, rec.Handler("t"));
        for (const auto& s : c.steps) {
            app.RunUntil(s.at);
            if (s.action == 1) t.SetEnabled(true);
            if (s.action == 2) t.SetEnabled(false);
            if (s.action == 3) t.SetInterval(s.value);
        }
        app.RunUntil(c.until);
        EXPECT_EQ(rec.fired, c.expected);
    }
}

// A loop that stalls (a long handler, a modal box) finds the timer far overdue.
TEST(Timer, NoBurstAfterALongStallAndNextFiringCountsFromTheLateOne) {
    // Drives TimerQueue directly on a VirtualClock so the test can jump the time without running
    // any loop.
    ui::VirtualClock clock;
    ui::TimerQueue queue(clock);
    int fired = 0;
    queue.Add("t", 30, true, [&] { ++fired; });
    // Runs each handler as soon as it is due. FireDue returns how many it fired.
    auto direct = [](const std::function<void()>& h) { h(); };
    clock.Set(1000);  // 33 periods late
    EXPECT_EQ(queue.FireDue(clock.NowMs(), direct), 1);
    EXPECT_EQ(queue.FireDue(clock.NowMs(), direct), 0);
    EXPECT_EQ(fired, 1);
    // The next firing counts from 1000, when the late one fired, so it comes at 1030 and not at
    // the old period's next step.
    EXPECT_EQ(queue.MsUntilNextDue(1000), 30);
    clock.Set(1029);
    EXPECT_EQ(queue.FireDue(clock.NowMs(), direct), 0);
    clock.Set(1030);
    EXPECT_EQ(queue.FireDue(clock.NowMs(), direct), 1);
}

TEST(Timer, ClockWrapAroundDoesNoHarm) {
    ui::VirtualClock clock;
    // Starts 16 ms short of the 32-bit wrap, so +99 lands at 83 after wrapping and +100 at 84,
    // exactly one interval after Add.
    clock.Set(0xFFFFFFF0u);
    ui::TimerQueue queue(clock);
    int fired = 0;
    queue.Add("t", 100, true, [&] { ++fired; });
    auto direct = [](const std::function<void()>& h) { h(); };
    clock.Advance(99);  // wraps past zero
    EXPECT_EQ(queue.FireDue(clock.NowMs(), direct), 0);
    clock.Advance(1);
    EXPECT_EQ(queue.FireDue(clock.NowMs(), direct), 1);
    EXPECT_EQ(fired, 1);
}

// c fires alone at 25. At 50 all three are due together, and they fire in creation order b, a, c.
TEST(Timer, TiesFireInCreationOrderAndEarlierDueFirst) {
    ui::Application app(ui::WindowOptions{.headless = true});
    Recorder rec{app, {}};
    app.AddTimer("b", 50, true, rec.Handler("b"));
    app.AddTimer("a", 50, true, rec.Handler("a"));
    app.AddTimer("c", 25, true, rec.Handler("c"));
    app.RunUntil(50);
    EXPECT_EQ(rec.fired, (std::vector<std::string>{"c@25", "b@50", "a@50", "c@50"}));
}

TEST(Timer, HandlerThatDisablesALaterTimerOfTheSameInstantStopsIt) {
    ui::Application app(ui::WindowOptions{.headless = true});
    Recorder rec{app, {}};
    // Because first was created first, its handler runs before second's at both 40 and 80. Each
    // time it disables second before second can fire, so second never fires.
    app.AddTimer("first", 40, true, [&] {
        rec.fired.push_back("first");
        app.FindTimer("second")->SetEnabled(false);
    });
    app.AddTimer("second", 40, true, rec.Handler("second"));
    app.RunUntil(100);
    EXPECT_EQ(rec.fired, (std::vector<std::string>{"first", "first"}));
}

TEST(Timer, FindAndListInCreationOrder) {
    ui::Application app(ui::WindowOptions{.headless = true});
    // x is added disabled, and neither handler ever runs before the test ends, so both can be
    // null.
    app.AddTimer("x", 10, false, nullptr);
    app.AddTimer("y", 20, true, nullptr);
    ASSERT_NE(app.FindTimer("y"), nullptr);
    EXPECT_EQ(app.FindTimer("y")->Interval(), 20);
    EXPECT_EQ(app.FindTimer("nope"), nullptr);
    // Timers() lists in creation order, so x comes first and keeps the disabled state it was added
    // with.
    auto all = app.Timers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "x");
    EXPECT_FALSE(all[0]->Enabled());
}

}  // namespace
