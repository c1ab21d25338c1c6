// One frame's rules of the arena car and the old lady on the fixed field, on the game variables.
#pragma once

#include <cstdint>

#include "world/drive_keys.h"

// The unit vector of a heading in whole degrees (0 = +x, 90 = down the screen).
struct HeadingVector {
    double c;
    double s;
};
HeadingVector HeadingOf(std::int32_t degrees);

// Steering turns the car only while it is under power; reversing inverts it.
void SteerArenaCar(const DriveKeys& keys);
// Above 359 the heading becomes 0; below 0 it becomes 360.
void WrapCarAngle();
// Forward key: full speed along the heading; otherwise the car coasts (x 0.92) unpowered.
void ApplyThrottle(const DriveKeys& keys, HeadingVector h, int surfaceW, int surfaceH);
// Backward key: a car with a positive speed component stops, any other reverses at full speed.
void ApplyBrake(const DriveKeys& keys, HeadingVector h, int surfaceW, int surfaceH);
// A car exactly on an edge cannot slide along it: the speed along that edge is dropped.
void ApplyWallRule(int surfaceW, int surfaceH);
// The heading in 256ths of a full turn for rotated drawing.
int PictureAngle(std::int32_t degrees);
// Adds the speed to the position unless the car is exploding.
void MoveArenaCar();
// The car stops hard at the field's edges.
void KeepCarOnField(int surfaceW, int surfaceH);
// New vertical view position wanted to follow the car (the scroll box then clamps it).
// `drawTopInBox` is where the drawing control's top sits in the scroll box (-1 - viewY).
int FollowCarVertically(double y, int viewY, int drawTopInBox, int windowHeight);

// Steering, wrap, throttle, brake and motion of one frame, in the game's order; returns the
// picture angle of the new heading.
int DriveArenaCar(const DriveKeys& keys, int surfaceW, int surfaceH);

// The car picture for the keys held in this frame.
const char* ArenaCarPicture(const DriveKeys& keys);

// She escapes past the bottom line, strictly below the control height minus 120.
bool PedestrianEscaped(int drawHeight);
// Her centre within 43 px horizontally and 40 px vertically of the car's centre.
bool ArenaCarHitsPedestrian();
// The point 12 px into the bomb within 43 / 40 px of the car's centre.
bool ArenaCarTouchesBomb(std::int32_t bombX, std::int32_t bombY);
// The stopped car stands in her way, a little below her.
bool CarBlocksPedestrian();

// A life lost by an escaped old lady: the variable part (the window shows the overlay).
void ResetAfterEscape();
