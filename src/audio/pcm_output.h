// The music's way to a speaker: an output that takes queued PCM buffers and reports each one
// back once it has been played, like the old waveOut device.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace audio {

// Signed 16-bit little-endian interleaved samples.
struct PcmFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 16;
    int BlockAlign() const { return channels * bitsPerSample / 8; }
    int BytesPerSecond() const { return sampleRate * BlockAlign(); }
};

// One queued chunk of music (the buffer header and its data).
struct PcmBuffer {
    static constexpr std::size_t kCapacity = 8192;
    std::array<std::uint8_t, kCapacity> data{};
    int length = 0;  // valid bytes in data
};

class PcmOutput {
  public:
    // Receives every buffer handed to Write once the output is done with it. Called on any
    // thread (the audio driver's), possibly from inside Write or Reset.
    class Listener {
      public:
        virtual void BufferDone(PcmBuffer* buffer) = 0;

      protected:
        ~Listener() = default;
    };

    virtual ~PcmOutput() = default;
    // Opens the device for this format; throws AudioError when there is no usable device.
    virtual void Open(const PcmFormat& format, Listener& listener) = 0;
    // Queues a buffer behind the ones already queued; it stays the caller's, untouched, until
    // BufferDone reports it.
    virtual void Write(PcmBuffer* buffer) = 0;
    // Drops every queued buffer at once, reporting each one done.
    virtual void Reset() = 0;
    // Closes the device; every buffer must have been reported done (call Reset first if not).
    virtual void Close() = 0;
};

}  // namespace audio
