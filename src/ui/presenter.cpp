// Brings the window's picture to the display when it has changed.
#include "ui/presenter.h"

namespace ui {

// Painting the window to find out whether it changed costs far more than the paint key, so an
// unchanged key skips it; a painting that changed no part is not shown again. A lent frame is
// asked for only after the key, which readied the window: nothing between may reach the display.
void Presenter::Present(LoopWindow& window, bool force) {
    const std::uint64_t key = window.PictureKey();
    if (!force && shownKeyValid_ && key == shownKey_) return;
    shownKey_ = key;
    shownKeyValid_ = true;
    std::vector<Rect> changed;
    if (const std::optional<LentFrame> lent = display_.LendFrame();
        lent && window.PaintInto(lent->view, lent->generation)) {
        if (!window.TakeChangedAreas(changed) || force)
            changed = {Rect{0, 0, lent->view.width, lent->view.height}};
        if (!changed.empty()) display_.PresentLent(changed);
        return;
    }
    const Bitmap& picture = window.Picture();
    if (!window.TakeChangedAreas(changed) || force)
        changed = {Rect{0, 0, picture.width, picture.height}};
    if (changed.empty()) return;
    display_.PresentAreas(picture, changed);
}

}  // namespace ui
