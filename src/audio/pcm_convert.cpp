// Sample format, channel count and rate conversion through SDL's audio converter.
#include "audio/pcm_convert.h"

#include <SDL.h>

#include <climits>

namespace audio {

std::vector<std::uint8_t> ConvertPcm(std::vector<std::uint8_t> pcm, const AviSound& from,
                                     const SoundDevice::OutputFormat& to) {
    const SDL_AudioFormat format = from.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    const std::size_t frameBytes = std::size_t(from.channels * from.bitsPerSample / 8);
    pcm.resize(pcm.size() / frameBytes * frameBytes);  // whole samples only
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, format, Uint8(from.channels), from.sampleRate,
                                        to.format, Uint8(to.channels), to.frequency);
    if (built < 0 || pcm.empty()) return {};
    if (built == 0) return pcm;  // already in the device's format
    // SDL counts in int; a track too long for it is cut.
    const std::size_t limit =
        std::size_t(INT_MAX) / std::size_t(cvt.len_mult) / frameBytes * frameBytes;
    if (pcm.size() > limit) pcm.resize(limit);
    cvt.len = int(pcm.size());
    pcm.resize(pcm.size() * std::size_t(cvt.len_mult));
    cvt.buf = pcm.data();
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    pcm.resize(std::size_t(cvt.len_cvt));
    return pcm;
}

}  // namespace audio
