// Frames drawn only where they can be seen look exactly like frames drawn whole: the same
// arena and street frames (car at the edges, splats, headlight cone, bombs, an explosion, the
// view scrolling during and between frames) run once clipped and once whole, and the window
// picture after every frame and the whole surface at the end must match pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "flow/play_surface.h"
#include "gfx/draw_surface.h"
#include "window_fixture.h"
#include "world/game_state.h"

namespace {

struct Pictures {
    std::vector<std::vector<std::uint32_t>> windows;  // the window after each step
    std::vector<gfx::Pixel> surface;                  // the whole surface at the end
};

// What happens before frame `i`: the test moves things about; returns false to show the
// window once more without running the frame (the view moved between frames).
using Step = std::function<bool(GameControls&, int)>;

class FrameClipTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        WriteScoreFile("KESTREL  STUDIO\r\n10000\r\n");
    }

    void NewWindow() {
        w_.reset();
        app_.reset();
        ResetEveryGameVariable();
        ui::WindowOptions options;
        options.headless = true;
        app_ = std::make_unique<ui::Application>(options);
        w_ = std::make_unique<GameWindow>(*app_);
        app_->TakeMessages();
        skipClick(gc());
        startsbClick(gc());
        gc().randomy->SetEnabled(false);
    }

    enum class Mode { kWhole, kToView, kNothingShown };

    Pictures Run(Mode mode, const std::function<void(GameControls&)>& start, const Step& step,
                 int steps) {
        NewWindow();
        gc().DXDraw1->SetDrawWholeFrames(mode == Mode::kWhole);
        w_->SetPlayViewShown(mode == Mode::kToView);
        start(gc());
        Pictures out;
        for (int i = 0; i < steps; ++i) {
            if (step(gc(), i)) {
                w_->TellShownPart();  // as the window does before each frame tick
                Frame();
            }
            out.windows.push_back(app_->RenderWindow().pixels);
        }
        const auto all = gc().DXDraw1->Surface().Pixels();
        out.surface.assign(all.begin(), all.end());
        return out;
    }

    void ExpectSamePictures(const std::function<void(GameControls&)>& start, const Step& step,
                            int steps) {
        const Pictures whole = Run(Mode::kWhole, start, step, steps);
        // Clipped to the view as in a window, and to nothing shown as in a headless run.
        for (const Mode mode : {Mode::kToView, Mode::kNothingShown}) {
            SCOPED_TRACE(mode == Mode::kToView ? "clipped to the view" : "nothing shown");
            const Pictures clipped = Run(mode, start, step, steps);
            ASSERT_EQ(clipped.windows.size(), whole.windows.size());
            for (std::size_t i = 0; i < whole.windows.size(); ++i)
                ASSERT_TRUE(clipped.windows[i] == whole.windows[i])
                    << "window differs after step " << i;
            ASSERT_EQ(clipped.surface.size(), whole.surface.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < whole.surface.size(); ++i)
                differing += clipped.surface[i] != whole.surface[i];
            EXPECT_EQ(differing, 0u) << "surface pixels differ at the end";
        }
    }
};

// Splats, the older one fading, at the given places.
void PlaceSplats(int x0, int y0, int alpha0, int x1, int y1, int alpha1) {
    splatsVisible = true;
    splatSlot = 1;
    splat0X = x0;
    splat0Y = y0;
    splatAlpha0 = alpha0;
    lastHitX = x1;
    lastHitY = y1;
    splatAlpha1 = alpha1;
}

TEST_F(FrameClipTest, ArenaFramesLookTheSame) {
    const auto start = [](GameControls&) {
        level = 2;
        lightsOn = true;
        pedestrianX = 500;
        pedestrianY = 230;
    };
    // The car dives to the bottom edge (the view follows 5 pixels a frame, so the cone lands
    // below the view and under the background's last rows), turns, and comes back up; the
    // splats sit across the view's edges; at the end the car runs onto a bomb.
    const auto step = [](GameControls& w, int i) {
        const int ys[] = {300, 420, 560, 700, 780, 780, 780, 650, 520, 400, 300, 290};
        carY = ys[i % 12];
        carX = (i % 3 == 0) ? 100 : (i % 3 == 1 ? 600 : 350);
        // At the bottom edge the cone points down, past the background's last row.
        carAngle = carY >= 700 ? 90 : (i * 37) % 360;
        carVelX = carVelY = 0;
        const int view = w.ScrollBox1->VertPosition();
        // One splat across the view's top edge, one over the rows below the background.
        PlaceSplats(40, view - 30, 200, 620, 850, 90);
        if (i == 20) {  // onto bomb 1 of level 2
            carX = BombX(0) + 12;
            carY = BombY(0) + 12;
        }
        return true;
    };
    ExpectSamePictures(start, step, 24);
    EXPECT_TRUE(explosionPending);  // the last frames did show the explosion
}

TEST_F(FrameClipTest, StreetFramesLookTheSameAlsoWhenTheViewMovesBetweenFrames) {
    const auto start = [](GameControls& w) {
        SetStreetSurface(w);
        level = 5;
        lightsOn = true;
        streetCarX = 5;
        streetCarY = 255;
        streetControlEnabled = true;
        pedestrianX = 3000;
        pedestrianY = 300;
    };
    const auto step = [](GameControls& w, int i) {
        const int view = 40 * i;
        if (i % 4 == 3) {
            // The scrolling timer moves the view while no frame is drawn (the window without
            // the focus, a level being over).
            w.ScrollBox1->SetHorzPosition(w.ScrollBox1->HorzPosition() + 9 * i);
            return false;
        }
        w.ScrollBox1->SetHorzPosition(view);
        // The car at the view's left and right edges, its cone reaching out of the view.
        streetCarX = (i % 2 == 0) ? view + 5 : view + 600;
        streetCarY = 250 + (i * 23) % 160;
        pedestrianX = view + 640;
        pedestrianY = 240 + (i * 7) % 160;
        pedestrianDirection = i % 2;
        PlaceSplats(view - 40, 300, 180, view + 670, 380, 60);
        if (i == 13) {  // onto bomb 1, wherever the view has put it
            streetCarX = BombX(0) + 2;
            streetCarY = BombY(0) + 2;
        }
        return true;
    };
    ExpectSamePictures(start, step, 22);
    EXPECT_TRUE(explosionPending);
}

}  // namespace
