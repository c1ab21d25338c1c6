// The drawing operations and whole arena and street frames, each beside the same work done by
// SDL2 (keyed blits with and without RLE, the software renderer for turned and additive
// pictures) and beside memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gfx/draw_surface.h"
#include "gfx_scene.h"
#include "ratio_report.h"

namespace bench {
namespace {

using gfx::Surface;

constexpr int kCarAngle = 37;  // an angle off the axes, in 256ths of a turn
// 37 × 360 / 256 = 52.03125 degrees, the same turn as kCarAngle written in the unit
// SDL_RenderCopyEx takes, so both car and cone variants turn their pictures equally.
constexpr double kCarDegrees = kCarAngle * 360.0 / 256.0;

SDL_Rect At(int x, int y) {
    // SDL_BlitSurface reads only x and y of the destination rectangle, so width and height stay
    // zero; the blit writes the clipped rectangle back into it, which is why each loop builds a
    // fresh one.
    return {x, y, 0, 0};
}

// ---- Plain sprite ------------------------------------------------------------------------

void SpriteOurs(benchmark::State& state) {
    // The first call builds the shared scene; it happens here, before the timed loop, so no
    // benchmark times that setup.
    Scene& s = Scene::Get();
    const auto& ship = s.Item("ship");
    for (auto _ : state) {
        ship.Draw(s.arena, 300, 400, 0);
        // Keeps the compiler from treating the stores to the arena as dead and dropping the draw.
        benchmark::ClobberMemory();
    }
}

void SpriteSdl(benchmark::State& state, bool rle) {
    Scene& s = Scene::Get();
    SdlSprite& ship = s.Sdl("ship", s.sdl_arena);
    // Both surfaces carry the item's colour key from CopyToSdl; the RLE one differs only in SDL's
    // run-length acceleration flag.
    SDL_Surface* src = rle ? ship.keyed_rle : ship.keyed;
    for (auto _ : state) {
        SDL_Rect r = At(300, 400);
        SDL_BlitSurface(src, nullptr, s.sdl_arena.surface, &r);
        benchmark::ClobberMemory();
    }
}

// ---- Blended splat -----------------------------------------------------------------------

void SplatOurs(benchmark::State& state) {
    Scene& s = Scene::Get();
    const auto& splat = s.Item("flek0");
    for (auto _ : state) {
        // Alpha 128 matches the alpha modulation SplatSdl sets, so both variants blend the splat
        // at about half strength.
        splat.DrawBlended(s.arena, {300, 400, 360, 460}, 0, 128);
        benchmark::ClobberMemory();
    }
}

void SplatSdl(benchmark::State& state, bool rle) {
    Scene& s = Scene::Get();
    SdlSprite& splat = s.Sdl("flek0", s.sdl_arena);
    SDL_Surface* src = rle ? splat.keyed_rle : splat.keyed;
    // With the colour key still set, keyed pixels are skipped and the rest are blended at 128/255
    // over the arena.
    SDL_SetSurfaceAlphaMod(src, 128);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_Rect r = At(300, 400);
        SDL_BlitSurface(src, nullptr, s.sdl_arena.surface, &r);
        benchmark::ClobberMemory();
    }
    // The surface is cached in the scene and shared, so the plain keyed blits of later benchmarks
    // must not inherit this alpha and blend mode.
    SDL_SetSurfaceAlphaMod(src, 255);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
}

// ---- Turned car and additive headlight cone ----------------------------------------------

void CarOurs(benchmark::State& state) {
    Scene& s = Scene::Get();
    const auto& car = s.Item("ship");
    for (auto _ : state) {
        // The centre 350, 450, the size 82 × 47 and the angle are the ones CarSdl hands to
        // RenderTurned, so both variants cover the same turned area.
        car.DrawRotated(s.arena, 350, 450, 82, 47, 0, 0.5, 0.5, kCarAngle);
        benchmark::ClobberMemory();
    }
}

void RenderTurned(SdlTarget& t, SDL_Texture* tex, int cx, int cy, int w, int h, double degrees) {
    // Centres the destination on cx, cy: for 82 × 47 at 350, 450 it is {309, 427, 82, 47}, and a
    // null centre turns the picture about that rectangle's middle.
    const SDL_Rect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_RenderCopyEx(t.renderer, tex, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
    // The renderer may batch its commands; flushing makes the drawing happen inside the timed
    // iteration rather than being queued.
    SDL_RenderFlush(t.renderer);
}

void CarSdl(benchmark::State& state) {
    Scene& s = Scene::Get();
    SdlSprite& car = s.Sdl("ship", s.sdl_arena);
    SDL_SetTextureBlendMode(car.texture, SDL_BLENDMODE_BLEND);  // the key became alpha
    for (auto _ : state) {
        RenderTurned(s.sdl_arena, car.texture, 350, 450, 82, 47, kCarDegrees);
        benchmark::ClobberMemory();
    }
}

void ConeOurs(benchmark::State& state) {
    Scene& s = Scene::Get();
    const auto& cone = s.Item("svetlo");
    for (auto _ : state) {
        // The cone uses the car's centre and angle, with strength 255, the counterpart of SDL's
        // additive mode in ConeSdl.
        cone.DrawRotatedAdditive(s.arena, 350, 450, 237, 49, 0, 0.5, 0.5, kCarAngle, 255);
        benchmark::ClobberMemory();
    }
}

void ConeSdl(benchmark::State& state) {
    Scene& s = Scene::Get();
    SdlSprite& cone = s.Sdl("svetlo", s.sdl_arena);
    // Additive mode adds the cone's colours to the arena's instead of covering them.
    SDL_SetTextureBlendMode(cone.texture, SDL_BLENDMODE_ADD);
    for (auto _ : state) {
        RenderTurned(s.sdl_arena, cone.texture, 350, 450, 237, 49, kCarDegrees);
        benchmark::ClobberMemory();
    }
}

// ---- Backgrounds -------------------------------------------------------------------------

void BackgroundOurs(benchmark::State& state, const char* name, bool street) {
    Scene& s = Scene::Get();
    // The street destination is 3080 × 602 and the arena 700 × 900, the sizes the scene gives
    // them.
    Surface& dest = street ? s.street : s.arena;
    const auto& bg = s.Item(name);
    for (auto _ : state) {
        bg.Draw(dest, 0, 0, 0);
        benchmark::ClobberMemory();
    }
}

// The keyed copy without the key-free-row shortcut: every row through compare-and-select.
void BackgroundOursKeyedPath(benchmark::State& state, const char* name, bool street) {
    Scene& s = Scene::Get();
    Surface& dest = street ? s.street : s.arena;
    const auto& bg = s.Item(name);
    gfx::DrawSource src;
    src.pixels = &bg.ItemSurface();
    // The pattern spans the whole picture and the key comes from the item, so DrawKeyed moves the
    // same pixels as Draw in BackgroundOurs.
    src.pattern = {0, 0, src.pixels->Width(), src.pixels->Height()};
    src.key = gfx::ColorToPixel(bg.TransparentColor);
    for (auto _ : state) {
        gfx::DrawKeyed(dest, 0, 0, src);
        benchmark::ClobberMemory();
    }
}

void BackgroundSdl(benchmark::State& state, const char* name, bool street, bool rle) {
    Scene& s = Scene::Get();
    SdlTarget& t = street ? s.sdl_street : s.sdl_arena;
    // SDL copies are cached per renderer, so the street target gets its own sprite even for a name
    // already made for the arena.
    SdlSprite& bg = s.Sdl(name, t);
    SDL_Surface* src = rle ? bg.keyed_rle : bg.keyed;
    for (auto _ : state) {
        SDL_Rect r = At(0, 0);
        SDL_BlitSurface(src, nullptr, t.surface, &r);
        benchmark::ClobberMemory();
    }
}

// memcpy of exactly the bytes the background copy moves, row by row where pitches differ.
void BackgroundMemcpy(benchmark::State& state, const char* name, bool street) {
    Scene& s = Scene::Get();
    Surface& dest = street ? s.street : s.arena;
    const Surface& src = s.Item(name).ItemSurface();
    // Only the overlap of picture and destination is copied, as a draw at 0, 0 would clip it.
    const int w = std::min(src.Width(), dest.Width());
    const int h = std::min(src.Height(), dest.Height());
    for (auto _ : state) {
        // When both are exactly w pixels wide, the whole w × h block is copied in a single call.
        if (w == src.Width() && w == dest.Width()) {
            std::memcpy(dest.Row(0), src.Row(0), sizeof(gfx::Pixel) * w * h);
        } else {
            for (int y = 0; y < h; ++y)
                std::memcpy(dest.Row(y), src.Row(y), sizeof(gfx::Pixel) * w);
        }
        benchmark::ClobberMemory();
    }
    // Four bytes per pixel: a 700 × 900 overlap counts 2,520,000 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * int64_t{w} * h * 4);
}

// ---- Whole frames ------------------------------------------------------------------------

// The window's 800 x 600 picture that Present copies into.
struct WindowPicture {
    // Our Present writes into pixels; the SDL frames blit into sdl; both are 800 × 600 with 32-bit
    // pixels.
    std::vector<gfx::Pixel> pixels = std::vector<gfx::Pixel>(800 * 600);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
    ~WindowPicture() { SDL_FreeSurface(sdl); }
};

void ArenaFrameOurs(benchmark::State& state) {
    Scene& s = Scene::Get();
    WindowPicture window;
    gfx::DrawSurface draw;
    // Initialize comes before the loop because the loop asks draw for its Surface every frame.
    draw.Initialize();
    auto& items = s.images.Items;
    for (auto _ : state) {
        Surface& surf = draw.Surface();
        // The background goes down first, then bombs, splats, the old lady, the car and its cone,
        // and an explosion; ArenaFrameSdl draws in the same order.
        items.ItemByName("pozadi").Draw(surf, 0, 0, 0);
        items.ItemByName("bomba0").Draw(surf, 120, 500, 0);
        items.ItemByName("bomba20").Draw(surf, 400, 620, 0);
        items.ItemByName("bomba30").Draw(surf, 560, 380, 0);
        items.ItemByName("flek0").DrawBlended(surf, {200, 450, 260, 510}, 0, 200);
        items.ItemByName("flek1").DrawBlended(surf, {450, 700, 510, 760}, 0, 90);
        items.ItemByName("babka").Draw(surf, 330, 300, 0);
        items.ItemByName("autop").DrawRotated(surf, 350, 450, 82, 47, 0, 0.5, 0.5, kCarAngle);
        // The cone is added after the car at the same centre, so its light falls over the car.
        items.ItemByName("svetlo").DrawRotatedAdditive(surf, 350, 450, 237, 49, 0, 0.5, 0.5,
                                                       kCarAngle, 255);
        items.ItemByName("expl5").Draw(surf, 96, 462, 0);
        // Copies a 700 × 601 view into the 800-pixel-wide picture, whose rows are 800 × 4 bytes,
        // with the view scrolled 150 rows down.
        draw.Present({window.pixels.data(),
                      800 * 4,
                      800,
                      600,
                      {0, 0, 700, 601},
                      draw.OriginInWindow(0, 0, 0, 150).x,
                      draw.OriginInWindow(0, 0, 0, 150).y});
        benchmark::ClobberMemory();
    }
}

void ArenaFrameSdl(benchmark::State& state) {
    Scene& s = Scene::Get();
    WindowPicture window;
    SdlTarget& t = s.sdl_arena;
    // Each call looks the sprite up by name, as the ItemByName calls in ArenaFrameOurs do, so both
    // frames pay for their lookups.
    const auto blit = [&](const char* name, int x, int y) {
        SDL_Rect r = At(x, y);
        SDL_BlitSurface(s.Sdl(name, t).keyed, nullptr, t.surface, &r);
    };
    // Sets alpha and blend only for this one blit, then restores them, since the surfaces are
    // shared with plain blits.
    const auto blend = [&](const char* name, int x, int y, int alpha) {
        SDL_Surface* src = s.Sdl(name, t).keyed;
        SDL_SetSurfaceAlphaMod(src, static_cast<Uint8>(alpha));
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_Rect r = At(x, y);
        SDL_BlitSurface(src, nullptr, t.surface, &r);
        SDL_SetSurfaceAlphaMod(src, 255);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    };
    // Texture blend modes are set once, outside the loop; they stay on the cached textures.
    SDL_SetTextureBlendMode(s.Sdl("autop", t).texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(s.Sdl("svetlo", t).texture, SDL_BLENDMODE_ADD);
    for (auto _ : state) {
        blit("pozadi", 0, 0);
        blit("bomba0", 120, 500);
        blit("bomba20", 400, 620);
        blit("bomba30", 560, 380);
        blend("flek0", 200, 450, 200);
        blend("flek1", 450, 700, 90);
        blit("babka", 330, 300);
        RenderTurned(t, s.Sdl("autop", t).texture, 350, 450, 82, 47, kCarDegrees);
        RenderTurned(t, s.Sdl("svetlo", t).texture, 350, 450, 237, 49, kCarDegrees);
        blit("expl5", 96, 462);
        // Takes 700 × 601 pixels from x 1, y 151 of the arena; the 600-row window clips the last
        // row.
        SDL_Rect view{1, 151, 700, 601}, to = At(0, 0);
        SDL_BlitSurface(t.surface, &view, window.sdl, &to);
        benchmark::ClobberMemory();
    }
}

void StreetFrameOurs(benchmark::State& state) {
    Scene& s = Scene::Get();
    WindowPicture window;
    gfx::DrawSurface draw;
    // These sizes are set before Initialize, giving a 3080 × 602 surface like the scene's street.
    draw.Height = 601;
    draw.SetSurfaceHeight(602);
    draw.Width = 3080;
    draw.SetSurfaceWidth(3080);
    draw.Initialize();
    auto& items = s.images.Items;
    // The view starts 1200 pixels along the street; the bombs are placed relative to it.
    const int view_x = 1200;
    for (auto _ : state) {
        Surface& surf = draw.Surface();
        items.ItemByName("ulice").Draw(surf, 0, 0, 0);
        items.ItemByName("flek0").DrawBlended(surf, {1300, 300, 1360, 360}, 0, 160);
        items.ItemByName("bomba40").Draw(surf, view_x + 300, 230, 0);
        items.ItemByName("bomba50").Draw(surf, view_x + 500, 380, 0);
        items.ItemByName("babkab").Draw(surf, 1500, 260, 0);
        items.ItemByName("ship").Draw(surf, 1400, 255, 0);
        // Angle 0 here matches the 0.0 degrees StreetFrameSdl passes to RenderTurned.
        items.ItemByName("svetlo").DrawRotatedAdditive(surf, 1437, 275, 237, 49, 0, 0.5, 0.5, 0,
                                                       255);
        // The origin follows the view scrolled 1200 pixels across, where the arena scrolls 150
        // down.
        const gfx::Point o = draw.OriginInWindow(0, 0, view_x, 0);
        draw.Present({window.pixels.data(), 800 * 4, 800, 600, {0, 0, 700, 601}, o.x, o.y});
        benchmark::ClobberMemory();
    }
}

void StreetFrameSdl(benchmark::State& state) {
    Scene& s = Scene::Get();
    WindowPicture window;
    SdlTarget& t = s.sdl_street;
    const int view_x = 1200;
    const auto blit = [&](const char* name, int x, int y) {
        SDL_Rect r = At(x, y);
        SDL_BlitSurface(s.Sdl(name, t).keyed, nullptr, t.surface, &r);
    };
    // Fetched once; alpha and blend are set and restored around each iteration's splat blit.
    SDL_Surface* splat = s.Sdl("flek0", t).keyed;
    SDL_SetTextureBlendMode(s.Sdl("svetlo", t).texture, SDL_BLENDMODE_ADD);
    for (auto _ : state) {
        blit("ulice", 0, 0);
        SDL_SetSurfaceAlphaMod(splat, 160);
        SDL_SetSurfaceBlendMode(splat, SDL_BLENDMODE_BLEND);
        SDL_Rect r = At(1300, 300);
        SDL_BlitSurface(splat, nullptr, t.surface, &r);
        SDL_SetSurfaceAlphaMod(splat, 255);
        SDL_SetSurfaceBlendMode(splat, SDL_BLENDMODE_NONE);
        blit("bomba40", view_x + 300, 230);
        blit("bomba50", view_x + 500, 380);
        blit("babkab", 1500, 260);
        blit("ship", 1400, 255);
        RenderTurned(t, s.Sdl("svetlo", t).texture, 1437, 275, 237, 49, 0.0);
        // Takes 700 × 601 pixels starting at x 1201, y 1 of the street into the window's corner.
        SDL_Rect view{view_x + 1, 1, 700, 601}, to = At(0, 0);
        SDL_BlitSurface(t.surface, &view, window.sdl, &to);
        benchmark::ClobberMemory();
    }
}

// ---- Registration ------------------------------------------------------------------------

const bool registered = [] {
    // Names are group/variant; main splits them at the first slash and compares each variant with
    // the group's kerbwhack.
    benchmark::RegisterBenchmark("Sprite/kerbwhack", SpriteOurs);
    benchmark::RegisterBenchmark("Sprite/sdl_blit_colorkey", SpriteSdl, false);
    benchmark::RegisterBenchmark("Sprite/sdl_blit_colorkey_rle", SpriteSdl, true);
    benchmark::RegisterBenchmark("Splat/kerbwhack", SplatOurs);
    benchmark::RegisterBenchmark("Splat/sdl_blit_colorkey_alpha", SplatSdl, false);
    benchmark::RegisterBenchmark("Splat/sdl_blit_colorkey_alpha_rle", SplatSdl, true);
    benchmark::RegisterBenchmark("Car/kerbwhack", CarOurs);
    benchmark::RegisterBenchmark("Car/sdl_renderer_copyex", CarSdl);
    benchmark::RegisterBenchmark("Cone/kerbwhack", ConeOurs);
    benchmark::RegisterBenchmark("Cone/sdl_renderer_copyex_add", ConeSdl);
    // Registers each background group twice over: pozadi for the arena, ulice for the street.
    for (const bool street : {false, true}) {
        const char* name = street ? "ulice" : "pozadi";
        const std::string group = street ? "StreetBackground/" : "ArenaBackground/";
        benchmark::RegisterBenchmark((group + "kerbwhack").c_str(), BackgroundOurs, name, street);
        benchmark::RegisterBenchmark((group + "kerbwhack_every_row_keyed").c_str(),
                                     BackgroundOursKeyedPath, name, street);
        benchmark::RegisterBenchmark((group + "memcpy").c_str(), BackgroundMemcpy, name, street);
        benchmark::RegisterBenchmark((group + "sdl_blit_colorkey").c_str(), BackgroundSdl, name,
                                     street, false);
        benchmark::RegisterBenchmark((group + "sdl_blit_colorkey_rle").c_str(), BackgroundSdl, name,
                                     street, true);
    }
    // The frame tick itself is "kerbwhack" of these groups (frame_tick_bench.cpp); the same
    // draws here, on a surface drawn whole, show what the operations alone cost.
    benchmark::RegisterBenchmark("ArenaFrame/kerbwhack_draws_only", ArenaFrameOurs);
    benchmark::RegisterBenchmark("ArenaFrame/sdl", ArenaFrameSdl);
    benchmark::RegisterBenchmark("StreetFrame/kerbwhack_draws_only", StreetFrameOurs);
    benchmark::RegisterBenchmark("StreetFrame/sdl", StreetFrameSdl);

    // 1 / 1.1 ≈ 0.909: with memcpy at 100 µs, kerbwhack at 108 µs gives a ratio of 0.926, so the
    // goal is met.
    RegisterRatioTarget("ArenaBackground", "memcpy", 1 / 1.1,
                        "arena background within 1.1x of memcpy");
    RegisterRatioTarget("StreetBackground", "memcpy", 1 / 1.1,
                        "street background within 1.1x of memcpy");
    // 2.0 asks that SDL's keyed blit take at least twice kerbwhack's CPU time.
    RegisterRatioTarget("ArenaBackground", "sdl_blit_colorkey", 2.0,
                        "arena background 2x SDL keyed blit");
    RegisterRatioTarget("StreetBackground", "sdl_blit_colorkey", 2.0,
                        "street background 2x SDL keyed blit");
    RegisterRatioTarget("Sprite", "sdl_blit_colorkey", 1.0,
                        "sprite at least as fast as SDL keyed blit");
    RegisterRatioTarget("Sprite", "sdl_blit_colorkey_rle", 1.0,
                        "sprite at least as fast as SDL RLE blit");
    RegisterRatioTarget("Splat", "sdl_blit_colorkey_alpha", 1.0,
                        "splat at least as fast as SDL alpha blit");
    RegisterRatioTarget("Car", "sdl_renderer_copyex", 1.0, "turned car at least as fast as SDL");
    RegisterRatioTarget("Cone", "sdl_renderer_copyex_add", 2.0, "additive cone 2x SDL additive");
    // Returning a value lets the lambda initialise a namespace-scope constant, so all
    // registrations run once before main.
    return true;
}();

}  // namespace
}  // namespace bench
