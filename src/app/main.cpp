// Program entry: builds the game window and runs its message loop, in a real window or as a
// scripted headless run.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_location.h"
#include "app/display_settings.h"
#include "app/game_window.h"
#include "app/start_options.h"
#include "app/window_builder.h"
#include "audio/audio_error.h"
#include "flow/settings.h"
#include "gfx/embedded_assets.h"
#include "platform/start_up_timeline.h"
#include "platform/user_folders.h"
#include "ui/application.h"
#include "ui/script_runner.h"
#include "world/score_file.h"
#include "world/score_place.h"

namespace {

// The window's icon in every size built into the program.
std::vector<std::shared_ptr<const ui::Bitmap>> WindowIcons() {
    std::vector<std::shared_ptr<const ui::Bitmap>> icons;
    for (const char* file : {"icon16.bmp", "icon32.bmp", "icon48.bmp"}) {
        std::string error;
        if (auto bmp = kw::LoadEmbeddedPicture(file, error)) icons.push_back(std::move(bmp));
    }
    return icons;
}

// The message box's pictures, built into the program so that it shows even without data/.
ui::MessageBoxArt MessageBoxArt() {
    auto load = [](const char* file) {
        std::string error;
        return kw::LoadEmbeddedPicture(file, error);
    };
    return {load("msgbox.bmp"), load("msgboxok.bmp"), load("msgboxokdown.bmp")};
}

// A real window needs a display. Without one SDL would fall back to drawing off screen, and the
// game would run on unseen; an explicit SDL_VIDEODRIVER (a console driver) is left to SDL.
bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// Where to look for the game's files: the command line, the environment, beside the program.
kw::DataSearch DataSearchOf(const kw::CommandLine& cl) {
    kw::DataSearch search;
    search.option = cl.data;
    if (const char* env = std::getenv("KERBWHACK_DATA")) search.environment = env;
    search.executableFolder = platform::ExecutableFolder();
    search.dataHome = platform::DataHome();
    return search;
}

int RunGame(const kw::CommandLine& cl) {
    if (!cl.headless && !DisplayAvailable()) {
        std::fputs(
            "kerbwhack: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
            "--headless runs without one\n",
            stderr);
        return 1;
    }
    kw::SetSeedOverride(cl.seed);
    ui::WindowOptions options;
    options.headless = cl.headless;
    options.icons = WindowIcons();
    options.messageBoxArt = MessageBoxArt();
    // Headless runs touch no settings file.
    std::unique_ptr<kw::DisplaySettings> settings;
    if (!cl.headless) {
        settings = std::make_unique<kw::DisplaySettings>();
        const kw::DisplayChoice choice = settings->Choose(cl);
        options.scale = choice.scale;
        options.fullscreen = choice.fullscreen;
    }
    platform::StartUpStep("options and settings read");
    std::unique_ptr<ui::Application> app;
    try {
        app = std::make_unique<ui::Application>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kerbwhack: %s\n", e.what());
        return 1;
    }

    // The game's files: without them nothing can start; the player is told where they were
    // looked for, in the window as well.
    const kw::DataLocation data = kw::FindGameData(DataSearchOf(cl));
    if (!data.found) {
        std::fprintf(stderr, "kerbwhack: %s\n", data.error.c_str());
        app->ShowMessage(data.error);
        return 1;
    }
    kw::SetDataFolder(data.folder);
    scoreFilePath = data.scoreFile;
    scoreFileTemplate = data.scoreTemplate;
    platform::StartUpStep("window shown, data found");

    // A component that cannot be made (a media file missing or unplayable) stops the start,
    // after the player has been told why.
    std::unique_ptr<GameWindow> window;
    try {
        window = std::make_unique<GameWindow>(*app);
    } catch (const audio::MediaError& e) {
        std::fprintf(stderr, "kerbwhack: %s: %s\n", e.FileName().c_str(), e.what());
        app->ShowMessage(e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kerbwhack: %s\n", e.what());
        app->ShowMessage(e.what());
        return 1;
    }

    if (!cl.headless) {
        const int code = app->Run();
        settings->Save(app->GetDisplay());
        return code;
    }

    ui::ScriptHooks hooks;
    hooks.dump = [&] { return window->DumpState(); };
    hooks.quit = [&] { app->Dispatch([&] { quitbClick(window->Controls()); }); };
    ui::ScriptRunner runner(*app, hooks, std::cout, std::cerr);
    const int code =
        cl.script.empty() ? runner.Run(std::cin, "<stdin>") : runner.RunFile(cl.script);
    std::cout.flush();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    platform::StartUpStep("main");
    const kw::CommandLine cl =
        kw::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.error.empty()) {
        // One line, so a launcher or a log shows the whole complaint.
        std::fprintf(stderr, "kerbwhack: %s (kerbwhack --help lists the options)\n",
                     cl.error.c_str());
        return 2;
    }
    if (cl.version) {
        std::printf("kerbwhack %s\n", KW_VERSION);
        return 0;
    }
    if (cl.help) {
        std::fputs(kw::Usage().c_str(), stdout);
        return 0;
    }
    return RunGame(cl);
}
