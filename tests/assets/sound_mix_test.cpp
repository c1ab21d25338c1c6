// The shipped sound as the game mixes it: the tune with two effects on top never reaches full
// scale, and the music player loops the tune without dropping or repeating a sample.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "audio/vorbis_input.h"

namespace {

std::string DataPath(const char* name) {
    return std::string(KW_SOURCE_DIR) + "/data/" + name;
}

int PeakOf(const std::int16_t* samples, std::size_t count) {
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

// The largest sample of a 16-bit PCM WAV's data chunk (the game's effects are all such files).
int WavPeak(const char* name) {
    std::ifstream in(DataPath(name), std::ios::binary);
    const std::vector<char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, b.data() + pos + 4, 4);
        if (std::string(b.data() + pos, 4) == "data" && pos + 8 + size <= b.size()) {
            std::vector<std::int16_t> samples(size / 2);
            std::memcpy(samples.data(), b.data() + pos + 8, samples.size() * 2);
            return PeakOf(samples.data(), samples.size());
        }
        pos += 8 + size + (size & 1);
    }
    ADD_FAILURE() << name << " has no data chunk";
    return 0;
}

// The whole tune as the game's decoder library gives it.
std::vector<std::int16_t> DecodeTune() {
    std::vector<std::int16_t> pcm;
    OggVorbis_File vf;
    if (ov_fopen(DataPath("mainmusic.ogg").c_str(), &vf) != 0) {
        ADD_FAILURE() << "mainmusic.ogg does not open";
        return pcm;
    }
    char buf[16384];
    int section = 0;
    for (long n; (n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0;) {
        const auto* s = reinterpret_cast<const std::int16_t*>(buf);
        pcm.insert(pcm.end(), s, s + n / 2);
    }
    ov_clear(&vf);
    return pcm;
}

TEST(SoundMix, TheTunePlusTheTwoLoudestEffectsStaysBelowFullScale) {
    const std::vector<std::int16_t> tune = DecodeTune();
    ASSERT_FALSE(tune.empty());
    const int tunePeak = PeakOf(tune.data(), tune.size());
    std::vector<int> effects;
    for (const char* name : {"carstarst.wav", "explosion.wav", "click.wav", "au.wav"})
        effects.push_back(WavPeak(name));
    std::sort(effects.begin(), effects.end(), std::greater<>());
    const int worst = tunePeak + effects[0] + effects[1];
    EXPECT_LT(worst, 32767) << "tune " << tunePeak << ", effects " << effects[0] << " and "
                            << effects[1];
    // As loud as the headroom allows: within 1 dB of full scale, and no part left far behind.
    EXPECT_GT(worst, 32767 * 0.89);
    EXPECT_GT(tunePeak, effects[0] / 2);
    EXPECT_GT(effects[1], tunePeak / 2);
}

TEST(SoundMix, ThePlayerLoopsTheTuneWithoutDroppingASample) {
    audio::VorbisInput in(DataPath("mainmusic.ogg"), /*loop=*/true);
    in.OpenInput();
    const std::int64_t size = in.Size();
    ASSERT_GT(size, 0);
    EXPECT_EQ(size % audio::VorbisInput::kBufferSize, 0)
        << "the player drops the last " << size % audio::VorbisInput::kBufferSize
        << " bytes of every pass";

    // Two passes and a bit, in the pieces the music output asks for.
    std::vector<std::uint8_t> stream;
    stream.reserve(std::size_t(2 * size + audio::VorbisInput::kBufferSize));
    std::uint8_t piece[audio::VorbisInput::kBufferSize];
    while (std::int64_t(stream.size()) < 2 * size + 4) {
        const int n = in.ReadPcm(piece, sizeof piece);
        ASSERT_GT(n, 0) << "a looping stream ended";
        stream.insert(stream.end(), piece, piece + n);
    }
    in.CloseInput();

    // The frame after the tune's last is its first, and the second pass repeats the first one
    // exactly (the decoder is deterministic), so the beat never stumbles at the seam.
    const auto second = stream.begin() + size;
    EXPECT_TRUE(std::equal(second, second + 4, stream.begin()));
    EXPECT_TRUE(std::equal(stream.begin(), stream.begin() + size, second));
}

}  // namespace
