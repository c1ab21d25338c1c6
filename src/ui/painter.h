// Paints the window's 800 x 600 picture: the control tree, then the hint as a tooltip by the
// pointer. What reaches the screen, and how, is the display's business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/control.h"
#include "ui/paint_damage.h"

namespace ui {

// The hint shown at the moment ("" for none) and the pointer it is shown by.
struct HintView {
    std::string text;
    int pointerX = -1;
    int pointerY = -1;
};

class Painter {
  public:
    Painter(int width, int height);

    // Paints the tree (laid out already) and the hint over it; the picture stays valid until the
    // next call. Only what changed since the last call is painted again.
    const Bitmap& Paint(Control& root, const HintView& hint);
    // Changes whenever Paint would paint something different.
    static std::uint64_t Key(const Control& root, const HintView& hint);
    // The areas the paintings since the last call may have changed (empty: none).
    std::vector<Rect> TakeChangedAreas();

  private:
    Bitmap frame_;
    PaintDamage damage_;
    HintView shownHint_;  // the tooltip in the picture
    Rect shownHintBox_;
    std::vector<Rect> changed_;
};

}  // namespace ui
