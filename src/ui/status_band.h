// A one-line status band in the game's colours: a dark plate with an orange rule on top, a
// marker at its left (a lit lamp while something runs, a red badge for a failure) and one line
// of text cut to fit. The e-mail form lays it over the foot of its panel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

class Canvas;

enum class BandTone { Busy, Failure };

// Colours of the band, from the menu's palette.
inline constexpr std::uint32_t kBandPlate = 0x160000;
inline constexpr std::uint32_t kBandRule = 0xFF8000;         // the game's orange
inline constexpr std::uint32_t kBandBusyText = 0xFFD628;     // the game's yellow
inline constexpr std::uint32_t kBandFailureText = 0xF6F0E4;  // the game's white
inline constexpr std::uint32_t kBandFailureMark = 0xD61E18;  // the game's red

// Where the parts of a band of the given size go.
struct BandLayout {
    Rect mark;  // the marker's square, left, centred in height
    int textX;  // the text's left edge
    int textW;  // the room the text may take
};
BandLayout LayOutBand(int width, int height);

// The text as the band shows it: whole when it fits `room` pixels in `font`, otherwise cut at
// the last character that leaves room for "..." behind it.
std::string FitBandText(std::string_view text, const Font& font, int room);

// Paints the band over `box` (canvas coordinates); the text is in the game's code page, drawn
// in `font` with the tone's colour.
void DrawStatusBand(Canvas& canvas, const Rect& box, std::string_view text, Font font,
                    BandTone tone);

}  // namespace ui
