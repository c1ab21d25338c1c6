// What reaches the window's frame buffer: only the changed areas, scaled as the picture is,
// except when the window's size or surface is new, which redraws everything once.
#include "ui/surface_present.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Copy = ui::SurfacePlan::Copy;

// A single SurfacePresent serves every step in order, so each plan depends on the steps before it.
// The first call, a fresh surface, and a window size different from the last call's send the whole
// picture; other calls send only the changed areas, clipped to the picture.
TEST(SurfacePresent, EachChangeSendsOnlyItsAreasAndANewWindowEverythingOnce) {
    const ui::Rect whole{0, 0, 800, 600};
    const ui::Rect car{100, 200, 40, 30}, clock{720, 10, 60, 20};
    // Each step gives the window size, the changed areas and whether the surface is fresh. It then
    // gives the expected copies as picture-area and window-area pairs, the bars to fill black, the
    // window areas to update, and whether scaling is smoothed.
    struct Step {
        const char* what;
        int windowW, windowH;
        std::vector<ui::Rect> changed;
        bool fresh;
        std::vector<Copy> copies;
        std::vector<ui::Rect> bars;
        std::vector<ui::Rect> updates;
        bool linear;
    } steps[] = {
        {"the first picture, 1x: all of it",
         800,
         600,
         {car},
         true,
         {{whole, whole}},
         {},
         {whole},
         false},
        {"nothing changed: nothing sent", 800, 600, {}, false, {}, {}, {}, false},
        {"two areas changed: those two",
         800,
         600,
         {car, clock},
         false,
         {{car, car}, {clock, clock}},
         {},
         {car, clock},
         false},
        {"an area reaching past the picture: its part inside",
         800,
         600,
         {{790, 590, 50, 50}},
         false,
         {{{790, 590, 10, 10}, {790, 590, 10, 10}}},
         {},
         {{790, 590, 10, 10}},
         false},
        {"an area wholly outside: nothing", 800, 600, {{900, 0, 5, 5}}, false, {}, {}, {}, false},
        {"the window exposed (fresh surface): all again",
         800,
         600,
         {},
         true,
         {{whole, whole}},
         {},
         {whole},
         false},
        {"resized to 2x with bars at the sides: all, bars black",
         1700,
         1200,
         {car},
         false,
         {{whole, {50, 0, 1600, 1200}}},
         {{0, 0, 50, 1200}, {1650, 0, 50, 1200}},
         {{0, 0, 1700, 1200}},
         false},
        {"2x: the area doubled, beside the bar",
         1700,
         1200,
         {car},
         false,
         {{car, {250, 400, 80, 60}}},
         {},
         {{250, 400, 80, 60}},
         false},
        {"fullscreen 1920x1080: all, bars left and right, smoothed",
         1920,
         1080,
         {},
         false,
         {{whole, {240, 0, 1440, 1080}}},
         {{0, 0, 240, 1080}, {1680, 0, 240, 1080}},
         {{0, 0, 1920, 1080}},
         true},
        // At 9/5 a picture pixel covers 1.8 window pixels; smoothing also reads its neighbours,
        // so the car's x 100..140 reaches window x 240 + 179..253 (179 = first pixel whose
        // centre, mapped back, lies past picture x 99), y 200..230 reaches 359..415.
        {"1.8x, two areas changed: the parts of the window they reach, smoothed",
         1920,
         1080,
         {car, clock},
         false,
         {{car, {419, 359, 74, 56}}, {clock, {1535, 17, 110, 38}}},
         {},
         {{419, 359, 74, 56}, {1535, 17, 110, 38}},
         true},
        {"1.8x, nothing changed: nothing", 1920, 1080, {}, false, {}, {}, {}, true},
        {"back to 800x600: all once", 800, 600, {}, false, {{whole, whole}}, {}, {whole}, false},
    };
    // The object remembers the last window size, so "resized" and "back to 800x600" send
    // everything even though fresh is false.
    ui::SurfacePresent present;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        // The picture is 800x600 in every step. In a 1700x1200 window the scale is 2 because 1200
        // / 600 = 2, so the picture is 1600 wide with (1700 - 1600) / 2 = 50 on each side. In a
        // 1920x1080 window the scale is 1080 / 600 = 1.8, giving 1440 wide with 240 bars, and that
        // scale is not whole, so linear is true.
        const ui::SurfacePlan plan =
            present.Plan(st.windowW, st.windowH, 800, 600, st.changed, st.fresh);
        EXPECT_EQ(plan.copies, st.copies);
        EXPECT_EQ(plan.bars, st.bars);
        EXPECT_EQ(plan.updates, st.updates);
        EXPECT_EQ(plan.linear, st.linear);
    }
}

}  // namespace
