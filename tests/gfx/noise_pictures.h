// Noise pictures for the drawing tests: random colours, never black (so every write shows), and
// with some key pixels, so keyed and blended paths all take part.
#pragma once

#include <cstdint>
#include <random>

#include "gfx/draw_ops.h"
#include "gfx/keyed_row.h"
#include "gfx/surface.h"

namespace gfx {

inline constexpr Pixel kKey = 0x00FF00;

inline Surface Noise(int w, int h, std::uint32_t seed, bool with_key) {
    std::mt19937 rng(seed);
    Surface s(w, h);
    for (Pixel& p : s.Pixels()) {
        p = (rng() & kColorMask) | 0x010101;
        if (with_key && rng() % 5 == 0) p = kKey;
    }
    return s;
}

// A picture with its opaque runs, as a draw call takes it.
struct Picture {
    Surface pixels;
    OpaqueRuns runs;
    DrawSource Source() const {
        DrawSource s;
        s.pixels = &pixels;
        s.pattern = {0, 0, pixels.Width(), pixels.Height()};
        s.key = kKey;
        s.runs = &runs;
        return s;
    }
};

inline Picture MakePicture(int w, int h, std::uint32_t seed, bool with_key = true) {
    Picture p{Noise(w, h, seed, with_key), {}};
    p.runs = OpaqueRuns(p.pixels, kKey);
    return p;
}

}  // namespace gfx
