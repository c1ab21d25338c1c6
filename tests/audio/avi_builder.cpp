// The AVI builder of the reader's tests.
#include "avi_builder.h"

#include <gtest/gtest.h>

namespace audio::testing {
namespace {

// Builds RIFF bytes in out_. Begin writes the id, a zero size and the four-character type, and
// pushes the size field's offset on open_. End pops the newest entry and patches its size, so
// Begin and End calls must nest like brackets. Example: Begin("LIST", "hdrl") at offset 12 puts
// the size field at 16; if End runs when 100 bytes are written, the size is 100 - 16 - 4 = 80.
class RiffWriter {
  public:
    void Begin(const char* id, const char* type) {
        Id(id);
        open_.push_back(out_.size());
        U32(0);
        Id(type);
    }
    void End() {
        const std::size_t at = open_.back();
        open_.pop_back();
        // The size counts every byte after the size field, including the four-character type that
        // Begin wrote.
        PutLe32(out_, at, std::uint32_t(out_.size() - at - 4));
    }
    // A body of odd length gets one zero pad byte that the size field leaves out. An 11-byte frame
    // takes 8 + 11 + 1 = 20 bytes but records 11.
    void Chunk(const char* id, const Bytes& body) {
        Id(id);
        U32(std::uint32_t(body.size()));
        out_.insert(out_.end(), body.begin(), body.end());
        if (body.size() & 1) out_.push_back(0);
    }
    // The offset where the next chunk's id will go; BuildAvi records it as each chunk's index
    // offset.
    std::size_t Here() const { return out_.size(); }
    // Moves the buffer out, so the writer holds a moved-from vector afterwards.
    Bytes Take() { return std::move(out_); }

  private:
    // Copies exactly four characters, so every id passed must have at least four.
    void Id(const char* id) { out_.insert(out_.end(), id, id + 4); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(std::uint8_t(v >> (8 * i)));
    }
    Bytes out_;
    std::vector<std::size_t> open_;
};

// Chainable little-endian field builder: each call returns *this, so a chain reads in file order
// and .b gives the bytes.
struct Body {
    Bytes b;
    Body& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    Body& U16(std::uint16_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    // Takes only the first four characters, so the string must hold at least four; BuildAvi passes
    // four NULs as the sound handler.
    Body& Id(const std::string& id) {
        b.insert(b.end(), id.begin(), id.begin() + 4);
        return *this;
    }
    Body& Zeros(int n) {
        b.insert(b.end(), std::size_t(n), 0);
        return *this;
    }
};

// A 56-byte stream header body: type, handler, 12 zero bytes, scale at offset 20, rate at 24, a
// zero start, length at 32, then 20 zero bytes. The reader test patches the length at chunk offset
// 8 + 32.
Bytes StreamHeader(const char* type, const std::string& handler, std::uint32_t scale,
                   std::uint32_t rate, std::uint32_t length) {
    return Body{}
        .Id(type)
        .Id(handler)
        .Zeros(12)
        .U32(scale)
        .U32(rate)
        .U32(0)
        .U32(length)
        .Zeros(20)
        .b;
}

}  // namespace

// Overwrites in place. bytes.at throws std::out_of_range rather than growing the buffer.
void PutLe32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = std::uint8_t(value >> (8 * i));
}

// Finds the first match of the id anywhere in the bytes, not by walking chunks. For a list type
// the name comes after "LIST" and the size, so it steps back 8 to the list's start. Example:
// "hdrl" found at 20 gives 12.
std::size_t ChunkAt(const Bytes& avi, const std::string& id) {
    const std::size_t at = Find(avi, Bytes(id.begin(), id.end()));
    EXPECT_NE(at, std::string::npos) << id;
    return id == "movi" || id == "hdrl" || id == "strl" ? at - 8 : at;
}

// Writes RIFF "AVI ", then hdrl with avih, a video strl and an optional sound strl, then movi with
// the chunks, then idx1 unless the index is Missing.
Bytes BuildAvi(const AviLayout& s) {
    const std::uint32_t streams = s.withSound ? 2 : 1;
    const auto frames = std::uint32_t(s.frames.size());
    RiffWriter w;
    w.Begin("RIFF", "AVI ");
    w.Begin("LIST", "hdrl");
    // The first field is microseconds per frame, 1000000 * scale / rate; rate 10 and scale 1 give
    // 100000. A zero rate writes 0 instead of dividing by it. The frame count sits at body offset
    // 16 and the stream count at 24.
    w.Chunk("avih", Body{}
                        .U32(s.rate ? 1000000 * s.scale / s.rate : 0)
                        .Zeros(12)
                        .U32(frames)
                        .U32(0)
                        .U32(streams)
                        .U32(0)
                        .U32(s.width)
                        .U32(s.height)
                        .Zeros(16)
                        .b);
    w.Begin("LIST", "strl");
    w.Chunk("strh", StreamHeader("vids", s.compression, s.scale, s.rate, frames));
    // A 40-byte bitmap header: its size, width, height, one plane, 24 bits, the compression tag,
    // the image size w*h*3 and 16 zero bytes.
    w.Chunk("strf", Body{}
                        .U32(40)
                        .U32(s.width)
                        .U32(s.height)
                        .U16(1)
                        .U16(24)
                        .Id(s.compression)
                        .U32(s.width * s.height * 3)
                        .Zeros(16)
                        .b);
    w.End();
    if (s.withSound) {
        // Bytes per sample frame. Mono 16-bit gives 2, so the strh has scale 2 and rate 8000 * 2 =
        // 16000, which is 8000 blocks a second.
        const std::uint16_t align = std::uint16_t(s.channels * s.bitsPerSample / 8);
        w.Begin("LIST", "strl");
        w.Chunk("strh", StreamHeader("auds", std::string(4, '\0'), align, s.sampleRate * align, 0));
        // A 16-byte wave format: tag, channels, sample rate, bytes per second, block align and
        // bits per sample.
        w.Chunk("strf", Body{}
                            .U16(s.soundTag)
                            .U16(s.channels)
                            .U32(s.sampleRate)
                            .U32(s.sampleRate * align)
                            .U16(align)
                            .U16(s.bitsPerSample)
                            .b);
        w.End();
    }
    w.End();
    w.Begin("LIST", "movi");
    // The offset of the "movi" type field, four bytes after the list's size. Relative index
    // offsets are counted from here.
    const std::size_t movi = w.Here() - 4;
    struct Entry {
        const char* id;
        std::size_t at, size;
    };
    std::vector<Entry> entries;
    // Record i holds frame i, then sound block i, until the longer list runs out; ThreeFrames
    // gives three records.
    const std::size_t n = std::max(s.frames.size(), s.withSound ? s.soundBlocks.size() : 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (s.recLists) w.Begin("LIST", "rec ");
        if (i < s.frames.size()) {
            // The offset is taken before Chunk writes anything, so it points at the chunk's id.
            entries.push_back({"00dc", w.Here(), s.frames[i].size()});
            w.Chunk("00dc", s.frames[i]);
        }
        if (s.withSound && i < s.soundBlocks.size()) {
            entries.push_back({"01wb", w.Here(), s.soundBlocks[i].size()});
            w.Chunk("01wb", s.soundBlocks[i]);
        }
        if (s.recLists) w.End();
    }
    w.End();
    // Each entry is 16 bytes: id, flags 0x10, offset and the unpadded body size. Absolute keeps
    // file offsets, Relative subtracts movi, and Wrong adds 3 so no offset lands on a chunk id.
    if (s.index != AviIndex::Missing) {
        Body idx;
        for (const Entry& e : entries) {
            std::size_t offset = e.at;
            if (s.index == AviIndex::Relative) offset -= movi;
            if (s.index == AviIndex::Wrong) offset += 3;
            idx.Id(e.id).U32(0x10).U32(std::uint32_t(offset)).U32(std::uint32_t(e.size));
        }
        w.Chunk("idx1", idx.b);
    }
    w.End();
    return w.Take();
}

// Has ffmpeg render one frame of a solid lavfi colour as MJPEG into dir/<colour>.jpg, expects exit
// status 0 and returns the file. The same colour reuses, and overwrites, the same path.
Bytes MakeJpeg(const TempDir& dir, int width, int height, const std::string& colour) {
    const std::string path = dir.File(colour + ".jpg");
    EXPECT_EQ(Run("ffmpeg -nostdin -y -f lavfi -i color=c=" + colour +
                  ":s=" + std::to_string(width) + "x" + std::to_string(height) +
                  " -frames:v 1 -c:v mjpeg -pix_fmt yuvj420p '" + path + "'"),
              0);
    return ReadFile(path);
}

}  // namespace audio::testing
