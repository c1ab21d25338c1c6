// The game's random generator: one process-wide linear congruential sequence, seeded once at
// start-up from the clock (or from --seed in scripted runs), so a seed replays a whole game.
#pragma once

#include <cstdint>

// Starts the sequence again from `seed`.
void SeedGameRandom(std::uint32_t seed);
// A number in 0 .. range - 1 (0 for a range below 1); advances the sequence.
std::int32_t GameRandom(std::int32_t range);
