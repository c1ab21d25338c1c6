// The one way the game plays a sound effect: only while the sound is on.
#pragma once

namespace audio {
class MediaPlayer;
}

// Plays `player` when the sound switch is on; does nothing while it is off.
void PlayEffect(audio::MediaPlayer* player);
