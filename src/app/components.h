// The display, input and sound components the game window owns. The window's fields point to
// them; their layers declare them (gfx/ and audio/), so handlers include those headers to use
// them and nothing here pulls a platform header into world/ or flow/.
#pragma once

namespace gfx {
class FrameTimer;    // DXTimer1: the frame tick from the loop's idle turns
class DrawSurface;   // DXDraw1: the off-screen surface and Present
class ImageList;     // DXImageList1: the named pictures of the play view
class InputDevices;  // DXInput1: its Keyboard gives the four direction states
}  // namespace gfx

namespace audio {
class MediaPlayer;  // a sound effect: Play continues a sound still playing, restarts an ended one
class IntroVideo;   // intro1: the intro video drawn into the `video` panel
class AudioOutput;  // Audio: the looped background music
}  // namespace audio
