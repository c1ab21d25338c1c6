// The AVI reader: where it finds the frames and the sound in the layouts writers use, and a
// clear refusal of files that are damaged or out of bounds.
#include "audio/avi_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "avi_builder.h"

namespace audio {
namespace {

using testing::AviIndex;
using testing::AviLayout;
using testing::Bytes;

// Frame payloads the reader does not decode, each told apart by its first byte.
AviLayout ThreeFrames() {
    // Frames of 10, 11 and 12 bytes, so the odd one is padded. The sound is 800 + 800 + 400 = 2000
    // bytes, which at 16-bit mono is 1000 samples.
    AviLayout s;
    s.frames = {Bytes(10, 0xA0), Bytes(11, 0xA1), Bytes(12, 0xA2)};
    s.soundBlocks = {Bytes(800, 1), Bytes(800, 2), Bytes(400, 3)};
    return s;
}

// Reads the byte at each frame's chunk.offset. Getting 0xA0, 0xA1 and 0xA2 shows the offset points
// at the payload, not the chunk id.
std::vector<int> FirstBytes(std::span<const std::uint8_t> file, const AviVideo& v) {
    std::vector<int> out;
    for (const AviFrame& f : v.frames) out.push_back(file[f.chunk.offset]);
    return out;
}

std::vector<std::uint32_t> Positions(const AviVideo& v) {
    std::vector<std::uint32_t> out;
    for (const AviFrame& f : v.frames) out.push_back(f.position);
    return out;
}

// Every layout must give the same frames and sound. Only avi.indexed changes, and it is false
// where the reader has to scan, including when the index points beside the chunks.
TEST(AviReader, FindsFramesAndSoundInEveryLayout) {
    struct Case {
        const char* what;
        std::function<void(AviLayout&)> change;
        bool indexed;
    };
    const Case cases[] = {
        {"index relative to movi", [](AviLayout&) {}, true},
        {"index with file offsets", [](AviLayout& s) { s.index = AviIndex::Absolute; }, true},
        {"no index", [](AviLayout& s) { s.index = AviIndex::Missing; }, false},
        {"an index that points beside the chunks", [](AviLayout& s) { s.index = AviIndex::Wrong; },
         false},
        {"chunks in rec lists", [](AviLayout& s) { s.recLists = true; }, true},
        {"rec lists without an index",
         [](AviLayout& s) {
             s.recLists = true;
             s.index = AviIndex::Missing;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AviLayout layout = ThreeFrames();
        c.change(layout);
        const Bytes file = testing::BuildAvi(layout);
        const AviContents avi = ParseAvi(file);
        EXPECT_EQ(avi.indexed, c.indexed);
        EXPECT_EQ(avi.video.width, 16);
        EXPECT_EQ(avi.video.height, 8);
        EXPECT_EQ(FirstBytes(file, avi.video), (std::vector<int>{0xA0, 0xA1, 0xA2}));
        EXPECT_EQ(avi.video.frames[2].chunk.size, 12u);
        // Position 2 at rate 10, scale 1 is 2 * 100 ms = 200.
        EXPECT_EQ(avi.video.PositionMs(avi.video.frames[2].position), 200);
        ASSERT_TRUE(avi.sound);
        EXPECT_EQ(avi.sound->sampleRate, 8000);
        EXPECT_EQ(avi.sound->channels, 1);
        EXPECT_EQ(avi.sound->bytes, 2000u);
        const Bytes pcm = JoinSoundBlocks(file, *avi.sound);
        ASSERT_EQ(pcm.size(), 2000u);
        EXPECT_EQ(pcm[0], 1);
        // Byte 1599 is the last byte of the second 800-byte block and byte 1999 the last of the
        // 400-byte third block, so the blocks join in order with nothing between them.
        EXPECT_EQ(pcm[1599], 2);
        EXPECT_EQ(pcm[1999], 3);
    }
}

// A dropped frame is an empty chunk: no picture, but the frames after it keep their times.
TEST(AviReader, AnEmptyFrameChunkKeepsTheTimeOfTheOthers) {
    for (AviIndex index : {AviIndex::Relative, AviIndex::Missing}) {
        AviLayout layout = ThreeFrames();
        layout.frames[1].clear();
        layout.index = index;
        layout.rate = 25;
        const AviContents avi = ParseAvi(testing::BuildAvi(layout));
        // The empty chunk still takes position 1 but gives no frame. At rate 25, position 2 is 2 *
        // 1000 / 25 = 80 ms.
        EXPECT_EQ(Positions(avi.video), (std::vector<std::uint32_t>{0, 2}));
        EXPECT_EQ(avi.video.PositionMs(2), 80);
    }
}

// Sound the game does not play leaves the video silent rather than refused.
TEST(AviReader, SoundOtherThanPcmIsLeftOut) {
    // Each change turns the sound off in a different way; every case must leave sound empty but
    // keep the three frames.
    const std::function<void(AviLayout&)> changes[] = {
        [](AviLayout& s) { s.soundTag = 2; },  // ADPCM
        [](AviLayout& s) { s.bitsPerSample = 24; }, [](AviLayout& s) { s.channels = 0; },
        [](AviLayout& s) { s.sampleRate = 0; },     [](AviLayout& s) { s.withSound = false; },
    };
    for (const auto& change : changes) {
        AviLayout layout = ThreeFrames();
        change(layout);
        const AviContents avi = ParseAvi(testing::BuildAvi(layout));
        EXPECT_FALSE(avi.sound);
        EXPECT_EQ(avi.video.frames.size(), 3u);
    }
}

// A file cut short plays the frames that are wholly there.
TEST(AviReader, AFileCutInItsFramesKeepsTheWholeOnes) {
    const Bytes whole = testing::BuildAvi(ThreeFrames());
    const AviContents full = ParseAvi(whole);
    // Cuts five bytes into the third frame's payload, which also drops idx1, so the reader scans
    // and keeps the first two frames.
    const std::size_t cut = full.video.frames[2].chunk.offset + 5;
    const AviContents avi = ParseAvi(testing::Slice(whole, 0, cut));
    EXPECT_FALSE(avi.indexed);
    EXPECT_EQ(FirstBytes(whole, avi.video), (std::vector<int>{0xA0, 0xA1}));
}

TEST(AviReader, RefusesDamagedAndOutOfBoundsFilesWithAReason) {
    using testing::ChunkAt;
    using testing::PutLe32;
    const Bytes good = testing::BuildAvi(ThreeFrames());
    // Copies the good file and overwrites one 32-bit field at a byte offset from the chunk's
    // start. Offset 4 is the size field; 8 + n is n bytes into the body.
    auto patched = [&](const std::string& chunk, std::size_t field, std::uint32_t value) {
        Bytes b = good;
        PutLe32(b, ChunkAt(b, chunk) + field, value);
        return b;
    };
    auto built = [](const std::function<void(AviLayout&)>& change) {
        AviLayout s = ThreeFrames();
        change(s);
        return testing::BuildAvi(s);
    };
    // Finds the second "strl", the sound stream, searching from 12 bytes past the first list, and
    // steps back 8 to its LIST header. It inserts sixteen copies of that list before it, then
    // patches the hdrl size at offset 16 and the RIFF size at offset 4. The size arithmetic reads
    // only the low two bytes of each size field.
    Bytes seventeenStreams = good;
    {
        // Sixteen more copies of the sound stream's list inside hdrl.
        const std::size_t strl =
            testing::Find(good, Bytes{'s', 't', 'r', 'l'}, ChunkAt(good, "strl") + 12) - 8;
        const std::size_t size = 8 + good[strl + 4] + (good[strl + 5] << 8);
        const Bytes list = testing::Slice(good, strl, size);
        for (int i = 0; i < 16; ++i)
            seventeenStreams.insert(seventeenStreams.begin() + std::ptrdiff_t(strl), list.begin(),
                                    list.end());
        PutLe32(seventeenStreams, 16, std::uint32_t(good[16] + (good[17] << 8) + 16 * size));
        PutLe32(seventeenStreams, 4, std::uint32_t(seventeenStreams.size() - 8));
    }
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not an AVI file"},
        {"truncated header", testing::Slice(good, 0, 10), "not an AVI file"},
        {"a sound file",
         [] {
             Bytes b = testing::BuildAvi(ThreeFrames());
             // Replaces the RIFF form type at offset 8.
             std::copy_n("WAVE", 4, b.begin() + 8);
             return b;
         }(),
         "not an AVI file"},
        {"cut in the header list", testing::Slice(good, 0, 100), "header list runs past the end"},
        {"header list longer than the file", patched("hdrl", 4, 0x7FFFFFF0),
         "header list runs past the end"},
        {"main header past its list", patched("avih", 4, 5000), "past the end of the header list"},
        {"main header too short", patched("avih", 4, 8), "main header is too short"},
        {"stream header past its list", patched("strh", 4, 0xFFFFFFF0),
         "past the end of a stream list"},
        {"no streams counted", patched("avih", 8 + 24, 0), "no streams"},
        {"a huge stream count", patched("avih", 8 + 24, 0xFFFFFFFF), "too many streams"},
        {"seventeen stream lists", seventeenStreams, "too many streams"},
        {"a huge frame count", patched("avih", 8 + 16, 0x7FFFFFFF), "too many frames"},
        {"a huge stream length", patched("strh", 8 + 32, 0xFFFFFFFF), "too many frames"},
        {"zero width", built([](AviLayout& s) { s.width = 0; }), "video size is out of range"},
        {"a huge height", built([](AviLayout& s) { s.height = 100000; }),
         "video size is out of range"},
        {"no frame rate", built([](AviLayout& s) { s.rate = 0; }), "frame rate is out of range"},
        {"a frame a day", built([](AviLayout& s) { s.scale = 86400; }),
         "frame rate is out of range"},
        {"MPEG-4 video", built([](AviLayout& s) { s.compression = "FMP4"; }),
         "not Motion-JPEG (FMP4)"},
        {"no movi list", patched("movi", 8, 0x6F6F6F6F), "no movi list"},
        {"no header list", patched("hdrl", 8, 0x6F6F6F6F), "no header list"},
        {"no frames", built([](AviLayout& s) { s.frames.assign(3, Bytes{}); }), "no video frames"},
        {"sound only",
         [] {
             Bytes b = testing::BuildAvi(ThreeFrames());
             // ChunkAt("vids") points at the stream type inside strh. Renaming it leaves the file
             // with two sound streams and no video.
             std::copy_n("auds", 4, b.begin() + testing::ChunkAt(b, "vids"));
             return b;
         }(),
         "no video stream"},
        {"a frame past the end of movi", patched("00dc", 4, 0x7FFFFFF0), "no video frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must throw AviError whose message contains the reason. ADD_FAILURE records the
        // failure and goes on to the next case.
        try {
            ParseAvi(c.file);
            ADD_FAILURE() << "accepted";
        } catch (const AviError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(AviReader, ReadsWholeFilesAndRefusesWhatIsNotThere) {
    testing::TempDir dir;
    const Bytes good = testing::BuildAvi(ThreeFrames());
    testing::WriteFile(dir.File("a.avi"), good);
    // A readable file comes back byte for byte; a missing one must throw AviError.
    EXPECT_EQ(ReadAviFile(dir.File("a.avi")), good);
    EXPECT_THROW(ReadAviFile(dir.File("missing.avi")), AviError);
}

}  // namespace
}  // namespace audio
