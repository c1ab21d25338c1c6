// The music decoder: what it hands out matches oggdec, its errors, its looping.
#include "audio/vorbis_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "audio/audio_error.h"
#include "media_fixtures.h"

namespace audio {
namespace {

using testing::Bytes;
using testing::TempDir;

// Reads the whole first pass (until a short or empty read), as the worker would.
Bytes ReadAll(VorbisInput& in, std::vector<int>* lengths = nullptr) {
    Bytes out;
    std::uint8_t buf[VorbisInput::kBufferSize];
    // Each call asks for a full kBufferSize, and lengths records every returned count, including
    // the final short or zero one. The caller can then check that every count before the last was
    // full.
    for (;;) {
        const int n = in.ReadPcm(buf, VorbisInput::kBufferSize);
        if (lengths) lengths->push_back(n);
        if (n <= 0) break;
        out.insert(out.end(), buf, buf + n);
        // A short read is taken as the end of the pass without another call. A stream whose length
        // is an exact multiple of kBufferSize ends instead on the next call, which returns 0.
        if (n < VorbisInput::kBufferSize) break;
    }
    return out;
}

// One generated tune per instance, at the given sample rate, channel count and length in seconds.
// The length also sets the expected TotalTime after rounding.
struct StreamCase {
    int rate;
    int channels;
    double seconds;
};

class VorbisInputStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(VorbisInputStreams, WithoutLoopHandsOutExactlyWhatOggdecDecodesThenEnds) {
    const StreamCase c = GetParam();
    TempDir dir;
    const std::string ogg = testing::MakeOgg(dir, "tune.ogg", c.rate, c.channels, c.seconds);
    const Bytes reference = testing::OggDecReference(dir, ogg);
    ASSERT_FALSE(reference.empty());

    VorbisInput in(ogg, /*loop=*/false);
    in.OpenInput();
    EXPECT_EQ(in.Channels(), c.channels);
    EXPECT_EQ(in.SampleRate(), c.rate);
    EXPECT_EQ(in.BitsPerSample(), 16);
    // Size is the decoded PCM byte count, which must equal what oggdec writes, not the size of the
    // Ogg file.
    EXPECT_EQ(in.Size(), static_cast<std::int64_t>(reference.size()));
    // TotalTime rounds to the nearest whole second: 1.3, 1.1 and 0.7 seconds all give 1.
    EXPECT_EQ(in.TotalTime(), static_cast<int>(std::lround(c.seconds)));
    EXPECT_NE(std::find(in.Comments().begin(), in.Comments().end(), "TITLE=Kerbwhack"),
              in.Comments().end());

    std::vector<int> lengths;
    const Bytes got = ReadAll(in, &lengths);
    EXPECT_EQ(got, reference);
    EXPECT_EQ(in.Position(), static_cast<std::int64_t>(reference.size()));
    // Every chunk but the last must be full. Writing the bound as i + 1 < size keeps the unsigned
    // index from wrapping.
    for (std::size_t i = 0; i + 1 < lengths.size(); ++i)
        EXPECT_EQ(lengths[i], VorbisInput::kBufferSize) << "chunk " << i;
    std::uint8_t buf[16];
    // Once the end is reached without looping, further reads keep returning 0 rather than starting
    // over.
    EXPECT_EQ(in.ReadPcm(buf, sizeof buf), 0);
    in.CloseInput();
    EXPECT_FALSE(in.Busy());
    // After CloseInput no file is counted open. In the looping test the count reads 1 while
    // playing.
    EXPECT_EQ(in.OpenCount(), 0);
}

TEST_P(VorbisInputStreams, LoopDropsTheLastPartialChunkAndStartsAgainFromTheTop) {
    const StreamCase c = GetParam();
    TempDir dir;
    const std::string ogg = testing::MakeOgg(dir, "tune.ogg", c.rate, c.channels, c.seconds);
    const Bytes reference = testing::OggDecReference(dir, ogg);
    // whole is the reference length rounded down to a multiple of kBufferSize. With an assumed
    // kBufferSize of 4096 and a reference of 10,000 bytes, whole is 8192 and the last 1808 bytes
    // form the partial chunk that looping drops.
    const std::size_t whole =
        reference.size() / VorbisInput::kBufferSize * VorbisInput::kBufferSize;
    ASSERT_NE(whole, reference.size()) << "the fixture must end in a partial chunk";

    VorbisInput in(ogg, /*loop=*/true);
    in.OpenInput();
    Bytes got;
    std::uint8_t buf[VorbisInput::kBufferSize];
    // This loop reads two whole passes plus one chunk into a third, and every read must be full.
    // That shows the partial tail is never handed out when looping.
    while (got.size() < 2 * whole + VorbisInput::kBufferSize) {
        const int n = in.ReadPcm(buf, VorbisInput::kBufferSize);
        ASSERT_EQ(n, VorbisInput::kBufferSize);
        got.insert(got.end(), buf, buf + n);
    }
    EXPECT_EQ(testing::Slice(got, 0, whole), testing::Slice(reference, 0, whole));
    EXPECT_EQ(testing::Slice(got, whole, whole), testing::Slice(reference, 0, whole));
    EXPECT_EQ(in.OpenCount(), 1);  // each loop closes and reopens
    in.CloseInput();
}

INSTANTIATE_TEST_SUITE_P(Formats, VorbisInputStreams,
                         ::testing::Values(StreamCase{44100, 2, 1.3}, StreamCase{22050, 1, 1.1},
                                           StreamCase{48000, 2, 0.7}));

// Each action must throw AudioError, and its what() text is compared exactly with the expected
// message.
TEST(VorbisInput, ErrorsCarryTheComponentsTexts) {
    TempDir dir;
    const std::string ogg = testing::MakeOgg(dir, "tune.ogg", 22050, 1, 0.3);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    // open is opened once beforehand so that a second OpenInput hits the busy state. closed is
    // never opened, and unnamed has an empty file name.
    VorbisInput open(ogg);
    open.OpenInput();
    VorbisInput closed(ogg);
    VorbisInput unnamed("");
    const Case cases[] = {
        {"open twice", [&] { open.OpenInput(); }, "The component is buisy"},
        {"read unopened",
         [&] {
             std::uint8_t b[4];
             closed.ReadPcm(b, 4);
         },
         "The Stream is not opened"},
        {"no file name", [&] { unnamed.OpenInput(); }, "The file name is not assigned"},
    };
    // An action that returns normally is reported with its label. An exception of another type
    // escapes the loop and fails the test.
    for (const Case& c : cases) {
        try {
            c.act();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AudioError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
    // Releases the input opened for the busy case.
    open.CloseInput();
}

// A missing, non-Vorbis or zero-length file opens without throwing and stays Busy. It reports no
// channels and no open file, and its first read returns 0 even with looping on, so looping never
// restarts an empty stream.
TEST(VorbisInput, MissingOrForeignFileReadsAsEmptyEvenWhenLooping) {
    TempDir dir;
    testing::WriteFile(dir.File("noise.ogg"), Bytes(5000, 0x5A));
    testing::WriteFile(dir.File("empty.ogg"), {});
    for (const char* name : {"missing.ogg", "noise.ogg", "empty.ogg"}) {
        VorbisInput in(dir.File(name), /*loop=*/true);
        in.OpenInput();
        EXPECT_TRUE(in.Busy()) << name;
        EXPECT_EQ(in.OpenCount(), 0) << name;
        EXPECT_EQ(in.Channels(), 0) << name;
        std::uint8_t buf[VorbisInput::kBufferSize];
        EXPECT_EQ(in.ReadPcm(buf, sizeof buf), 0) << name;
        in.CloseInput();
        EXPECT_FALSE(in.Busy()) << name;
    }
}

}  // namespace
}  // namespace audio
