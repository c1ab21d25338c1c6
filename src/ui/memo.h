// A read-only block of text lines, each centred (a long text shown in a scroll box).
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class Memo : public Control {
  public:
    using Control::Control;
    void Paint(Canvas& canvas) override;
    void AddPaintState(PaintKey& key) const override;

    // Vertical distance between the tops of two lines, in pixels: the face's height plus 3
    // (16 for a 13-pixel face).
    int LineStep() const { return font.height + 3; }

    std::vector<std::string> lines;  // 8-bit text in the game's code page
    Font font;
    // A drop shadow under the letters, as a label's; Label::kNoShadow for none.
    std::uint32_t shadow = Label::kNoShadow;
};

}  // namespace ui
