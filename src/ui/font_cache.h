// Fonts for the controls: faces found by family (a program's own font files as registered, the
// others through fontconfig), opened once per (file, height), and rendered text kept for reuse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

// Makes `family` draw with the font file at `path` (a program's own face), as long as the file
// exists; nothing is registered with the system.
void RegisterFontFile(const std::string& family, const std::string& path);
// Grows with every registration: sizes measured before it may have changed.
std::uint64_t FontFilesGeneration();

// The font file that draws a family: a registered file when it exists; other families (and a
// registered one whose file is missing) are matched through fontconfig, "Arial" and
// "MS Sans Serif" by Liberation Sans, anything else falling back to a sans face. Empty when
// nothing is found.
std::string FontFileFor(const std::string& family);

// Text drawn in a font: per pixel the coverage (0..255), row by row.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// Renders code-page text; the image is cached and stays valid until the next call.
const TextImage& RenderText(std::string_view text, const Font& font);
// Width and height the text takes; an empty text is as high as the font.
void MeasureText(std::string_view text, const Font& font, int& w, int& h);

}  // namespace ui
