// A bounded reader of RIFF/AVI files: the video and sound formats of `hdrl` and where each
// video frame and block of sound lies, from the `idx1` index or, without one, the `movi` list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/audio_error.h"

namespace audio {

// The file is not an AVI the game can play; what() says what is wrong with it.
class AviError : public AudioError {
  public:
    using AudioError::AudioError;
};

// Limits no real intro comes near; a file beyond them is refused, not trusted.
inline constexpr std::size_t kMaxAviFileBytes = 512u << 20;
inline constexpr int kMaxAviStreams = 16;
inline constexpr std::uint32_t kMaxAviFrames = 1u << 20;
inline constexpr int kMaxAviSide = 4096;
inline constexpr std::int64_t kMaxAviSoundSeconds = 300;  // longer sound tracks are cut

// The payload of one chunk: bytes [offset, offset + size) of the file.
struct AviChunk {
    std::size_t offset = 0;
    std::size_t size = 0;
};

struct AviFrame {
    AviChunk chunk;
    std::uint32_t position = 0;  // frame number in the stream; empty chunks only keep time
};

struct AviVideo {
    int width = 0, height = 0;
    std::uint32_t rate = 0, scale = 0;  // rate / scale frames per second
    std::vector<AviFrame> frames;       // the frames that hold a picture, in order

    // When the frame at this position is due, in ms from the start.
    std::int64_t PositionMs(std::uint32_t position) const {
        return static_cast<std::int64_t>(position) * scale * 1000 / rate;
    }
};

// 8-bit unsigned or 16-bit signed little-endian PCM, channels interleaved.
struct AviSound {
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::vector<AviChunk> blocks;  // in order, at most kMaxAviSoundSeconds in all
    std::size_t bytes = 0;         // their sizes added up
};

struct AviContents {
    AviVideo video;                 // the first video stream: Motion-JPEG
    std::optional<AviSound> sound;  // the first sound stream, when it is PCM
    bool indexed = false;           // the chunks were found through idx1
};

// Reads the streams of an AVI held in memory; throws AviError. Reads nothing outside `file`.
// A file cut short (a broken download) gives the chunks that lie wholly inside it.
AviContents ParseAvi(std::span<const std::uint8_t> file);

// The whole file, at most kMaxAviFileBytes; throws AviError.
std::vector<std::uint8_t> ReadAviFile(const std::string& path);

// The bytes of the sound track, its blocks joined.
std::vector<std::uint8_t> JoinSoundBlocks(std::span<const std::uint8_t> file,
                                          const AviSound& sound);

}  // namespace audio
