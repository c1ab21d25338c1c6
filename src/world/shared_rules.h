// Rules both kinds of level share: hit bookkeeping, splat slots and fading, bomb and explosion
// pictures, the game-over comparison.
#pragma once

#include <cstdint>
#include <string>

// The variable part of an old lady's hit (the window plays the sound and starts the timers).
void RecordPedestrianHit(bool street);

// One fade step of a splat's opacity: 3 lower, stopping at the lowest int instead of wrapping.
std::int32_t FadedAlpha(std::int32_t alpha);

// Where a splat picture goes this frame.
struct SplatDraw {
    const char* picture;  // "flek0" or "flek1"
    std::int32_t x;
    std::int32_t y;
    std::int32_t alpha;
};
// Up to two splats to draw, in order; updates the slot positions as the frame does.
// Returns how many entries of `out` were filled.
int PlanSplats(SplatDraw out[2]);

// The picture of bomb `index` (0..4) for the blink phase; nullptr when the phase is not 0 or 1.
const char* BombPicture(int index, std::int32_t phase);
// "expl0" .. "expl15".
std::string ExplosionPicture(std::int32_t frame);
// The explosion picture's top-left corner relative to the bomb's.
inline constexpr int kExplosionOffsetX = -24;
inline constexpr int kExplosionOffsetY = -38;

// A score that reaches the stored best may be saved.
inline bool ScoreReachesBest(std::int32_t points, std::int32_t best) {
    return points >= best;
}
