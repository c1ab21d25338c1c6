// Where the old lady's marker goes on the play view's edge while she walks outside the view.
#pragma once

#include <cstdint>
#include <optional>

#include "gfx/surface.h"

namespace kw {

// The marker's place: its top-left corner on the surface, and whether she is above the view
// (the marker sits at the top edge, pointing up) or below it (bottom edge, pointing down).
struct MarkerPlace {
    int x = 0;
    int y = 0;
    bool above = false;
    bool operator==(const MarkerPlace&) const = default;
};

// The marker for her picture (60 x 60, top-left at her_x, her_y on the surface) when `shown` is
// the part of the surface under the view: at the edge nearest to her, under her middle but kept
// within the view's width. None when any of her shows, when nothing is shown, or on a street
// level (only the arena fields are taller than the view).
std::optional<MarkerPlace> PedestrianMarkerPlace(std::int32_t level, int her_x, int her_y,
                                                 const gfx::Rect& shown, int marker_w,
                                                 int marker_h);

}  // namespace kw
