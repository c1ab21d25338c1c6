// Paints the window's 800 x 600 picture: the control tree, then the hint as a tooltip by the
// pointer, into the painter's own bitmap or straight into a frame buffer the display lends. What
// reaches the screen, and how, is the display's business.
#pragma once

#include <cstdint>
#include <optional>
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
    // The same picture painted into a frame of the painter's size lent by the display, whose
    // `generation` changes whenever it is new: a frame other than the one painted last (a new
    // one, or any after painting the own bitmap) gets all of the picture, and so does the own
    // bitmap after a lent frame. False, painting nothing, for a frame of another size.
    bool PaintInto(Control& root, const HintView& hint, const PixelView& frame,
                   std::uint64_t generation);
    // Changes whenever Paint would paint something different.
    static std::uint64_t Key(const Control& root, const HintView& hint);
    // The areas the paintings since the last call may have changed (empty: none).
    std::vector<Rect> TakeChangedAreas();

  private:
    // Paints into `target`: all of the picture when `whole`, else what changed.
    void PaintTo(const PixelView& target, bool whole, Control& root, const HintView& hint);

    Bitmap frame_;
    std::optional<std::uint64_t> lentPainted_;  // the lent frame painted last; none: frame_
    PaintDamage damage_;
    HintView shownHint_;  // the tooltip in the picture
    Rect shownHintBox_;
    std::vector<Rect> changed_;
};

}  // namespace ui
