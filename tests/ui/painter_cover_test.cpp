// The painter leaves unpainted what an opaque child paints over: a play view redrawn every frame
// does not also repaint the panels beneath it, and the picture stays what a whole painting gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/application.h"
#include "ui/canvas.h"

namespace {

// A control that fills its bounds with one colour and counts the pixels it was let paint.
struct Filler {
    ui::CustomControl& control;
    std::uint32_t colour;
    long painted = 0;

    Filler(ui::Control& parent, const std::string& name, ui::Rect bounds, std::uint32_t c)
        : control(parent.Make<ui::CustomControl>(name)), colour(c) {
        control.SetBounds(bounds.x, bounds.y, bounds.w, bounds.h);
        control.opaque = true;
        control.onPaint = [this](ui::Canvas& canvas) {
            const ui::Rect clip = canvas.Clip();
            painted += static_cast<long>(clip.w) * clip.h;
            canvas.FillRect({0, 0, control.Width(), control.Height()}, colour);
        };
    }
};

struct Window {
    ui::Application app{ui::WindowOptions{.headless = true}};
    Filler back{app.Root(), "back", {0, 0, 800, 600}, 0x202020};
    Filler view{back.control, "view", {100, 50, 400, 300}, 0x00A000};
    Filler badge{view.control, "badge", {10, 10, 20, 20}, 0xFF0000};

    void Paint() {
        back.painted = view.painted = badge.painted = 0;
        app.RenderWindow();
    }
};

TEST(PainterCover, WhatAnOpaqueChildCoversIsNotPaintedBeneathIt) {
    struct Case {
        const char* what;
        std::function<void(Window&)> change;
        long back, view, badge;  // pixels each was let paint
    } cases[] = {
        {"nothing", [](Window&) {}, 0, 0, 0},
        {"the view redrawn: only the view and what lies on it",
         [](Window& w) {
             w.view.colour = 0x00B000;
             ++w.view.control.revision;
         },
         0, 400 * 300 - 20 * 20, 20 * 20},
        {"the badge redrawn: the badge alone", [](Window& w) { ++w.badge.control.revision; }, 0, 0,
         20 * 20},
        {"the view hidden: the back shows there",
         [](Window& w) { w.view.control.SetVisible(false); }, 400 * 300, 0, 0},
        {"the back redrawn: all but what the view covers",
         [](Window& w) {
             w.back.colour = 0x303030;
             ++w.back.control.revision;
         },
         800 * 600 - 400 * 300, 400 * 300 - 20 * 20, 20 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.Paint();
        EXPECT_EQ(w.back.painted, 800 * 600 - 400 * 300) << "the first painting";
        c.change(w);
        w.Paint();
        EXPECT_EQ(w.back.painted, c.back);
        EXPECT_EQ(w.view.painted, c.view);
        EXPECT_EQ(w.badge.painted, c.badge);

        Window fresh;
        c.change(fresh);
        EXPECT_EQ(w.app.RenderWindow().pixels, fresh.app.RenderWindow().pixels)
            << "the same picture as a whole painting";
    }
}

}  // namespace
