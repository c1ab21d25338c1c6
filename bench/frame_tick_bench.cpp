// The game's own frame tick, every draw and the present of the view into the window's picture,
// on a headless window in the middle of a street and an arena level, beside the floor of
// copying the whole surface's bytes once (the frames built from SDL2's blitters are in
// drawing_bench.cpp, in the same groups).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/game_window.h"
#include "app/start_up.h"
#include "flow/game_start.h"
#include "flow/play_surface.h"
#include "gfx/draw_surface.h"
#include "ratio_report.h"
#include "ui/application.h"
#include "world/frame_tick.h"
#include "world/game_state.h"

namespace bench {
namespace {

// A headless game window with a level running. Timers never fire here (nobody runs the loop),
// so each tick draws the same scene: the car, the cone, splats, bombs and an old lady.
class RunningGame {
  public:
    explicit RunningGame(bool street) {
        ui::WindowOptions options;
        options.headless = true;
        // The game's variables outlive a window: a street level left by the last run would make
        // the new window's speed bar reach for the street timers before they exist.
        level = 1;
        app_ = std::make_unique<ui::Application>(options);
        w_ = std::make_unique<GameWindow>(*app_);
        skipClick(w_->Controls());
        startsbClick(w_->Controls());
        w_->Controls().randomy->SetEnabled(false);
        soundOn = false;
        lightsOn = true;
        splatsVisible = true;
        splatSlot = 1;
        splatAlpha0 = 200;
        splatAlpha1 = 90;
        if (street) {
            level = 4;
            SetStreetSurface(w_->Controls());
            w_->Controls().ScrollBox1->SetHorzPosition(1200);
            streetControlEnabled = true;
            streetCarX = 1400;
            streetCarY = 255;
            pedestrianX = 1600;
            pedestrianY = 380;
            pedestrianDirection = 1;
            splat0X = 1300, splat0Y = 300, lastHitX = 1700, lastHitY = 260;
        } else {
            level = 2;
            w_->Controls().ScrollBox1->SetVertPosition(150);
            carX = 350;
            carY = 560;
            carAngle = 52;
            pedestrianX = 500;
            pedestrianY = 300;
            pedestrianWaiting = true;  // she stands: the scene stays the same frame after frame
            splat0X = 200, splat0Y = 450, lastHitX = 450, lastHitY = 700;
        }
    }

    // One frame as the window shows it: the tick, then the view copied into the picture.
    // A window redraws only what changed between two frames; the view moved by a pixel every
    // frame (as the street scrolls) makes each frame draw all the player sees.
    void Frame() {
        ui::ScrollBox& view = *w_->Controls().ScrollBox1;
        if (level > 3)
            view.SetHorzPosition(view.HorzPosition() ^ 1);
        else
            view.SetVertPosition(view.VertPosition() ^ 1);
        w_->TellShownPart();
        DXTimer1Timer(w_->Controls(), 1);
        const int view_x = w_->Controls().ScrollBox1->HorzPosition(),
                  view_y = w_->Controls().ScrollBox1->VertPosition();
        const gfx::Point o = w_->Controls().DXDraw1->OriginInWindow(0, 0, view_x, view_y);
        w_->Controls().DXDraw1->Present(
            {window_.data(), 800 * 4, 800, 600, {0, 0, 700, 601}, o.x, o.y});
    }

    // Frames clipped to the view, as in a window, or drawn whole.
    void DrawFrames(bool whole) {
        w_->SetPlayViewShown(true);
        w_->Controls().DXDraw1->SetDrawWholeFrames(whole);
    }

  private:
    std::unique_ptr<ui::Application> app_;
    std::unique_ptr<GameWindow> w_;
    std::vector<gfx::Pixel> window_ = std::vector<gfx::Pixel>(800 * 600);
};

void FrameTick(benchmark::State& state, bool street, bool drawnWhole) {
    RunningGame game(street);
    game.DrawFrames(drawnWhole);
    for (auto _ : state) {
        game.Frame();
        benchmark::ClobberMemory();
    }
}

// The floor: the surface's bytes copied once.
void SurfaceMemcpy(benchmark::State& state, int w, int h) {
    std::vector<gfx::Pixel> from(static_cast<std::size_t>(w) * h, 0x123456), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(gfx::Pixel));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()) * 4);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("StreetFrame/kerbwhack", FrameTick, true, false);
    benchmark::RegisterBenchmark("StreetFrame/kerbwhack_drawn_whole", FrameTick, true, true);
    benchmark::RegisterBenchmark("StreetFrame/memcpy", SurfaceMemcpy, 3080, 602);
    benchmark::RegisterBenchmark("ArenaFrame/kerbwhack", FrameTick, false, false);
    benchmark::RegisterBenchmark("ArenaFrame/kerbwhack_drawn_whole", FrameTick, false, true);
    benchmark::RegisterBenchmark("ArenaFrame/memcpy", SurfaceMemcpy, 700, 900);

    RegisterRatioTarget("StreetFrame", "memcpy", 1 / 1.2,
                        "street frame tick within 1.2x of memcpy of the street surface");
    RegisterRatioTarget("StreetFrame", "sdl", 2.0, "street frame tick 2x the frame by SDL");
    RegisterRatioTarget("ArenaFrame", "memcpy", 1 / 1.2,
                        "arena frame tick within 1.2x of memcpy of the arena surface (report)");
    RegisterRatioTarget("ArenaFrame", "sdl", 2.0, "arena frame tick 2x the frame by SDL (report)");
    return true;
}();

}  // namespace
}  // namespace bench
