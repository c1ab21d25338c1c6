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
#include "app/session_journal.h"
#include "app/start_options.h"
#include "app/window_builder.h"
#include "audio/audio_error.h"
#include "flow/score_mail.h"
#include "flow/settings.h"
#include "gfx/embedded_assets.h"
#include "mail/mail_settings.h"
#include "mail/score_delivery.h"
#include "platform/start_up_timeline.h"
#include "platform/user_folders.h"
#include "ui/application.h"
#include "ui/journal.h"
#include "ui/replay_driver.h"
#include "ui/script_runner.h"
#include "world/score_file.h"
#include "world/score_place.h"

namespace {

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

int RunScript(ui::Application& app, GameWindow& window, const kw::CommandLine& cl);

// The player's mail settings, read afresh for every send: the [mail] section of the settings
// file and the KERBWHACK_SMTP_* variables.
mail::MailSettings MailSettingsNow() {
    return mail::LoadMailSettings();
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
    const bool replay = !cl.replay.empty();
    kw::SessionJournal journal;
    if (!journal.Open(cl)) return kw::SessionJournal::kBadJournal;
    ui::WindowOptions options;
    options.headless = cl.headless;
    options.virtualClock = replay;
    options.icons = kw::EmbeddedWindowIcons();
    options.messageBoxArt = kw::EmbeddedMessageBoxArt();
    // Headless runs and replays touch no settings file.
    std::unique_ptr<kw::DisplaySettings> settings;
    if (!cl.headless && !replay) {
        settings = std::make_unique<kw::DisplaySettings>();
        const kw::DisplayChoice choice = settings->Choose(cl);
        options.scale = choice.scale;
        options.fullscreen = choice.fullscreen;
    }
    journal.PassDisplayChoice(options.scale, options.fullscreen);
    if (replay && cl.scale) options.scale = cl.scale;
    if (replay && cl.fullscreen) options.fullscreen = *cl.fullscreen;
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

    SetMailSettingsSource(MailSettingsNow);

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

    ui::Journal::Get().SetFieldSource([&] { return window->DigestFields(); });
    ui::Journal::Get().Digest(0);
    if (replay) {
        ui::ReplayDriver driver(*app);
        const ui::ReplayOutcome outcome = cl.headless ? driver.Run() : driver.RunFilm();
        std::printf("%s\n", outcome.Line().c_str());
        std::fflush(stdout);
        ui::Journal::Get().Stop();
        if (!cl.headless || cl.script.empty()) return outcome.ExitCode();
        if (app->Closed()) {
            std::fputs("kerbwhack: the replay closed the window; the script does not run\n",
                       stderr);
            return outcome.ExitCode();
        }
        const int code = RunScript(*app, *window, cl);
        return code != 0 ? code : outcome.ExitCode();
    }
    if (!cl.headless) {
        const int code = app->Run();
        journal.Finish(app->FrameTicks());
        settings->Save(app->GetDisplay());
        return code;
    }
    const int code = RunScript(*app, *window, cl);
    journal.Finish(app->FrameTicks());
    return code;
}

// A scripted headless run; a script of standard input when none is named.
int RunScript(ui::Application& app, GameWindow& window, const kw::CommandLine& cl) {
    ui::ScriptHooks hooks;
    hooks.dump = [&] { return window.DumpState(); };
    hooks.quit = [&] { app.Dispatch([&] { quitbClick(window.Controls()); }); };
    hooks.waitMail = [&] { WaitForScoreSend(window.Controls()); };
    ui::ScriptRunner runner(app, hooks, std::cout, std::cerr);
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
    const int code = RunGame(cl);
    // A score e-mail given up on may still be stuck in a name lookup that cannot be broken off.
    // The game never waits for it; and since the end of the process tears down what its thread
    // may still touch, the process ends here without that, its output written out.
    if (ScoreSendThreadsRunning() > 0) {
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
