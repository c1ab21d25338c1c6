// The image list's four drawing operations, pixel for pixel on small pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gfx/image_list.h"
#include "pixel_grid.h"

namespace gfx {
namespace {

using testing::Filled;
using testing::FromRows;
using testing::Legend;
using testing::ToRows;
using Rows = std::vector<std::string>;

// Fills the destinations; it reads as '.' in the expected rows, so a '.' is a pixel nothing was
// drawn on.
constexpr Pixel kBackground = 0x111111;

// With the default lime key, 'K' cells are the ones the draws skip, as the expectations show;
// Restore is needed first, since before it the item draws nothing.
PictureItem MakeItem(const Rows& rows, Color key = clLime) {
    PictureItem item("sprite", FromRows(rows), key);
    item.Restore();
    return item;
}

// ---- Draw -------------------------------------------------------------------------------

struct DrawCase {
    const char* label;
    // Where the picture's top-left corner is placed on the 5 x 4 destination.
    int x, y;
    Rows expected;
};

TEST(Draw, ClipsAtEveryEdgeAndSkipsKeyPixels) {
    const PictureItem item = MakeItem({"abK", "def"});
    // The 3 x 2 picture "abK"/"def": at x = -1 only columns 1 and 2 land, giving 'b' and a skipped
    // key; at (4, -1) only picture (0, 1), the 'd', lands; offsets near -2e9 must still clip to
    // nothing.
    const DrawCase cases[] = {
        {"inside", 0, 0, {"ab...", "def..", ".....", "....."}},
        {"negative x shows the right part", -1, 0, {"b....", "ef...", ".....", "....."}},
        {"negative y shows the bottom row", 1, -1, {".def.", ".....", ".....", "....."}},
        {"bottom-right corner", 3, 2, {".....", ".....", "...ab", "...de"}},
        {"one column at the right edge, row above cut",
         4,
         -1,
         {"....d", ".....", ".....", "....."}},
        {"x equal to the width", 5, 0, {".....", ".....", ".....", "....."}},
        {"x beyond the width", 9, 0, {".....", ".....", ".....", "....."}},
        {"y equal to the height", 0, 4, {".....", ".....", ".....", "....."}},
        {"entirely left", -3, 0, {".....", ".....", ".....", "....."}},
        {"entirely above", 0, -2, {".....", ".....", ".....", "....."}},
        {"far negative", -2000000000, -2000000000, {".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        Surface dest = Filled(5, 4, kBackground);
        item.Draw(dest, c.x, c.y, 0);
        EXPECT_EQ(ToRows(dest), c.expected) << c.label;
    }
}

TEST(Draw, KeyOnBlackLeavesOldContentWhereTheBackgroundIsBlack) {
    // Keyed on black, the '0' cells are skipped, so the old 'g' and 'h' show through between the
    // drawn pixels.
    const PictureItem background = MakeItem({"a0b", "0c0"}, clBlack);
    Surface dest = FromRows({"ggg", "hhh"});
    background.Draw(dest, 0, 0, 0);
    EXPECT_EQ(ToRows(dest), (Rows{"agb", "hch"}));
}

TEST(Draw, WideRowsUseTheVectorPathAlike) {
    // 37 pixels: a key every 5th pixel exercises full and partial vector blocks and the tail.
    std::string sprite_row, expected_row;
    // Keys fall on columns 0, 5, ..., 35; the second row has none.
    for (int i = 0; i < 37; ++i) {
        sprite_row += (i % 5 == 0) ? 'K' : "abcdef"[i % 6];
        expected_row += (i % 5 == 0) ? '.' : "abcdef"[i % 6];
    }
    const PictureItem item = MakeItem({sprite_row, std::string(37, 'a')});
    Surface dest = Filled(37, 2, kBackground);
    item.Draw(dest, 0, 0, 0);
    EXPECT_EQ(ToRows(dest), (Rows{expected_row, std::string(37, 'a')}));
}

TEST(Draw, OpaqueItemIgnoresTheKey) {
    // Opaque, the item copies its K pixel like any other.
    PictureItem item("opaque", FromRows({"aK"}), clLime, /*transparent=*/false);
    item.Restore();
    Surface dest = Filled(2, 1, kBackground);
    item.Draw(dest, 0, 0, 0);
    EXPECT_EQ(ToRows(dest), Rows{"aK"});
}

TEST(Draw, NothingForBadPatternOrUninitialisedItem) {
    PictureItem item("sprite", FromRows({"ab"}), clLime);
    Surface dest = Filled(2, 1, kBackground);
    // Before Restore the item has no drawable surface and leaves the destination alone.
    item.Draw(dest, 0, 0, 0);  // no surface made yet
    EXPECT_EQ(ToRows(dest), Rows{".."});
    item.Restore();
    // The item has one pattern, index 0, so -1, 1 and 7 are out of range for all four operations.
    for (const int pattern : {-1, 1, 7}) {
        item.Draw(dest, 0, 0, pattern);
        item.DrawBlended(dest, {0, 0, 2, 1}, pattern, 255);
        item.DrawRotated(dest, 1, 0, 2, 1, pattern, 0.5, 0.5, 0);
        item.DrawRotatedAdditive(dest, 1, 0, 2, 1, pattern, 0.5, 0.5, 0, 255);
        EXPECT_EQ(ToRows(dest), Rows{".."}) << pattern;
    }
    // Finalize takes the item back to drawing nothing.
    item.Finalize();
    item.Draw(dest, 0, 0, 0);
    EXPECT_EQ(ToRows(dest), Rows{".."});
}

// ---- DrawBlended ------------------------------------------------------------------------

TEST(DrawBlended, AlphaZeroOrBelowDrawsNothingAndFullAlphaIsAKeyedCopy) {
    const PictureItem item = MakeItem({"aK", "cd"});
    const struct {
        int alpha;
        Rows expected;
    } cases[] = {
        {0, {"..", ".."}},   {-40, {"..", ".."}},  {255, {"a.", "cd"}},
        {256, {"a.", "cd"}}, {1000, {"a.", "cd"}},
    };
    // Alpha at or below 0 draws nothing; at 255 and above the draw is a plain keyed copy, so the K
    // cell stays background.
    for (const auto& c : cases) {
        Surface dest = Filled(2, 2, kBackground);
        item.DrawBlended(dest, {0, 0, 2, 2}, 0, c.alpha);
        EXPECT_EQ(ToRows(dest), c.expected) << c.alpha;
    }
}

TEST(DrawBlended, ChannelsMoveTowardTheSourceTruncatedTowardZero) {
    const struct {
        Pixel src, dst;
        int alpha;
        Pixel expected;
    } cases[] = {
        // red: 0x21 + (0x10 - 0x21) * 128 / 256 = 33 - 8.5 -> 25 (toward zero, not 24);
        // green: 0x10 + (0x21 - 0x10) * 128 / 256 = 16 + 8.5 -> 24; blue unchanged.
        {0x102133, 0x211033, 128, 0x191833}, {0xFFFFFF, 0x000000, 1, 0x000000},
        {0xFFFFFF, 0x000000, 2, 0x010101},   {0xFFFFFF, 0x000000, 254, 0xFDFDFD},
        {0x000000, 0xFFFFFF, 254, 0x020202}, {0x000000, 0xFFFFFF, 1, 0xFFFFFF},
        {0x804020, 0x804020, 77, 0x804020},
    };
    // Each channel becomes dst + (src - dst) * alpha / 256, truncated toward zero: white over
    // black at alpha 1 gives 255 / 256 = 0, at 2 gives 510 / 256 = 1; black over white at 254
    // gives 255 - 64770 / 256 = 255 - 253 = 2, and at 1 stays 255.
    for (const auto& c : cases) {
        Surface picture(1, 1);
        picture.At(0, 0) = c.src;
        PictureItem item("p", std::move(picture), clLime);
        item.Restore();
        Surface dest(1, 1);
        dest.At(0, 0) = c.dst;
        item.DrawBlended(dest, {0, 0, 1, 1}, 0, c.alpha);
        EXPECT_EQ(dest.At(0, 0), c.expected)
            << std::hex << c.src << " over " << c.dst << std::dec << " alpha " << c.alpha;
    }
}

TEST(DrawBlended, KeyPixelsAreSkippedAtAnyAlpha) {
    // Every pixel is the key, so even a partial alpha leaves the background.
    const PictureItem item = MakeItem({"KK", "KK"});
    Surface dest = Filled(2, 2, kBackground);
    item.DrawBlended(dest, {0, 0, 2, 2}, 0, 100);
    EXPECT_EQ(ToRows(dest), (Rows{"..", ".."}));
}

TEST(DrawBlended, StretchesByNearestSampleAndClipsTheRectangle) {
    const PictureItem item = MakeItem({"ab", "cd"});
    const struct {
        const char* label;
        // Left, top, right, bottom, with right and bottom excluded, as the doubled and empty cases
        // show.
        Rect rect;
        Rows expected;
    } cases[] = {
        {"doubled", {0, 0, 4, 4}, {"aabb", "aabb", "ccdd", "ccdd"}},
        {"same size, offset", {1, 2, 3, 4}, {"....", "....", ".ab.", ".cd."}},
        {"clipped top-left moves the source start",
         {-1, -1, 1, 1},
         {"d...", "....", "....", "...."}},
        {"doubled and clipped at the left", {-1, 0, 3, 4}, {"abb.", "abb.", "cdd.", "cdd."}},
        {"halved", {0, 0, 1, 1}, {"a...", "....", "....", "...."}},
        {"clipped at the right and bottom", {3, 3, 5, 5}, {"....", "....", "....", "...a"}},
        {"empty rectangle", {2, 2, 2, 4}, {"....", "....", "....", "...."}},
        {"inverted rectangle", {3, 3, 1, 1}, {"....", "....", "....", "...."}},
        {"outside", {4, 0, 6, 2}, {"....", "....", "....", "...."}},
    };
    // Each destination pixel takes the nearest source sample of its place in the rectangle: in
    // "doubled and clipped at the left" the rectangle starts at -1 and is 4 wide, so surface x 0
    // is rectangle column 1 and samples source column 1 * 2 / 4 = 0, the 'a', while x 1 and 2
    // sample 'b'.
    for (const auto& c : cases) {
        Surface dest = Filled(4, 4, kBackground);
        item.DrawBlended(dest, c.rect, 0, 255);
        EXPECT_EQ(ToRows(dest), c.expected) << c.label;
    }
}

// ---- DrawRotated ------------------------------------------------------------------------

struct RotateCase {
    const char* label;
    // x, y is where the picture point (cx, cy), given as fractions of the drawn size, lands; width
    // and height are the drawn size.
    int x, y, width, height;
    double cx, cy;
    // In 256ths of a turn, clockwise: 64 is a quarter, 256 a full turn, and negative values wrap
    // the same way.
    int angle;
    Rows expected;
};

TEST(DrawRotated, TurnsClockwiseAboutTheCentrePoint) {
    // 4 x 2 picture, centre point (0.5, 0.5) lands on (x, y).
    const PictureItem item = MakeItem({"abcd", "efWh"});
    // Centre (0.5, 0.5) of the 4 x 2 picture on (3, 2) puts its top-left corner at (3 - 2, 2 - 1)
    // = (1, 1).
    const Rows upright = {"......", ".abcd.", ".efWh.", "......", "......", "......"};
    // A quarter turn clockwise: the top row becomes the right column.
    const Rows quarter = {"...ea.", "...fb.", "...Wc.", "...hd.", "......", "......"};
    const Rows half = {"......", ".hWfe.", ".dcba.", "......", "......", "......"};
    const Rows three_quarters = {"..dh..", "..cW..", "..bf..", "..ae..", "......", "......"};
    // The quarter-turn cases use x 4: turned, the picture is 2 wide and 4 tall, so its centre on
    // (4, 2) puts it in columns 3 and 4, rows 0 to 3. In the clipped case the centre on (0, 0)
    // puts the top-left at (-2, -1), so surface (0, 0) shows picture (2, 1), the 'W'; doubled from
    // (0, 1), eight columns are cut at the sixth.
    const RotateCase cases[] = {
        {"angle 0", 3, 2, 4, 2, 0.5, 0.5, 0, upright},
        {"angle 256 is angle 0", 3, 2, 4, 2, 0.5, 0.5, 256, upright},
        {"angle -256 is angle 0", 3, 2, 4, 2, 0.5, 0.5, -256, upright},
        {"angle 64", 4, 2, 4, 2, 0.5, 0.5, 64, quarter},
        {"angle 320 is angle 64", 4, 2, 4, 2, 0.5, 0.5, 320, quarter},
        {"angle 128", 3, 2, 4, 2, 0.5, 0.5, 128, half},
        {"angle 192", 3, 2, 4, 2, 0.5, 0.5, 192, three_quarters},
        {"angle -64 is angle 192", 3, 2, 4, 2, 0.5, 0.5, -64, three_quarters},
        {"centre (0, 0) puts the top-left corner on (x, y)", 1, 1, 4, 2, 0.0, 0.0, 0, upright},
        {"centre (1, 1) puts the bottom-right corner on (x, y)", 5, 3, 4, 2, 1.0, 1.0, 0, upright},
        {"scaled to twice the width",
         0,
         1,
         8,
         2,
         0.0,
         0.0,
         0,
         {"......", "aabbcc", "eeffWW", "......", "......", "......"}},
        // Samples are taken at the centres of the drawn pixels: source (1, 1) and (3, 1).
        {"scaled to half the size",
         0,
         0,
         2,
         1,
         0.0,
         0.0,
         0,
         {"fh....", "......", "......", "......", "......", "......"}},
        {"clipped at the left and top",
         0,
         0,
         4,
         2,
         0.5,
         0.5,
         0,
         {"Wh....", "......", "......", "......", "......", "......"}},
        {"width 0 draws nothing",
         3,
         2,
         0,
         2,
         0.5,
         0.5,
         0,
         {"......", "......", "......", "......", "......", "......"}},
        {"height 0 draws nothing",
         3,
         2,
         4,
         0,
         0.5,
         0.5,
         0,
         {"......", "......", "......", "......", "......", "......"}},
        {"entirely outside",
         40,
         2,
         4,
         2,
         0.5,
         0.5,
         0,
         {"......", "......", "......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        Surface dest = Filled(6, 6, kBackground);
        item.DrawRotated(dest, c.x, c.y, c.width, c.height, 0, c.cx, c.cy, c.angle);
        EXPECT_EQ(ToRows(dest), c.expected) << c.label;
    }
}

TEST(DrawRotated, KeyPixelsLeaveTheDestination) {
    // The 2 x 2 picture with its centre on (1, 1) has its top-left on (0, 0), so the diagonal K
    // cells keep the background.
    const PictureItem item = MakeItem({"aK", "Kd"});
    Surface dest = Filled(2, 2, kBackground);
    item.DrawRotated(dest, 1, 1, 2, 2, 0, 0.5, 0.5, 0);
    EXPECT_EQ(ToRows(dest), (Rows{"a.", ".d"}));
}

// The car: 82 x 47, an odd height. Upright its top-left corner is (x - 41, y - 24); turned by
// any quarter every picture pixel lands on exactly one surface pixel.
TEST(DrawRotated, CarCoversItsWholePictureAtEveryQuarterTurn) {
    Surface car(82, 47);
    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 82; ++x) car.At(x, y) = 0x100000 + y * 82 + x;
    PictureItem item("ship", car.Copy(), clLime);
    item.Restore();
    for (const int angle : {0, 64, 128, 192}) {
        Surface dest(200, 200);
        item.DrawRotated(dest, 100, 100, 82, 47, 0, 0.5, 0.5, angle);
        std::vector<int> seen(82 * 47, 0);
        // Pixels left at 0 count as undrawn; seen.at throws on any value that is not one of the
        // picture's codes.
        for (const Pixel p : dest.Pixels())
            if (p != 0) ++seen.at(p - 0x100000);
        for (int i = 0; i < 82 * 47; ++i)
            ASSERT_EQ(seen[i], 1) << "angle " << angle << " pixel " << i;
        if (angle == 0) {
            // 82 / 2 = 41 columns lie left of x and the top edge sits 24 above y, so the
            // bottom-right pixel lands at (59 + 81, 76 + 46) = (140, 122).
            EXPECT_EQ(dest.At(100 - 41, 100 - 24), car.At(0, 0));
            EXPECT_EQ(dest.At(100 + 40, 100 + 22), car.At(81, 46));
        }
    }
}

TEST(DrawRotated, EighthTurnStaysInsideTheTurnedOutline) {
    // A solid 20 x 20 square turned by 45 degrees: a diamond whose tips lie about 14 pixels
    // from the centre along the axes, and nothing near the corners of the old square.
    PictureItem item("square", Filled(20, 20, 0xFFFFFF), clLime);
    item.Restore();
    Surface dest = Filled(40, 40, kBackground);
    // Angle 32 is an eighth turn; the square's half-diagonal is 10 * sqrt(2), about 14.1, so (20,
    // 7), 13 above the centre, is inside the tip and (20, 4), 16 above, is not; (11, 11) has |dx|
    // + |dy| = 18, beyond the diamond's edge.
    item.DrawRotated(dest, 20, 20, 20, 20, 0, 0.5, 0.5, 32);
    EXPECT_EQ(dest.At(20, 20), 0xFFFFFFu);
    EXPECT_EQ(dest.At(20, 20 - 13), 0xFFFFFFu);
    EXPECT_EQ(dest.At(20 + 13, 20), 0xFFFFFFu);
    EXPECT_EQ(dest.At(20 - 9, 20 - 9), kBackground);
    EXPECT_EQ(dest.At(20 + 9, 20 + 9), kBackground);
    EXPECT_EQ(dest.At(20, 20 - 16), kBackground);
}

// ---- DrawRotatedAdditive -----------------------------------------------------------------

TEST(DrawRotatedAdditive, AddsEachChannelSaturatingAt255) {
    const struct {
        const char* label;
        Pixel src, dst;
        int alpha;
        Pixel expected;
    } cases[] = {
        {"black leaves the destination", 0x000000, 0x123456, 255, 0x123456},
        {"white saturates", 0xFFFFFF, 0x123456, 255, 0xFFFFFF},
        {"plain sum", 0x102030, 0x010203, 255, 0x112233},
        {"per-channel saturation", 0x80F010, 0x902020, 255, 0xFFFF30},
        {"alpha above 255 adds whole", 0x404040, 0x101010, 900, 0x505050},
        {"half alpha halves the source", 0x804020, 0x010101, 128, 0x412111},
        {"alpha 1 adds almost nothing", 0xFFFFFF, 0x101010, 1, 0x101010},
        {"alpha 0 draws nothing", 0xFFFFFF, 0x101010, 0, 0x101010},
        {"negative alpha draws nothing", 0xFFFFFF, 0x101010, -3, 0x101010},
    };
    // Below alpha 255 each source channel is first scaled by alpha / 256, then added and capped at
    // 255; at 255 and above it is added whole. At 128, 0x80 * 128 / 256 = 0x40 plus 0x01 gives
    // 0x41; at 1, 255 / 256 = 0 adds nothing.
    for (const auto& c : cases) {
        Surface picture(2, 2);
        picture.Fill(c.src);
        PictureItem item("light", std::move(picture), clLime);
        item.Restore();
        Surface dest(2, 2);
        dest.Fill(c.dst);
        // The picture is uniform and its turned 2 x 2 copy centred on (1, 1) covers the whole
        // destination, so the quarter turn does not change the result.
        item.DrawRotatedAdditive(dest, 1, 1, 2, 2, 0, 0.5, 0.5, 64, c.alpha);
        for (const Pixel p : dest.Pixels()) EXPECT_EQ(p, c.expected) << c.label;
    }
}

TEST(DrawRotatedAdditive, KeyedBlackConeAddsOnlyItsLight) {
    // The headlight cone is keyed on black: only its lit columns touch the scene, ahead of the
    // car's front (to the right at angle 0, downwards at angle 64).
    const PictureItem cone = MakeItem({"00WW", "00WW"}, clBlack);
    // The '0' cells are black, the key, so they add nothing; at angle 0 the lit picture columns 2
    // and 3 land on surface columns 3 and 4, right of the centre (3, 3), and at angle 64 they turn
    // to rows 3 and 4 below it.
    Surface dest = Filled(6, 6, kBackground);
    cone.DrawRotatedAdditive(dest, 3, 3, 4, 2, 0, 0.5, 0.5, 0, 255);
    EXPECT_EQ(ToRows(dest), (Rows{"......", "......", "...WW.", "...WW.", "......", "......"}));
    dest = Filled(6, 6, kBackground);
    cone.DrawRotatedAdditive(dest, 3, 3, 4, 2, 0, 0.5, 0.5, 64, 255);
    EXPECT_EQ(ToRows(dest), (Rows{"......", "......", "......", "..WW..", "..WW..", "......"}));
}

}  // namespace
}  // namespace gfx

namespace gfx {
namespace {

// ---- Fast paths against a plain per-pixel reference ---------------------------------------

// The rule written out pixel by pixel, for comparison with the vectorised and run-based paths.
void ReferenceDraw(Surface& dst, int x0, int y0, const Surface& pic, Pixel key, int alpha) {
    // At alpha 255 and above a non-key pixel is copied; below, each channel moves by (s - d) *
    // alpha / 256 with the same truncation DrawBlended uses, and the result's top byte is 0.
    for (int y = 0; y < pic.Height(); ++y) {
        for (int x = 0; x < pic.Width(); ++x) {
            const int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.Width() || dy >= dst.Height()) continue;
            const Pixel s = pic.At(x, y);
            if (s == key) continue;
            if (alpha >= 255) {
                dst.At(dx, dy) = s;
                continue;
            }
            Pixel out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int sc = (s >> shift) & 0xFF, dc = (dst.At(dx, dy) >> shift) & 0xFF;
                out |= static_cast<Pixel>(dc + (sc - dc) * alpha / 256) << shift;
            }
            dst.At(dx, dy) = out;
        }
    }
}

// Pictures from sparse to dense key pixels, in solid stretches and scattered, so that rows take
// the run path, the fragmented compare-and-select path and the vector tails.
TEST(FastPaths, KeyedCopyAndBlendMatchThePerPixelRule) {
    std::uint32_t seed = 12345;
    // A linear congruential generator on a fixed seed, so every run draws the same pictures and
    // offsets; the shift drops the low 8 bits, which repeat with short periods.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const Pixel key = ColorToPixel(clLime);
    for (int round = 0; round < 60; ++round) {
        const int w = 1 + next() % 90, h = 1 + next() % 12;
        const int key_per_mille = (round % 4) * 300;  // 0, 30 %, 60 %, 90 % key pixels
        const bool scattered = round % 3 == 0;
        Surface pic(w, h);
        for (int y = 0; y < h; ++y) {
            bool in_key = false;
            for (int x = 0; x < w; ++x) {
                // Scattered rows decide key or not for every pixel; the others change state on
                // about one pixel in eight, which builds solid stretches of key and non-key
                // pixels.
                if (scattered || next() % 8 == 0)
                    in_key = static_cast<int>(next() % 1000) < key_per_mille;
                pic.At(x, y) = in_key ? key : (next() & kColorMask);
            }
        }
        PictureItem item("random", pic.Copy(), clLime);
        item.Restore();
        Surface base(64, 16);
        for (Pixel& p : base.Pixels()) p = next() & kColorMask;
        // x runs from -30 to 69 and y from -8 to 15, so pictures hang off every edge of the 64 x
        // 16 base as well as landing inside it.
        const int x = static_cast<int>(next() % 100) - 30, y = static_cast<int>(next() % 24) - 8;
        // Alpha 255 goes through Draw, the others through DrawBlended over a rectangle of the
        // picture's own size, so nothing is stretched.
        for (const int alpha : {255, 1, 77, 128, 254}) {
            Surface expected = base.Copy(), got = base.Copy(), got_without_runs = base.Copy();
            ReferenceDraw(expected, x, y, pic, key, alpha);
            if (alpha == 255) {
                item.Draw(got, x, y, 0);
            } else {
                item.DrawBlended(got, {x, y, x + w, y + h}, 0, alpha);
            }
            // The hand-built source has a null last field; the failure messages call this variant
            // "without runs", and it must match the reference just as the item's own draws must.
            DrawSource plain{&pic, {0, 0, w, h}, true, key, nullptr};
            if (alpha == 255)
                DrawKeyed(got_without_runs, x, y, plain);
            else
                DrawBlendedInto(got_without_runs, {x, y, x + w, y + h}, plain, alpha);
            ASSERT_TRUE(
                std::equal(got.Pixels().begin(), got.Pixels().end(), expected.Pixels().begin()))
                << "round " << round << " alpha " << alpha;
            ASSERT_TRUE(std::equal(got_without_runs.Pixels().begin(),
                                   got_without_runs.Pixels().end(), expected.Pixels().begin()))
                << "round " << round << " alpha " << alpha << " without runs";
        }
    }
}

// A picture drawn whole across its width takes one pass over all its runs: runs of every length
// (masked short ones, one and two blocks, long ones), fragmented rows between them, and rows cut
// off at the top and bottom edges.
TEST(FastPaths, WholeWidthDrawOfRunsOfEveryLengthMatchesThePerPixelRule) {
    const Pixel key = ColorToPixel(clLime);
    constexpr int kWidth = 100;
    const std::vector<std::vector<int>> rows = {
        // alternating opaque and key lengths from column 0; -1 marks a fragmented row
        {1, 1, 2, 3, 3, 4, 7, 5, 8, 2, 9, 6, 16, 1, 17, 3},
        {0, 5, 33, 1, 40},
        {-1},
        {kWidth},
        {0, kWidth},
        {24, 2, 15, 3, 12, 44},
        {-1},
        {64, 1, 35},
    };
    // Each row's listed lengths fill columns left to right and whatever is left becomes key: the
    // first row's lengths sum to 88, so columns 88 to 99 are key too.
    const int h = static_cast<int>(rows.size());
    Surface pic(kWidth, h);
    std::uint32_t seed = 99;
    for (int y = 0; y < h; ++y) {
        Pixel* row = pic.Row(y);
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = (seed >> 8) & kColorMask;
            // Flipping the low bit keeps a random value from matching the key by chance.
            if (row[x] == key) row[x] ^= 1;
        }
        if (rows[y][0] < 0) {  // every other pixel a key pixel: too many pieces for runs
            for (int x = 0; x < kWidth; x += 2) row[x] = key;
            continue;
        }
        bool opaque = true;
        int x = 0;
        for (const int len : rows[y]) {
            for (int i = 0; i < len && x < kWidth; ++i, ++x)
                if (!opaque) row[x] = key;
            opaque = !opaque;
        }
        for (; x < kWidth; ++x) row[x] = key;
    }
    PictureItem item("runs", pic.Copy(), clLime);
    item.Restore();
    // With h = 8 on a 20-row surface, top 14 cuts the last 2 rows, 12 fits exactly, and -7 shows
    // only the last row.
    for (const int top : {0, 3, -3, 20 - h + 2, 20 - h, -h + 1}) {
        Surface expected(120, 20), got(120, 20);
        // Both surfaces get the same fill from the index times a fixed multiplier, so untouched
        // pixels compare equal.
        for (std::size_t i = 0; i < got.Pixels().size(); ++i)
            got.Pixels()[i] = expected.Pixels()[i] =
                static_cast<Pixel>(i * 2654435761u) & kColorMask;
        // At x 7 the 100-wide picture fits within the 120 columns, so every row is drawn across
        // its whole width.
        ReferenceDraw(expected, 7, top, pic, key, 255);
        item.Draw(got, 7, top, 0);
        ASSERT_TRUE(std::equal(got.Pixels().begin(), got.Pixels().end(), expected.Pixels().begin()))
            << "top " << top;
    }
}

}  // namespace
}  // namespace gfx

namespace gfx {
namespace {

// A background without key pixels as wide as the surface is copied as one block; the block
// must start and end where clipping says, as the row-by-row copy would.
TEST(FastPaths, KeyFreeFullWidthPictureAsOneBlock) {
    Surface pic(8, 5);
    // Pixel i is 0x010000 * (i + 1), never 0, so ReferenceDraw, given key 0 below, copies every
    // pixel.
    for (int i = 0; i < 40; ++i) pic.Pixels()[i] = 0x010000 * (i + 1);
    PictureItem background("pozadi", pic.Copy(), clBlack);
    background.Restore();
    // y runs from wholly above (-7) through cut at the top or bottom (-2, 3) to wholly below (6,
    // 9) the 6-row surface; x -1 and 1 push the 8-wide picture past the surface's left or right
    // edge.
    for (const int y : {-7, -2, 0, 3, 6, 9}) {
        for (const int x : {0, -1, 1}) {
            Surface expected = Filled(8, 6, kBackground), got = Filled(8, 6, kBackground);
            ReferenceDraw(expected, x, y, pic, 0, 255);
            background.Draw(got, x, y, 0);
            EXPECT_TRUE(
                std::equal(got.Pixels().begin(), got.Pixels().end(), expected.Pixels().begin()))
                << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace gfx
