// The intro's PCM sound track converted to the sound device's format, once, at start-up.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/avi_reader.h"
#include "audio/sound_device.h"

namespace audio {

// Empty when SDL cannot convert between the two formats.
std::vector<std::uint8_t> ConvertPcm(std::vector<std::uint8_t> pcm, const AviSound& from,
                                     const SoundDevice::OutputFormat& to);

}  // namespace audio
