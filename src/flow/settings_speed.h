// The game speed track bar: what each of its four positions sets, and which levels take what.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct SpeedStep {
    std::string_view caption;  // shown in `gamesp` under the track bar
    std::int32_t driveSpeed;   // arena driving speed, pixels per frame
    std::int32_t turnStep;     // arena steering, degrees per frame
    int scroll2Ms;             // street scrolling interval, ms
    int baba2Ms;               // street old lady step interval, ms
};

inline constexpr std::array<SpeedStep, 4> kSpeedSteps{{
    {"slow", 2, 2, 50, 50},
    {"normal", 3, 3, 20, 30},
    {"fast", 4, 3, 10, 20},
    {"fastest", 5, 4, 2, 10},
}};

inline constexpr int kSpeedStartPosition = 1;  // "normal" when the program starts

// The row of a track bar position; a position outside 0..3 takes the nearer end.
const SpeedStep& SpeedStepAt(int position);

// Street levels (4 and up) take the timer intervals; arena levels and the main menu (level 3 or
// lower, also 0 and -1) take the driving values. Never both.
bool SpeedAppliesToStreet(std::int32_t lvl);
