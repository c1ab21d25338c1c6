// The display, input and sound components the game window owns, under the names of the window's
// component classes. Each name is the type its own layer provides; the window's fields use these
// names so that the handlers in world/ and flow/ do not depend on where a component lives.
#pragma once

#include <functional>
#include <string>

namespace kw {

// The drawing component (DXDraw1): the off-screen surface and Present; the image list
// (DXImageList1) of named pictures; the keyboard of the input component (DXInput1).
class DrawComponent;
class ImageList;
class InputKeyboard;

// The frame timer of the window (DXTimer1): run from the loop's idle turns, only while the
// window is active; the game sets its interval to 0 so that every idle turn ticks.
struct FrameTimer {
    bool ActiveOnly = true;
    bool Enabled = true;
    int Interval = 1;
    std::function<void(int lagCount)> OnTimer;
};

// A media player of the window: one sound effect or the intro video. Play continues a sound that
// is still playing and restarts one that has ended; requests never block the frame tick.
class MediaPlayer {
  public:
    virtual ~MediaPlayer() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

// The music output (Audio): the background music, looped, on its own worker.
class MusicOutput {
  public:
    virtual ~MusicOutput() = default;
    virtual void StartPlayback() = 0;
    virtual void StopPlayback() = 0;
};

}  // namespace kw
