// Small media files made on the spot for the sound tests: WAVs written here, Ogg Vorbis
// through oggenc, AVIs through the ffmpeg command line, references through oggdec.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace audio::testing {

using Bytes = std::vector<std::uint8_t>;

// A fresh directory under the system's temp dir, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Interleaved 16-bit samples: a tone with a little deterministic noise, so no two chunks of
// it are alike.
std::vector<std::int16_t> Tone(int sampleRate, int channels, double seconds, double hz = 440.0);
void WriteWav(const std::string& path, int sampleRate, int channels,
              const std::vector<std::int16_t>& samples);
// Encodes a tone of this length to Ogg Vorbis with a TITLE comment; returns the path.
std::string MakeOgg(const TempDir& dir, const std::string& name, int sampleRate, int channels,
                    double seconds, double hz = 440.0);
// What oggdec makes of the file: raw signed 16-bit little-endian PCM.
Bytes OggDecReference(const TempDir& dir, const std::string& oggPath);

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);
// Runs a shell command line; returns its exit status (fails the test if it cannot run).
int Run(const std::string& commandLine);

// Polls cond until it holds or the time is up; returns whether it holds.
bool WaitUntil(const std::function<bool()>& cond,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

// Index of the first occurrence of needle in haystack at or after from, or npos.
std::size_t Find(const Bytes& haystack, const Bytes& needle, std::size_t from = 0);
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count);

// Points SDL at one audio driver for this process ("disk", "dummy", or a bogus name).
void UseAudioDriver(const std::string& driver, const std::string& diskFile = "");

}  // namespace audio::testing
