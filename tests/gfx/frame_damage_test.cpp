// Frames drawn only where they differ from the frame before: the bounds of every call hold all
// it writes, a change redraws where the call was and where it is and nothing else, and the
// surface stays what frames drawn whole give.
#include "gfx/frame_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include "gfx/draw_ops.h"
#include "gfx/draw_surface.h"
#include "gfx/frame_clip.h"
#include "gfx/keyed_row.h"
#include "noise_pictures.h"

namespace gfx {
namespace {

// Half-open test: left and top are inside, right and bottom are not, so an empty Rect{} holds no
// pixel.
bool Inside(const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The check reads each pixel after one draw and counts as written any pixel that is not zero. It
// needs every written pixel to lie inside the bounds DrawCallBounds gives for the one recorded
// call.
TEST(FrameDamage, TheBoundsOfACallHoldEveryPixelItWrites) {
    const Picture sprite = MakePicture(37, 23, 1);
    const Picture cone = MakePicture(61, 13, 2);
    std::vector<std::function<void(Surface&)>> ops = {
        [&](Surface& d) { DrawKeyed(d, 30, 25, sprite.Source()); },
        [&](Surface& d) { DrawKeyed(d, -9, -4, sprite.Source()); },
        [&](Surface& d) {
            DrawBlendedInto(d, {28, 30, 88, 90}, sprite.Source(), 140);
        },
    };
    // The angles run 0, 7, …, 252, which is 37 values with two ops each. Together with the three
    // fixed ops that gives 77 ops.
    for (int angle = 0; angle < 256; angle += 7) {
        // `angle` is captured by value because each lambda runs after the loop has moved on; a
        // reference would see only the last value.
        ops.push_back([&, angle](Surface& d) {
            DrawRotatedInto(d, 100, 80, 82, 47, sprite.Source(), 0.5, 0.5, angle);
        });
        ops.push_back([&, angle](Surface& d) {
            // The pivot at 0.3, 0.6 is off centre, so bounds that assume a centred pivot would let
            // pixels fall outside.
            DrawRotatedAdditiveInto(d, 90, 70, 237, 49, cone.Source(), 0.3, 0.6, angle, 255);
        });
    }
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // Each op gets a fresh surface and call list, so pixels or calls left by one op never
        // count for the next.
        Surface s(240, 200);
        std::vector<DrawCall> calls;
        s.SetRecorder(&calls);
        ops[i](s);
        // The bounds of `calls[0]` vouch for the whole drawing only if the op recorded exactly one
        // call.
        ASSERT_EQ(calls.size(), 1u);
        const Rect bounds = DrawCallBounds(calls[0]);
        int outside = 0, written = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.At(x, y) != 0) ++written, outside += !Inside(bounds, x, y);
        // Without this check, an op that wrote nothing would pass with zero pixels outside.
        EXPECT_GT(written, 0) << "op " << i;
        EXPECT_EQ(outside, 0) << "op " << i;
    }
}

// A scene: the background, a splat, the old lady and the car; each step changes some of it.
struct Scene {
    // These are the starting values. Each step in the tests changes some of them before the next
    // frame is drawn.
    int ladyX = 60, carX = 150, carAngle = 20, splatAlpha = 100;
    bool ladyShown = true;
    bool keyedBackground = false;
};

// `keyedBg` differs from `bg` only in MakePicture's last flag. The steps treat it as the
// background with key pixels.
struct Pictures {
    Picture bg = MakePicture(320, 120, 11, false);
    Picture keyedBg = MakePicture(320, 120, 12, true);
    Picture lady = MakePicture(20, 30, 13);
    Picture car = MakePicture(82, 47, 14);
    Picture splat = MakePicture(15, 15, 15);
};

// The background is drawn first and covers the whole 320 x 120 picture area. Hiding the lady drops
// a call, so the car's call moves up one place in the list.
void DrawScene(Surface& s, const Pictures& p, const Scene& sc) {
    DrawKeyed(s, 0, 0, (sc.keyedBackground ? p.keyedBg : p.bg).Source());
    DrawBlendedInto(s, {10, 60, 40, 90}, p.splat.Source(), sc.splatAlpha);
    if (sc.ladyShown) DrawKeyed(s, sc.ladyX, 20, p.lady.Source());
    DrawRotatedInto(s, sc.carX, 70, 82, 47, p.car.Source(), 0.5, 0.5, sc.carAngle);
}

// Intersection of two rectangles. A result with no area becomes Rect{}, so it compares equal to
// the empty expectation: {0,0,10,10} and {20,0,30,10} give left 20, right 10, hence {}.
Rect Clip(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return r.Empty() ? Rect{} : r;
}

// Where the scene's car may write.
Rect CarBounds(const Pictures& p, int angle) {
    // Repeats the car's call from DrawScene with carX left at 150, the value no step here changes.
    // Only the angle varies.
    return DrawCallBounds({.kind = DrawCall::Kind::kRotated,
                           .src = p.car.Source(),
                           .x = 150,
                           .y = 70,
                           .width = 82,
                           .height = 47,
                           .center_x = 0.5,
                           .center_y = 0.5,
                           .angle = angle});
}

// Bounding box of the parts; an empty list gives Rect{}. Starting from `parts[0]` and merging it
// again changes nothing.
Rect Box(const std::vector<Rect>& parts) {
    if (parts.empty()) return {};
    Rect b = parts[0];
    for (const Rect& r : parts)
        b = {std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
             std::max(b.bottom, r.bottom)};
    return b;
}

TEST(FrameDamage, AFrameIsDrawnWhereItDiffersAndEqualsTheFrameDrawnWhole) {
    const Pictures p;
    // The shown part is 20 columns narrower than the 320-wide surface, so those columns first come
    // into view in a later step.
    const Rect shown{0, 0, 300, 120};
    // Expected boxes follow from the pictures. The lady is 20 x 30 at y 20, so stepping from 60 to
    // 64 touches {60,20,80,50} and {64,20,84,50}, boxed as {60,20,84,50}. Moving the clip from x 0
    // to x 20 brings in only columns 300 to 320.
    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
        Rect clip;
        bool known;    // the surface can tell where it changed
        Rect changed;  // the box round the changed parts
    } steps[] = {
        {"the first frame: everything", [](Scene&) {}, shown, true, shown},
        {"nothing changed: nothing", [](Scene&) {}, shown, true, {}},
        {"the old lady stepped: where she was and is",
         [](Scene& s) { s.ladyX += 4; },
         shown,
         true,
         {60, 20, 84, 50}},
        {"the splat faded: its rectangle",
         [](Scene& s) { s.splatAlpha = 80; },
         shown,
         true,
         {10, 60, 40, 90}},
        {"the old lady gone: the calls after her shift, all of them redrawn",
         [](Scene& s) { s.ladyShown = false; }, shown, true,
         Clip(Box({{64, 20, 84, 50}, CarBounds(p, 20)}), shown)},
        {"the view moved: only the strip that came into view",
         [](Scene&) {},
         {20, 0, 320, 120},
         true,
         {300, 0, 320, 120}},
        {"a background with key pixels: all of the clip every frame",
         [](Scene& s) { s.keyedBackground = true; },
         {20, 0, 320, 120},
         true,
         {20, 0, 320, 120}},
        {"and again, unchanged: still all",
         [](Scene&) {},
         {20, 0, 320, 120},
         true,
         {20, 0, 320, 120}},
        {"back to the plain one, the car turned",
         [](Scene& s) {
             // The frame before had the keyed background, so returning to the plain one still
             // redraws the whole clip, and the car's turn is folded in. The next step shows a turn
             // on its own stays local.
             s.keyedBackground = false;
             s.carAngle = 21;
         },
         {20, 0, 320, 120},
         true,
         {20, 0, 320, 120}},
        {"the car turned once more: only round it",
         [](Scene& s) { s.carAngle = 22; },
         {20, 0, 320, 120},
         true,
         Clip(Box({CarBounds(p, 21), CarBounds(p, 22)}), {20, 0, 320, 120})},
    };
    // The reference draws every frame whole. The deferred surface is compared with it after each
    // step, both as the changed parts it reports and as pixels.
    DrawSurface reference, deferred;
    for (DrawSurface* d : {&reference, &deferred}) {
        d->SetSurfaceWidth(320);
        d->SetSurfaceHeight(120);
        d->Initialize();
    }
    reference.SetDrawWholeFrames(true);
    Scene scene;
    std::vector<Rect> parts;
    // Before any frame there is nothing to compare against, so TakeChangedParts returns false.
    EXPECT_FALSE(deferred.TakeChangedParts(parts)) << "a new surface: not known";
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change(scene);
        // Only the deferred surface is told the shown part; the reference ignores it since it
        // draws whole frames.
        deferred.SetShownPart(st.clip);
        for (DrawSurface* d : {&reference, &deferred}) {
            d->BeginFrame(st.clip);
            DrawScene(d->Surface(), p, scene);
            d->EndFrame();
        }
        // TakeChangedParts fills `parts` and returns whether the change is known; every step here
        // expects true.
        EXPECT_EQ(deferred.TakeChangedParts(parts), st.known);
        const Rect box = Box(parts);
        EXPECT_TRUE(box.left == st.changed.left && box.top == st.changed.top &&
                    box.right == st.changed.right && box.bottom == st.changed.bottom)
            << box.left << "," << box.top << "," << box.right << "," << box.bottom;
        const auto want = reference.Surface().Pixels();
        const auto got = deferred.Surface().Pixels();  // reading completes outside the clip
        ASSERT_EQ(got.size(), want.size());
        int differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
        EXPECT_EQ(differing, 0);
    }
    // Changing the surface size makes the last frame's record useless, so the change is no longer
    // known.
    deferred.SetSurfaceWidth(330);
    EXPECT_FALSE(deferred.TakeChangedParts(parts)) << "a resized surface: not known";
}

// The calls one drawing makes, as a recording surface keeps them.
std::vector<DrawCall> Recorded(int w, int h, const std::function<void(Surface&)>& draw) {
    Surface s(w, h);
    std::vector<DrawCall> calls;
    s.SetRecorder(&calls);
    draw(s);
    return calls;
}

// Orders by top, then left, bottom and right. Sorted results are then independent of the order
// FrameRedraw produces, and match the wants, which are written in this order.
bool RectLess(const Rect& a, const Rect& b) {
    return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
}

// FrameRedraw compares two recorded frames and their clips. It returns the rectangles to redraw,
// or nothing when the whole new clip must be drawn.
TEST(FrameRedraw, WhatAFrameDrawsOverTheOneBefore) {
    const Picture bg = MakePicture(300, 100, 21, false);
    const Picture keyedBg = MakePicture(300, 100, 22, true);
    const Picture sprite = MakePicture(20, 20, 23);
    // A frame: a background at (0, 0) and a sprite at (x, 30), on a surface `h` rows high.
    auto frame = [&](int h, int x, const Picture* background = nullptr) {
        if (background == nullptr) background = &bg;
        // The surface is 300 wide and `h` high over a background of 300 x 100. With h = 110, rows
        // 100 to 110 lie bare under it.
        return Recorded(300, h, [&](Surface& s) {
            DrawKeyed(s, 0, 0, background->Source());
            DrawKeyed(s, x, 30, sprite.Source());
        });
    };
    using Rects = std::vector<Rect>;
    // For example, when the clip moves down from {0,0,300,60} to {0,5,300,65}, rows 60 to 65 are
    // new. The sprite's old and new 20 x 20 squares are added to them.
    struct Case {
        const char* what;
        std::vector<DrawCall> before;
        Rect clipBefore;
        std::vector<DrawCall> now;
        Rect clipNow;
        std::optional<Rects> want;  // sorted; nothing: the whole clip must be drawn
    } cases[] = {
        {"nothing changed: nothing",
         frame(100, 40),
         {0, 0, 200, 100},
         frame(100, 40),
         {0, 0, 200, 100},
         Rects{}},
        {"the sprite stepped: where it was and is",
         frame(100, 40),
         {0, 0, 200, 100},
         frame(100, 44),
         {0, 0, 200, 100},
         Rects{{40, 30, 60, 50}, {44, 30, 64, 50}}},
        {"the view moved right: the strip that came into view",
         frame(100, 40),
         {0, 0, 200, 100},
         frame(100, 40),
         {5, 0, 205, 100},
         Rects{{200, 0, 205, 100}}},
        {"the view moved left",
         frame(100, 40),
         {5, 0, 205, 100},
         frame(100, 40),
         {0, 0, 200, 100},
         Rects{{0, 0, 5, 100}}},
        {"the view moved down, the sprite with it",
         frame(100, 40),
         {0, 0, 300, 60},
         frame(100, 44),
         {0, 5, 300, 65},
         Rects{{40, 30, 60, 50}, {44, 30, 64, 50}, {0, 60, 300, 65}}},
        {"the view jumped away: all of the new view",
         frame(100, 40),
         {0, 0, 100, 100},
         frame(100, 40),
         {150, 0, 250, 100},
         Rects{{150, 0, 250, 100}}},
        {"another background: no",
         frame(100, 40),
         {0, 0, 200, 100},
         frame(100, 40, &keyedBg),
         {0, 0, 200, 100},
         std::nullopt},
        {"a background with key pixels: no",
         frame(100, 40, &keyedBg),
         {0, 0, 200, 100},
         frame(100, 40, &keyedBg),
         {0, 0, 200, 100},
         std::nullopt},
        {"no frame before: no",
         {},
         {0, 0, 200, 100},
         frame(100, 40),
         {0, 0, 200, 100},
         std::nullopt},
        {"rows the background leaves bare: drawn in every frame",
         frame(110, 40),
         {0, 0, 300, 110},
         frame(110, 40),
         {0, 0, 300, 110},
         Rects{{0, 100, 300, 110}}},
        {"the bare rows were not drawn before: no",
         frame(110, 40),
         {0, 0, 300, 100},
         frame(110, 40),
         {0, 0, 300, 110},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = FrameRedraw(c.before, c.clipBefore, c.now, c.clipNow);
        // An ASSERT so that `*got` below is never read when only one side has a value.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        // Nothing means the whole clip is drawn, so there are no rectangles to compare.
        if (!got) continue;
        std::sort(got->begin(), got->end(), RectLess);
        EXPECT_EQ(*got, *c.want);
    }
}

// Frames drawn only where they differ, while the view wanders over a surface, stay what frames
// drawn whole give, in every frame, wherever the view is: on a surface the background covers
// (the street), and on one whose background leaves bare rows under it that a light cone reaches
// into (what is added there adds up from frame to frame; the arena).
void WanderAndCompare(int sw, int sh) {
    // The background covers 320 x 120. The cone drawn at y 115 reaches below row 120 into any bare
    // rows.
    const Pictures p;  // the background covers 320 x 120
    const Picture cone = MakePicture(61, 13, 31);
    DrawSurface reference, deferred;
    for (DrawSurface* d : {&reference, &deferred}) {
        d->SetSurfaceSize(sw, sh);
        d->Width = sw;
        d->Height = sh;
        d->Initialize();
    }
    reference.SetDrawWholeFrames(true);
    // A fixed seed makes the 400 frames the same on every run, so a failing frame number can be
    // repeated.
    std::mt19937 rng(5);
    // The range is closed: roll(-1, 1) yields -1, 0 or 1.
    auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Scene scene;
    int viewX = 0, viewY = 0, coneX = 200, coneAngle = 60;
    std::vector<Pixel> shown(static_cast<std::size_t>(sw) * sh);
    for (int n = 0; n < 400; ++n) {
        SCOPED_TRACE(n);
        // Seven outcomes; 6 falls to the default and changes the splat.
        switch (roll(0, 6)) {
            case 0:
                // Keeps the 200-wide view on the surface: for sw 320, viewX stays within 0 to 120.
                viewX = std::clamp(viewX + roll(-1, 1), 0, sw - 200);
                break;
            case 1:
                // Moves the view in steps of 5 rows, up to sh - 80: 40 for 120 rows, 54 for 134.
                viewY = std::clamp(viewY + 5 * roll(-1, 1), 0, sh - 80);
                break;
            case 2:
                viewX = roll(0, sw - 200), viewY = roll(0, sh - 80);
                break;
            case 3:
                scene.ladyX += roll(-3, 3);
                break;
            case 4:
                // carX up to 380 puts much of the car past the 320-column edge, which tests calls
                // that reach off the surface.
                scene.carAngle = roll(0, 255), scene.carX = roll(40, 380);
                break;
            case 5:
                coneX = roll(150, 400), coneAngle = roll(0, 255);
                break;
            default:
                scene.splatAlpha = roll(0, 255);
                break;
        }
        // The view and the bare parts round the background, as the game's frames take them.
        const Rect clip =
            FrameClip({viewX, viewY, viewX + 200, viewY + 80}, 0, 0, {0, 0, 320, 120}, sw, sh);
        // Only the view counts as shown, while the clip may hold more, so the deferred surface can
        // leave parts outside the view for later.
        deferred.SetShownPart({viewX, viewY, viewX + 200, viewY + 80});
        for (DrawSurface* d : {&reference, &deferred}) {
            d->BeginFrame(clip);
            DrawScene(d->Surface(), p, scene);
            DrawRotatedAdditiveInto(d->Surface(), coneX, 115, 237, 49, cone.Source(), 0.5, 0.5,
                                    coneAngle, 255);
            d->EndFrame();
        }
        // The row stride is sw pixels in bytes and the origin is 0, 0, so `shown` is indexed like
        // the surface itself.
        PresentTarget t{
            shown.data(), static_cast<std::ptrdiff_t>(sw * sizeof(Pixel)), sw, sh, clip, 0, 0};
        deferred.Present(t);
        const Surface& want = reference.Surface();
        int differing = 0;
        // Only the clip is compared, since Present writes only there. Pixels outside it in `shown`
        // keep what earlier frames left.
        for (int y = clip.top; y < clip.bottom; ++y)
            for (int x = clip.left; x < clip.right; ++x)
                differing += shown[static_cast<std::size_t>(y) * sw + x] != want.At(x, y);
        // An ASSERT stops at the first bad frame, whose number the trace reports.
        ASSERT_EQ(differing, 0);
    }
    const auto got = deferred.Surface().Pixels();
    const auto want = reference.Surface().Pixels();
    EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end()))
        << "the rest of the surface, completed from the last frame's record";
}

// Surface heights 120 and 134: the first matches the background, the second leaves 14 bare rows.
// In those rows the additive cone's light adds up over frames.
TEST(FrameRedraw, AWanderingViewSeesWhatWholeFramesDraw) {
    {
        SCOPED_TRACE("a surface the background covers");
        WanderAndCompare(320, 120);
    }
    {
        SCOPED_TRACE("bare rows under the background");
        WanderAndCompare(320, 134);
    }
}

}  // namespace
}  // namespace gfx
