// The message box drawn inside the game window: the text and one OK button over the dimmed
// window, with pictures built into the program (so it shows even without data/). Messages that
// come while one is showing wait their turn.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/control.h"
#include "ui/nine_slice.h"

namespace ui {

// The box's pictures; any of them may be missing (the box then draws plain shapes).
struct MessageBoxArt {
    // A frame cut in nine: corners of a third of its size each, the edges and the middle tiled.
    // Pixels of kMessageBoxKey let the window show through.
    std::shared_ptr<const Bitmap> frame;
    std::shared_ptr<const Bitmap> ok;         // the OK button at rest
    std::shared_ptr<const Bitmap> okPressed;  // held down (or under the pointer)
};
inline constexpr std::uint32_t kMessageBoxKey = kFrameKey;

class MessageBox {
  public:
    static constexpr int kMaxTextWidth = 440;

    explicit MessageBox(MessageBoxArt art = {}, int windowWidth = 800, int windowHeight = 600)
        : art_(std::move(art)), windowW_(windowWidth), windowH_(windowHeight) {}

    // Queues a message (text in the game's code page); the first one queued shows at once.
    void Push(std::string text);
    bool Open() const { return !queue_.empty(); }
    const std::string& Text() const { return queue_.front(); }
    // OK: the message showing goes, the next one (if any) shows.
    void Dismiss();
    void DismissAll() { queue_.clear(); }

    // A key held when the box opened presses OK only after it was let go and pressed again.
    void HoldOver(int scancode) { heldOver_.insert(scancode); }
    // Enter, Space and Esc press OK; nothing else does anything.
    void Key(int scancode, bool down);
    // A left press and release both on the button press OK; the pointer over it lights it.
    void MouseButton(int x, int y, bool down);
    void MouseMove(int x, int y);

    // Where the box and its button lie in the window (centred), for the message showing.
    Rect Bounds() const;
    Rect OkBounds() const;
    // Draws the box (and dims the window beneath) into the window's picture.
    void Paint(Bitmap& picture) const;
    // Changes whenever Paint would draw something different.
    std::uint64_t PaintState() const;

  private:
    std::vector<std::string> Lines() const;
    int LineHeight() const;
    int ButtonWidth() const;
    int ButtonHeight() const;
    void PaintFrame(Bitmap& picture, const Rect& box) const;
    void PaintButton(Bitmap& picture, const Rect& button) const;

    MessageBoxArt art_;
    std::deque<std::string> queue_;
    std::set<int> heldOver_;
    bool pressed_ = false;  // the left button went down on OK
    bool hover_ = false;    // the pointer is over OK
    int windowW_, windowH_;
};

}  // namespace ui
