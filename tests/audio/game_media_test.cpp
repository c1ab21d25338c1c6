// The game's own media in data/ open and decode the way the sound layer expects them.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/intro_video.h"
#include "audio/media_player.h"
#include "audio/vorbis_input.h"
#include "media_fixtures.h"

namespace audio {
namespace {

// Builds an absolute path into the source tree's data directory, so the tests run from any working
// directory; KW_SOURCE_DIR must be defined by the build.
std::string Data(const std::string& name) {
    return std::string(KW_SOURCE_DIR) + "/data/" + name;
}

TEST(GameMedia, TheFourEffectsOpenWithAndWithoutADevice) {
    // The dummy driver gives the Open mode a driver to open even on a machine without sound
    // hardware.
    testing::UseAudioDriver("dummy");
    // Both modes are run because the game may start without sound, and loading must not throw in
    // either.
    for (SoundDevice::Mode mode : {SoundDevice::Mode::Open, SoundDevice::Mode::Silent}) {
        SoundDevice device(mode);
        SoundLog log;
        for (const char* file : {"carstarst.wav", "explosion.wav", "click.wav", "au.wav"}) {
            SCOPED_TRACE(file);
            MediaPlayer player("sound", Data(file), device, log);
            EXPECT_NO_THROW(player.Open());
            EXPECT_NO_THROW(player.Play());
        }
    }
}

TEST(GameMedia, TheMusicDecodesAsALoopableStream) {
    VorbisInput music(Data("mainmusic.ogg"));
    music.OpenInput();
    EXPECT_GE(music.Channels(), 1);
    EXPECT_GE(music.SampleRate(), 22050);
    EXPECT_GT(music.TotalTime(), 10) << "a tune that loops every few seconds wears thin";
    EXPECT_GT(music.Size(), 8 * VorbisInput::kBufferSize);
    std::uint8_t buffer[VorbisInput::kBufferSize];
    // Twenty full reads in a row must each fill the whole buffer; a short read would mean the
    // stream ended or failed early.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(music.ReadPcm(buffer, sizeof buffer), sizeof buffer);
    music.CloseInput();
}

// Ten seconds at 25 frames a second: every picture comes at its own 40 ms, none earlier.
TEST(GameMedia, TheIntroShowsEveryPictureAtItsTime) {
    SoundDevice silent(SoundDevice::Mode::Silent);
    IntroVideo intro(silent);
    ASSERT_TRUE(intro.Open(Data("intro.avi"))) << intro.LastError();
    EXPECT_EQ(intro.VideoWidth(), IntroVideo::kPanelWidth);
    EXPECT_EQ(intro.VideoHeight(), IntroVideo::kPanelHeight);
    std::vector<std::uint32_t> panel(IntroVideo::kPanelWidth * IntroVideo::kPanelHeight, 0);
    intro.Play(0);
    int pictures = 0;
    // Steps one 40 ms frame period at a time; 13000 ms caps the loop at 326 steps should Finished
    // never turn true, leaving room past the expected 10 s.
    for (std::uint32_t t = 0; !intro.Finished() && t <= 13000; t += 40) {
        if (t > 0) {
            // One millisecond before each frame's time nothing may be due yet, so no picture
            // arrives early.
            EXPECT_FALSE(intro.FrameDue(t - 1)) << t;
        }
        EXPECT_TRUE(intro.FrameDue(t)) << t;
        pictures += intro.DecodeUpTo(t, panel);
    }
    // 10 s at 25 frames a second gives 250, each picture counted once.
    EXPECT_EQ(pictures, 250);
    EXPECT_TRUE(intro.Finished());
    EXPECT_TRUE(std::any_of(panel.begin(), panel.end(), [](auto p) { return p != 0; }))
        << "the last picture is black";
    // The top byte of every pixel must stay zero.
    EXPECT_TRUE(std::all_of(panel.begin(), panel.end(), [](auto p) { return p >> 24 == 0; }));
}

TEST(GameMedia, TheIntroBringsItsSoundTrack) {
    testing::UseAudioDriver("dummy");
    SoundDevice device;
    // With the dummy driver set, a device must open; Error() says why if it does not.
    ASSERT_TRUE(device.HasDevice()) << device.Error();
    IntroVideo intro(device);
    ASSERT_TRUE(intro.Open(Data("intro.avi"))) << intro.LastError();
    EXPECT_TRUE(intro.HasSoundTrack());
    intro.Play(0);
    // Play starts the sound track together with the pictures, and Stop ends it.
    EXPECT_TRUE(intro.SoundPlaying());
    intro.Stop();
    EXPECT_FALSE(intro.SoundPlaying());
}

}  // namespace
}  // namespace audio
