// The real window's loop runs what other threads post: on its own thread, in order, without
// anyone waking it, while the frame slots go on. Runs on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ui/application.h"

namespace {

// A guard for a broken build only: the handlers come within a frame slot or two.
constexpr int kGiveUpAfterTurns = 600;

TEST(RealLoopPosted, HandlersPostedByAnotherThreadRunOnTheWindowsThreadInOrder) {
    ui::WindowOptions options;
    options.scale = 1;
    ui::Application app(options);
    const std::thread::id windowThread = std::this_thread::get_id();
    std::vector<std::string> ran;
    bool onWindowThread = true;
    int turns = 0;
    std::thread poster;
    app.SetIdleHandler([&] {
        if (++turns == 3) {
            poster = std::thread([&, posted = app.Posted()] {
                for (const char* name : {"first", "second", "last"})
                    posted->Post([&, name] {
                        onWindowThread =
                            onWindowThread && std::this_thread::get_id() == windowThread;
                        ran.push_back(name);
                        if (ran.size() == 3) app.Close();
                    });
            });
        }
        if (turns >= kGiveUpAfterTurns) app.Close();
        return true;
    });
    EXPECT_EQ(app.Run(), 0);
    if (poster.joinable()) poster.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "last"}));
    EXPECT_TRUE(onWindowThread);
    EXPECT_LT(turns, kGiveUpAfterTurns);
}

}  // namespace
