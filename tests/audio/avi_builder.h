// Small AVI files put together byte by byte for the reader's tests: every header field can be
// set to a wrong value, and chunks patched after the file is built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media_fixtures.h"

namespace audio::testing {

enum class AviIndex { Relative, Absolute, Missing, Wrong };

struct AviLayout {
    std::uint32_t width = 16, height = 8;
    std::string compression = "MJPG";
    std::uint32_t rate = 10, scale = 1;
    std::vector<Bytes> frames;  // an empty one is a dropped frame
    bool withSound = true;
    std::uint16_t soundTag = 1, channels = 1, bitsPerSample = 16;
    std::uint32_t sampleRate = 8000;
    std::vector<Bytes> soundBlocks;
    AviIndex index = AviIndex::Relative;
    bool recLists = false;  // each frame and its sound grouped in a `rec ` list
};

Bytes BuildAvi(const AviLayout& layout);

// The offset of the first chunk or list with this id ("avih", or "movi" for LIST movi).
std::size_t ChunkAt(const Bytes& avi, const std::string& id);
void PutLe32(Bytes& bytes, std::size_t at, std::uint32_t value);

// A small baseline JPEG picture of one colour, made by the ffmpeg command line.
Bytes MakeJpeg(const TempDir& dir, int width, int height, const std::string& colour);

}  // namespace audio::testing
