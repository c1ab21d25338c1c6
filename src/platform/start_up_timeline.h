// The start-up timeline: with KERBWHACK_TIMINGS=1 in the environment, each step of the start is
// printed on the error output with the time since the program was started, up to the frames
// that first show it; without it, every call costs one test of a flag.
#pragma once

namespace platform {

// Whether the environment asked for the timeline (read once).
bool StartUpTimelineOn();

// Notes that a step of the start-up has just ended.
void StartUpStep(const char* step);

// Notes that a frame has reached the screen; printed only when a step has ended since the last
// frame printed, so the lines show what each step brought to the screen.
void StartUpFramePresented();

}  // namespace platform
