// The sound tests' media fixtures.
#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace audio::testing {

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place and creates a directory with a unique name;
    // pattern.data() is writable since C++17.
    std::string pattern = (std::filesystem::temp_directory_path() / "kw-audio-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // path_ is set only once the directory exists; otherwise the constructor has thrown.
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload of remove_all does not throw, so a failed cleanup cannot escape the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::int16_t> Tone(int sampleRate, int channels, double seconds, double hz) {
    // The frame count is truncated; each frame holds one sample per channel, so 0.1 s at 22050 Hz
    // gives 2205 frames.
    const auto frames = static_cast<std::size_t>(sampleRate * seconds);
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels));
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // A linear congruential step from a fixed seed, so every call gives the same noise and
            // the output is reproducible.
            noise = noise * 1664525u + 1013904223u;
            const double t = static_cast<double>(i) / sampleRate;
            // Channel c carries the tone at (c + 1) times hz, so stereo channels differ; 0.5
            // amplitude plus at most 0.05 of noise stays well inside 16 bits.
            const double v = 0.5 * std::sin(2 * M_PI * hz * (c + 1) * t) +
                             0.05 * ((noise >> 16) / 32768.0 - 1.0);
            out[i * channels + c] = static_cast<std::int16_t>(std::lround(v * 32767));
        }
    }
    return out;
}

void WriteWav(const std::string& path, int sampleRate, int channels,
              const std::vector<std::int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        f.put(static_cast<char>(v));
        f.put(static_cast<char>(v >> 8));
    };
    // Two bytes per sample: 0.1 s mono at 22050 Hz gives 2205 × 2 = 4410 data bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk, 8
    // for the data header, plus the data.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    // A 16-byte fmt body with format tag 1, integer PCM.
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(sampleRate));
    // Byte rate and block align follow from 16-bit samples: 44100 Hz stereo gives 176400 bytes a
    // second and 4 bytes a frame.
    u32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    // Samples are written little-endian through u16, whatever the host's byte order.
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
}

std::string MakeOgg(const TempDir& dir, const std::string& name, int sampleRate, int channels,
                    double seconds, double hz) {
    const std::string wav = dir.File(name + ".wav");
    const std::string ogg = dir.File(name);
    WriteWav(wav, sampleRate, channels, Tone(sampleRate, channels, seconds, hz));
    // oggenc at quality 2, quietly; the exit status is checked but the path is returned either
    // way.
    EXPECT_EQ(Run("oggenc -Q -q 2 -c TITLE=Kerbwhack -o '" + ogg + "' '" + wav + "'"), 0);
    return ogg;
}

Bytes OggDecReference(const TempDir& dir, const std::string& oggPath) {
    const std::string raw = dir.File("reference.raw");
    // -R raw, -b 16 bits, -e 0 little-endian, -s 1 signed: the layout the tests compare with the
    // device's stream.
    EXPECT_EQ(Run("oggdec -Q -R -b 16 -e 0 -s 1 -o '" + raw + "' '" + oggPath + "'"), 0);
    return ReadFile(raw);
}

Bytes ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // Reads the whole file; a missing file yields an empty vector rather than an error.
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

int Run(const std::string& commandLine) {
    // All output is discarded; std::system returns -1 when it cannot start the shell.
    const int status = std::system((commandLine + " > /dev/null 2>&1").c_str());
    EXPECT_NE(status, -1) << commandLine;
    // A command killed by a signal has no exit code and counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        // cond is checked again after each 2 ms sleep and before the deadline test, so it gets one
        // last try once the limit has passed.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::size_t Find(const Bytes& haystack, const Bytes& needle, std::size_t from) {
    // An empty needle gives npos rather than a match at from.
    if (needle.empty() || haystack.size() < needle.size()) return std::string::npos;
    auto it =
        std::search(haystack.begin() + static_cast<std::ptrdiff_t>(std::min(from, haystack.size())),
                    haystack.end(), needle.begin(), needle.end());
    return it == haystack.end() ? std::string::npos
                                : static_cast<std::size_t>(it - haystack.begin());
}

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    // Both bounds are clamped, so a slice reaching past the end is shortened or empty rather than
    // out of range.
    from = std::min(from, bytes.size());
    count = std::min(count, bytes.size() - from);
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

void UseAudioDriver(const std::string& driver, const std::string& diskFile) {
    // Replaces any earlier value; SDL reads it when its audio starts, so it affects the devices
    // opened afterwards.
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    // Left alone when no file is named, so an earlier setting stays.
    if (!diskFile.empty()) setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
}

}  // namespace audio::testing
