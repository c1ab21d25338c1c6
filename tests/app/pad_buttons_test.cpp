// A gamepad's Start and Back in the game window, layer by layer: Start starts a game only where
// the menu's START could be clicked and pauses or plays on in a level; Back leaves a game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_window.h"
#include "app/start_up.h"
#include "flow/game_start.h"
#include "flow/hiscore_table.h"
#include "flow/pause.h"
#include "flow/screens.h"
#include "ui/application.h"
#include "ui/pad_state.h"
#include "world/game_state.h"

namespace {

using ui::PadButton;

// The three things each case checks after the press: whether a game runs, whether the application
// is paused, and whether Panel1 (the menu) is showing; the defaulted == lets one EXPECT_EQ compare
// all three.
struct Outcome {
    bool running;
    bool paused;
    bool menuShown;
    bool operator==(const Outcome&) const = default;
};

// Readable text for a failed case, e.g. {true, true, false} gives "running, paused" and {false,
// false, true} gives "not running, menu shown".
std::string Describe(const Outcome& o) {
    return std::string(o.running ? "running" : "not running") + (o.paused ? ", paused" : "") +
           (o.menuShown ? ", menu shown" : "");
}

// A whole press is sent as two pad events on the same button, down and then up, so the window sees
// both edges.
void PressPad(ui::Application& app, PadButton button) {
    ui::DisplayEvent e;
    e.kind = ui::DisplayEvent::Kind::kPadButton;
    e.button = static_cast<int>(button);
    for (const bool down : {true, false}) {
        e.down = down;
        app.InjectPadEvent(e);
    }
}

// Each case builds a fresh headless window, brings it to one layer with its setup, connects a pad,
// presses one button and compares the outcome.
TEST(PadButtons, StartAndBackActOnlyWhereTheyMeanSomething) {
    using Setup = std::function<void(GameControls&, ui::Application&)>;
    const Setup intro = [](GameControls&, ui::Application&) {};
    const Setup menu = [](GameControls& c, ui::Application&) { skipClick(c); };
    // Setups build on each other: a level is the menu plus a START click, and a paused level adds
    // SetGamePaused on top.
    const Setup level = [menu](GameControls& c, ui::Application& app) {
        menu(c, app);
        startsbClick(c);
    };
    const Setup paused = [level](GameControls& c, ui::Application& app) {
        level(c, app);
        SetGamePaused(c, true);
    };
    const struct {
        const char* layer;
        Setup setup;
        PadButton button;
        Outcome expected;
    } cases[] = {
        {"intro", intro, PadButton::kStart, {false, false, true}},
        {"main menu", menu, PadButton::kStart, {true, false, false}},
        {"main menu", menu, PadButton::kBack, {false, false, true}},
        {"main menu, A", menu, PadButton::kA, {false, false, true}},
        {"help",
         [menu](GameControls& c, ui::Application& app) { menu(c, app), helpbClick(c); },
         PadButton::kStart,
         {false, false, true}},
        {"credits",
         [menu](GameControls& c, ui::Application& app) { menu(c, app), creditsbClick(c); },
         PadButton::kStart,
         {false, false, true}},
        {"hi-score table",
         [menu](GameControls& c, ui::Application& app) { menu(c, app), scoresbClick(c); },
         PadButton::kStart,
         {false, false, true}},
        {"main menu, window in the background",
         [menu](GameControls& c, ui::Application& app) { menu(c, app), app.InjectFocus(false); },
         PadButton::kStart,
         {false, false, true}},
        {"level", level, PadButton::kStart, {true, true, false}},
        {"level", level, PadButton::kBack, {false, false, true}},
        {"paused level", paused, PadButton::kStart, {true, false, false}},
        {"paused level", paused, PadButton::kBack, {false, false, true}},
        {"game-over box",
         [level](GameControls& c, ui::Application& app) {
             // A running level with nextlevel and Panel16 shown over it; Start is expected to
             // leave the game running and unpaused.
             level(c, app);
             c.nextlevel->SetVisible(true);
             c.Panel16->SetVisible(true);
         },
         PadButton::kStart,
         {true, false, false}},
    };
    for (const auto& row : cases) {
        // Without this, a case after a level would begin with gameRunning still true from the last
        // window.
        gameRunning = false;  // the game's state outlives a window
        ui::WindowOptions options;
        options.headless = true;
        ui::Application app{options};
        GameWindow window{app};
        GameControls& c = window.Controls();
        // Runs the application to 500 ms on its clock before the setup, so every case starts from
        // the same point.
        app.RunUntil(500);
        row.setup(c, app);
        ui::DisplayEvent added;
        // The pad is added before the press, so a pad is connected when its button events arrive.
        added.kind = ui::DisplayEvent::Kind::kPadAdded;
        app.InjectPadEvent(added);
        PressPad(app, row.button);
        app.RunUntil(app.GetClock().NowMs() + 100);  // a turn: a pause left outside a level ends
        const Outcome got{gameRunning, app.Paused(), c.Panel1->Showing()};
        EXPECT_EQ(got, row.expected) << row.layer << ": got " << Describe(got);
    }
}

}  // namespace
