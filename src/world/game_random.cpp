// The game's random generator: seed * 134775813 + 1, scaled to the range by the high half.
#include "world/game_random.h"

namespace {
std::uint32_t randSeed = 0;
}

void SeedGameRandom(std::uint32_t seed) {
    randSeed = seed;
}

std::int32_t GameRandom(std::int32_t range) {
    randSeed = randSeed * 134775813u + 1u;
    if (range < 1) return 0;
    return static_cast<std::int32_t>(
        (static_cast<std::uint64_t>(randSeed) * static_cast<std::uint32_t>(range)) >> 32);
}
