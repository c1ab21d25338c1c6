// Opening and closing the shared sound device through SDL2_mixer.
#include "audio/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace audio {

SoundDevice::SoundDevice(Mode mode) {
    if (mode == Mode::Silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    sdlAudioInit_ = true;
    // CD rate, stereo, 1024-sample chunks (about 23 ms); the driver may pick another rate or
    // channel count, and the music and the video track are converted to it.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error_ = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioInit_ = false;
        return;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    output_ = OutputFormat{frequency, format, channels};
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SoundDevice::~SoundDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SoundDevice::AllocateChannel() {
    if (!open_ || nextChannel_ >= kChannels) return -1;
    return nextChannel_++;
}

}  // namespace audio
