// Writes small BMP files in memory in the layouts the decoder must read.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/surface.h"

namespace gfx::testing {

enum class BmpLayout { k8, k16Rgb, k16Bitfields, k16Bitfields565, k24, k32, k32Bitfields };

// Little-endian, as BMP stores every multi-byte field: Put16(b, 0, 0x1234) writes 0x34 then 0x12.
inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF, b[at + 1] = (v >> 8) & 0xFF;
}
inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// For k8 the palette is given and the pixels are its indices (taken from the pixels' low byte).
inline std::vector<std::uint8_t> WriteBmp(const Surface& s, BmpLayout layout, bool top_down = false,
                                          const std::vector<Pixel>& palette = {}) {
    int bits = 24;
    // 0 is the plain RGB encoding; 3 marks a bitfields file whose three colour masks follow the
    // 40-byte info header.
    std::uint32_t compression = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    switch (layout) {
        case BmpLayout::k8:
            bits = 8;
            break;
        case BmpLayout::k16Rgb:
            bits = 16;
            break;
        case BmpLayout::k16Bitfields:
            bits = 16, compression = 3, masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x1F;
            break;
        case BmpLayout::k16Bitfields565:
            bits = 16, compression = 3, masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x1F;
            break;
        case BmpLayout::k24:
            bits = 24;
            break;
        case BmpLayout::k32:
            bits = 32;
            break;
        case BmpLayout::k32Bitfields:
            bits = 32, compression = 3, masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
            break;
    }
    // File header (14) plus info header (40), 12 more bytes of masks for bitfields, and 4 bytes
    // per palette entry; a k8 file with a two-colour palette gets 14 + 40 + 8 = 62.
    const std::size_t header = 14 + 40 + (compression == 3 ? 12 : 0) + palette.size() * 4;
    // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes.
    const std::size_t stride = ((s.Width() * bits + 31) / 32) * 4;
    std::vector<std::uint8_t> b(header + stride * s.Height(), 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(header));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(s.Width()));
    // A negative height marks top-down row order; the negated int wraps to its two's-complement
    // value in the uint32.
    Put32(b, 22, static_cast<std::uint32_t>(top_down ? -s.Height() : s.Height()));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint32_t>(bits));
    Put32(b, 30, compression);
    Put32(b, 46, static_cast<std::uint32_t>(palette.size()));
    // Masks, then palette, follow the info header at offset 54.
    std::size_t at = 54;
    if (compression == 3)
        for (const std::uint32_t m : masks) Put32(b, at, m), at += 4;
    for (const Pixel p : palette) Put32(b, at, p), at += 4;
    for (int row = 0; row < s.Height(); ++row) {
        // Bottom-up files store the last picture row first.
        const int y = top_down ? row : s.Height() - 1 - row;
        const std::size_t o = header + stride * row;
        for (int x = 0; x < s.Width(); ++x) {
            const Pixel p = s.At(x, y);
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
            switch (layout) {
                case BmpLayout::k8:
                    b[o + x] = p & 0xFF;
                    break;
                case BmpLayout::k16Rgb:
                case BmpLayout::k16Bitfields:
                    // Both layouts store 5-5-5: each channel keeps its top 5 bits, so red 0xFF
                    // becomes 31 at bit 10.
                    Put16(b, o + 2 * x, ((r >> 3) << 10) | ((g >> 3) << 5) | (bl >> 3));
                    break;
                case BmpLayout::k16Bitfields565:
                    Put16(b, o + 2 * x, ((r >> 3) << 11) | ((g >> 2) << 5) | (bl >> 3));
                    break;
                case BmpLayout::k24:
                    b[o + 3 * x] = bl, b[o + 3 * x + 1] = g, b[o + 3 * x + 2] = r;
                    break;
                case BmpLayout::k32:
                case BmpLayout::k32Bitfields:
                    // The top byte is forced to 0xFF whatever the pixel held there.
                    Put32(b, o + 4 * x, p | 0xFF000000u);
                    break;
            }
        }
    }
    return b;
}

}  // namespace gfx::testing
