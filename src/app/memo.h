// A read-only block of text lines, each centred: the scrolling credits text.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

namespace kw {

class Memo : public ui::Control {
  public:
    using ui::Control::Control;
    void Paint(ui::Canvas& canvas) override;
    void AddPaintState(ui::PaintKey& key) const override;

    // Vertical distance between the tops of two lines, in pixels: 16 for the credits' 13-pixel
    // face, so that all 66 lines of the text fit the memo's 1081 pixels.
    int LineStep() const { return font.height + 3; }

    std::vector<std::string> lines;  // 8-bit text in the game's code page
    ui::Font font;
};

}  // namespace kw
