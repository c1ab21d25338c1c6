// The data folder and the random seed of the start-up.
#include "app/start_options.h"

#include <chrono>

namespace kw {
namespace {
std::optional<std::uint32_t> g_seedOverride;
std::string g_dataFolder = "data";
}  // namespace

void SetDataFolder(std::string folder) {
    g_dataFolder = std::move(folder);
}

const std::string& DataFolder() {
    return g_dataFolder;
}

// The path is the folder and the name joined by one "/", e.g. "data" and "intro.avi" give
// "data/intro.avi"; no check is made on either part.
std::string DataFile(const std::string& name) {
    return g_dataFolder + "/" + name;
}

void SetSeedOverride(std::optional<std::uint32_t> seed) {
    g_seedOverride = seed;
}

std::uint32_t StartSeed() {
    // A set override is returned unchanged, so every call repeats the same seed.
    if (g_seedOverride) return *g_seedOverride;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The milliseconds since the epoch are cast to 32 bits, keeping only their low 32 bits.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace kw
