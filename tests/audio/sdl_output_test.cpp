// The music and the effects through SDL's own "disk" driver, whose file holds exactly what
// the device was given, and with no device at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "audio/audio_output.h"
#include "audio/intro_video.h"
#include "audio/media_player.h"
#include "audio/mixer_music_output.h"
#include "audio/sound_device.h"
#include "media_fixtures.h"

namespace audio {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;
using testing::TempDir;
using testing::WaitUntil;

// The music's chunk size; only whole chunks are compared against the reference.
constexpr std::size_t kChunk = AudioOutput::kBufferSize;

// Little-endian byte pairs to signed 16-bit samples; an odd trailing byte is dropped.
std::vector<std::int16_t> Samples(const Bytes& bytes) {
    std::vector<std::int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return out;
}

Bytes AsBytes(const std::vector<std::int16_t>& samples) {
    Bytes out(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[2 * i] = static_cast<std::uint8_t>(samples[i]);
        // The high byte is taken through uint16_t, so negative samples shift as plain bits.
        out[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(samples[i]) >> 8);
    }
    return out;
}

// Strength of one frequency in a run of samples (Goertzel).
double Power(const std::vector<double>& x, double hz, double rate) {
    // Goertzel coefficient k = 2cos(2πf/rate); the result grows with the squared amplitude at hz,
    // and only ratios between calls are used.
    const double k = 2 * std::cos(2 * M_PI * hz / rate);
    double s1 = 0, s2 = 0;
    for (double v : x) {
        const double s = v + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

class DiskDriver : public ::testing::Test {
  protected:
    // SDL's disk driver writes everything played into device.raw in the test's temp directory.
    void SetUp() override { testing::UseAudioDriver("disk", dir_.File("device.raw")); }
    Bytes DeviceOutput() const { return testing::ReadFile(dir_.File("device.raw")); }
    // Plays for a fixed time, then waits up to 10 s for the output to go idle so nothing is still
    // in flight.
    static void Play(AudioOutput& audio, std::chrono::milliseconds length) {
        audio.StartPlayback();
        std::this_thread::sleep_for(length);
        audio.StopPlayback();
        ASSERT_TRUE(WaitUntil([&] { return !audio.Busy(); }));
    }

    TempDir dir_;
};

// What reaches the device is oggdec's PCM, sample for sample, up to the last whole chunk,
// and then the tune from its first sample again.
TEST_F(DiskDriver, MusicReachesTheDeviceBitExactAndLoops) {
    const std::string ogg = testing::MakeOgg(dir_, "tune.ogg", 44100, 2, 1.0);
    const Bytes reference = testing::OggDecReference(dir_, ogg);
    // Rounded down to a multiple of kChunk, since only whole chunks are compared.
    const std::size_t whole = reference.size() / kChunk * kChunk;
    {
        // The device and players live in this block, so they are closed before the disk file is
        // read.
        SoundDevice device;
        ASSERT_TRUE(device.HasDevice()) << device.Error();
        ASSERT_EQ(device.Output().frequency, 44100);
        ASSERT_EQ(device.Output().channels, 2);
        VorbisInput input(ogg);
        MixerMusicOutput out(device);
        AudioOutput audio(&input, out);
        Play(audio, 1500ms);
    }
    const Bytes played = DeviceOutput();
    // The device may start with silence, so the tune's first 4096 bytes are searched for to find
    // where it begins.
    const std::size_t start = testing::Find(played, testing::Slice(reference, 0, 4096));
    ASSERT_NE(start, std::string::npos) << "the tune never reached the device";
    EXPECT_EQ(testing::Slice(played, start, whole), testing::Slice(reference, 0, whole));
    // Right after the last whole chunk the device must get the tune's first chunk again.
    EXPECT_EQ(testing::Slice(played, start + whole, kChunk), testing::Slice(reference, 0, kChunk));
}

// A mono tune at half the device's rate is resampled, not played at double speed.
TEST_F(DiskDriver, OtherRatesAndChannelCountsAreConverted) {
    // Played correctly, the 441 Hz tone stays at 441 Hz on the device; double speed would show 882
    // Hz and half speed 220.5 Hz.
    const std::string ogg = testing::MakeOgg(dir_, "mono.ogg", 22050, 1, 1.0, 441.0);
    {
        SoundDevice device;
        ASSERT_TRUE(device.HasDevice()) << device.Error();
        VorbisInput input(ogg);
        MixerMusicOutput out(device);
        AudioOutput audio(&input, out);
        Play(audio, 900ms);
    }
    const std::vector<std::int16_t> played = Samples(DeviceOutput());
    std::size_t first = 0;
    while (first < played.size() && played[first] == 0) ++first;
    // 2 × 22050 samples is half a second of 44100 Hz stereo output after the first sound.
    ASSERT_GT(played.size(), first + 2 * 22050) << "too little music reached the device";
    std::vector<double> left;
    // Left samples, at even indices, from 0.05 s (2 × 2205 samples in) to 0.5 s after the first
    // sound.
    for (std::size_t i = first + 2 * 2205; i < first + 2 * 22050; i += 2) {
        // Mono upmixed to stereo must give equal left and right samples.
        EXPECT_EQ(played[i], played[i + 1]) << "both speakers carry the mono tune";
        left.push_back(played[i]);
    }
    const double right = Power(left, 441, 44100);
    // The expected pitch must carry more than twenty times the power at double and at half the
    // pitch.
    EXPECT_GT(right, 20 * Power(left, 882, 44100)) << "played too fast";
    EXPECT_GT(right, 20 * Power(left, 220.5, 44100)) << "played too slow";
}

// An effect is mixed over the music, not instead of it: the device gets the sum.
TEST_F(DiskDriver, EffectsSoundOverTheMusic) {
    const std::string ogg = testing::MakeOgg(dir_, "tune.ogg", 44100, 2, 1.0);
    const Bytes reference = testing::OggDecReference(dir_, ogg);
    // A 1000 Hz effect at a quarter volume, so music plus effect stays within 16 bits and the sum
    // does not clip.
    std::vector<std::int16_t> effect = testing::Tone(44100, 2, 0.2, 1000);
    for (auto& s : effect) s = static_cast<std::int16_t>(s / 4);
    testing::WriteWav(dir_.File("au.wav"), 44100, 2, effect);
    {
        SoundDevice device;
        ASSERT_TRUE(device.HasDevice()) << device.Error();
        SoundLog log;
        MediaPlayer au("au", dir_.File("au.wav"), device, log);
        au.Open();
        VorbisInput input(ogg);
        MixerMusicOutput out(device);
        AudioOutput audio(&input, out);
        audio.StartPlayback();
        // The effect starts 200 ms into the music, and the music runs 400 ms more, longer than the
        // 0.2 s effect.
        std::this_thread::sleep_for(200ms);
        au.Play();
        std::this_thread::sleep_for(400ms);
        audio.StopPlayback();
        ASSERT_TRUE(WaitUntil([&] { return !audio.Busy(); }));
    }
    const Bytes played = DeviceOutput();
    const std::size_t start = testing::Find(played, testing::Slice(reference, 0, 4096));
    ASSERT_NE(start, std::string::npos);
    // One tune's length of output from where the music starts, which holds the effect.
    const auto mixed = Samples(testing::Slice(played, start, reference.size()));
    const auto music = Samples(reference);
    std::vector<std::int16_t> difference(mixed.size());
    // Subtracting oggdec's reference leaves only what was mixed over the music.
    for (std::size_t i = 0; i < mixed.size(); ++i)
        difference[i] = static_cast<std::int16_t>(mixed[i] - music[i]);
    // The whole effect must appear unchanged in the difference, at whatever offset it started.
    const std::size_t at = testing::Find(AsBytes(difference), AsBytes(effect));
    EXPECT_NE(at, std::string::npos) << "the effect is not heard whole over the music";
}

// The continue-or-restart rule, read off the device: a second Play while the sound still
// sounds changes nothing; a Play after it has ended plays it once more from the top.
TEST_F(DiskDriver, PlayContinuesARunningSoundAndRestartsAFinishedOne) {
    // One second at 700 Hz, long enough for the repeated Plays 100 ms in to land while it still
    // sounds.
    const std::vector<std::int16_t> sound = testing::Tone(44100, 2, 1.0, 700);
    testing::WriteWav(dir_.File("explosion.wav"), 44100, 2, sound);
    {
        SoundDevice device;
        ASSERT_TRUE(device.HasDevice()) << device.Error();
        SoundLog log;
        MediaPlayer explo("explo", dir_.File("explosion.wav"), device, log);
        explo.Open();
        explo.Play();
        ASSERT_TRUE(explo.Playing());
        std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(explo.Playing());
        explo.Play();  // the bomb is still under the car
        // A second repeat while it sounds changes nothing either.
        explo.Play();
        ASSERT_TRUE(WaitUntil([&] { return !explo.Playing(); }));
        // A short pause after the end, so the next Play finds the sound finished.
        std::this_thread::sleep_for(50ms);
        explo.Play();
        ASSERT_TRUE(WaitUntil([&] { return !explo.Playing(); }));
        // All four Play calls are logged, even the two that changed nothing.
        EXPECT_EQ(log.Drain(), (std::vector<std::string>{"explo", "explo", "explo", "explo"}));
    }
    const Bytes played = DeviceOutput();
    const Bytes whole = AsBytes(sound);
    // The first 2048 bytes mark each start of the sound; searching again from at + 1 counts every
    // one.
    const Bytes head = testing::Slice(whole, 0, 2048);
    std::vector<std::size_t> starts;
    for (std::size_t at = testing::Find(played, head); at != std::string::npos;
         at = testing::Find(played, head, at + 1))
        starts.push_back(at);
    // Two starts: the first Play and the one after the end.
    ASSERT_EQ(starts.size(), 2u) << "heard once per finished run";
    // Each run is heard whole and unbroken.
    for (std::size_t at : starts) EXPECT_EQ(testing::Slice(played, at, whole.size()), whole);
}

// The intro's sound track reaches the device at its own pitch, and Stop silences it at once.
TEST_F(DiskDriver, TheIntrosSoundTrackPlaysUntilStopped) {
    const std::string avi = dir_.File("intro.avi");
    // Three seconds of red 64 × 32 MJPEG with a 440 Hz sine at 22050 Hz, far longer than the 400
    // ms played, so only Stop can end the sound.
    ASSERT_EQ(testing::Run("ffmpeg -nostdin -y -f lavfi -i color=c=red:s=64x32:r=10:d=3 -f lavfi "
                           "-i sine=frequency=440:duration=3:sample_rate=22050 -c:v mjpeg "
                           "-c:a pcm_s16le '" +
                           avi + "'"),
              0);
    {
        SoundDevice device;
        ASSERT_TRUE(device.HasDevice()) << device.Error();
        IntroVideo intro(device);
        ASSERT_TRUE(intro.Open(avi)) << intro.LastError();
        ASSERT_TRUE(intro.HasSoundTrack());
        intro.Play(0);
        std::this_thread::sleep_for(400ms);
        intro.Stop();
        std::this_thread::sleep_for(200ms);
    }
    const std::vector<std::int16_t> played = Samples(DeviceOutput());
    // first stays 0 until a nonzero sample is found, and last ends at the final nonzero one.
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i < played.size(); ++i)
        if (played[i] != 0) {
            if (!first) first = i;
            last = i;
        }
    // 2 × 4410 samples is 0.1 s of 44100 Hz stereo.
    ASSERT_GT(last, first + 2 * 4410) << "less than a tenth of a second was heard";
    // Under two seconds, 2 × 44100 × 2 samples: the 3 s track must have been cut by Stop.
    EXPECT_LT(last - first, 2u * 44100 * 2) << "the sound went on after Stop";
    std::vector<double> left;
    // Left samples of the first 0.1 s heard; 440 Hz must outweigh 880 Hz, so the 22050 Hz track is
    // not played at double speed.
    for (std::size_t i = first; i < first + 2 * 4410; i += 2) left.push_back(played[i]);
    EXPECT_GT(Power(left, 440, 44100), 20 * Power(left, 880, 44100)) << "wrong pitch";
}

// No sound device (no server, a broken one): everything works and nothing is heard.
TEST(NoDevice, MusicAndEffectsRunSilently) {
    TempDir dir;
    // A driver name SDL does not know, so opening a device fails as on a machine without sound.
    testing::UseAudioDriver("kw-no-such-driver");
    const std::string ogg = testing::MakeOgg(dir, "tune.ogg", 44100, 2, 0.5);
    testing::WriteWav(dir.File("click.wav"), 22050, 1, testing::Tone(22050, 1, 0.1));
    for (SoundDevice::Mode mode : {SoundDevice::Mode::Open, SoundDevice::Mode::Silent}) {
        SoundDevice device(mode);
        EXPECT_FALSE(device.HasDevice());
        // The Open mode keeps why the device failed; the Silent mode never tried, so its error is
        // empty.
        EXPECT_EQ(device.Error().empty(), mode == SoundDevice::Mode::Silent);
        VorbisInput input(ogg);
        MixerMusicOutput out(device);
        AudioOutput audio(&input, out);
        // Three rounds: with no device, playback must go idle by itself and start again without
        // throwing.
        for (int round = 0; round < 3; ++round) {
            EXPECT_NO_THROW(audio.StartPlayback());
            ASSERT_TRUE(WaitUntil([&] { return !audio.Busy(); }));
            audio.StopPlayback();
        }
        SoundLog log;
        MediaPlayer click("click", dir.File("click.wav"), device, log);
        EXPECT_NO_THROW(click.Open());
        EXPECT_NO_THROW(click.Play());
        // The click is logged but never plays.
        EXPECT_FALSE(click.Playing());
        EXPECT_EQ(log.Drain(), std::vector<std::string>{"click"});
    }
}

}  // namespace
}  // namespace audio
