// Start-up of the window (FormCreate), the game font, and the end of the intro.
#include "app/start_up.h"

#include <charconv>
#include <filesystem>

#include "app/start_options.h"
#include "audio/audio_output.h"
#include "audio/intro_video.h"
#include "flow/game_font.h"
#include "gfx/frame_timer.h"
#include "platform/start_up_timeline.h"
#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/font_cache.h"
#include "ui/journal.h"
#include "world/game_controls.h"
#include "world/game_random.h"
#include "world/game_state.h"

namespace {

// The toolkit draws the game face from its file in the data folder whenever a label asks for
// it, so nothing is registered with the system and nothing is left behind; here the face is
// opened once so that the first frame does not wait for it. A missing file shows no message:
// the labels take a substitute face.
void InstallFont(const std::string& path) {
    ui::RegisterFontFile(kGameFontName, path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    ui::Font font;
    font.name = kGameFontName;
    int w = 0, h = 0;
    ui::Canvas::MeasureText("0", font, w, h);
}

}  // namespace

// An error in any step ends the start-up there (the caller shows it); the window opens all the
// same. So a music output that cannot start leaves the intro without video and without timer.
void FormCreate(GameControls& w) {
    w.Audio->StartPlayback();
    platform::StartUpStep("music started");
    InstallFont(kw::DataFile("nonnix.ttf"));
    platform::StartUpStep("game font opened");
    // The seed passes the journal's door: a replay takes the recorded one.
    const std::string seed =
        ui::Journal::Get().Answer("seed", [] { return std::to_string(kw::StartSeed()); });
    std::uint32_t value = 0;
    std::from_chars(seed.data(), seed.data() + seed.size(), value);
    SeedGameRandom(value);
    w.DXTimer1->SetInterval(0);
    SetProgramStartValues();

    // Setting the name after the installation makes the labels pick up the game's face.
    SetGameFontOnLabels(w);
    SetPlayStartValues();

    w.intro->SetVisible(true);
    w.intro1->Play(w.app->GetClock().NowMs());
    w.introt->SetEnabled(true);
}

void skipClick(GameControls& w) {
    w.intro1->Stop();
    w.intro->SetVisible(false);
    w.introt->SetEnabled(false);
}
