// The effect players: opening errors, the request log, independent channels.
#include "audio/media_player.h"

#include <gtest/gtest.h>

#include "audio/audio_error.h"
#include "audio/media_path.h"
#include "media_fixtures.h"

namespace audio {
namespace {

using testing::Bytes;
using testing::TempDir;

// One file-opening case for the parameterised test below.
struct OpenCase {
    const char* what;
    std::function<void(const std::string&)> make;  // writes (or not) the file at this path
    const char* message;                           // empty: opens
};

// Runs every case once for each device mode.
class MediaPlayerOpen : public ::testing::TestWithParam<SoundDevice::Mode> {
  protected:
    // The dummy driver lets the Open mode find a device without hardware.
    void SetUp() override { testing::UseAudioDriver("dummy"); }
};

// A missing or unplayable WAV stops the start of the program with the player's error; a
// run without a device checks the files all the same.
TEST_P(MediaPlayerOpen, MissingOrUnplayableFilesRaiseTheMediaError) {
    TempDir dir;
    SoundDevice device(GetParam());
    SoundLog log;
    const OpenCase cases[] = {
        {"a good sound",
         [](const std::string& p) { testing::WriteWav(p, 22050, 1, testing::Tone(22050, 1, 0.1)); },
         ""},
        {"a stereo CD-rate sound",
         [](const std::string& p) { testing::WriteWav(p, 44100, 2, testing::Tone(44100, 2, 0.1)); },
         ""},
        {"no file", [](const std::string&) {}, MediaPlayer::kFileNotFound},
        {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); },
         MediaPlayer::kFileNotFound},
        {"an empty file", [](const std::string& p) { testing::WriteFile(p, {}); },
         MediaPlayer::kInvalidFile},
        {"text", [](const std::string& p) { testing::WriteFile(p, Bytes(300, 'x')); },
         MediaPlayer::kInvalidFile},
        {"a cut-off header",
         [](const std::string& p) {
             // A valid WAV cut to 20 bytes, inside its 44-byte header, so the format fields are
             // missing.
             testing::WriteWav(p, 22050, 1, testing::Tone(22050, 1, 0.1));
             std::filesystem::resize_file(p, 20);
         },
         MediaPlayer::kInvalidFile},
    };
    int n = 0;
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name per case, so no case finds a file or directory left by another.
        const std::string name = "sound" + std::to_string(n++) + ".wav";
        c.make(dir.File(name));
        // Written the game's way, with a backslash.
        const std::string gameName = dir.Path().string() + "\\" + name;
        MediaPlayer player("click", gameName, device, log);
        // An empty message marks a case that must open; every other case must throw MediaError
        // with exactly that message.
        if (*c.message == '\0') {
            EXPECT_NO_THROW(player.Open());
            EXPECT_TRUE(player.IsOpen());
            continue;
        }
        try {
            player.Open();
            ADD_FAILURE() << "opened";
        } catch (const MediaError& e) {
            EXPECT_STREQ(e.what(), c.message);
            // The error names the file as the game wrote it, backslash included.
            EXPECT_EQ(e.FileName(), gameName);
        }
        // A failed Open leaves the player closed.
        EXPECT_FALSE(player.IsOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, MediaPlayerOpen,
                         ::testing::Values(SoundDevice::Mode::Open, SoundDevice::Mode::Silent));

TEST(MediaPlayer, RequestsOnAnUnopenedPlayerAreLoggedAndRefused) {
    SoundDevice device(SoundDevice::Mode::Silent);
    SoundLog log;
    // Never opened, so whether the file exists does not matter.
    MediaPlayer au("au", "data\\no-such.wav", device, log);
    try {
        au.Play();
        FAIL() << "played";
    } catch (const MediaError& e) {
        // Play on an unopened player throws with this text, and Stop throws too.
        EXPECT_STREQ(e.what(), "No MCI device open");
    }
    EXPECT_THROW(au.Stop(), MediaError);
    // The two refused requests leave exactly one "au" entry.
    EXPECT_EQ(log.Drain(), std::vector<std::string>{"au"});
}

// Each player has its own channel: a click does not cut the explosion short.
TEST(MediaPlayer, EffectsSoundAtTheSameTime) {
    TempDir dir;
    testing::UseAudioDriver("dummy");
    // Different rates and channel counts, so each player handles its own format on the shared
    // device.
    testing::WriteWav(dir.File("explosion.wav"), 22050, 2, testing::Tone(22050, 2, 2.0));
    testing::WriteWav(dir.File("click.wav"), 44100, 1, testing::Tone(44100, 1, 1.5));
    SoundDevice device;
    ASSERT_TRUE(device.HasDevice()) << device.Error();
    SoundLog log;
    MediaPlayer explo("explo", dir.File("explosion.wav"), device, log);
    MediaPlayer click("click", dir.File("click.wav"), device, log);
    explo.Open();
    click.Open();
    explo.Play();
    click.Play();
    EXPECT_TRUE(explo.Playing());
    EXPECT_TRUE(click.Playing());
    // Stopping the click must leave the explosion playing.
    click.Stop();
    EXPECT_FALSE(click.Playing());
    EXPECT_TRUE(explo.Playing());
    // The log holds the player names in the order they were asked to play.
    EXPECT_EQ(log.Drain(), (std::vector<std::string>{"explo", "click"}));
}

TEST(SoundLog, DrainsInOrderAndKeepsTheNewestWhenNeverDrained) {
    SoundLog log;
    EXPECT_TRUE(log.Drain().empty());
    // Duplicates are kept: "explo" appears twice.
    for (const char* name : {"click", "starts", "au", "explo", "explo"}) log.Append(name);
    EXPECT_EQ(log.Drain(), (std::vector<std::string>{"click", "starts", "au", "explo", "explo"}));
    EXPECT_EQ(log.Size(), 0u);
    // kMaxEntries + 3 appends with no drain: the oldest three, "0" to "2", are dropped, so the
    // kept run starts at "3" and ends at the last one appended.
    for (std::size_t i = 0; i < SoundLog::kMaxEntries + 3; ++i) log.Append(std::to_string(i));
    const auto kept = log.Drain();
    ASSERT_EQ(kept.size(), SoundLog::kMaxEntries);
    EXPECT_EQ(kept.front(), "3");
    EXPECT_EQ(kept.back(), std::to_string(SoundLog::kMaxEntries + 2));
}

TEST(MediaPath, BackslashesBecomeSlashes) {
    EXPECT_EQ(LocalMediaPath("data\\carstarst.wav"), "data/carstarst.wav");
    // A path already using slashes is unchanged.
    EXPECT_EQ(LocalMediaPath("data/mainmusic.ogg"), "data/mainmusic.ogg");
}

}  // namespace
}  // namespace audio
