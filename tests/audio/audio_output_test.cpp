// The music output's worker against a recording stand-in for the device: what is queued,
// when the run ends, the busy error, and runs that cannot play.
#include "audio/audio_output.h"

#include <gtest/gtest.h>

#include <thread>

#include "audio/audio_error.h"
#include "fake_pcm_output.h"
#include "media_fixtures.h"

namespace audio {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;
using testing::FakePcmOutput;
using testing::TempDir;
using testing::WaitUntil;

constexpr std::size_t kChunk = AudioOutput::kBufferSize;
constexpr int kQueueLimit = AudioOutput::kQueueTarget + 1;

class AudioOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tune_ = testing::MakeOgg(dir_, "tune.ogg", 44100, 2, 1.3);
        reference_ = testing::OggDecReference(dir_, tune_);
        ASSERT_GT(reference_.size(), 4 * kChunk);
    }
    // Drains a hand-completed queue until the run is over.
    static void PlayOut(FakePcmOutput& out, AudioOutput& audio) {
        ASSERT_TRUE(WaitUntil([&] {
            out.Complete(1);
            return !audio.Busy();
        }));
    }

    TempDir dir_;
    std::string tune_;
    Bytes reference_;
};

struct FormatCase {
    int rate;
    int channels;
    double seconds;
};

class AudioOutputFormats : public ::testing::TestWithParam<FormatCase> {};

// The first pass is bit-exact with oggdec up to the last whole chunk; the partial chunk is
// dropped and the tune goes on from its first sample.
TEST_P(AudioOutputFormats, FirstPassIsBitExactAndTheLoopStartsOver) {
    const FormatCase c = GetParam();
    TempDir dir;
    const std::string ogg = testing::MakeOgg(dir, "tune.ogg", c.rate, c.channels, c.seconds);
    const Bytes reference = testing::OggDecReference(dir, ogg);
    const std::size_t whole = reference.size() / kChunk * kChunk;
    ASSERT_NE(whole, reference.size()) << "the fixture must end in a partial chunk";

    VorbisInput input(ogg, /*loop=*/true);
    FakePcmOutput out(FakePcmOutput::Mode::CompleteAtOnce);
    AudioOutput audio(&input, out);
    audio.StartPlayback();
    ASSERT_TRUE(WaitUntil([&] { return out.CapturedSize() >= whole + 3 * kChunk; }));
    audio.StopPlayback();
    ASSERT_TRUE(WaitUntil([&] { return !audio.Busy(); }));

    const PcmFormat f = out.Format();
    EXPECT_EQ(f.channels, c.channels);
    EXPECT_EQ(f.sampleRate, c.rate);
    EXPECT_EQ(f.BlockAlign(), 2 * c.channels);
    const Bytes got = out.Captured();
    EXPECT_EQ(testing::Slice(got, 0, whole), testing::Slice(reference, 0, whole));
    EXPECT_EQ(testing::Slice(got, whole, 3 * kChunk), testing::Slice(reference, 0, 3 * kChunk));
    for (int length : out.Lengths()) EXPECT_EQ(length, static_cast<int>(kChunk));
    EXPECT_EQ(out.Closes(), 1);
    EXPECT_FALSE(input.Busy());
}

INSTANTIATE_TEST_SUITE_P(Tunes, AudioOutputFormats,
                         ::testing::Values(FormatCase{44100, 2, 1.3},  // the game's music
                                           FormatCase{22050, 1, 1.2},  // mono: block size 2
                                           FormatCase{32000, 2, 0.9}));

TEST_F(AudioOutputTest, KeepsNineBuffersQueuedAndNeverMore) {
    VorbisInput input(tune_);
    FakePcmOutput out(FakePcmOutput::Mode::CompleteByHand);
    AudioOutput audio(&input, out);
    EXPECT_EQ(audio.GetStatus(), AudioOutput::kIdle);
    audio.StartPlayback();
    EXPECT_EQ(audio.GetStatus(), AudioOutput::kPlaying);
    ASSERT_TRUE(WaitUntil([&] { return out.Pending() == kQueueLimit; }));
    std::this_thread::sleep_for(30ms);  // several worker rounds
    EXPECT_EQ(out.Pending(), static_cast<std::size_t>(kQueueLimit));
    out.Complete(2);
    ASSERT_TRUE(WaitUntil([&] { return out.Pending() == kQueueLimit; }));
    EXPECT_EQ(out.Lengths().size(), static_cast<std::size_t>(kQueueLimit + 2));
    audio.StopPlayback();
    PlayOut(out, audio);
}

// Stop lets every queued buffer play before the device is closed and the file let go.
TEST_F(AudioOutputTest, StopFinishesOnlyWhenTheQueueHasPlayed) {
    VorbisInput input(tune_);
    FakePcmOutput out(FakePcmOutput::Mode::CompleteByHand);
    AudioOutput audio(&input, out);
    audio.StartPlayback();
    ASSERT_TRUE(WaitUntil([&] { return out.Pending() == kQueueLimit; }));
    audio.StopPlayback();
    EXPECT_EQ(audio.State(), MusicState::Stopped);
    std::this_thread::sleep_for(40ms);
    EXPECT_TRUE(audio.Busy());
    EXPECT_EQ(out.Closes(), 0);
    EXPECT_EQ(out.Lengths().size(), static_cast<std::size_t>(kQueueLimit));  // no new buffers
    out.Complete(kQueueLimit - 1);
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(audio.Busy());
    out.Complete(1);
    ASSERT_TRUE(WaitUntil([&] { return !audio.Busy(); }));
    EXPECT_EQ(out.Closes(), 1);
    EXPECT_EQ(out.Resets(), 0);
    EXPECT_FALSE(out.ClosedWhilePlaying());
    EXPECT_FALSE(input.Busy());
    EXPECT_EQ(input.OpenCount(), 0);
    EXPECT_EQ(audio.GetStatus(), AudioOutput::kIdle);
}

// Sound off and at once on again: the old run is still draining, so the start fails with the
// component's error and the music stays off; once drained, a start plays from the top.
TEST_F(AudioOutputTest, QuickOffAndOnIsBusyThenALaterStartBeginsAgain) {
    VorbisInput input(tune_);
    FakePcmOutput out(FakePcmOutput::Mode::CompleteByHand);
    AudioOutput audio(&input, out);
    audio.StartPlayback();
    ASSERT_TRUE(WaitUntil([&] { return out.Pending() == kQueueLimit; }));
    out.Complete(kQueueLimit);  // the first nine have played
    ASSERT_TRUE(WaitUntil([&] { return out.Pending() == kQueueLimit; }));
    audio.StopPlayback();
    try {
        audio.StartPlayback();
        FAIL() << "no busy error";
    } catch (const AudioError& e) {
        EXPECT_STREQ(e.what(), "Component is buisy");
    }
    EXPECT_TRUE(audio.Busy());
    EXPECT_EQ(audio.State(), MusicState::Stopped);
    PlayOut(out, audio);
    EXPECT_EQ(out.Lengths().size(), static_cast<std::size_t>(2 * kQueueLimit));

    out.ClearCaptured();
    audio.StartPlayback();
    EXPECT_EQ(audio.State(), MusicState::Playing);
    ASSERT_TRUE(WaitUntil([&] { return out.Pending() == kQueueLimit; }));
    EXPECT_EQ(testing::Slice(out.Captured(), 0, 2 * kChunk),
              testing::Slice(reference_, 0, 2 * kChunk));
    audio.StopPlayback();
    PlayOut(out, audio);
    EXPECT_EQ(out.Opens(), 2);
    EXPECT_EQ(out.Closes(), 2);
}

// Runs that cannot sound end at once, without an error, and never keep the output busy.
TEST_F(AudioOutputTest, RunsThatCannotPlayEndQuietlyAndTheSwitchKeepsWorking) {
    testing::WriteFile(dir_.File("noise.ogg"), Bytes(3000, 0x33));
    struct Case {
        const char* what;
        std::string file;
        bool deviceFails;
    };
    const Case cases[] = {
        {"missing file", dir_.File("missing.ogg"), false},
        {"not a vorbis file", dir_.File("noise.ogg"), false},
        {"no device", tune_, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VorbisInput input(c.file);
        FakePcmOutput out(FakePcmOutput::Mode::CompleteAtOnce);
        out.SetFailOpen(c.deviceFails);
        AudioOutput audio(&input, out);
        for (int round = 0; round < 3; ++round) {  // sound on, off, on ...
            EXPECT_NO_THROW(audio.StartPlayback());
            EXPECT_EQ(audio.State(), MusicState::Playing);
            ASSERT_TRUE(WaitUntil([&] { return !audio.Busy(); }));
            audio.StopPlayback();
            EXPECT_EQ(audio.State(), MusicState::Stopped);
        }
        EXPECT_EQ(out.CapturedSize(), 0u);
        EXPECT_FALSE(input.Busy());
        EXPECT_EQ(input.OpenCount(), 0);
    }
}

// A device that stops reporting finished buffers (its server died) is given up on after a
// stall, so the output does not stay busy for ever.
TEST_F(AudioOutputTest, ADeviceThatNeverReportsBuffersDoesNotHangTheStop) {
    VorbisInput input(tune_);
    FakePcmOutput out(FakePcmOutput::Mode::CompleteByHand);
    AudioOutput audio(&input, out);
    audio.SetStallTimeout(50ms);
    audio.StartPlayback();
    ASSERT_TRUE(WaitUntil([&] { return out.Pending() == kQueueLimit; }));
    audio.StopPlayback();
    ASSERT_TRUE(WaitUntil([&] { return !audio.Busy(); }, 5s));
    EXPECT_EQ(out.Resets(), 1);
    EXPECT_EQ(out.Pending(), 0u);
    EXPECT_FALSE(out.ClosedWhilePlaying());
    EXPECT_NO_THROW(audio.StartPlayback());
    EXPECT_TRUE(audio.Busy());
}

// A damaged page in the middle ends the first pass there; the music starts over.
TEST_F(AudioOutputTest, DecodingErrorMidFileRestartsFromTheBeginning) {
    Bytes file = testing::ReadFile(tune_);
    const std::size_t middle = file.size() / 2;
    const std::size_t page = testing::Find(file, Bytes{'O', 'g', 'g', 'S'}, middle);
    ASSERT_NE(page, std::string::npos);
    for (std::size_t i = page + 40; i < page + 400 && i < file.size(); ++i) file[i] ^= 0xA5;
    const std::string broken = dir_.File("broken.ogg");
    testing::WriteFile(broken, file);

    VorbisInput input(broken);
    FakePcmOutput out(FakePcmOutput::Mode::CompleteAtOnce);
    AudioOutput audio(&input, out);
    audio.StartPlayback();
    ASSERT_TRUE(WaitUntil([&] { return out.CapturedSize() >= reference_.size() + 4 * kChunk; }));
    audio.StopPlayback();
    ASSERT_TRUE(WaitUntil([&] { return !audio.Busy(); }));

    const Bytes got = out.Captured();
    const Bytes start = testing::Slice(reference_, 0, 2 * kChunk);
    const std::size_t restart = testing::Find(got, start, kChunk);
    ASSERT_NE(restart, std::string::npos) << "the music never started over";
    EXPECT_EQ(restart % kChunk, 0u);
    EXPECT_LT(restart, reference_.size() / kChunk * kChunk) << "the damage was not noticed";
    EXPECT_GE(restart, kChunk);
    EXPECT_EQ(testing::Slice(got, 0, restart), testing::Slice(reference_, 0, restart));
}

TEST_F(AudioOutputTest, StartWithoutInputIsAnError) {
    FakePcmOutput out(FakePcmOutput::Mode::CompleteAtOnce);
    AudioOutput audio(nullptr, out);
    try {
        audio.StartPlayback();
        FAIL() << "no error";
    } catch (const AudioError& e) {
        EXPECT_STREQ(e.what(), "Input is not assigned");
    }
    EXPECT_FALSE(audio.Busy());
}

// The end of the program cuts a run short: the device is reset and closed, nothing leaks.
TEST_F(AudioOutputTest, DestroyingAPlayingOutputClosesEverything) {
    VorbisInput input(tune_);
    FakePcmOutput out(FakePcmOutput::Mode::CompleteByHand);
    {
        AudioOutput audio(&input, out);
        audio.StartPlayback();
        ASSERT_TRUE(WaitUntil([&] { return out.Pending() == kQueueLimit; }));
    }
    EXPECT_EQ(out.Pending(), 0u);
    EXPECT_EQ(out.Closes(), 1);
    EXPECT_FALSE(out.ClosedWhilePlaying());
    EXPECT_FALSE(input.Busy());
}

// Quitting while a stopped run drains into a device that went quiet does not hang the exit.
TEST_F(AudioOutputTest, DestroyingADrainingOutputDoesNotWaitForTheDevice) {
    VorbisInput input(tune_);
    FakePcmOutput out(FakePcmOutput::Mode::CompleteByHand);
    const auto start = std::chrono::steady_clock::now();
    {
        AudioOutput audio(&input, out);
        audio.SetStallTimeout(std::chrono::minutes(5));
        audio.StartPlayback();
        ASSERT_TRUE(WaitUntil([&] { return out.Pending() == kQueueLimit; }));
        audio.StopPlayback();
        std::this_thread::sleep_for(30ms);  // the worker is now waiting for the queue
        EXPECT_TRUE(audio.Busy());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
    EXPECT_EQ(out.Pending(), 0u);
    EXPECT_EQ(out.Closes(), 1);
    EXPECT_FALSE(input.Busy());
}

TEST(MusicState, NamesForTheDump) {
    EXPECT_STREQ(MusicStateName(MusicState::Idle), "idle");
    EXPECT_STREQ(MusicStateName(MusicState::Playing), "playing");
    EXPECT_STREQ(MusicStateName(MusicState::Stopped), "stopped");
}

}  // namespace
}  // namespace audio
