// The music output's device: queued PCM buffers mixed into the shared sound device through
// SDL2_mixer's music hook, converted when the stream's rate or channels differ from it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/pcm_output.h"
#include "audio/sound_device.h"

namespace audio {

class MixerMusicOutput final : public PcmOutput {
  public:
    explicit MixerMusicOutput(SoundDevice& device);
    ~MixerMusicOutput() override;

    void Open(const PcmFormat& format, Listener& listener) override;
    void Write(PcmBuffer* buffer) override;
    void Reset() override;
    void Close() override;

    // The device's callback: fills len bytes of the device's stream.
    void MixInto(std::uint8_t* stream, int len);

  private:
    struct Queued {
        PcmBuffer* buffer;
        std::vector<std::uint8_t> bytes;  // in the device's format
        std::size_t played = 0;
    };

    SoundDevice& device_;
    struct Converter;  // SDL's resampler; null when the formats agree
    std::unique_ptr<Converter> converter_;
    bool hooked_ = false;

    std::mutex mutex_;  // the queue, shared with the device's callback
    std::deque<Queued> queue_;
    Listener* listener_ = nullptr;
};

}  // namespace audio
