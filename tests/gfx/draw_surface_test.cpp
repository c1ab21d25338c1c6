// The drawing component: resizing the off-screen surface and presenting it into the window.
#include "gfx/draw_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gfx {
namespace {

// The size is known from construction, but the pixel buffer exists only after Initialize.
TEST(DrawSurface, StartsAt700By900AndIsBlackOnceInitialised) {
    DrawSurface draw;
    EXPECT_EQ(draw.SurfaceWidth(), 700);
    EXPECT_EQ(draw.SurfaceHeight(), 900);
    EXPECT_TRUE(draw.Surface().Empty());
    draw.Initialize();
    ASSERT_EQ(draw.Surface().Width(), 700);
    ASSERT_EQ(draw.Surface().Height(), 900);
    for (const Pixel p : draw.Surface().Pixels()) ASSERT_EQ(p, 0u);
}

TEST(DrawSurface, ResizeRules) {
    // Each case gives the requested size, the size expected after it, and whether the marker fill
    // must be gone (cleared to 0); a side of zero or below becomes 1.
    const struct {
        const char* label;
        int width, height;
        int expected_width, expected_height;
        bool cleared;
    } cases[] = {
        {"same size does nothing", 700, 900, 700, 900, false},
        {"new height", 700, 602, 700, 602, true},
        {"zero gives 1", 0, 900, 1, 900, true},
        {"negative gives 1", 700, -5, 700, 1, true},
        {"street size", 3080, 602, 3080, 602, true},
    };
    for (const auto& c : cases) {
        // One side after the other, or both at once: the same surface.
        for (const bool together : {false, true}) {
            const std::string label = c.label + std::string(together ? " (both at once)" : "");
            DrawSurface draw;
            draw.Initialize();
            // The marker fill shows whether a resize cleared the surface; only the unchanged size
            // keeps it.
            draw.Surface().Fill(0x123456);
            if (together) {
                draw.SetSurfaceSize(c.width, c.height);
            } else {
                // Height first, then width; the end result must match setting both together.
                draw.SetSurfaceHeight(c.height);
                draw.SetSurfaceWidth(c.width);
            }
            EXPECT_EQ(draw.SurfaceWidth(), c.expected_width) << label;
            EXPECT_EQ(draw.SurfaceHeight(), c.expected_height) << label;
            EXPECT_EQ(draw.Surface().Width(), c.expected_width) << label;
            EXPECT_EQ(draw.Surface().Height(), c.expected_height) << label;
            const Pixel expected = c.cleared ? 0u : 0x123456u;
            for (const Pixel p : draw.Surface().Pixels()) ASSERT_EQ(p, expected) << label;
        }
    }
}

TEST(DrawSurface, BeforeInitialisationSizesAreOnlyRecorded) {
    DrawSurface draw;
    draw.SetSurfaceWidth(3080);
    // A zero height recorded before Initialize still becomes 1 when the buffer is made.
    draw.SetSurfaceHeight(0);
    EXPECT_TRUE(draw.Surface().Empty());
    draw.Initialize();
    EXPECT_EQ(draw.Surface().Width(), 3080);
    EXPECT_EQ(draw.Surface().Height(), 1);
}

// The window's picture for Present tests, filled with a marker.
struct Window {
    // Marks window pixels Present never wrote.
    static constexpr Pixel kUntouched = 0xABCDEF;
    int width, height;
    std::vector<Pixel> pixels;
    Window(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kUntouched) {}
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    PresentTarget Target(Rect clip, Point origin) {
        // The row stride is in bytes: width pixels of sizeof(Pixel) each.
        return {pixels.data(), static_cast<std::ptrdiff_t>(width * sizeof(Pixel)),
                width,         height,
                clip,          origin.x,
                origin.y};
    }
};

// Each surface pixel holds its own coordinates, so a window pixel tells where it came from.
Pixel Coded(int x, int y) {
    // x goes into bits 12 and up, y into the low 12 bits, so (3, 5) codes as 0x3005; codes stay
    // unique while y is below 4096.
    return static_cast<Pixel>((x << 12) | y);
}

void CodeSurface(DrawSurface& draw) {
    auto& s = draw.Surface();
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.At(x, y) = Coded(x, y);
}

TEST(Present, CopiesThePartUnderTheViewIntoTheViewport) {
    // The play view: a 700 x 601 viewport at window (0, 0); the control at (-1, -1) in it.
    const struct {
        const char* label;
        int view_x, view_y;
        int surface_w, surface_h, control_w, control_h;
        int window_x, window_y;    // a window pixel inside the viewport
        int surface_x, surface_y;  // the surface pixel expected there
    } cases[] = {
        {"arena, top", 0, 0, 700, 900, 700, 900, 0, 0, 1, 1},
        {"arena, scrolled down", 0, 200, 700, 900, 700, 900, 10, 20, 11, 221},
        {"arena, bottom corner", 0, 299, 700, 900, 700, 900, 698, 599, 699, 899},
        {"street, scrolled", 2000, 0, 3080, 602, 3080, 601, 5, 7, 2006, 8},
        {"surface narrower than the control is centred", 0, 0, 600, 900, 700, 900, 60, 0, 11, 1},
        {"surface one pixel taller is not shifted", 0, 0, 700, 602, 700, 601, 3, 3, 4, 4},
        {"surface shorter by 3 moves down by 1", 0, 0, 700, 897, 700, 900, 0, 0, 1, 0},
    };
    // With the control at (-1, -1), window (0, 0) shows surface (1, 1), and view_y 200 makes
    // window (10, 20) show (11, 221). A 600-wide surface in a 700-wide control is shifted right by
    // (700 - 600) / 2 = 50, so window x 60 shows surface x 60 - 50 + 1 = 11; a surface 3 shorter
    // moves down by 3 / 2 = 1, while one 1 taller moves by -1 / 2 = 0.
    for (const auto& c : cases) {
        DrawSurface draw;
        draw.Width = c.control_w;
        draw.Height = c.control_h;
        draw.SetSurfaceWidth(c.surface_w);
        draw.SetSurfaceHeight(c.surface_h);
        draw.Initialize();
        CodeSurface(draw);
        Window window(800, 600);
        const Rect viewport{0, 0, 700, 601};
        draw.Present(window.Target(viewport, draw.OriginInWindow(0, 0, c.view_x, c.view_y)));
        EXPECT_EQ(window.At(c.window_x, c.window_y), Coded(c.surface_x, c.surface_y)) << c.label;
        // Nothing right of the viewport (the heads-up panel's place) is written.
        for (int y = 0; y < 600; ++y) ASSERT_EQ(window.At(750, y), Window::kUntouched) << c.label;
    }
}

TEST(Present, StaysInsideTheClipTheControlAndThePicture) {
    DrawSurface draw;
    draw.Width = 10;
    draw.Height = 10;
    draw.SetSurfaceWidth(10);
    draw.SetSurfaceHeight(10);
    draw.Initialize();
    CodeSurface(draw);
    Window window(8, 8);
    // Clip reaches beyond the picture and the control sits partly outside it.
    draw.Present(window.Target({2, 3, 100, 100}, {-1, 1}));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && y >= 3;
            EXPECT_EQ(window.At(x, y), inside ? Coded(x + 1, y - 1) : Window::kUntouched)
                << x << "," << y;
        }
    }
}

TEST(Present, NothingBeforeInitialisation) {
    DrawSurface draw;
    Window window(8, 8);
    // Before Initialize there is no buffer to copy, so the window keeps its marker.
    draw.Present(window.Target({0, 0, 8, 8}, {0, 0}));
    for (const Pixel p : window.pixels) ASSERT_EQ(p, Window::kUntouched);
}

}  // namespace
}  // namespace gfx
