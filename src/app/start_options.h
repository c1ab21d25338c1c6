// Choices made on the command line that reach the start-up: the random seed of scripted runs.
#pragma once

#include <cstdint>
#include <optional>

namespace kw {

// --seed N replaces the clock seed of the random generator; unset, the clock seeds it.
void SetSeedOverride(std::optional<std::uint32_t> seed);

// The seed the start-up uses: the override, or one taken from the wall clock.
std::uint32_t StartSeed();

}  // namespace kw
