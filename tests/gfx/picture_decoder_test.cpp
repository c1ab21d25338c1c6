// Decoding of BMP and JPEG pictures, and refusal of malformed ones.
#include "gfx/picture_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_writer.h"
#include "jpeg_writer.h"

namespace gfx {
namespace {

using testing::BmpLayout;
using testing::EncodeJpeg;
using testing::WriteBmp;

// A 3 x 2 picture with colours each layout keeps exactly (multiples of 8 survive 5 bits).
Surface Sample() {
    // The channels are only 0x00, 0xF8 and 0xFF. 0xF8 and 0xFF both keep 31 in five bits, so
    // 16-bit layouts return 0xF8 as 0xFF, and the lime and white pixels come back unchanged.
    Surface s(3, 2);
    const Pixel colors[] = {0x000000, 0xF80000, 0x00F800, 0x0000F8, 0x00FF00, 0xFFFFFF};
    for (int i = 0; i < 6; ++i) s.At(i % 3, i / 3) = colors[i];
    return s;
}

void ExpectSame(const Surface& a, const Surface& b, const char* label) {
    // Sizes are asserted first, so the pixel loop runs only when both surfaces have the same
    // dimensions.
    ASSERT_EQ(a.Width(), b.Width()) << label;
    ASSERT_EQ(a.Height(), b.Height()) << label;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            EXPECT_EQ(a.At(x, y), b.At(x, y)) << label << " at " << x << "," << y;
}

// Each layout is written both bottom-up and top-down. The decoder reports which one it read, and
// either way returns rows in the same order as the source.
TEST(DecodeBmp, ReadsEveryLayoutBottomUpAndTopDown) {
    // 5-bit channels widen by repeating their top bits: 0xF8 -> 0xFF, 0x00 -> 0x00.
    Surface widened = Sample();
    // These are the three pixels that hold 0xF8 in Sample; here they read 0xFF, as five bits widen
    // to eight.
    widened.At(1, 0) = 0xFF0000, widened.At(2, 0) = 0x00FF00, widened.At(0, 1) = 0x0000FF;
    const struct {
        const char* label;
        BmpLayout layout;
        PictureFormat format;
        const Surface expected;
    } cases[] = {
        {"16-bit 5-5-5", BmpLayout::k16Rgb, PictureFormat::kBmp16, widened.Copy()},
        {"16-bit bit fields 5-5-5", BmpLayout::k16Bitfields, PictureFormat::kBmp16, widened.Copy()},
        {"24-bit", BmpLayout::k24, PictureFormat::kBmp24, Sample()},
        {"32-bit", BmpLayout::k32, PictureFormat::kBmp32, Sample()},
        {"32-bit bit fields", BmpLayout::k32Bitfields, PictureFormat::kBmp32, Sample()},
    };
    for (const auto& c : cases) {
        for (const bool top_down : {false, true}) {
            const auto bytes = WriteBmp(Sample(), c.layout, top_down);
            const DecodedPicture d = DecodeBmp(bytes);
            EXPECT_EQ(d.format, c.format) << c.label;
            EXPECT_EQ(d.top_down, top_down) << c.label;
            ExpectSame(d.pixels, c.expected, c.label);
        }
    }
}

// 0x08 is 1 in five bits and widens back to 0x08, and 0 widens to 0. So the darkest colour stays
// distinct from black and black is not lifted.
TEST(DecodeBmp, SixteenBitBlackStaysTheBlackKey) {
    Surface s(2, 1);
    s.At(0, 0) = 0x000000;
    s.At(1, 0) = 0x080808;  // the darkest non-black 5-5-5 colour
    const DecodedPicture d = DecodeBmp(WriteBmp(s, BmpLayout::k16Bitfields));
    EXPECT_EQ(d.pixels.At(0, 0), 0x000000u);
    EXPECT_EQ(d.pixels.At(1, 0), 0x080808u);
}

// In 5-6-5, 0xF8FCF8 is 31, 63 and 31, which widen to 0xFF each. 0x000400 has green 1 in six bits,
// which widens to 0x04, so the expected pixel is 0x000400. The decoder reports this layout as
// kBmp16Other, not kBmp16.
TEST(DecodeBmp, SixteenBitFiveSixFive) {
    Surface s(2, 1);
    s.At(0, 0) = 0xF8FCF8;
    s.At(1, 0) = 0x000400;
    const DecodedPicture d = DecodeBmp(WriteBmp(s, BmpLayout::k16Bitfields565));
    EXPECT_EQ(d.format, PictureFormat::kBmp16Other);
    EXPECT_EQ(d.pixels.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(d.pixels.At(1, 0), 0x000404u & 0x00FF00u);
}

// Palette index 0 is the lime key colour, and each pixel holds index (x + y) % 3. Rows of 5 index
// bytes are padded to 8.
TEST(DecodeBmp, EightBitPaletteWithOddWidthPadding) {
    Surface indices(5, 3);  // 5 bytes a row, padded to 8
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) indices.At(x, y) = (x + y) % 3;
    const std::vector<Pixel> palette = {0x00FF00, 0x123456, 0xFEDCBA};
    const DecodedPicture d = DecodeBmp(WriteBmp(indices, BmpLayout::k8, false, palette));
    EXPECT_EQ(d.format, PictureFormat::kBmp8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(d.pixels.At(x, y), palette[(x + y) % 3]);
}

// Each malformed case below starts from this valid 24-bit file and changes one field.
std::vector<std::uint8_t> Valid24() {
    return WriteBmp(Sample(), BmpLayout::k24);
}

// The bytes patched are the BMP header fields: magic at 0, data offset at 10, info-header size at
// 14, width at 18, height at 22, planes at 26, bits per pixel at 28, compression at 30, and the
// first bit-field mask at 54. The huge 30000 x 30000 file is refused as too large, not as
// truncated.
TEST(DecodeBmp, RefusesMalformedFiles) {
    using testing::Put16;
    using testing::Put32;
    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
        const char* message_part;
    } cases[] = {
        {"empty", {}, "not a BMP"},
        {"wrong magic",
         [] {
             auto b = Valid24();
             b[0] = 'X';
             return b;
         }(),
         "not a BMP"},
        {"header only",
         [] {
             auto b = Valid24();
             b.resize(30);
             return b;
         }(),
         "truncated"},
        {"pixels cut short",
         [] {
             auto b = Valid24();
             b.resize(b.size() - 9);
             return b;
         }(),
         "truncated"},
        {"data offset beyond the end",
         [] {
             auto b = Valid24();
             Put32(b, 10, 1u << 30);
             return b;
         }(),
         "truncated"},
        {"zero width",
         [] {
             auto b = Valid24();
             Put32(b, 18, 0);
             return b;
         }(),
         "width or height"},
        {"negative width",
         [] {
             auto b = Valid24();
             Put32(b, 18, static_cast<std::uint32_t>(-3));
             return b;
         }(),
         "width or height"},
        {"huge size",
         [] {
             auto b = Valid24();
             Put32(b, 18, 30000);
             Put32(b, 22, 30000);
             return b;
         }(),
         "too large"},
        {"4-bit",
         [] {
             auto b = Valid24();
             Put16(b, 28, 4);
             return b;
         }(),
         "bit depth"},
        {"RLE compression",
         [] {
             auto b = Valid24();
             Put32(b, 30, 1);
             return b;
         }(),
         "compression"},
        {"unknown header size",
         [] {
             auto b = Valid24();
             Put32(b, 14, 20);
             return b;
         }(),
         "header size"},
        {"two planes",
         [] {
             auto b = Valid24();
             Put16(b, 26, 2);
             return b;
         }(),
         "plane"},
        {"index beyond the palette",
         WriteBmp(Surface(2, 1), BmpLayout::k8, false, {}) /* palette count 0 = 256, but absent */,
         "palette"},
        {"scattered colour mask",
         [] {
             auto b = WriteBmp(Sample(), BmpLayout::k16Bitfields);
             // 0x5555 sets alternate bits, so the mask is not one contiguous run.
             Put32(b, 54, 0x5555);
             return b;
         }(),
         "mask"},
    };
    // Each case must throw PictureError whose message contains the fragment. A file that decodes
    // counts as a failure.
    for (const auto& c : cases) {
        try {
            DecodeBmp(c.bytes);
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const PictureError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos)
                << c.label << ": " << e.what();
        }
    }
}

// With a two-entry palette, index 2 has no colour, so decoding throws.
TEST(DecodeBmp, ShortPaletteRefusesIndicesBeyondIt) {
    Surface indices(2, 1);
    indices.At(1, 0) = 2;
    const auto bytes = WriteBmp(indices, BmpLayout::k8, false, {0x000000, 0xFFFFFF});
    EXPECT_THROW(DecodeBmp(bytes), PictureError);
}

// JPEG is lossy, so only the centre pixel is checked, to within 3 per channel. The top byte must
// be 0, and a one-component grey picture comes back with equal red, green and blue.
TEST(DecodeJpeg, ReadsColourAndGreyPictures) {
    const struct {
        const char* label;
        int w, h;
        std::uint8_t r, g, b;
        bool gray;
    } cases[] = {
        {"menu button", 102, 26, 200, 40, 30, false},
        {"odd size", 17, 9, 10, 120, 250, false},
        {"grey", 8, 8, 128, 128, 128, true},
    };
    for (const auto& c : cases) {
        // DecodePicture picks the JPEG path from the bytes themselves, as the format check shows.
        const DecodedPicture d = DecodePicture(EncodeJpeg(c.w, c.h, c.r, c.g, c.b, c.gray));
        EXPECT_EQ(d.format, PictureFormat::kJpeg);
        ASSERT_EQ(d.pixels.Width(), c.w) << c.label;
        ASSERT_EQ(d.pixels.Height(), c.h) << c.label;
        const Pixel p = d.pixels.At(c.w / 2, c.h / 2);
        EXPECT_EQ(p >> 24, 0u) << c.label;
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), c.r, 3) << c.label;
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), c.g, 3) << c.label;
        EXPECT_NEAR(static_cast<int>(p & 0xFF), c.b, 3) << c.label;
    }
}

// Start-marker-only, cut-header and garbage files must each raise PictureError through
// DecodePicture rather than end the process.
TEST(DecodeJpeg, RefusesBrokenFilesWithoutEndingTheProgram) {
    const auto good = EncodeJpeg(16, 16, 1, 2, 3);
    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"only the start marker", {0xFF, 0xD8, 0xFF}},
        {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
        {"garbage after the marker",
         [] {
             std::vector<std::uint8_t> b = {0xFF, 0xD8, 0xFF};
             b.resize(200, 0x5A);
             return b;
         }()},
    };
    for (const auto& c : cases) EXPECT_THROW(DecodePicture(c.bytes), PictureError) << c.label;
}

// An empty buffer and buffers starting with GIF or PNG signatures are all refused.
TEST(DecodePicture, RefusesUnknownFormats) {
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'G', 'I', 'F', '8'},
          std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}}) {
        EXPECT_THROW(DecodePicture(bytes), PictureError);
    }
}

}  // namespace
}  // namespace gfx
