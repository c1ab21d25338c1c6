// The old lady's marker on the play view's edge: where it goes for her place on the arena field
// and the view's scroll position, and when there is none.
#include "app/pedestrian_marker.h"

#include <gtest/gtest.h>

#include <optional>

#include "gfx/frame_clip.h"

namespace {

using kw::MarkerPlace;

// The arena view: the scroll box's client area inside its 1-pixel bars, over the 700 x 900
// field placed at (-1, -1); the marker's pictures are 32 x 44.
constexpr int kClientW = 699, kClientH = 600;
constexpr int kMarkerW = 32, kMarkerH = 44;

gfx::Rect ArenaView(int view_y) {
    return gfx::ViewOnSurface(0, view_y, kClientW, kClientH, -1, -1, 700, 900, 700, 900);
}

struct Case {
    const char* what;
    int level;
    int her_x, her_y;  // top-left of her 60 x 60 picture on the field
    int view_y;        // the view's vertical scroll position
    std::optional<MarkerPlace> expected;
};

const Case kCases[] = {
    // The view at the top shows field rows 1..600.
    {"in the middle of the view", 1, 300, 230, 0, std::nullopt},
    {"her last row in the view", 1, 300, 600, 0, std::nullopt},
    {"just below the view", 1, 300, 601, 0, MarkerPlace{314, 557, false}},
    {"escaping at the bottom", 3, 300, 780, 0, MarkerPlace{314, 557, false}},
    {"below the view scrolled down a little", 2, 100, 700, 50, MarkerPlace{114, 607, false}},
    // The view scrolled to the bottom shows field rows 300..899.
    {"just above the view", 2, 300, 240, 299, MarkerPlace{314, 300, true}},
    {"her first row in the view", 2, 300, 241, 299, std::nullopt},
    {"at her start above the view", 1, 300, 230, 299, MarkerPlace{314, 300, true}},
    // Under her middle, but never past the view's sides.
    {"clamped at the left end", 1, -20, 700, 0, MarkerPlace{1, 557, false}},
    {"just inside the left end", 1, -12, 700, 0, MarkerPlace{2, 557, false}},
    {"clamped at the right end", 1, 680, 230, 299, MarkerPlace{668, 300, true}},
    // Only the arena fields are taller than the view.
    {"a street level", 4, 300, 700, 0, std::nullopt},
    {"the last street level", 6, 300, 230, 299, std::nullopt},
    {"no level (the main menu)", 0, 300, 700, 0, std::nullopt},
};

TEST(PedestrianMarker, PlaceOnTheViewsEdge) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kw::PedestrianMarkerPlace(c.level, c.her_x, c.her_y, ArenaView(c.view_y),
                                            kMarkerW, kMarkerH),
                  c.expected);
    }
}

TEST(PedestrianMarker, NoneWhileNothingIsShown) {
    EXPECT_EQ(kw::PedestrianMarkerPlace(1, 300, 700, gfx::Rect{}, kMarkerW, kMarkerH),
              std::nullopt);
}

}  // namespace
