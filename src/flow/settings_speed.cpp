// The game speed table lookups.
#include "flow/settings_speed.h"

#include <algorithm>

const SpeedStep& SpeedStepAt(int position) {
    // Out-of-range positions are clamped: 7 gives "fastest" and -2 gives "slow".
    const int last = static_cast<int>(kSpeedSteps.size()) - 1;
    return kSpeedSteps[static_cast<std::size_t>(std::clamp(position, 0, last))];
}

bool SpeedAppliesToStreet(std::int32_t lvl) {
    return lvl >= 4;
}
