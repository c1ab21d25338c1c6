// Fuzzes the intro's AVI reader and its frame and sound decoding: any input is read or refused
// with AviError, every chunk it hands out lies inside the input, and nothing ends the program.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "audio/avi_reader.h"
#include "audio/jpeg_frame.h"
#include "audio/pcm_convert.h"

namespace {

bool Inside(const audio::AviChunk& c, std::size_t size) {
    return c.offset <= size && c.size <= size - c.offset;
}

// At most this many frames are decoded per input, so a run spends its time on the reader.
constexpr std::size_t kFramesDecoded = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    audio::AviContents avi;
    try {
        avi = audio::ParseAvi(file);
    } catch (const audio::AviError&) {
        return 0;
    }
    if (avi.video.frames.empty() || avi.video.width <= 0 || avi.video.height <= 0 ||
        avi.video.rate == 0 || avi.video.scale == 0)
        __builtin_trap();
    std::uint32_t last = 0;
    for (std::size_t i = 0; i < avi.video.frames.size(); ++i) {
        const audio::AviFrame& f = avi.video.frames[i];
        if (!Inside(f.chunk, size) || f.chunk.size == 0) __builtin_trap();
        if (i > 0 && f.position <= last) __builtin_trap();  // in order, each its own time
        last = f.position;
        if (avi.video.PositionMs(f.position) < 0) __builtin_trap();
    }
    audio::JpegFrame frame;
    std::string error;
    for (std::size_t i = 0; i < avi.video.frames.size() && i < kFramesDecoded; ++i) {
        const audio::AviChunk& c = avi.video.frames[i].chunk;
        if (audio::DecodeJpegFrame(file.subspan(c.offset, c.size), audio::kMaxAviSide, frame,
                                   error)) {
            if (frame.pixels.size() != std::size_t(frame.width) * std::size_t(frame.height))
                __builtin_trap();
            for (const std::uint32_t p : frame.pixels)
                if (p >> 24) __builtin_trap();
        }
    }
    if (avi.sound) {
        std::size_t bytes = 0;
        for (const audio::AviChunk& b : avi.sound->blocks) {
            if (!Inside(b, size)) __builtin_trap();
            bytes += b.size;
        }
        std::vector<std::uint8_t> pcm = audio::JoinSoundBlocks(file, *avi.sound);
        if (bytes != avi.sound->bytes || pcm.size() != bytes) __builtin_trap();
        const audio::SoundDevice::OutputFormat device{44100, AUDIO_S16SYS, 2};
        audio::ConvertPcm(std::move(pcm), *avi.sound, device);
    }
    return 0;
}
