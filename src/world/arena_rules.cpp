// One frame's rules of the arena car and the old lady on the fixed field.
#include "world/arena_rules.h"

#include <cmath>
#include <numbers>

#include "world/game_state.h"

// Converts degrees to radians and returns cosine and sine, so 0 gives (1, 0) and 90 gives about
// (0, 1).
HeadingVector HeadingOf(std::int32_t degrees) {
    const double rad = degrees * std::numbers::pi / 180.0;
    return {std::cos(rad), std::sin(rad)};
}

void SteerArenaCar(const DriveKeys& keys) {
    // Reads carMoving as the previous frame left it, because this runs before ApplyThrottle and
    // ApplyBrake set it for this frame.
    if (!carMoving) return;
    if (keys.left) carAngle += carReversing ? turnStep : -turnStep;
    if (keys.right) carAngle += carReversing ? -turnStep : turnStep;
}

void WrapCarAngle() {
    // Both limits are tested: -5 becomes 360, which the next call turns into 0, while 360 itself
    // becomes 0 at once.
    if (carAngle > 359) carAngle = 0;
    if (carAngle < 0) carAngle = 360;
}

void ApplyWallRule(int surfaceW, int surfaceH) {
    // Exact comparisons are enough because KeepCarOnField sets the position to exactly these edge
    // values. On the top or bottom edge the x speed is cleared; on the left or right edge the y
    // speed is cleared.
    if (carY == 290.0 || carY == surfaceH - 120.0) carVelX = 0.0;
    if (carX == 100.0 || carX == surfaceW - 100.0) carVelY = 0.0;
}

void ApplyThrottle(const DriveKeys& keys, HeadingVector h, int surfaceW, int surfaceH) {
    // Throttle replaces the speed outright instead of adding to it, and lets a waiting old lady
    // walk again.
    if (keys.up) {
        carVelX = driveSpeed * h.c;
        carVelY = driveSpeed * h.s;
        carMoving = true;
        pedestrianWaiting = false;
        carReversing = false;
        // Runs after the speed is set, so a car resting on an edge loses the speed along that
        // edge.
        ApplyWallRule(surfaceW, surfaceH);
    } else {
        // Coasting decays the speed geometrically, for example 10, then 9.2, then 8.464.
        carVelX *= 0.92;
        carVelY *= 0.92;
        carMoving = false;
    }
}

void ApplyBrake(const DriveKeys& keys, HeadingVector h, int surfaceW, int surfaceH) {
    if (!keys.down) return;
    pedestrianWaiting = false;
    // A car stops only when one component is above zero. With both components zero or negative,
    // for example x -3 and y -2, it takes the reverse branch.
    if (carVelX > 0 || carVelY > 0) {
        carVelX = 0.0;
        carVelY = 0.0;
        carMoving = false;
    } else {
        carVelX = -(driveSpeed * h.c);
        carVelY = -(driveSpeed * h.s);
        carReversing = true;
        carMoving = true;
        ApplyWallRule(surfaceW, surfaceH);
    }
}

int PictureAngle(std::int32_t degrees) {
    // Scales by 255/360 and truncates, so 90 gives 63 and 359 gives 254.
    return static_cast<int>(std::trunc(degrees * 255.0 / 360.0));
}

void MoveArenaCar() {
    // An exploding car keeps its speed but does not move.
    if (carExploding) return;
    carX += carVelX;
    carY += carVelY;
}

void KeepCarOnField(int surfaceW, int surfaceH) {
    bool corrected = false;
    if (carX < 100) {
        carX = 100;
        corrected = true;
    } else if (carX > surfaceW - 100) {
        carX = surfaceW - 100;
        corrected = true;
    }
    if (carY < 290) {
        carY = 290;
        corrected = true;
    } else if (carY > surfaceH - 120) {
        carY = surfaceH - 120;
        corrected = true;
    }
    // Any clamp on either axis stops the car fully and clears both the moving and reversing flags.
    if (corrected) {
        carVelX = 0.0;
        carVelY = 0.0;
        carMoving = false;
        carReversing = false;
    }
}

int FollowCarVertically(double y, int viewY, int drawTopInBox, int windowHeight) {
    // With a window height of 600 and drawTopInBox -200, t is 650. A car below 650 scrolls the
    // view down 5, and one above 400 scrolls it up 5.
    const int t = windowHeight - drawTopInBox - 150;
    if (y > t) viewY += 5;
    if (y < 400) viewY -= 5;
    return viewY;
}

int DriveArenaCar(const DriveKeys& keys, int surfaceW, int surfaceH) {
    SteerArenaCar(keys);
    WrapCarAngle();
    const HeadingVector h = HeadingOf(carAngle);
    ApplyThrottle(keys, h, surfaceW, surfaceH);
    ApplyBrake(keys, h, surfaceW, surfaceH);
    // The angle comes from the new heading before the move, and the caller draws with it.
    const int angle = PictureAngle(carAngle);
    MoveArenaCar();
    return angle;
}

const char* ArenaCarPicture(const DriveKeys& keys) {
    // Left outranks right, and right outranks the brake key.
    if (keys.left) return carReversing ? "autolc" : "autol";
    if (keys.right) return carReversing ? "autorc" : "autop";
    if (keys.down) return "autocouva";
    return "ship";
}

bool PedestrianEscaped(int drawHeight) {
    return pedestrianY > drawHeight - 120;
}

bool ArenaCarHitsPedestrian() {
    const double cx = pedestrianX + 30;
    const double cy = pedestrianY + 30;
    return carX - 43 <= cx && cx <= carX + 43 && carY - 40 <= cy && cy <= carY + 40;
}

bool ArenaCarTouchesBomb(std::int32_t bombX, std::int32_t bombY) {
    const double px = bombX + 12;
    const double py = bombY + 12;
    return carX - 43 <= px && px <= carX + 43 && carY - 40 <= py && py <= carY + 40;
}

bool CarBlocksPedestrian() {
    // The car must be nearly still on both axes and overlap her 60 px width. Her bottom edge must
    // lie strictly between carY - 25 and carY; for carY 500, that is between 475 and 500.
    return carVelX < 1 && carVelY < 1 && carX + 45 >= pedestrianX &&
           carX - 45 <= pedestrianX + 60 && pedestrianY + 60 < carY && carY - 25 < pedestrianY + 60;
}

void ResetAfterEscape() {
    lifeLostPause = true;
    lives -= 1;
    lightsOn = false;
    timeLeft = 60;
    ParkCarAndPedestrian(100.0, 350.0);
    // Clears the pause, spends a life, resets the clock to 60 and parks both figures at (100,
    // 350).
    level -= 1;  // the transition's countdown raises it again
}
