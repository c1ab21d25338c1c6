// The one sound device of the game, shared through SDL2_mixer by the music, the four effects
// and the intro's sound track. Without a usable device (a server, a broken sound server, or
// a headless run) everything still works, silently.
#pragma once

#include <cstdint>
#include <string>

namespace audio {

class SoundDevice {
  public:
    enum class Mode {
        Open,    // open the device SDL chooses (SDL_AUDIODRIVER is respected)
        Silent,  // no device at all: headless runs
    };
    struct OutputFormat {
        int frequency = 0;
        std::uint16_t format = 0;  // SDL_AudioFormat
        int channels = 0;
    };
    static constexpr int kChannels = 16;  // mixer channels, one per player that asks

    explicit SoundDevice(Mode mode = Mode::Open);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool HasDevice() const { return open_; }
    // Why there is no device (empty when there is one, or when asked to be silent).
    const std::string& Error() const { return error_; }
    const OutputFormat& Output() const { return output_; }
    // A mixer channel of the caller's own; -1 without a device or when all are taken.
    int AllocateChannel();

  private:
    bool open_ = false;
    bool sdlAudioInit_ = false;
    std::string error_;
    OutputFormat output_;
    int nextChannel_ = 0;
};

}  // namespace audio
