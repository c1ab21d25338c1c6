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

    // Vertical distance between the tops of two lines, in pixels.
    int LineStep() const { return font.height + (font.height + 3) / 4; }

    std::vector<std::string> lines;  // 8-bit text in the game's code page
    ui::Font font;
};

}  // namespace kw
