// The display of headless runs: shows nothing, records what it was given, and hands out only the
// events somebody queued for it.
#pragma once

#include <cstddef>
#include <deque>

#include "ui/display.h"

namespace ui {

class NullDisplay final : public Display {
  public:
    void Present(const Bitmap& picture) override;
    void PresentAreas(const Bitmap& picture, const std::vector<Rect>& changed) override;
    bool WaitEvent(DisplayEvent& event, int timeoutMs) override;
    bool PollEvent(DisplayEvent& event) override;
    void SetCursor(Cursor cursor) override { cursor_ = cursor; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    void SetIcons(const std::vector<std::shared_ptr<const Bitmap>>& icons) override {
        icons_ = icons;
    }
    void Show(bool shown) override { shown_ = shown; }
    // Records the text; nothing is shown, so nothing of the input is lost.
    bool ShowMessageBox(const std::string& text, bool error) override;

    void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool Fullscreen() const override { return fullscreen_; }
    int WindowScale() const override { return 1; }

    void QueueEvent(DisplayEvent event) { events_.push_back(std::move(event)); }

    std::size_t PresentCount() const { return presents_; }
    const Bitmap& LastPicture() const { return last_; }
    // The areas the last picture was said to have changed in.
    const std::vector<Rect>& LastAreas() const { return lastAreas_; }
    Cursor CurrentCursor() const { return cursor_; }
    const std::string& Caption() const { return caption_; }
    const std::vector<std::shared_ptr<const Bitmap>>& Icons() const { return icons_; }
    bool Shown() const { return shown_; }
    const std::vector<std::string>& MessageBoxes() const { return boxes_; }

  private:
    std::deque<DisplayEvent> events_;
    std::size_t presents_ = 0;
    Bitmap last_;
    std::vector<Rect> lastAreas_;
    Cursor cursor_ = Cursor::Arrow;
    std::string caption_;
    std::vector<std::shared_ptr<const Bitmap>> icons_;
    bool shown_ = false;
    std::vector<std::string> boxes_;
    bool fullscreen_ = false;
};

}  // namespace ui
