// Brings the window's picture to the display when it has changed.
#include "ui/presenter.h"

namespace ui {

// Painting the whole window to find out whether it changed costs far more than the paint key,
// so an unchanged key skips it; a painting identical to the last one is not shown again.
void Presenter::Present(LoopWindow& window, bool force) {
    const std::uint64_t key = window.PictureKey();
    if (!force && shownKeyValid_ && key == shownKey_) return;
    shownKey_ = key;
    shownKeyValid_ = true;
    const Bitmap& picture = window.Picture();
    if (!force && shown_.pixels == picture.pixels) return;
    shown_ = picture;
    display_.Present(picture);
}

}  // namespace ui
