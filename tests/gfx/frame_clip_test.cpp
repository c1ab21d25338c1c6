// Drawing inside a clip rectangle: every operation writes exactly the pixels a whole draw would
// write there and nothing outside; a clipped frame, completed later, equals the frame drawn
// whole; and the clip of a frame covers the view and what the background leaves uncovered.
#include "gfx/frame_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "gfx/draw_ops.h"
#include "gfx/draw_surface.h"
#include "gfx/keyed_row.h"
#include "noise_pictures.h"

namespace gfx {
namespace {

using Op = std::function<void(Surface&)>;

// Pixels inside `clip` equal the whole draw's; outside they keep the destination's old ones.
void ExpectClippedDrawExact(const Op& op, const Rect& clip, const char* label) {
    const Surface before = Noise(120, 90, 7, false);
    Surface whole = before.Copy();
    op(whole);
    Surface clipped = before.Copy();
    clipped.SetClip(clip);
    op(clipped);
    int differing = 0;
    for (int y = 0; y < before.Height(); ++y) {
        for (int x = 0; x < before.Width(); ++x) {
            const bool inside =
                x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            const Pixel want = inside ? whole.At(x, y) : before.At(x, y);
            if (clipped.At(x, y) != want) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << label << " clip " << clip.left << "," << clip.top << ","
                            << clip.right << "," << clip.bottom;
}

TEST(ClippedDrawing, EveryOperationIsExactInsideTheClipAndTouchesNothingOutside) {
    const Picture sprite = MakePicture(37, 23, 1);
    const Picture cone = MakePicture(61, 13, 2);
    const Picture splat = MakePicture(15, 15, 3);
    const struct {
        const char* label;
        Op op;
    } ops[] = {
        {"keyed", [&](Surface& d) { DrawKeyed(d, 30, 25, sprite.Source()); }},
        {"keyed, off the top-left", [&](Surface& d) { DrawKeyed(d, -9, -4, sprite.Source()); }},
        {"blended",
         [&](Surface& d) {
             DrawBlendedInto(d, {28, 30, 88, 90}, splat.Source(), 140);
         }},
        {"blended opaque",
         [&](Surface& d) {
             DrawBlendedInto(d, {28, 30, 88, 90}, splat.Source(), 255);
         }},
        {"blended unstretched",
         [&](Surface& d) {
             DrawBlendedInto(d, {40, 41, 55, 56}, splat.Source(), 90);
         }},
        {"rotated 37",
         [&](Surface& d) { DrawRotatedInto(d, 60, 45, 82, 47, sprite.Source(), 0.5, 0.5, 37); }},
        {"rotated 200",
         [&](Surface& d) { DrawRotatedInto(d, 55, 40, 82, 47, sprite.Source(), 0.5, 0.5, 200); }},
        {"rotated at the edge",
         [&](Surface& d) { DrawRotatedInto(d, 3, 86, 82, 47, sprite.Source(), 0.5, 0.5, 90); }},
        {"additive 11",
         [&](Surface& d) {
             DrawRotatedAdditiveInto(d, 60, 45, 237, 49, cone.Source(), 0.5, 0.5, 11, 255);
         }},
        {"additive half alpha",
         [&](Surface& d) {
             DrawRotatedAdditiveInto(d, 50, 50, 237, 49, cone.Source(), 0.5, 0.5, 170, 128);
         }},
    };
    // Clips that cut the pictures on every side, an empty one and the whole surface.
    const Rect clips[] = {{0, 0, 120, 90},  {41, 0, 120, 90}, {0, 33, 120, 90}, {0, 0, 67, 52},
                          {45, 38, 71, 60}, {59, 44, 60, 45}, {50, 50, 50, 70}, {-20, -20, 30, 30}};
    for (const auto& o : ops)
        for (const Rect& clip : clips) ExpectClippedDrawExact(o.op, clip, o.label);
}

// A frame as the game draws one: a background over everything, then pictures of every kind,
// some of them reaching outside the clip.
void DrawFrame(Surface& s, const Picture& bg, const Picture& sprite, const Picture& cone,
               int shift) {
    DrawKeyed(s, 0, 0, bg.Source());
    DrawBlendedInto(s, {10 + shift, 60, 40 + shift, 90}, sprite.Source(), 100);
    DrawKeyed(s, 150 + shift, 20, sprite.Source());
    DrawRotatedInto(s, 200 + shift, 50, 82, 47, sprite.Source(), 0.5, 0.5, 30 + shift);
    DrawRotatedAdditiveInto(s, 180 + shift, 60, 237, 49, cone.Source(), 0.5, 0.5, shift, 255);
}

TEST(ClippedFrame, CompletedLaterItEqualsTheFrameDrawnWhole) {
    const Picture bg = MakePicture(320, 120, 11, false);
    const Picture sprite = MakePicture(37, 23, 12);
    const Picture cone = MakePicture(61, 13, 13);
    const Rect clips[] = {{100, 0, 260, 120}, {0, 30, 320, 70}, {0, 0, 320, 120}, {0, 0, 0, 0}};
    for (const Rect& clip : clips) {
        DrawSurface reference, clipped;
        for (DrawSurface* d : {&reference, &clipped}) {
            d->SetSurfaceWidth(320);
            d->SetSurfaceHeight(120);
            d->Initialize();
        }
        reference.SetDrawWholeFrames(true);
        // Two frames: the second one is drawn over what the first one left out.
        for (int shift : {0, 13}) {
            for (DrawSurface* d : {&reference, &clipped}) {
                d->BeginFrame(clip);
                DrawFrame(d->Surface(), bg, sprite, cone, shift);
                d->EndFrame();
            }
        }
        const auto want = reference.Surface().Pixels();
        const auto got = clipped.Surface().Pixels();  // reading it completes the frame
        ASSERT_EQ(got.size(), want.size());
        int differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
        EXPECT_EQ(differing, 0) << "clip " << clip.left << "," << clip.top;
    }
}

TEST(ClippedFrame, PresentOutsideTheDrawnPartDrawsTheRestFirst) {
    const Picture bg = MakePicture(320, 120, 21, false);
    const Picture sprite = MakePicture(37, 23, 22);
    const Picture cone = MakePicture(61, 13, 23);
    DrawSurface reference, clipped;
    for (DrawSurface* d : {&reference, &clipped}) {
        d->Width = 320;
        d->Height = 120;
        d->Left = d->Top = 0;
        d->SetSurfaceWidth(320);
        d->SetSurfaceHeight(120);
        d->Initialize();
    }
    reference.SetDrawWholeFrames(true);
    for (DrawSurface* d : {&reference, &clipped}) {
        d->BeginFrame({0, 0, 100, 120});
        DrawFrame(d->Surface(), bg, sprite, cone, 5);
        d->EndFrame();
    }
    // Views inside the drawn part, straddling its edge and wholly outside it.
    for (const int view_x : {0, 10, 60, 180}) {
        std::vector<Pixel> want(100 * 120), got(100 * 120);
        for (auto [d, out] : {std::pair{&reference, &want}, std::pair{&clipped, &got}}) {
            const Point o = d->OriginInWindow(0, 0, view_x, 0);
            d->Present({out->data(), 100 * 4, 100, 120, {0, 0, 100, 120}, o.x, o.y});
        }
        EXPECT_EQ(got, want) << "view at " << view_x;
    }
}

TEST(FrameClip, CoversTheViewAndWhatTheBackgroundLeavesUncovered) {
    const struct {
        const char* label;
        Rect view;
        int margin_y;
        Rect background;
        int w, h;
        Rect expected;
    } cases[] = {
        {"street: the background covers all",
         {1201, 1, 1901, 602},
         0,
         {0, 0, 3100, 700},
         3080,
         602,
         {1201, 1, 1901, 602}},
        {"arena: the rows under the background stay in",
         {1, 151, 701, 752},
         5,
         {0, 0, 700, 894},
         700,
         900,
         {0, 146, 700, 900}},
        {"arena at the top", {1, 1, 701, 602}, 5, {0, 0, 700, 894}, 700, 900, {0, 0, 700, 900}},
        {"background narrower than the surface",
         {1201, 1, 1901, 602},
         0,
         {0, 0, 700, 894},
         3080,
         602,
         {700, 0, 3080, 602}},
        {"no background", {10, 10, 20, 20}, 0, {0, 0, 0, 0}, 300, 200, {0, 0, 300, 200}},
        {"nobody looks, street: nothing", {}, 5, {0, 0, 3100, 700}, 3080, 602, {0, 0, 0, 0}},
        {"nobody looks, arena: the rows the background leaves",
         {},
         5,
         {0, 0, 700, 894},
         700,
         900,
         {0, 894, 700, 900}},
    };
    for (const auto& c : cases) {
        const Rect r = FrameClip(c.view, 0, c.margin_y, c.background, c.w, c.h);
        EXPECT_EQ(r.left, c.expected.left) << c.label;
        EXPECT_EQ(r.top, c.expected.top) << c.label;
        EXPECT_EQ(r.right, c.expected.right) << c.label;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.label;
    }
}

TEST(FrameClip, ViewOnSurfaceFollowsTheScrollAndTheCentring) {
    // The arena: control at (-1, -1), 700 x 900, surface alike; scrolled down 150.
    const Rect arena = ViewOnSurface(0, 150, 700, 601, -1, -1, 700, 900, 700, 900);
    EXPECT_EQ(arena.left, 1);
    EXPECT_EQ(arena.top, 151);
    EXPECT_EQ(arena.right, 701);
    EXPECT_EQ(arena.bottom, 752);
    // The street: control 3080 x 601 over a surface one row taller, which centring does not
    // shift.
    const Rect street = ViewOnSurface(1200, 0, 700, 601, -1, -1, 3080, 601, 3080, 602);
    EXPECT_EQ(street.left, 1201);
    EXPECT_EQ(street.top, 1);
    // A surface narrower than its control sits in its middle.
    const Rect centred = ViewOnSurface(0, 0, 100, 100, 0, 0, 300, 100, 100, 100);
    EXPECT_EQ(centred.left, -100);
}

}  // namespace
}  // namespace gfx
