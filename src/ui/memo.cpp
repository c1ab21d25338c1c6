// Painting of a memo: background in the control's colour, lines centred.
#include "ui/memo.h"

#include "ui/canvas.h"
#include "ui/paint_key.h"

namespace ui {

void Memo::Paint(Canvas& canvas) {
    canvas.FillRect({0, 0, Width(), Height()}, color);
    const int step = LineStep();
    const ui::Rect clip = canvas.Clip();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int y = static_cast<int>(i) * step;
        // Only the lines inside the clip, since the text is much taller than its view.
        if (canvas.OriginY() + y + step < clip.y || canvas.OriginY() + y > clip.y + clip.h)
            continue;
        if (lines[i].empty()) continue;
        int w = 0, h = 0;
        Canvas::MeasureText(lines[i], font, w, h);
        if (shadow != Label::kNoShadow) {
            Font dark = font;
            dark.color = shadow;
            const int d = Label::ShadowOffset(font.height);
            canvas.DrawText(lines[i], (Width() - w) / 2 + d, y + d, dark);
        }
        canvas.DrawText(lines[i], (Width() - w) / 2, y, font);
    }
}

void Memo::AddPaintState(PaintKey& key) const {
    Control::AddPaintState(key);
    key.Add(lines.size());
    for (const std::string& line : lines) key.Add(line);
    key.Add(font);
    key.Add(shadow);
}

}  // namespace ui
