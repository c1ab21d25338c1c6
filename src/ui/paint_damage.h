// Which parts of the window's picture a painting must redo: every showing control's paint state,
// place and order, compared with those it had at the last painting.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

class PaintDamage {
  public:
    // The areas (window coordinates, within width x height) where painting the tree now may
    // give other pixels than the last painting did; the whole picture the first time.
    std::vector<Rect> Update(const Control& root, int width, int height);

  private:
    struct Seen {
        Rect area;  // on the screen, clipped as painting clips it
        std::uint64_t key = 0;
        std::uint64_t pass = 0;  // the Update that saw it last
    };
    void Walk(const Control& c, int originX, int originY, const Rect& clip, std::size_t order,
              std::vector<Rect>& damage);

    std::unordered_map<const Control*, Seen> seen_;
    std::uint64_t pass_ = 0;
    std::vector<Rect> parts_;  // a control's changed parts, reused
};

// At most `most` areas covering all of `areas`: beyond that, the smallest box around them all.
std::vector<Rect> BoundAreas(std::vector<Rect> areas, std::size_t most);

}  // namespace ui
