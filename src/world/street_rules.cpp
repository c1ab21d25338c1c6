// One frame's rules of the street car and the crossing old lady.
#include "world/street_rules.h"

#include "world/game_state.h"

void DriveStreetCar(const DriveKeys& keys, int viewX) {
    if (keys.left) streetCarY -= 1;
    if (keys.right) streetCarY += 1;
    if (streetCarY <= 250) streetCarY = 250;
    if (streetCarY >= 410) streetCarY = 410;
    if (streetCarX - viewX <= 5) streetCarX = viewX + 5;
    if (viewX + 600 <= streetCarX) streetCarX = viewX + 600;
    // The limits above come first, so the car may stand up to 2 px beyond them for a frame.
    if (viewX <= kStreetOwnMoveLimit) {
        if (keys.down) streetCarX -= 2;
        if (keys.up) streetCarX += 2;
    }
}

bool StreetEndReached() {
    return streetCarX >= kStreetEndX;
}

bool StreetCarHitsPedestrian() {
    return streetCarX - 50 <= pedestrianX && pedestrianX <= streetCarX + 70 &&
           streetCarY - 45 <= pedestrianY && pedestrianY <= streetCarY + 40;
}

bool PedestrianCrossed() {
    return pedestrianY > 410 || pedestrianY < 240;
}

bool StreetCarTouchesBomb(std::int32_t bombX, std::int32_t bombY) {
    return streetCarX <= bombX + 22 && bombX <= streetCarX + 80 && streetCarY <= bombY + 22 &&
           bombY <= streetCarY + 40;
}

const char* StreetPedestrianPicture() {
    if (pedestrianDirection == 0) return walkFrame ? "babka" : "babka2";
    if (pedestrianDirection == 1) return walkFrame ? "babkab" : "babka2b";
    return nullptr;
}

std::int32_t StreetQuota(std::int32_t lvl, std::int32_t current) {
    const LevelConfig* cfg = LevelConfigFor(lvl);
    return cfg && cfg->street ? cfg->hitsRequired : current;
}
