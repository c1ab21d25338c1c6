// Choices made at start that reach the window: the data folder, the random seed of scripted runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kw {

// --seed N replaces the clock seed of the random generator; unset, the clock seeds it.
void SetSeedOverride(std::optional<std::uint32_t> seed);

// The folder of the game's files: "data" (./data) unless the start found it elsewhere.
void SetDataFolder(std::string folder);
const std::string& DataFolder();
// A file of the game's data folder, its path built with "/".
std::string DataFile(const std::string& name);

// The seed the start-up uses: the override, or one taken from the wall clock.
std::uint32_t StartSeed();

}  // namespace kw
