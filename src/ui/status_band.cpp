// The one-line status band: layout, the fitted text, painting.
#include "ui/status_band.h"

#include <algorithm>

#include "ui/canvas.h"

namespace ui {
namespace {

constexpr int kPad = 6;  // from the band's left edge to the marker, and marker to text

int TextWidth(std::string_view text, const Font& font) {
    int w = 0, h = 0;
    Canvas::MeasureText(text, font, w, h);
    return w;
}

}  // namespace

BandLayout LayOutBand(int width, int height) {
    const int side = std::max(0, std::min(height - 8, 11));
    const Rect mark{kPad, (height - side + 1) / 2, side, side};
    const int textX = mark.x + side + kPad;
    return {mark, textX, std::max(0, width - textX - kPad)};
}

std::string FitBandText(std::string_view text, const Font& font, int room) {
    if (TextWidth(text, font) <= room) return std::string(text);
    std::size_t n = text.size();
    while (n > 0 && TextWidth(std::string(text.substr(0, n)) + "...", font) > room) --n;
    return n == 0 ? std::string() : std::string(text.substr(0, n)) + "...";
}

void DrawStatusBand(Canvas& canvas, const Rect& box, std::string_view text, Font font,
                    BandTone tone) {
    if (box.Empty()) return;
    canvas.FillRect(box, kBandPlate);
    canvas.FillRect({box.x, box.y, box.w, 1}, kBandRule);
    canvas.FillRect({box.x, box.y + 1, box.w, 1}, 0x5C0E0A);  // the plate's lit edge
    const BandLayout at = LayOutBand(box.w, box.h);
    const Rect m{box.x + at.mark.x, box.y + at.mark.y, at.mark.w, at.mark.h};
    if (tone == BandTone::Busy) {
        // A lamp: an orange ring round a yellow light.
        canvas.FillRect(m, kBandRule);
        canvas.FillRect({m.x + 2, m.y + 2, m.w - 4, m.h - 4}, kBandBusyText);
    } else {
        // A red badge with an exclamation mark.
        canvas.FillRect(m, kBandFailureMark);
        const int cx = m.x + m.w / 2;
        canvas.FillRect({cx - 1, m.y + 2, 2, std::max(0, m.h - 7)}, kBandFailureText);
        canvas.FillRect({cx - 1, m.y + m.h - 4, 2, 2}, kBandFailureText);
    }
    font.color = tone == BandTone::Busy ? kBandBusyText : kBandFailureText;
    const std::string shown = FitBandText(text, font, at.textW);
    int w = 0, h = 0;
    Canvas::MeasureText(shown.empty() ? std::string_view(" ") : std::string_view(shown), font, w,
                        h);
    canvas.DrawText(shown, box.x + at.textX, box.y + 1 + (box.h - 1 - h) / 2, font);
}

}  // namespace ui
