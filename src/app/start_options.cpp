// The random seed of the start-up: from the command line or from the clock.
#include "app/start_options.h"

#include <chrono>

namespace kw {
namespace {
std::optional<std::uint32_t> g_seedOverride;
}

void SetSeedOverride(std::optional<std::uint32_t> seed) {
    g_seedOverride = seed;
}

std::uint32_t StartSeed() {
    if (g_seedOverride) return *g_seedOverride;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace kw
