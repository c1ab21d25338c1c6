// The display of headless runs: records instead of showing.
#include "ui/null_display.h"

namespace ui {

void NullDisplay::Present(const Bitmap& picture) {
    PresentAreas(picture, {Rect{0, 0, picture.width, picture.height}});
}

void NullDisplay::PresentAreas(const Bitmap& picture, const std::vector<Rect>& changed) {
    ++presents_;
    last_ = picture;
    lastAreas_ = changed;
}

bool NullDisplay::WaitEvent(DisplayEvent& event, int /*timeoutMs*/) {
    return PollEvent(event);  // nothing else will come, so there is nothing to wait for
}

bool NullDisplay::PollEvent(DisplayEvent& event) {
    if (events_.empty()) return false;
    event = std::move(events_.front());
    events_.pop_front();
    return true;
}

bool NullDisplay::ShowMessageBox(const std::string& text, bool /*error*/) {
    boxes_.push_back(text);
    return false;
}

}  // namespace ui
