// The real window redraws its play view only where a frame changed the surface (and where the
// old lady's marker was and is): frame after frame of play, its picture is the picture of frames
// drawn whole and repainted whole.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/game_window.h"
#include "app/start_options.h"
#include "app/start_up.h"
#include "flow/game_start.h"
#include "gfx/draw_surface.h"
#include "ui/application.h"
#include "world/game_state.h"

namespace {

// The window's pictures, every third frame of a played arena level: the car driving in circles,
// later the old lady below the view with her marker on its edge.
std::vector<std::vector<std::uint32_t>> Play(bool drawnWhole) {
    kw::SetSeedOverride(5);
    ui::Application app(ui::WindowOptions{.headless = true});
    GameWindow w(app);
    GameControls& c = w.Controls();
    w.SetPlayViewShown(true);  // as in a real window: frames drawn where the player looks
    c.DXDraw1->SetDrawWholeFrames(drawnWhole);
    app.Dispatch([&] {
        skipClick(c);
        startsbClick(c);
    });
    app.InjectFocus(true);
    app.InjectKey(SDL_SCANCODE_UP, true);
    std::vector<std::vector<std::uint32_t>> pictures;
    for (int frame = 0; frame < 240; ++frame) {
        app.InjectKey(SDL_SCANCODE_LEFT, frame < 100 && frame % 60 < 25);
        if (frame == 100) app.InjectKey(SDL_SCANCODE_UP, false);  // the car rolls to a stop
        // The old lady below the view (her marker comes), then back inside it (it goes).
        if (frame == 150 || frame == 200) {
            pedestrianX = frame == 150 ? 40 : 300;
            pedestrianY = frame == 150 ? 700 : 300;
            pedestrianWaiting = true;
        }
        app.RunFrames(1);
        if (drawnWhole) ++c.DXDraw1Control->revision;  // the whole view painted again
        if (frame % 3 == 0) pictures.push_back(app.RenderWindow().pixels);
    }
    kw::SetSeedOverride(std::nullopt);
    return pictures;
}

TEST(PlayViewParts, RedrawingOnlyWhatChangedGivesThePictureOfWholeFrames) {
    // The game's variables outlive a window; a first play leaves them as every later one does,
    // so that the two compared plays start alike.
    Play(true);
    const auto parts = Play(false);
    const auto whole = Play(true);
    ASSERT_EQ(parts.size(), whole.size());
    int differing = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) differing += parts[i] != whole[i];
    EXPECT_EQ(differing, 0) << "of " << parts.size() << " pictures";
    EXPECT_NE(parts.front(), parts.back()) << "the play must have changed the picture";
}

}  // namespace
