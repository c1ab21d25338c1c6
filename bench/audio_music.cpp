// The music's cost: CPU of a few seconds of playback through the mixer (SDL's dummy driver),
// the decoder's speed against real time, and how long a stop takes to end the run.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "audio/audio_output.h"
#include "audio/mixer_music_output.h"
#include "audio/sound_device.h"
#include "audio/vorbis_input.h"

namespace {

using Clock = std::chrono::steady_clock;
const std::string kTune = std::string(KW_SOURCE_DIR) + "/data/mainmusic.ogg";

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// SDL's dummy driver for the length of a benchmark: it runs the mixer in real time, silently.
class DummyDriver {
  public:
    DummyDriver() {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummyDriver() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

  private:
    std::optional<std::string> old_;
};

// CPU share of one core over three seconds: the device alone, then with the music playing.
void PlaybackCpu(benchmark::State& state, bool withMusic) {
    DummyDriver driver;
    audio::SoundDevice device;
    if (!device.HasDevice()) {
        state.SkipWithError(device.Error().c_str());
        return;
    }
    audio::VorbisInput input(kTune);
    audio::MixerMusicOutput out(device);
    audio::AudioOutput music(&input, out);
    double percent = 0;
    for (auto _ : state) {
        if (withMusic) music.StartPlayback();
        const auto wall0 = Clock::now();
        const double cpu0 = CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double cpu = CpuSeconds() - cpu0;
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        percent = 100.0 * cpu / wall;
        if (withMusic) {
            music.StopPlayback();
            while (music.Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    state.counters["cpu_percent_of_a_core"] = percent;
}
BENCHMARK_CAPTURE(PlaybackCpu, device_only, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlaybackCpu, music, true)->Iterations(1)->Unit(benchmark::kMillisecond);

// From StopPlayback (the sound switch) to the end of the run: the queued audio plays out.
void StopToIdle(benchmark::State& state) {
    DummyDriver driver;
    audio::SoundDevice device;
    if (!device.HasDevice()) {
        state.SkipWithError(device.Error().c_str());
        return;
    }
    audio::VorbisInput input(kTune);
    audio::MixerMusicOutput out(device);
    audio::AudioOutput music(&input, out);
    double worst = 0, total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        music.StartPlayback();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        state.ResumeTiming();
        const auto t0 = Clock::now();
        music.StopPlayback();
        while (music.Busy()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        worst = std::max(worst, ms);
        total += ms;
        ++runs;
    }
    state.counters["mean_ms"] = total / std::max(runs, 1);
    state.counters["worst_ms"] = worst;
}
BENCHMARK(StopToIdle)->Iterations(5)->Unit(benchmark::kMillisecond);

// Decoding speed: how many seconds of music one second of one core decodes.
void DecodeSpeed(benchmark::State& state) {
    audio::VorbisInput input(kTune, /*loop=*/false);
    std::uint8_t buffer[audio::VorbisInput::kBufferSize];
    std::int64_t bytes = 0;
    int rate = 1;
    for (auto _ : state) {
        input.OpenInput();
        rate = std::max(1, input.SampleRate() * input.Channels() * 2);
        while (const int n = input.ReadPcm(buffer, sizeof buffer)) bytes += n;
        input.CloseInput();
    }
    state.SetBytesProcessed(bytes);
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(bytes) / rate, benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeSpeed)->Unit(benchmark::kMillisecond);

}  // namespace
