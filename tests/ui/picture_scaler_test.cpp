// Smooth scaling for fullscreen: sampled at the target pixels' centres, exact at scale 1, and a
// part scaled alone, or again after a change, is what scaling the whole picture gives.
#include "ui/picture_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace ui {
namespace {

// Fixed seeds make the noise the same on every run. The mask keeps only the low 24 bits of each
// pixel, the bits the expected colours use.
Bitmap Noise(int w, int h, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bitmap b(w, h);
    for (std::uint32_t& p : b.pixels) p = rng() & 0xFFFFFF;
    return b;
}

// A target of w x h filled with `fill`, and its view for the scaler.
struct Target {
    std::vector<std::uint32_t> pixels;
    int width, height;
    // The fill 0xABCDEF marks pixels the scaler never wrote. View passes a row stride of width
    // times four bytes, so the rows lie packed one after another.
    Target(int w, int h, std::uint32_t fill = 0xABCDEF)
        : pixels(static_cast<std::size_t>(w) * h, fill), width(w), height(h) {}
    PixelView View() {
        return {pixels.data(), static_cast<std::ptrdiff_t>(width * sizeof(std::uint32_t)), width,
                height};
    }
    // Row-major: pixel (x, y) is at index y * width + x.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

TEST(PictureScaler, SamplesAtThePixelCentres) {
    // In the first case, target centres 0.5 to 3.5 map to source positions -0.25, 0.25, 0.75 and
    // 1.25. The ends clamp to the edge pixels, and the middle two take a quarter and three
    // quarters of 0xFF, which are 63.75 and 191.25, kept as 0x3F and 0xBF.
    struct Case {
        const char* what;
        std::vector<std::uint32_t> row;  // a picture one row high
        int width;                       // scaled to this width
        std::vector<std::uint32_t> want;
    } cases[] = {
        {"black to white, doubled: a quarter and three quarters between",
         {0x000000, 0xFFFFFF},
         4,
         {0x000000, 0x3F3F3F, 0xBFBFBF, 0xFFFFFF}},
        {"each channel on its own",
         {0xFF0000, 0x0000FF},
         4,
         {0xFF0000, 0xBF003F, 0x3F00BF, 0x0000FF}},
        {"the same size: the picture itself",
         {0x123456, 0x654321, 0xFEDCBA},
         3,
         {0x123456, 0x654321, 0xFEDCBA}},
        {"the edges repeat beyond the picture", {0x808080}, 3, {0x808080, 0x808080, 0x808080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap picture(static_cast<int>(c.row.size()), 1);
        picture.pixels = c.row;
        PictureScaler scaler;
        scaler.Place(picture.width, 1, {0, 0, c.width, 1});
        Target t(c.width, 1);
        scaler.Scale(picture, {0, 0, c.width, 1}, t.View());
        EXPECT_EQ(t.pixels, c.want);
    }
}

// 80 x 60 pictures at the scales of common screens (1.8 is 1920 x 1080), odd sizes too.
struct Placement {
    int w, h;
    Rect area;
};
// Areas of 144 x 108 and 100 x 75 give scales of 1.8 and 1.25. The 131 x 97 area scales the two
// axes slightly differently, and the last entry is a tiny picture with odd sizes.
const Placement kPlacements[] = {{80, 60, {24, 0, 144, 108}},
                                 {80, 60, {5, 7, 131, 97}},
                                 {80, 60, {0, 0, 100, 75}},
                                 {7, 5, {3, 2, 23, 17}}};

TEST(PictureScaler, APartScaledAloneIsWhatTheWholeGivesThere) {
    std::mt19937 rng(3);
    for (const Placement& pl : kPlacements) {
        const Bitmap picture = Noise(pl.w, pl.h, 9);
        PictureScaler scaler;
        scaler.Place(pl.w, pl.h, pl.area);
        // The target is four pixels wider and taller than the area, so parts can fall beyond the
        // area. There every pixel must keep the fill, and inside the part's overlap with the area
        // each pixel must match the whole scaling.
        const int tw = pl.area.x + pl.area.w + 4, th = pl.area.y + pl.area.h + 4;
        Target whole(tw, th);
        scaler.Scale(picture, pl.area, whole.View());
        for (int n = 0; n < 40; ++n) {
            const int x = static_cast<int>(rng() % tw), y = static_cast<int>(rng() % th);
            const Rect part{x, y, static_cast<int>(rng() % 40) + 1,
                            static_cast<int>(rng() % 40) + 1};
            Target alone(tw, th);
            scaler.Scale(picture, part, alone.View());
            const Rect inside = Intersect(part, pl.area);
            int wrong = 0;
            for (int v = 0; v < th; ++v)
                for (int u = 0; u < tw; ++u)
                    wrong += alone.At(u, v) != (inside.Contains(u, v) ? whole.At(u, v) : 0xABCDEF);
            ASSERT_EQ(wrong, 0) << "part " << part.x << "," << part.y << " " << part.w << "x"
                                << part.h << " of area " << pl.area.w << "x" << pl.area.h;
        }
    }
}

TEST(PictureScaler, AChangeReachesOnlyThePartItReports) {
    std::mt19937 rng(4);
    for (const Placement& pl : kPlacements) {
        Bitmap picture = Noise(pl.w, pl.h, 10);
        PictureScaler scaler;
        scaler.Place(pl.w, pl.h, pl.area);
        const int tw = pl.area.x + pl.area.w, th = pl.area.y + pl.area.h;
        Target before(tw, th);
        scaler.Scale(picture, pl.area, before.View());
        for (int n = 0; n < 30; ++n) {
            const Rect changed{static_cast<int>(rng() % pl.w), static_cast<int>(rng() % pl.h),
                               static_cast<int>(rng() % 5) + 1, static_cast<int>(rng() % 5) + 1};
            // A change may run past the picture's edge, so only its overlap with the picture is
            // flipped. Xor with 0x808080 alters every channel of each flipped pixel, so every
            // pixel in the overlap really differs.
            const Rect inPicture = Intersect(changed, {0, 0, pl.w, pl.h});
            for (int y = inPicture.y; y < inPicture.y + inPicture.h; ++y)
                for (int x = inPicture.x; x < inPicture.x + inPicture.w; ++x)
                    picture.Row(y)[x] ^= 0x808080;
            // Reach maps the changed source rectangle to the target pixels it can affect. after is
            // a full new scaling, and scaling only the reach over the old target before must
            // reproduce it exactly.
            const Rect reach = scaler.Reach(changed);
            ASSERT_FALSE(reach.Empty());
            Target after(tw, th);
            scaler.Scale(picture, pl.area, after.View());
            // Scaling only the reach over the old target gives the new one everywhere.
            scaler.Scale(picture, reach, before.View());
            ASSERT_EQ(before.pixels, after.pixels)
                << "change " << changed.x << "," << changed.y << " " << changed.w << "x"
                << changed.h << " reaches beyond " << reach.x << "," << reach.y << " " << reach.w
                << "x" << reach.h;
        }
    }
    PictureScaler scaler;
    scaler.Place(80, 60, {240, 0, 144, 108});
    // With the picture placed at x 240, neither an empty change nor a change starting at x 90,
    // past the 80-pixel width, reaches anything.
    EXPECT_TRUE(scaler.Reach({}).Empty()) << "no change reaches nothing";
    EXPECT_TRUE(scaler.Reach({90, 0, 5, 5}).Empty()) << "a change beside the picture";
}

}  // namespace
}  // namespace ui
