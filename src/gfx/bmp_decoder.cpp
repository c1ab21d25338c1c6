// BMP decoding: 8-bit palette, 16-bit (5-5-5 or bit fields), 24-bit and 32-bit, rows bottom-up
// or top-down. Every offset is checked against the file's length before it is read.
#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "gfx/picture_decoder.h"

namespace gfx {
namespace {

// The two compression codes this decoder accepts: uncompressed, and pixels read through colour
// masks.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// Every rejection throws a PictureError prefixed "BMP: ". Being noreturn, it lets callers go on as
// if the check passed.
[[noreturn]] void Refuse(const std::string& why) {
    throw PictureError("BMP: " + why);
}

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
    // Checks the offset first, then compares n against the bytes left, so no sum can overflow.
    // With size 100, offset 98 and n 4: 4 <= 2 fails.
    bool Has(std::uint64_t offset, std::uint64_t n) const {
        return offset <= b_.size() && n <= b_.size() - offset;
    }
    std::uint32_t U16(std::uint64_t o) const {
        if (!Has(o, 2)) Refuse("file is truncated");
        return b_[o] | (b_[o + 1] << 8);
    }
    // Little-endian. The top byte is widened before the 24-bit shift, since a promoted int could
    // not hold values of 0x80 and up shifted there.
    std::uint32_t U32(std::uint64_t o) const {
        if (!Has(o, 4)) Refuse("file is truncated");
        return b_[o] | (b_[o + 1] << 8) | (b_[o + 2] << 16) |
               (static_cast<std::uint32_t>(b_[o + 3]) << 24);
    }
    std::int32_t I32(std::uint64_t o) const { return static_cast<std::int32_t>(U32(o)); }
    // Unchecked: callers check Has for the whole range first, as the palette and pixel-data checks
    // do.
    const std::uint8_t* At(std::uint64_t o) const { return b_.data() + o; }

  private:
    std::span<const std::uint8_t> b_;
};

// One colour field of a bit-field pixel, scaled to 8 bits.
struct Field {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    std::array<std::uint8_t, 256> scaled{};  // fields of up to 8 bits: each value scaled

    // A zero mask returns at once: bits stays 0 and scaled[0] is 0, so Extract always gives 0 for
    // that field.
    explicit Field(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::popcount(m);
        // Mask 0x03E0 gives shift 5 and bits 5, and 0x3E0 >> 5 is 0x1F, so it passes. Mask 0x0500
        // gives shift 8 and bits 2, and 5 is not 3, so it is refused.
        if ((m >> shift) != ((1ull << bits) - 1)) Refuse("colour mask is not contiguous");
        if (bits <= 8)
            for (std::uint32_t x = 0; x < (1u << bits); ++x) scaled[x] = Scale(x);
    }
    std::uint32_t Extract(std::uint32_t v) const {
        const std::uint32_t x = (v & mask) >> shift;
        // Fields wider than 8 bits drop their low bits: a 10-bit value is shifted right by 2.
        return bits <= 8 ? scaled[x] : x >> (bits - 8);
    }

  private:
    // Repeats the high bits into the low ones, so full scale stays full scale.
    std::uint8_t Scale(std::uint32_t x) const {
        // Only reached for nonzero masks, so bits is at least 1 and the loop ends. For 5 bits, 31
        // becomes 1023 over 10 bits, then >> 2 gives 255; 16 becomes 528, then >> 2 gives 132.
        std::uint32_t out = 0;
        int filled = 0;
        while (filled < 8) {
            out = (out << bits) | x;
            filled += bits;
        }
        return static_cast<std::uint8_t>(out >> (filled - 8));
    }
};

}  // namespace

DecodedPicture DecodeBmp(std::span<const std::uint8_t> bytes) {
    const Reader r(bytes);
    // Needs the 14-byte file header, the smallest (12-byte) info header and the "BM" mark.
    if (!r.Has(0, 14 + 12) || bytes[0] != 'B' || bytes[1] != 'M') Refuse("not a BMP file");
    const std::uint32_t data_offset = r.U32(10);
    const std::uint32_t header_size = r.U32(14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bit_count = 0, compression = kBiRgb, colors_used = 0;
    int palette_entry_size = 4;
    if (header_size == 12) {  // OS/2 core header
        width = r.U16(18);
        // The height is read as signed 16-bit, so a negative top-down height survives.
        height = static_cast<std::int16_t>(r.U16(20));
        bit_count = r.U16(24);
        palette_entry_size = 3;
    } else if (header_size >= 40 && header_size <= 1024) {
        width = r.I32(18);
        height = r.I32(22);
        if (r.U16(26) != 1) Refuse("plane count is not 1");
        bit_count = r.U16(28);
        compression = r.U32(30);
        colors_used = r.U32(46);
    } else {
        Refuse("unknown header size " + std::to_string(header_size));
    }
    // A negative height means rows are stored top-down. Width and height are 64-bit, so the
    // absolute value of the most negative 32-bit height fits.
    const bool top_down = height < 0;
    height = std::abs(height);
    if (width <= 0 || height <= 0) Refuse("width or height is 0");
    // Each side is below 2^31, so the 64-bit product cannot overflow.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
        Refuse("picture is too large");

    DecodedPicture out;
    out.top_down = top_down;
    // The 5-5-5 layout, used by 16-bit pixels without masks of their own.
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    switch (bit_count) {
        case 8:
            out.format = PictureFormat::kBmp8;
            break;
        case 16:
        case 32:
            if (compression == kBiBitfields) {
                // The masks follow a 40-byte header, or sit inside a longer one.
                for (int i = 0; i < 3; ++i) masks[i] = r.U32(14 + 40 + 4 * i);
            } else if (bit_count == 32) {
                // Uncompressed 32-bit pixels take 8-8-8, and their top byte is dropped.
                masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
            }
            // 16-bit masks equal to 5-5-5 count as kBmp16, even when written as bit fields.
            out.format = bit_count == 32 ? PictureFormat::kBmp32
                         : (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x1F)
                             ? PictureFormat::kBmp16
                             : PictureFormat::kBmp16Other;
            break;
        case 24:
            out.format = PictureFormat::kBmp24;
            break;
        default:
            Refuse("unsupported bit depth " + std::to_string(bit_count));
    }
    // 8- and 24-bit pictures, and any OS/2 one, pass only when uncompressed.
    if (compression != kBiRgb &&
        !(compression == kBiBitfields && (bit_count == 16 || bit_count == 32)))
        Refuse("unsupported compression " + std::to_string(compression));

    // Palette, right after the header (and the masks, if any were written there).
    std::uint32_t palette[256] = {};
    std::uint32_t palette_size = 0;
    if (bit_count == 8) {
        // A count of 0 means a full 256-entry palette; OS/2 headers leave the count at 0.
        palette_size = colors_used == 0 ? 256 : colors_used;
        if (palette_size > 256) Refuse("palette has more than 256 entries");
        const std::uint64_t pal_at = 14ull + header_size;
        if (!r.Has(pal_at, static_cast<std::uint64_t>(palette_size) * palette_entry_size))
            Refuse("palette is truncated");
        for (std::uint32_t i = 0; i < palette_size; ++i) {
            const std::uint8_t* e = r.At(pal_at + i * palette_entry_size);
            // Entries are stored blue, green, red and are packed as 0xRRGGBB; a fourth byte in
            // 40-byte-header entries is skipped.
            palette[i] = (e[2] << 16) | (e[1] << 8) | e[0];
        }
    }

    // Rows are padded to 4 bytes. A 3-pixel 24-bit row has a stride of 12 and row_bytes of 9.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bit_count + 31) / 32) * 4;
    const std::uint64_t row_bytes = (static_cast<std::uint64_t>(width) * bit_count + 7) / 8;
    // The last row may lack its padding; everything else must be there.
    if (!r.Has(data_offset, stride * (height - 1) + row_bytes)) Refuse("pixel data is truncated");

    const Field red(masks[0]), green(masks[1]), blue(masks[2]);
    out.pixels = Surface(static_cast<int>(width), static_cast<int>(height));
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* in = r.At(data_offset + stride * row);
        // Bottom-up files fill from y = height - 1 upward.
        const int y = static_cast<int>(top_down ? row : height - 1 - row);
        Pixel* px = out.pixels.Row(y);
        // One loop per depth, so the depth is not asked again for every pixel.
        switch (bit_count) {
            case 8:
                for (std::int64_t x = 0; x < width; ++x) {
                    const std::uint8_t index = in[x];
                    // The palette may be shorter than 256: with 16 entries, index 20 is refused.
                    if (index >= palette_size) Refuse("colour index beyond the palette");
                    px[x] = palette[index];
                }
                break;
            case 16:
                for (std::int64_t x = 0; x < width; ++x) {
                    const std::uint32_t v = in[2 * x] | (in[2 * x + 1] << 8);
                    px[x] = (red.Extract(v) << 16) | (green.Extract(v) << 8) | blue.Extract(v);
                }
                break;
            case 24:
                for (std::int64_t x = 0; x < width; ++x)
                    px[x] = (in[3 * x + 2] << 16) | (in[3 * x + 1] << 8) | in[3 * x];
                break;
            case 32:
                for (std::int64_t x = 0; x < width; ++x) {
                    // 32-bit values go through the masks, so the byte order is whatever the masks
                    // say.
                    const std::uint32_t v = in[4 * x] | (in[4 * x + 1] << 8) |
                                            (in[4 * x + 2] << 16) |
                                            (static_cast<std::uint32_t>(in[4 * x + 3]) << 24);
                    px[x] = (red.Extract(v) << 16) | (green.Extract(v) << 8) | blue.Extract(v);
                }
                break;
        }
    }
    return out;
}

const char* PictureFormatName(PictureFormat f) {
    switch (f) {
        case PictureFormat::kBmp8:
            return "BMP 8-bit";
        case PictureFormat::kBmp16:
            return "BMP 16-bit 5-5-5";
        case PictureFormat::kBmp16Other:
            return "BMP 16-bit";
        case PictureFormat::kBmp24:
            return "BMP 24-bit";
        case PictureFormat::kBmp32:
            return "BMP 32-bit";
        case PictureFormat::kJpeg:
            return "JPEG";
    }
    // Only reached for a format value outside the named ones.
    return "?";
}

// Picks the decoder by signature: "BM" for BMP, FF D8 FF for JPEG. The size is checked before each
// byte is read, so short inputs reach the final error.
DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return DecodeJpeg(bytes);
    throw PictureError("picture is neither BMP nor JPEG");
}

}  // namespace gfx
