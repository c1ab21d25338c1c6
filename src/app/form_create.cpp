// Start-up of the window (FormCreate), the game font, and the end of the intro.
#include <filesystem>

#include "app/game_window.h"
#include "app/layer_table.h"
#include "app/start_options.h"
#include "audio/audio_output.h"
#include "audio/intro_video.h"
#include "gfx/frame_timer.h"
#include "world/game_random.h"
#include "world/game_state.h"

// An error in any step ends the start-up there (the caller shows it); the window opens all the
// same. So a music output that cannot start leaves the intro without video and without timer.
void GameWindow::FormCreate() {
    Audio->StartPlayback();
    InstallFont("data/nonnix.ttf");
    SeedGameRandom(kw::StartSeed());
    DXTimer1->SetInterval(0);
    SetProgramStartValues();

    // Setting the name after the installation makes the labels pick up the game's face.
    SetGameFontOnLabels();
    SetPlayStartValues();

    intro->SetVisible(true);
    intro1->Play(app_.GetClock().NowMs());
    introt->SetEnabled(true);
}

// The labels that show game numbers and overlay titles take the game font, in a fixed order.
void GameWindow::SetGameFontOnLabels() {
    for (const char* name : kw::GameFontLabels())
        if (auto* label = dynamic_cast<ui::Label*>(app_.Find(name))) label->font.name = "nonnix";
}

// The toolkit finds the face "nonnix" in data/nonnix.ttf whenever a label asks for it, so
// nothing is registered with the system and nothing is left behind; here the face is opened
// once so that the first frame does not wait for it. A missing file shows no message: the
// labels take a substitute face.
void GameWindow::InstallFont(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    ui::Font font;
    font.name = "nonnix";
    int w = 0, h = 0;
    ui::Canvas::MeasureText("0", font, w, h);
}

// Bound to the click on "SKIP INTRO" and to the 13-second timer alike.
void GameWindow::skipClick() {
    intro1->Stop();
    intro->SetVisible(false);
    introt->SetEnabled(false);
}
