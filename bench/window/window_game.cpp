// The game in its real window, for bench/window_cpu.py: the same window, controls, timers and
// loop as the game, with two things the game has not: it can put a running game on its first
// street level (through the level clock's own way there), and it prints once a second how many
// frame ticks ran, how many pictures reached the screen and how many pixels were uploaded.
//
//   kerbwhack_window_bench --data DIR [--street] [--pad] [--scale N] [--fullscreen]
//
// --street: skips the intro, starts a game and ends level 3 with its quota met, so the level
// clock counts down and enters the street as after a played level 3. Without it the window
// starts as the game does (the intro, then the menu).
// --pad: a gamepad (SDL's virtual joystick, mapped as a game controller) is plugged in at the
// start and left alone, as a player's pad lies on the desk: what an open pad costs the loop.
// Each second a line "report MS FRAME_TICKS PRESENTS PIXELS" (totals since the start) goes to
// standard output; the window's close button or SIGTERM ends the program.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/game_window.h"
#include "app/start_options.h"
#include "app/start_up.h"
#include "app/window_builder.h"
#include "flow/game_start.h"
#include "ui/application.h"
#include "virtual_pad.h"
#include "world/game_state.h"

namespace {

struct Options {
    std::string data;
    bool street = false;
    bool pad = false;
    int scale = 1;
    bool fullscreen = false;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--street") {
            o.street = true;
        } else if (a == "--pad") {
            o.pad = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--data" && i + 1 < argc) {
            o.data = argv[++i];
        } else if (a == "--scale" && i + 1 < argc) {
            o.scale = std::atoi(argv[++i]);
            if (o.scale < 1) return false;
        } else {
            return false;
        }
    }
    return !o.data.empty();
}

// Level 3 ends with its quota met at the next tick of the level clock; the countdown of the
// transition then runs and level 4, the first street, begins.
void OnToTheStreet(GameControls& w) {
    skipClick(w);
    startsbClick(w);
    level = 3;
    levelHits = 1000;
    timeLeft = 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs(
            "usage: kerbwhack_window_bench --data DIR [--street] [--pad] [--scale N] "
            "[--fullscreen]\n",
            stderr);
        return 2;
    }
    kw::SetDataFolder(o.data);
    ui::WindowOptions options;
    options.icons = kw::EmbeddedWindowIcons();
    options.messageBoxArt = kw::EmbeddedMessageBoxArt();
    options.scale = o.scale;
    options.fullscreen = o.fullscreen;
    try {
        ui::Application app(options);
        GameWindow window(app);
        // The window opens the pad when it hears of it.
        if (o.pad && kw::testing::PlugVirtualPad("Kerbwhack bench pad") < 0) {
            std::fprintf(stderr, "kerbwhack_window_bench: no virtual pad: %s\n", SDL_GetError());
            return 1;
        }
        app.AddTimer("benchreport", 1000, true, [&app] {
            const ui::PresentCounts c = app.GetDisplay().Counts();
            std::printf("report %u %llu %llu %llu\n", app.GetClock().NowMs(),
                        static_cast<unsigned long long>(app.FrameTicks()),
                        static_cast<unsigned long long>(c.presents),
                        static_cast<unsigned long long>(c.pixels));
            std::fflush(stdout);
        });
        if (o.street) app.Dispatch([&window] { OnToTheStreet(window.Controls()); });
        return app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kerbwhack_window_bench: %s\n", e.what());
        return 1;
    }
}
