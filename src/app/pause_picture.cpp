// Painting the paused picture over whatever the play view shows.
#include "app/pause_picture.h"

#include <memory>

#include "flow/game_font.h"
#include "ui/canvas.h"

namespace kw {
namespace {

constexpr int kBandHeight = 120;
constexpr std::uint32_t kBandColor = 0x101820;
constexpr std::uint32_t kRuleColor = ui::kYellow;

// Halves the brightness of what lies under the clip, so the frozen play view shows through.
void Dim(ui::Canvas& canvas) {
    const ui::PixelView& target = canvas.Target();
    const ui::Rect& clip = canvas.Clip();
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        std::uint32_t* row = target.Row(y);
        // Shifting each pixel right halves every channel, and the mask clears the bit each channel
        // takes from the one above it: 0xFF8040 becomes 0x7FC020, then 0x7F4020.
        for (int x = clip.x; x < clip.x + clip.w; ++x) row[x] = (row[x] >> 1) & 0x7F7F7F;
    }
}

void DrawCentred(ui::Canvas& canvas, const char* text, int width, int y, const ui::Font& font) {
    int w = 0, h = 0;
    ui::Canvas::MeasureText(text, font, w, h);
    // Only the x is centred; the caller picks the y of the text's top.
    canvas.DrawText(text, (width - w) / 2, y, font);
}

void Paint(ui::Canvas& canvas, int width, int height) {
    Dim(canvas);
    // Centres the band vertically: a 480-pixel view puts its top at 180.
    const int top = (height - kBandHeight) / 2;
    canvas.FillRect({0, top, width, kBandHeight}, kBandColor);
    // Three-pixel rules edge the band at its top and its bottom, inside its 120 pixels.
    canvas.FillRect({0, top, width, 3}, kRuleColor);
    canvas.FillRect({0, top + kBandHeight - 3, width, 3}, kRuleColor);
    const ui::Font title{kGameFontName, 48, ui::kWhite, false, false};
    const ui::Font hint{kGameFontName, 18, ui::kYellow, false, false};
    DrawCentred(canvas, "paused", width, top + 16, title);
    DrawCentred(canvas, "press P to play on", width, top + 80, hint);
}

}  // namespace

ui::CustomControl& AddPausePicture(ui::Control& root, const ui::Rect& over) {
    auto& picture = root.Add(std::make_unique<ui::CustomControl>());
    picture.SetBounds(over.x, over.y, over.w, over.h);
    picture.SetVisible(false);
    // The size is copied into the painter, so it does not depend on `over` after this returns.
    const int width = over.w, height = over.h;
    picture.onPaint = [width, height](ui::Canvas& canvas) { Paint(canvas, width, height); };
    return picture;
}

}  // namespace kw
