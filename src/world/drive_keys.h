// The four keyboard states the game reads each frame.
#pragma once

struct DriveKeys {
    bool up = false;     // forward / speed up
    bool down = false;   // brake, reverse / hold back
    bool left = false;   // steer left / lane up
    bool right = false;  // steer right / lane down
};
