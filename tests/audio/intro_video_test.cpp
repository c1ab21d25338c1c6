// The intro video: pictures at their times in the panel's buffer, Stop, the end, broken files.
#include "audio/intro_video.h"

#include <gtest/gtest.h>

#include <cmath>

#include "avi_builder.h"
#include "media_fixtures.h"

namespace audio {
namespace {

using testing::Bytes;
using testing::TempDir;

constexpr int kFrames = 10;  // at 10 per second: picture i is due 100 * i ms in
constexpr int kW = IntroVideo::kPanelWidth;
constexpr int kH = IntroVideo::kPanelHeight;

// Red rises by 20 and green falls by 15 per frame, from 30 and 200 at frame 0 to 210 and 65 at
// frame 9, so every frame has its own colour.
int Red(int frame) {
    return 30 + 20 * frame;
}
int Green(int frame) {
    return 200 - 15 * frame;
}
constexpr int kBlue = 90;

// A 64 x 32 Motion-JPEG AVI (smaller than the panel, so it is scaled), each picture one colour,
// with a second of sound unless silent.
std::string MakeAvi(const TempDir& dir, bool withSound = true) {
    // Raw rgb24 bytes as ffmpeg's rawvideo input expects: three bytes per pixel, 64 × 32 pixels
    // per frame, frames one after another.
    Bytes raw;
    for (int f = 0; f < kFrames; ++f)
        for (int i = 0; i < 64 * 32; ++i) {
            raw.push_back(static_cast<std::uint8_t>(Red(f)));
            raw.push_back(static_cast<std::uint8_t>(Green(f)));
            raw.push_back(kBlue);
        }
    testing::WriteFile(dir.File("frames.rgb"), raw);
    const std::string avi = dir.File(withSound ? "intro.avi" : "silent.avi");
    // -r 10 gives ten pictures a second, which is where the 100 ms spacing comes from; paths are
    // single-quoted for the shell.
    std::string cmd = "ffmpeg -nostdin -y -f rawvideo -pix_fmt rgb24 -s 64x32 -r 10 -i '" +
                      dir.File("frames.rgb") + "'";
    // One second of 440 Hz sine at 22050 Hz from ffmpeg's lavfi source, stored as 16-bit PCM.
    if (withSound) cmd += " -f lavfi -i sine=frequency=440:duration=1:sample_rate=22050";
    // A low -q:v value means fine quantisation, so the decoded colours stay near the ones written.
    cmd += " -c:v mjpeg -q:v 2 -pix_fmt yuvj420p";
    if (withSound) cmd += " -c:a pcm_s16le";
    // EXPECT rather than ASSERT: a failed ffmpeg is reported, the path is still returned, and Open
    // then fails in the test.
    EXPECT_EQ(testing::Run(cmd + " '" + avi + "'"), 0);
    return avi;
}

// Which picture the panel shows, judged by its colour; -1 for black or anything else.
int ShownFrame(const std::vector<std::uint32_t>& panel) {
    // Only the centre pixel is sampled; the panel is row-major with kW pixels per row.
    const std::uint32_t p = panel[(kH / 2) * kW + kW / 2];
    // Pixels are read as 0x00RRGGBB: red in bits 16 to 23, green 8 to 15, blue 0 to 7.
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Neighbouring frames' reds are 20 apart, so no colour lies within 9 of two frames and at most
    // one frame matches.
    for (int f = 0; f < kFrames; ++f)
        if (std::abs(r - Red(f)) < 10 && std::abs(g - Green(f)) < 10 && std::abs(b - kBlue) < 10)
            return f;
    return -1;
}

class IntroVideoTest : public ::testing::Test {
  protected:
    // Each test gets a fresh AVI in its own temporary directory.
    void SetUp() override { avi_ = MakeAvi(dir_); }
    TempDir dir_;
    std::string avi_;
    // A silent device, so most tests need no driver and the video has no sound track to play.
    SoundDevice silent_{SoundDevice::Mode::Silent};
    // Zero-filled to the panel's size, so an untouched panel reads as black, frame -1.
    std::vector<std::uint32_t> panel_ = std::vector<std::uint32_t>(kW * kH, 0);
};

TEST_F(IntroVideoTest, PicturesComeOutAtTheirTimes) {
    IntroVideo video(silent_);
    ASSERT_TRUE(video.Open(avi_)) << video.LastError();
    EXPECT_EQ(video.VideoWidth(), 64);
    // Before Play nothing is due, and DecodeUpTo leaves the panel alone and returns false.
    EXPECT_FALSE(video.FrameDue(5000)) << "nothing is due before Play";
    EXPECT_FALSE(video.DecodeUpTo(5000, panel_));
    // Playing from 1000 puts frame i at 1000 + 100 i.
    video.Play(1000);
    struct Step {
        std::uint32_t now;
        bool changes;
        int frame;  // shown afterwards
    };
    // At 1450 the elapsed 450 ms has passed frames 2, 3 and 4 and only the newest, 4, is shown; by
    // 2500 frame 9 has already been shown, so nothing changes.
    const Step steps[] = {
        {1000, true, 0},  {1050, false, 0}, {1099, false, 0}, {1100, true, 1},
        {1450, true, 4},  // 2 and 3 were missed and are skipped
        {1460, false, 4}, {1800, true, 8},  {1900, true, 9},  {2500, false, 9},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        // FrameDue must agree with what DecodeUpTo then does, so a caller can ask first and skip
        // the work.
        EXPECT_EQ(video.FrameDue(s.now), s.changes);
        EXPECT_EQ(video.DecodeUpTo(s.now, panel_), s.changes);
        EXPECT_EQ(ShownFrame(panel_), s.frame);
    }
    EXPECT_TRUE(video.Finished());
}

TEST_F(IntroVideoTest, FillsThePanelWithPaddingBytesClear) {
    IntroVideo video(silent_);
    ASSERT_TRUE(video.Open(avi_));
    video.Play(0);
    // At elapsed time 0 frame 0 is due at once.
    ASSERT_TRUE(video.DecodeUpTo(0, panel_));
    // Corners and centre: the 64 × 32 source must be scaled over the whole panel, so every sampled
    // pixel carries frame 0's red.
    for (int y : {0, kH / 2, kH - 1})
        for (int x : {0, kW / 2, kW - 1}) {
            const std::uint32_t p = panel_[y * kW + x];
            EXPECT_EQ(p >> 24, 0u);
            // A tolerance of 12 allows for JPEG and scaling error.
            EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), Red(0), 12) << x << "," << y;
        }
    // One pixel short of the panel's size.
    std::vector<std::uint32_t> small(kW * kH - 1);
    EXPECT_FALSE(video.DecodeUpTo(100, small)) << "a buffer of the wrong size is left alone";
}

// The game's clock wraps after 49 days like the old multimedia timer.
TEST_F(IntroVideoTest, TheClockMayWrapDuringTheVideo) {
    IntroVideo video(silent_);
    ASSERT_TRUE(video.Open(avi_));
    video.Play(0xFFFFFF9Cu);  // 100 ms before the wrap
    // Elapsed time is taken in unsigned 32-bit arithmetic: 150 - 0xFFFFFF9C wraps to 250 ms, past
    // frame 2 at 200 ms and before frame 3 at 300 ms.
    EXPECT_TRUE(video.DecodeUpTo(150, panel_));
    EXPECT_EQ(ShownFrame(panel_), 2);
}

// Skipping the intro stops it at once; the device keeps its place.
TEST_F(IntroVideoTest, StopStopsAtOnceAndKeepsThePosition) {
    IntroVideo video(silent_);
    ASSERT_TRUE(video.Open(avi_));
    video.Play(0);
    // At 300 ms frames 0 to 3 are due, and frame 3 is the one shown.
    ASSERT_TRUE(video.DecodeUpTo(300, panel_));
    ASSERT_EQ(ShownFrame(panel_), 3);
    video.Stop();
    EXPECT_FALSE(video.Playing());
    // After Stop the clock no longer counts, so even 600 ms later nothing is due.
    EXPECT_FALSE(video.FrameDue(900));
    EXPECT_FALSE(video.DecodeUpTo(900, panel_));
    EXPECT_EQ(ShownFrame(panel_), 3);
    // Play resumes at the stopped position: frame 4 was 100 ms away, so it comes at 5100, not at
    // 5000.
    video.Play(5000);
    EXPECT_FALSE(video.DecodeUpTo(5050, panel_));
    EXPECT_TRUE(video.DecodeUpTo(5100, panel_));
    EXPECT_EQ(ShownFrame(panel_), 4);
}

TEST_F(IntroVideoTest, PlayAfterTheEndStartsFromTheBeginning) {
    IntroVideo video(silent_);
    ASSERT_TRUE(video.Open(avi_));
    video.Play(0);
    // 20 ms steps over up to 3 s reach the end of the one-second video.
    for (std::uint32_t t = 0; t < 3000 && !video.Finished(); t += 20) video.DecodeUpTo(t, panel_);
    ASSERT_TRUE(video.Finished());
    EXPECT_EQ(ShownFrame(panel_), kFrames - 1);
    video.Stop();
    // Play after the end rewinds, so frame 0 is due at once at the new start time.
    video.Play(10000);
    EXPECT_TRUE(video.DecodeUpTo(10000, panel_));
    EXPECT_EQ(ShownFrame(panel_), 0);
}

// A late caller catches up a few pictures per call instead of decoding everything at once.
TEST_F(IntroVideoTest, ALateCallerCatchesUpInSmallSteps) {
    IntroVideo video(silent_);
    ASSERT_TRUE(video.Open(avi_));
    video.Play(0);
    // At 950 ms all ten frames are due, but one call stops after kMaxFramesPerCall of them,
    // leaving frame kMaxFramesPerCall - 1 on show.
    ASSERT_TRUE(video.DecodeUpTo(950, panel_));
    EXPECT_EQ(ShownFrame(panel_), IntroVideo::kMaxFramesPerCall - 1);
    // Two more calls at the same time reach frame 9, so three calls of kMaxFramesPerCall frames
    // must cover all ten.
    ASSERT_TRUE(video.DecodeUpTo(950, panel_));
    ASSERT_TRUE(video.DecodeUpTo(950, panel_));
    EXPECT_EQ(ShownFrame(panel_), 9);
}

// A file that cannot be decoded leaves the black panel; nothing is thrown.
TEST_F(IntroVideoTest, BrokenFilesLeaveThePanelBlack) {
    // The good file supplies the 300-byte header-only slice below.
    const Bytes good = testing::ReadFile(avi_);
    // A half-second mono WAV: a RIFF file that is no AVI.
    testing::WriteWav(dir_.File("sound.wav"), 22050, 1, testing::Tone(22050, 1, 0.5));
    testing::AviLayout notJpeg;
    // An AVI container whose single video chunk holds plain text instead of JPEG data.
    notJpeg.frames = {Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}};
    // A well-formed AVI whose video codec is MPEG-4, so Open must refuse it by its codec tag, not
    // by a decoding failure.
    ASSERT_EQ(testing::Run("ffmpeg -nostdin -y -f lavfi -i color=c=red:s=64x32:r=10:d=1 "
                           "-c:v mpeg4 '" +
                           dir_.File("mpeg4.avi") + "'"),
              0);
    struct Case {
        const char* what;
        std::string path;
        Bytes content;
        bool write;
        const char* reason;
    };
    // write is false where the file must stay as it is: absent, or made above.
    const Case cases[] = {
        {"missing", dir_.File("none.avi"), {}, false, "cannot open"},
        {"empty", dir_.File("empty.avi"), {}, true, "not an AVI file"},
        {"noise", dir_.File("noise.avi"), Bytes(20000, 0x47), true, "not an AVI file"},
        {"header only", dir_.File("header.avi"), testing::Slice(good, 0, 300), true,
         "runs past the end"},
        {"sound without pictures", dir_.File("sound.wav"), {}, false, "not an AVI file"},
        {"a frame that is not JPEG", dir_.File("notjpeg.avi"), testing::BuildAvi(notJpeg), true,
         "no picture could be decoded (JPEG: Not a JPEG file"},
        {"MPEG-4 video", dir_.File("mpeg4.avi"), {}, false, "not Motion-JPEG (FMP4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.write) testing::WriteFile(c.path, c.content);
        IntroVideo video(silent_);
        EXPECT_FALSE(video.Open(c.path));
        // Each message must contain the case's reason and start with the file's path; rfind(path,
        // 0) == 0 tests that prefix.
        EXPECT_NE(video.LastError().find(c.reason), std::string::npos) << video.LastError();
        EXPECT_EQ(video.LastError().rfind(c.path, 0), 0u) << "names the file";
        // After a failed Open, Play, FrameDue, DecodeUpTo and Stop must all do nothing and leave
        // the panel black.
        video.Play(0);
        EXPECT_FALSE(video.FrameDue(1000));
        EXPECT_FALSE(video.DecodeUpTo(1000, panel_));
        video.Stop();
        EXPECT_TRUE(std::all_of(panel_.begin(), panel_.end(), [](auto p) { return p == 0; }));
    }
}

// Damage after the first pictures: what can be decoded is shown, then the video ends.
TEST_F(IntroVideoTest, DamagedOrCutFilesPlayWhatTheyCanAndEnd) {
    const Bytes good = testing::ReadFile(avi_);
    Bytes scrambled = good;
    // XOR with 0x5A flips bits in 2000 bytes from the middle of the file, damaging frame data well
    // past the first pictures.
    for (std::size_t i = good.size() / 2; i < good.size() / 2 + 2000; ++i) scrambled[i] ^= 0x5A;
    const std::pair<const char*, Bytes> cases[] = {
        {"cut", testing::Slice(good, 0, good.size() * 6 / 10)},
        {"scrambled", scrambled},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        testing::WriteFile(dir_.File("damaged.avi"), content);
        IntroVideo video(silent_);
        ASSERT_TRUE(video.Open(dir_.File("damaged.avi"))) << video.LastError();
        video.Play(0);
        EXPECT_TRUE(video.DecodeUpTo(0, panel_));
        EXPECT_EQ(ShownFrame(panel_), 0);
        // Whatever the damage, the video must reach Finished within 5 s of stepping rather than
        // hang.
        for (std::uint32_t t = 0; t < 5000 && !video.Finished(); t += 50)
            video.DecodeUpTo(t, panel_);
        EXPECT_TRUE(video.Finished());
    }
}

// A dropped frame (an empty chunk) and a damaged one both leave the picture before on show;
// the frames after them come at their own times.
TEST_F(IntroVideoTest, DroppedAndDamagedFramesKeepThePictureBefore) {
    const Bytes red = testing::MakeJpeg(dir_, 64, 32, "red");
    const Bytes lime = testing::MakeJpeg(dir_, 64, 32, "lime");
    // Runs once with an empty middle chunk, a dropped frame, and once with 100 bytes of 0x55,
    // which is not JPEG.
    for (const Bytes& middle : {Bytes{}, Bytes(100, 0x55)}) {
        SCOPED_TRACE(middle.size());
        testing::AviLayout layout;
        layout.width = 64;
        layout.height = 32;
        layout.frames = {red, middle, lime};
        layout.withSound = false;
        testing::WriteFile(dir_.File("gap.avi"), testing::BuildAvi(layout));
        IntroVideo video(silent_);
        ASSERT_TRUE(video.Open(dir_.File("gap.avi"))) << video.LastError();
        video.Play(0);
        ASSERT_TRUE(video.DecodeUpTo(0, panel_));
        // kW * kH / 2 is the first pixel of the middle row.
        const std::uint32_t shownRed = panel_[kW * kH / 2];
        EXPECT_GT((shownRed >> 16) & 0xFF, 200u);
        // At 100 ms the middle frame is due but yields no picture, so DecodeUpTo reports no change
        // and the red stays.
        EXPECT_FALSE(video.DecodeUpTo(100, panel_));
        EXPECT_EQ(panel_[kW * kH / 2], shownRed);
        EXPECT_FALSE(video.DecodeUpTo(199, panel_));
        // The third frame arrives at 200 ms, its own time, not early in place of the failed one.
        ASSERT_TRUE(video.DecodeUpTo(200, panel_));
        EXPECT_GT((panel_[kW * kH / 2] >> 8) & 0xFF, 200u) << "green";
        EXPECT_TRUE(video.Finished());
    }
}

TEST_F(IntroVideoTest, TheSoundTrackPlaysWithThePictureAndStopsWithIt) {
    // The dummy driver gives a device that accepts output without hardware.
    testing::UseAudioDriver("dummy");
    SoundDevice device;
    ASSERT_TRUE(device.HasDevice()) << device.Error();
    IntroVideo video(device);
    ASSERT_TRUE(video.Open(avi_));
    EXPECT_TRUE(video.HasSoundTrack());
    video.Play(0);
    EXPECT_TRUE(video.SoundPlaying());
    EXPECT_TRUE(video.DecodeUpTo(0, panel_));
    video.Stop();
    EXPECT_FALSE(video.SoundPlaying());

    // The same device with an AVI that has no sound: the pictures still play.
    IntroVideo mute(device);
    ASSERT_TRUE(mute.Open(MakeAvi(dir_, /*withSound=*/false)));
    EXPECT_FALSE(mute.HasSoundTrack());
    mute.Play(0);
    EXPECT_TRUE(mute.DecodeUpTo(0, panel_));

    // A silent device reports no sound track even for the file that has one.
    IntroVideo headless(silent_);
    ASSERT_TRUE(headless.Open(avi_));
    EXPECT_FALSE(headless.HasSoundTrack()) << "no device, nothing to play it on";
}

}  // namespace
}  // namespace audio
