// The RIFF/AVI reader. Every size and count from the file is checked against the bytes that are
// really there and against the limits in the header before it is used.
#include "audio/avi_reader.h"

#include <algorithm>
#include <fstream>

namespace audio {
namespace {

// Packs the four characters little-endian, so the result equals FileBytes::U32 of the same four
// bytes in the file. This lets ids be compared directly, as in f.U32(0) != FourCc("RIFF").
constexpr std::uint32_t FourCc(const char (&s)[5]) {
    return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
           std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

// A chunk's id and its size, four bytes each.
constexpr std::size_t kChunkHeader = 8;
// One idx1 entry. The code reads its id at +0, its offset at +8 and its size at +12.
constexpr std::size_t kIndexEntry = 16;
// WalkMovi enters nested `rec ` lists only while depth is below this. A file's nesting therefore
// cannot make the recursion deeper than two levels.
constexpr int kMaxListDepth = 2;  // `movi` may group its chunks in `rec ` lists

// Little-endian reads that throw instead of leaving the file.
class FileBytes {
  public:
    explicit FileBytes(std::span<const std::uint8_t> file) : file_(file) {}
    std::size_t Size() const { return file_.size(); }
    std::uint32_t U32(std::size_t at) const {
        Need(at, 4);
        const std::uint8_t* p = file_.data() + at;
        // p[3] is widened to 32 bits before the shift because it would otherwise promote to int,
        // and shifting a high byte into the sign bit would overflow int.
        return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
    }
    std::uint16_t U16(std::size_t at) const {
        Need(at, 2);
        return std::uint16_t(file_[at] | file_[at + 1] << 8);
    }

  private:
    void Need(std::size_t at, std::size_t n) const {
        // Written as a subtraction after the `at > size` test rather than `at + n > size`, so a
        // huge offset from the file cannot wrap around.
        if (at > file_.size() || file_.size() - at < n) throw AviError("read past the end");
    }
    std::span<const std::uint8_t> file_;
};

// One chunk inside [begin, end): its id, body and (for LIST and RIFF) list type.
struct Chunk {
    std::uint32_t id = 0;
    std::size_t body = 0;
    std::size_t size = 0;
    std::uint32_t listType = 0;
};

// Calls visit(chunk) for every chunk of [begin, end). A chunk that runs past `end` is an error
// when strict, and otherwise ends the walk (a file cut short).
template <typename Visit>
void ForEachChunk(const FileBytes& f, std::size_t begin, std::size_t end, bool strict,
                  const char* where, Visit&& visit) {
    // A range whose begin lies past its end holds no chunks.
    if (begin > end) return;
    std::size_t pos = begin;
    // The walk continues only while a whole 8-byte header fits; fewer trailing bytes are ignored.
    while (end - pos >= kChunkHeader) {
        Chunk c{f.U32(pos), pos + kChunkHeader, f.U32(pos + 4), 0};
        // The size is compared with the room left after the header, not `body + size` with `end`,
        // so a size near 2^32 cannot wrap.
        if (c.size > end - c.body) {
            if (strict) throw AviError(std::string("a chunk runs past the end of ") + where);
            return;
        }
        // The list type is read only when the body has at least four bytes to hold it.
        if ((c.id == FourCc("LIST") || c.id == FourCc("RIFF")) && c.size >= 4)
            c.listType = f.U32(c.body);
        visit(c);
        pos = c.body + c.size;
        // Odd-sized chunks are padded to an even length. For example, body 20 with size 3 gives
        // pos 23, then 24. The pad byte is skipped only inside the range, so `end - pos` cannot
        // underflow.
        if ((c.size & 1) && pos < end) ++pos;
    }
}

// Renders an id for error messages, with any non-printable byte shown as '?'.
std::string FourCcText(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const char c = char(v >> (8 * i));
        s += c >= 32 && c < 127 ? c : '?';
    }
    return s;
}

// `type`, `scale`, `rate` and `length` come from the first `strh` chunk (offsets 0, 20, 24, 32).
// `format` records where the first `strf` body lies.
struct StreamHeader {
    std::uint32_t type = 0, scale = 0, rate = 0, length = 0;
    AviChunk format;
    bool hasHeader = false, hasFormat = false;
};

struct Headers {
    bool hasMain = false;
    std::uint32_t totalFrames = 0, streams = 0;
    std::vector<StreamHeader> list;
};

StreamHeader ParseStreamList(const FileBytes& f, const Chunk& strl) {
    StreamHeader s;
    ForEachChunk(f, strl.body + 4, strl.body + strl.size, true, "a stream list",
                 [&](const Chunk& c) {
                     // Later duplicates of `strh` or `strf` are ignored. The 36-byte minimum
                     // covers the read at offset 32.
                     if (c.id == FourCc("strh") && !s.hasHeader) {
                         if (c.size < 36) throw AviError("stream header is too short");
                         s.type = f.U32(c.body);
                         s.scale = f.U32(c.body + 20);
                         s.rate = f.U32(c.body + 24);
                         s.length = f.U32(c.body + 32);
                         s.hasHeader = true;
                     } else if (c.id == FourCc("strf") && !s.hasFormat) {
                         s.format = {c.body, c.size};
                         s.hasFormat = true;
                     }
                 });
    if (!s.hasHeader || !s.hasFormat) throw AviError("a stream lacks its header or format");
    return s;
}

Headers ParseHeaderList(const FileBytes& f, const Chunk& hdrl) {
    Headers h;
    ForEachChunk(f, hdrl.body + 4, hdrl.body + hdrl.size, true, "the header list",
                 [&](const Chunk& c) {
                     if (c.id == FourCc("avih") && !h.hasMain) {
                         // The 40-byte minimum covers the frame count at offset 16 and the stream
                         // count at offset 24.
                         if (c.size < 40) throw AviError("main header is too short");
                         h.totalFrames = f.U32(c.body + 16);
                         h.streams = f.U32(c.body + 24);
                         h.hasMain = true;
                     } else if (c.id == FourCc("LIST") && c.listType == FourCc("strl")) {
                         // Checked before the push, so the list never grows past kMaxAviStreams
                         // however many `strl` lists the file holds.
                         if (h.list.size() >= kMaxAviStreams) throw AviError("too many streams");
                         h.list.push_back(ParseStreamList(f, c));
                     }
                 });
    if (!h.hasMain) throw AviError("no main header");
    // These checks apply to the counts the main header declares, which may differ from the number
    // of `strl` lists actually found.
    if (h.streams == 0 || h.list.empty()) throw AviError("no streams");
    if (h.streams > kMaxAviStreams) throw AviError("too many streams");
    if (h.totalFrames > kMaxAviFrames) throw AviError("too many frames");
    return h;
}

AviVideo VideoFormat(const FileBytes& f, const StreamHeader& s) {
    if (s.format.size < 40) throw AviError("video format is too short");
    const std::size_t at = s.format.offset;
    // Width and height are read as signed 32-bit values and held in 64 bits, so negating a height
    // of INT32_MIN cannot overflow.
    const std::int64_t width = std::int32_t(f.U32(at + 4));
    const std::int64_t height = std::int32_t(f.U32(at + 8));  // negative: stored top-down
    const std::uint32_t compression = f.U32(at + 16);
    if (compression != FourCc("MJPG") && compression != FourCc("mjpg"))
        throw AviError("video is not Motion-JPEG (" + FourCcText(compression) + ")");
    if (width <= 0 || width > kMaxAviSide || height == 0 || height < -kMaxAviSide ||
        height > kMaxAviSide)
        throw AviError("video size is out of range");
    // This keeps the rate between 1/60 and 1000 frames per second, with 64-bit products. For
    // example, rate 30000 with scale 1001 (29.97 fps) passes: 30000 <= 1001000 and 1001 <=
    // 1800000.
    if (s.rate == 0 || s.scale == 0 || std::uint64_t(s.rate) > 1000ull * s.scale ||
        std::uint64_t(s.scale) > 60ull * s.rate)
        throw AviError("video frame rate is out of range");
    if (s.length > kMaxAviFrames) throw AviError("too many frames");
    AviVideo v;
    v.width = int(width);
    v.height = int(height < 0 ? -height : height);
    v.rate = s.rate;
    v.scale = s.scale;
    return v;
}

// Only plain PCM is played; any other sound stream leaves the video silent.
std::optional<AviSound> SoundFormat(const FileBytes& f, const StreamHeader& s) {
    // The format's tag is at offset 0, channels at 2, sample rate at 4, block size at 12 and bits
    // at 14. The block size must match one frame exactly; for 16-bit stereo that is 2 * 16 / 8 =
    // 4.
    if (s.format.size < 16) return std::nullopt;
    const std::size_t at = s.format.offset;
    AviSound a;
    const int tag = f.U16(at);
    a.channels = f.U16(at + 2);
    const std::uint32_t rate = f.U32(at + 4);
    const int blockAlign = f.U16(at + 12);
    a.bitsPerSample = f.U16(at + 14);
    if (tag != 1 || a.channels < 1 || a.channels > 8 || rate < 1000 || rate > 384000 ||
        (a.bitsPerSample != 8 && a.bitsPerSample != 16) ||
        blockAlign != a.channels * a.bitsPerSample / 8)
        return std::nullopt;
    a.sampleRate = int(rate);
    return a;
}

// Where each chunk of the wanted streams goes.
class ChunkSink {
  public:
    ChunkSink(AviContents& out, int videoStream, int soundStream)
        : out_(out), videoStream_(videoStream), soundStream_(soundStream) {
        // Caps the sound at kMaxAviSoundSeconds of frames. For example, 44100 Hz 16-bit stereo
        // gives 300 * 44100 * 4 = 52,920,000 bytes. With no sound stream the cap stays 0 and is
        // not used.
        if (out.sound)
            maxSoundBytes_ = std::size_t(kMaxAviSoundSeconds) * std::size_t(out.sound->sampleRate) *
                             std::size_t(out.sound->channels * out.sound->bitsPerSample / 8);
    }
    enum class Kind { Other, Video, Sound };
    // Chunk ids start with two decimal digits naming the stream, followed by a type. `dc`/`db`
    // count as video for the chosen video stream and `wb` as sound for the sound stream. A sound
    // stream of -1 never matches, since the digits give 0 to 99.
    Kind Classify(std::uint32_t id) const {
        const char c0 = char(id), c1 = char(id >> 8), c2 = char(id >> 16), c3 = char(id >> 24);
        if (c0 < '0' || c0 > '9' || c1 < '0' || c1 > '9') return Kind::Other;
        const int stream = (c0 - '0') * 10 + (c1 - '0');
        if (stream == videoStream_ && c2 == 'd' && (c3 == 'c' || c3 == 'b')) return Kind::Video;
        if (stream == soundStream_ && c2 == 'w' && c3 == 'b') return Kind::Sound;
        return Kind::Other;
    }
    // A video chunk that is damaged still takes its frame's time; `chunk` is null then.
    void Add(Kind kind, const AviChunk* chunk) {
        if (kind == Kind::Video) {
            // Every video chunk, damaged or empty, takes a position, so the frames after it keep
            // their time.
            if (positions_ >= kMaxAviFrames) throw AviError("too many frames");
            const std::uint32_t position = positions_++;
            if (chunk && chunk->size > 0) out_.video.frames.push_back({*chunk, position});
        } else if (kind == Kind::Sound && chunk && out_.sound) {
            AviSound& s = *out_.sound;
            // `bytes` never exceeds the cap, because each block is clamped to the room left, so
            // this subtraction cannot wrap.
            const std::size_t room = maxSoundBytes_ - s.bytes;
            const std::size_t size = std::min(chunk->size, room);
            // Once the cap is reached, further sound blocks are dropped; the block that reaches it
            // may be cut partway.
            if (size == 0) return;
            s.blocks.push_back({chunk->offset, size});
            s.bytes += size;
        }
    }
    // Discards whatever a failed pass over the index added, before the `movi` walk starts again
    // from scratch.
    void Reset() {
        positions_ = 0;
        out_.video.frames.clear();
        if (out_.sound) out_.sound->blocks.clear(), out_.sound->bytes = 0;
    }

  private:
    AviContents& out_;
    int videoStream_, soundStream_;
    std::size_t maxSoundBytes_ = 0;
    std::uint32_t positions_ = 0;
};

struct Movi {
    std::size_t fourcc = 0;  // where the list type "movi" lies: idx1 offsets count from here
    // The end of the `movi` body, or the end of the readable file when the list is cut short.
    std::size_t end = 0;
};

// Follows idx1; an entry whose chunk is not where it says is skipped. False when the index
// finds no picture at all (it belongs to another layout, or is damaged throughout).
bool FromIndex(const FileBytes& f, AviChunk idx1, Movi movi, ChunkSink& sink,
               const AviContents& out) {
    // A trailing partial entry is ignored.
    const std::size_t entries = idx1.size / kIndexEntry;
    // True when a chunk header with this id and size lies at pos inside the `movi` body and its
    // payload fits before the end. `pos <= movi.end` is tested before the subtraction that relies
    // on it.
    auto chunkAt = [&](std::size_t pos, std::uint32_t id, std::uint32_t size) {
        return pos >= movi.fourcc + 4 && pos <= movi.end && movi.end - pos >= kChunkHeader &&
               f.U32(pos) == id && f.U32(pos + 4) == size && size <= movi.end - pos - kChunkHeader;
    };
    // Offsets count from "movi" in most files and from the start of the file in some.
    std::optional<std::size_t> base;
    // Only the first entry of a wanted stream decides the base. It is tried relative to "movi"
    // first, then as a file offset; if it matches neither, the index is abandoned.
    for (std::size_t i = 0; i < entries && !base; ++i) {
        const std::size_t e = idx1.offset + i * kIndexEntry;
        const std::uint32_t id = f.U32(e), offset = f.U32(e + 8), size = f.U32(e + 12);
        if (sink.Classify(id) == ChunkSink::Kind::Other) continue;
        if (chunkAt(movi.fourcc + offset, id, size))
            base = movi.fourcc;
        else if (chunkAt(offset, id, size))
            base = 0;
        else
            return false;
    }
    if (!base) return false;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t e = idx1.offset + i * kIndexEntry;
        const std::uint32_t id = f.U32(e), offset = f.U32(e + 8), size = f.U32(e + 12);
        const ChunkSink::Kind kind = sink.Classify(id);
        if (kind == ChunkSink::Kind::Other) continue;
        const std::size_t pos = *base + offset;
        const AviChunk chunk{pos + kChunkHeader, size};
        // An entry that does not match its chunk still passes a null chunk, so a video frame keeps
        // its time while a sound block is skipped.
        sink.Add(kind, chunkAt(pos, id, size) ? &chunk : nullptr);
    }
    // An index that yields no picture returns false, and ParseAvi then walks `movi` instead.
    return !out.video.frames.empty();
}

// The walk is non-strict, so a chunk cut off at the end of a shortened file ends the walk instead
// of failing it.
void WalkMovi(const FileBytes& f, std::size_t begin, std::size_t end, int depth, ChunkSink& sink) {
    ForEachChunk(f, begin, end, false, "movi", [&](const Chunk& c) {
        if (c.id == FourCc("LIST") && c.listType == FourCc("rec ") && depth < kMaxListDepth)
            WalkMovi(f, c.body + 4, c.body + c.size, depth + 1, sink);
        else if (const ChunkSink::Kind kind = sink.Classify(c.id); kind != ChunkSink::Kind::Other) {
            const AviChunk chunk{c.body, c.size};
            sink.Add(kind, &chunk);
        }
    });
}

}  // namespace

// Scans the top-level chunks for `hdrl`, `movi` and `idx1`, then picks the streams. It gathers
// their chunks through the index when that works, otherwise by walking `movi`.
AviContents ParseAvi(std::span<const std::uint8_t> file) {
    const FileBytes f(file);
    if (f.Size() < 12 || f.U32(0) != FourCc("RIFF") || f.U32(8) != FourCc("AVI "))
        throw AviError("not an AVI file");
    if (f.Size() > kMaxAviFileBytes) throw AviError("file is too large");
    // A file cut short is read as far as it goes.
    const std::size_t end = std::min<std::size_t>(f.Size(), std::size_t(f.U32(4)) + 8);

    std::optional<Headers> headers;
    std::optional<Movi> movi;
    std::optional<AviChunk> idx1;
    // By hand rather than ForEachChunk: the frame list, usually the part that is cut, is read
    // up to the end of what is there.
    for (std::size_t pos = 12; end - pos >= 12;) {
        const std::uint32_t id = f.U32(pos), size = f.U32(pos + 4), type = f.U32(pos + 8);
        const std::size_t body = pos + kChunkHeader;
        const bool fits = size <= end - body;
        if (id == FourCc("LIST") && type == FourCc("movi") && size >= 4 && !movi)
            movi = Movi{body, fits ? body + size : end};
        // The first chunk that does not fit ends the scan. A cut `hdrl` is fatal because the
        // formats are needed.
        if (!fits) {
            if (id == FourCc("LIST") && type == FourCc("hdrl"))
                throw AviError("the header list runs past the end of the file");
            break;
        }
        if (id == FourCc("LIST") && type == FourCc("hdrl") && size >= 4 && !headers)
            headers = ParseHeaderList(f, Chunk{id, body, size, type});
        else if (id == FourCc("idx1") && !idx1)
            idx1 = AviChunk{body, size};
        pos = body + size;
        if ((size & 1) && pos < end) ++pos;
    }
    if (!headers) throw AviError("no header list");
    if (!movi) throw AviError("no movi list");

    AviContents out;
    int videoStream = -1, soundStream = -1;
    for (std::size_t i = 0; i < headers->list.size(); ++i) {
        const StreamHeader& s = headers->list[i];
        // The list index is the stream number used in chunk ids. The first `vids` stream must be
        // Motion-JPEG or the parse throws. For sound, each `auds` stream is tried until one passes
        // as PCM.
        if (s.type == FourCc("vids") && videoStream < 0) {
            out.video = VideoFormat(f, s);
            videoStream = int(i);
        } else if (s.type == FourCc("auds") && soundStream < 0) {
            out.sound = SoundFormat(f, s);
            if (out.sound) soundStream = int(i);
        }
    }
    if (videoStream < 0) throw AviError("no video stream");

    ChunkSink sink(out, videoStream, soundStream);
    // The index is tried only when `idx1` exists; with no index, or a failed one, the sink is
    // reset and `movi` is walked.
    out.indexed = idx1 && FromIndex(f, *idx1, *movi, sink, out);
    if (!out.indexed) {
        sink.Reset();
        WalkMovi(f, movi->fourcc + 4, movi->end, 0, sink);
    }
    if (out.video.frames.empty()) throw AviError("no video frames");
    return out;
}

std::vector<std::uint8_t> ReadAviFile(const std::string& path) {
    // Opened at the end so that tellg gives the size, which is checked against the limit before
    // anything is allocated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw AviError("cannot open the file");
    const std::streamoff size = in.tellg();
    if (size < 0 || std::uint64_t(size) > kMaxAviFileBytes) throw AviError("file is too large");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw AviError("cannot read the file");
    return bytes;
}

std::vector<std::uint8_t> JoinSoundBlocks(std::span<const std::uint8_t> file,
                                          const AviSound& sound) {
    std::vector<std::uint8_t> out;
    out.reserve(sound.bytes);
    for (const AviChunk& b : sound.blocks) {
        // A block that lies outside `file` ends the join, so the result may be shorter than
        // sound.bytes.
        if (b.offset > file.size() || b.size > file.size() - b.offset) break;
        out.insert(out.end(), file.begin() + std::ptrdiff_t(b.offset),
                   file.begin() + std::ptrdiff_t(b.offset + b.size));
    }
    return out;
}

}  // namespace audio
