// Frames drawn only where they differ from the frame before: the bounds of every call hold all
// it writes, a change redraws where the call was and where it is and nothing else, and the
// surface stays what frames drawn whole give.
#include "gfx/frame_damage.h"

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

bool Inside(const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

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
    for (int angle = 0; angle < 256; angle += 7) {
        ops.push_back([&, angle](Surface& d) {
            DrawRotatedInto(d, 100, 80, 82, 47, sprite.Source(), 0.5, 0.5, angle);
        });
        ops.push_back([&, angle](Surface& d) {
            DrawRotatedAdditiveInto(d, 90, 70, 237, 49, cone.Source(), 0.3, 0.6, angle, 255);
        });
    }
    for (std::size_t i = 0; i < ops.size(); ++i) {
        Surface s(240, 200);
        std::vector<DrawCall> calls;
        s.SetRecorder(&calls);
        ops[i](s);
        ASSERT_EQ(calls.size(), 1u);
        const Rect bounds = DrawCallBounds(calls[0]);
        int outside = 0, written = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.At(x, y) != 0) ++written, outside += !Inside(bounds, x, y);
        EXPECT_GT(written, 0) << "op " << i;
        EXPECT_EQ(outside, 0) << "op " << i;
    }
}

// A scene: the background, a splat, the old lady and the car; each step changes some of it.
struct Scene {
    int ladyX = 60, carX = 150, carAngle = 20, splatAlpha = 100;
    bool ladyShown = true;
    bool keyedBackground = false;
};

struct Pictures {
    Picture bg = MakePicture(320, 120, 11, false);
    Picture keyedBg = MakePicture(320, 120, 12, true);
    Picture lady = MakePicture(20, 30, 13);
    Picture car = MakePicture(82, 47, 14);
    Picture splat = MakePicture(15, 15, 15);
};

void DrawScene(Surface& s, const Pictures& p, const Scene& sc) {
    DrawKeyed(s, 0, 0, (sc.keyedBackground ? p.keyedBg : p.bg).Source());
    DrawBlendedInto(s, {10, 60, 40, 90}, p.splat.Source(), sc.splatAlpha);
    if (sc.ladyShown) DrawKeyed(s, sc.ladyX, 20, p.lady.Source());
    DrawRotatedInto(s, sc.carX, 70, 82, 47, p.car.Source(), 0.5, 0.5, sc.carAngle);
}

Rect Clip(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return r.Empty() ? Rect{} : r;
}

// Where the scene's car may write.
Rect CarBounds(const Pictures& p, int angle) {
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
    const Rect shown{0, 0, 300, 120};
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
        {"the view moved (another clip): all of the new clip",
         [](Scene&) {},
         {20, 0, 320, 120},
         true,
         {20, 0, 320, 120}},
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
    DrawSurface reference, deferred;
    for (DrawSurface* d : {&reference, &deferred}) {
        d->SetSurfaceWidth(320);
        d->SetSurfaceHeight(120);
        d->Initialize();
    }
    reference.SetDrawWholeFrames(true);
    Scene scene;
    std::vector<Rect> parts;
    EXPECT_FALSE(deferred.TakeChangedParts(parts)) << "a new surface: not known";
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change(scene);
        deferred.SetShownPart(st.clip);
        for (DrawSurface* d : {&reference, &deferred}) {
            d->BeginFrame(st.clip);
            DrawScene(d->Surface(), p, scene);
            d->EndFrame();
        }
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
    deferred.SetSurfaceWidth(330);
    EXPECT_FALSE(deferred.TakeChangedParts(parts)) << "a resized surface: not known";
}

}  // namespace
}  // namespace gfx
