// Rules both kinds of level share.
#include "world/shared_rules.h"

#include <limits>

#include "world/game_state.h"

void RecordPedestrianHit(bool street) {
    splatsVisible = true;
    ::score += 50;
    if (!street) pedestrianWaiting = false;
    levelHits += 1;
    // Slots alternate: from -1 the first hit takes slot 0, the second slot 1 and the third slot 0
    // again, replacing the oldest splat.
    splatSlot += 1;
    if (splatSlot > 1) splatSlot = 0;
    lastHitX = pedestrianX;
    lastHitY = pedestrianY;
    // Only the newest slot goes back to full opacity, so the other splat keeps fading from where
    // it was.
    if (splatSlot == 0) splatAlpha0 = 255;
    if (splatSlot == 1) splatAlpha1 = 255;
}

std::int32_t FadedAlpha(std::int32_t alpha) {
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    // For example, 255 becomes 252, and anything below the lowest int plus 3 stays at the lowest
    // int.
    return alpha < kLowest + 3 ? kLowest : alpha - 3;
}

int PlanSplats(SplatDraw out[2]) {
    // A splatSlot of -1 means there has been no hit in this game.
    if (!splatsVisible || splatSlot < 0) return 0;
    int n = 0;
    if (splatSlot == 0) {
        out[n++] = {"flek0", lastHitX, lastHitY, splatAlpha0};
        splat0X = lastHitX;
        splat0Y = lastHitY;
        // Slot 1 appears only after its position has been recorded on a second hit, because
        // ClearSplats leaves it at -1000.
        if (splat1X > 0) out[n++] = {"flek1", splat1X, splat1Y, splatAlpha1};
    } else if (splatSlot == 1) {
        // Slot 0 stays where it was recorded, and the newest hit is drawn and remembered as slot
        // 1.
        out[n++] = {"flek0", splat0X, splat0Y, splatAlpha0};
        out[n++] = {"flek1", lastHitX, lastHitY, splatAlpha1};
        splat1X = lastHitX;
        splat1Y = lastHitY;
    }
    return n;
}

const char* BombPicture(int index, std::int32_t phase) {
    static const char* const kNames[5][2] = {{"bomba0", "bomba1"},
                                             {"bomba20", "bomba21"},
                                             {"bomba30", "bomba31"},
                                             {"bomba40", "bomba41"},
                                             {"bomba50", "bomba51"}};
    // Out-of-range indexes or phases return nullptr instead of reading outside the name table.
    if (index < 0 || index > 4 || phase < 0 || phase > 1) return nullptr;
    return kNames[index][phase];
}

std::string ExplosionPicture(std::int32_t frame) {
    return "expl" + std::to_string(frame);
}
