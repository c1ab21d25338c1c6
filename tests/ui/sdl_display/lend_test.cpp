// The real window lends its frame buffer at 1x: the same buffer while nothing else wrote into it
// or replaced it, a new generation once something did, none while it is not the picture's size.
// Runs on SDL's dummy video driver, whose window frame buffer is plain memory.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "ui/sdl_display.h"

namespace {

constexpr int kW = 200, kH = 150;

TEST(SdlDisplayLend, LendsTheFrameBufferUntilSomethingElseWroteIntoItOrReplacedIt) {
    ui::SdlDisplay display(kW, kH, 1, false);
    display.Show(true);  // a hidden window is made fullscreen only once it shows
    struct Step {
        const char* what;
        std::function<void()> happen;
        bool lent;
        bool newGeneration;  // than the last frame lent
    } steps[] = {
        {"the first lend", [] {}, true, true},
        {"lent again, nothing between", [] {}, true, false},
        {"the lent frame shown",
         [&] {
             display.PresentLent({ui::Rect{0, 0, kW, kH}});
         },
         true, false},
        {"a picture copied in (a message box over the window)",
         [&] { display.Present(ui::Bitmap(kW, kH, 0x123456)); }, true, true},
        {"the window exposed",
         [&] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             SDL_PushEvent(&e);
             ui::DisplayEvent got;
             while (display.PollEvent(got)) {
             }
         },
         true, true},
        {"fullscreen: the buffer is the screen's size", [&] { display.SetFullscreen(true); }, false,
         false},
        {"a window again", [&] { display.SetFullscreen(false); }, true, true},
    };
    std::optional<std::uint64_t> last;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.happen();
        const std::optional<ui::LentFrame> frame = display.LendFrame();
        ASSERT_EQ(frame.has_value(), st.lent);
        if (!frame) continue;
        EXPECT_EQ(frame->view.width, kW);
        EXPECT_EQ(frame->view.height, kH);
        EXPECT_GE(frame->view.pitch, static_cast<std::ptrdiff_t>(kW * sizeof(std::uint32_t)));
        EXPECT_EQ(last != frame->generation, st.newGeneration);
        last = frame->generation;
    }
}

// What is painted into the lent frame is what the window shows: a picture copied in lands in
// the same buffer, and only the areas said to have changed count as sent on.
TEST(SdlDisplayLend, TheLentFrameIsTheBufferThePicturesGoTo) {
    ui::SdlDisplay display(kW, kH, 1, false);
    display.Present(ui::Bitmap(kW, kH, 0x00A0B0));
    std::optional<ui::LentFrame> frame = display.LendFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->view.Row(0)[0] & 0xFFFFFF, 0x00A0B0u);
    EXPECT_EQ(frame->view.Row(kH - 1)[kW - 1] & 0xFFFFFF, 0x00A0B0u);

    const ui::PresentCounts before = display.Counts();
    display.PresentLent({ui::Rect{0, 0, 10, 10}, ui::Rect{20, 30, 5, 4}});
    const ui::PresentCounts fresh = display.Counts();
    EXPECT_EQ(fresh.presents - before.presents, 1u);
    EXPECT_EQ(fresh.pixels - before.pixels, static_cast<std::uint64_t>(kW) * kH)
        << "a new generation is sent on whole";

    frame = display.LendFrame();
    ASSERT_TRUE(frame);
    display.PresentLent(
        {ui::Rect{0, 0, 10, 10}, ui::Rect{20, 30, 5, 4}, ui::Rect{kW - 2, 0, 9, 1}});
    const ui::PresentCounts after = display.Counts();
    EXPECT_EQ(after.presents - fresh.presents, 1u);
    EXPECT_EQ(after.pixels - fresh.pixels, 100u + 20u + 2u) << "the areas, within the window";
}

}  // namespace
