// Where the old lady's marker goes on the play view's edge while she walks outside the view.
#include "app/pedestrian_marker.h"

#include <algorithm>

namespace kw {

namespace {

constexpr int kPedestrianSize = 60;  // her picture, `babka` and `babka2`

bool ArenaLevel(std::int32_t level) {
    return level >= 1 && level <= 3;
}

}  // namespace

std::optional<MarkerPlace> PedestrianMarkerPlace(std::int32_t level, int her_x, int her_y,
                                                 const gfx::Rect& shown, int marker_w,
                                                 int marker_h) {
    if (!ArenaLevel(level) || shown.Empty()) return std::nullopt;
    const bool above = her_y + kPedestrianSize <= shown.top;
    const bool below = her_y >= shown.bottom;
    if (!above && !below) return std::nullopt;
    // A view narrower than the marker keeps it at its left edge.
    const int middle = her_x + kPedestrianSize / 2 - marker_w / 2;
    const int x = std::max(shown.left, std::min(middle, shown.right - marker_w));
    const int y = above ? shown.top : shown.bottom - marker_h;
    return MarkerPlace{x, y, above};
}

}  // namespace kw
