// One frame's rules of the street car and the crossing old lady on the scrolling street.
#pragma once

#include <cstdint>

#include "world/drive_keys.h"

// The street ends for the car at this x.
inline constexpr double kStreetEndX = 2800.0;
// The player's own forward and backward movement works only up to this view position.
inline constexpr int kStreetOwnMoveLimit = 2250;

// Lane change, the view limits, then the player's own speed-up or hold-back.
void DriveStreetCar(const DriveKeys& keys, int viewX);
bool StreetEndReached();
// Her top-left within the box around the car's top-left corner.
bool StreetCarHitsPedestrian();
// She has left the lanes at the top or the bottom (strict).
bool PedestrianCrossed();
// The car's box (80 x 40) meets the bomb's box (22 x 22), edges included.
bool StreetCarTouchesBomb(std::int32_t bombX, std::int32_t bombY);
// Her picture for her direction and walking step; nullptr for an unknown direction.
const char* StreetPedestrianPicture();
// The quota of a street level (15, 17, 22), or the current quota for any other level.
std::int32_t StreetQuota(std::int32_t lvl, std::int32_t current);
