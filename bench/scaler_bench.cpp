// The fullscreen present's scaler alone: the 800 x 600 picture scaled, smoothed, into the
// 1440 x 1080 middle of a 1920 x 1080 window frame buffer, as the window does on a machine whose
// renderer would draw in software (Xvfb): all of it (a new window, or a view that moved), and
// only what a frame of arena play changes (the car and the old lady, where they were and are);
// beside SDL's own smoothed scaling, the floor of copying the scaled picture's bytes once, and
// the 1x present of the play view's changed part (700 x 600, one copy). The counter
// "core_at_60" is the share of one core (%) the work costs at 60 frames a second (the benchmark
// library prints it with an "s").
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ratio_report.h"
#include "ui/picture_scaler.h"

namespace bench {
namespace {

constexpr int kPictureW = 800, kPictureH = 600;
constexpr int kScreenW = 1920, kScreenH = 1080;
const SDL_Rect kScaledArea{240, 0, 1440, 1080};  // the picture's place, bars left and right

// The share of one core at 60 runs a second, from the time per iteration.
benchmark::Counter CoreAt60() {
    return benchmark::Counter(
        1.0 / 6000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Surfaces {
    std::vector<std::uint32_t> picture = std::vector<std::uint32_t>(kPictureW * kPictureH);
    SDL_Surface* from = nullptr;
    SDL_Surface* screen = nullptr;

    Surfaces() {
        for (std::size_t i = 0; i < picture.size(); ++i)
            picture[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
        from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kPictureW, kPictureH, 32,
                                                  kPictureW * 4, SDL_PIXELFORMAT_RGB888);
        screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_RGB888);
    }
    ~Surfaces() {
        SDL_FreeSurface(from);
        SDL_FreeSurface(screen);
    }
};

// The picture as the window's scaler takes it, and the frame buffer as its target.
struct Scaling {
    Surfaces s;
    ui::Bitmap picture{kPictureW, kPictureH};
    ui::PictureScaler scaler;
    ui::PixelView target;
    Scaling() {
        picture.pixels = s.picture;
        scaler.Place(kPictureW, kPictureH,
                     {kScaledArea.x, kScaledArea.y, kScaledArea.w, kScaledArea.h});
        target = {static_cast<std::uint32_t*>(s.screen->pixels), s.screen->pitch, s.screen->w,
                  s.screen->h};
    }
};

void ScaleSmoothed(benchmark::State& state) {
    Scaling sc;
    for (auto _ : state) {
        sc.scaler.Scale(sc.picture, sc.scaler.Area(), sc.target);
        benchmark::ClobberMemory();
    }
    state.counters["core_at_60"] = CoreAt60();
}

// A frame of arena play: the car (turned, about 95 x 95) and the old lady (60 x 60), each where
// it was and where it is.
void ScaleChangedParts(benchmark::State& state) {
    Scaling sc;
    const ui::Rect changed[] = {
        {300, 320, 95, 95}, {303, 322, 95, 95}, {410, 260, 60, 60}, {410, 261, 60, 60}};
    for (auto _ : state) {
        for (const ui::Rect& area : changed)
            sc.scaler.Scale(sc.picture, sc.scaler.Reach(area), sc.target);
        benchmark::ClobberMemory();
    }
    state.counters["core_at_60"] = CoreAt60();
}

void ScaleBySdl(benchmark::State& state) {
    Surfaces s;
    SDL_Rect dst = kScaledArea;
    for (auto _ : state) {
        SDL_SoftStretchLinear(s.from, nullptr, s.screen, &dst);
        benchmark::ClobberMemory();
    }
    state.counters["core_at_60"] = CoreAt60();
}

// The floor: the scaled picture's bytes copied once.
void ScaledMemcpy(benchmark::State& state) {
    std::vector<std::uint32_t> from(static_cast<std::size_t>(kScaledArea.w) * kScaledArea.h, 1),
        to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::ClobberMemory();
    }
    state.counters["core_at_60"] = CoreAt60();
}

// At 1x: the play view's part of the picture copied into the frame buffer.
void ViewAt1x(benchmark::State& state) {
    Surfaces s;
    for (auto _ : state) {
        SDL_Rect src{0, 0, 700, 600}, dst{0, 0, 700, 600};
        SDL_BlitSurface(s.from, &src, s.screen, &dst);
        benchmark::ClobberMemory();
    }
    state.counters["core_at_60"] = CoreAt60();
}

const bool registered = [] {
    benchmark::RegisterBenchmark("ScaleTo1920x1080/kerbwhack", ScaleSmoothed);
    benchmark::RegisterBenchmark("ScaleTo1920x1080/kerbwhack_arena_frame", ScaleChangedParts);
    benchmark::RegisterBenchmark("ScaleTo1920x1080/sdl", ScaleBySdl);
    benchmark::RegisterBenchmark("ScaleTo1920x1080/memcpy", ScaledMemcpy);
    benchmark::RegisterBenchmark("ScaleTo1920x1080/view_at_1x", ViewAt1x);
    RegisterRatioTarget("ScaleTo1920x1080", "memcpy", 1 / 16.0,
                        "smoothed scale to 1920x1080 within 16x of copying its bytes (report)");
    return true;
}();

}  // namespace
}  // namespace bench
