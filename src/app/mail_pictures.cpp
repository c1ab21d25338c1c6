// Painting the e-mail form's status band and the "score sent" notice.
#include "app/mail_pictures.h"

#include <iterator>
#include <memory>
#include <string>

#include "flow/game_font.h"
#include "flow/mail_status.h"
#include "flow/score_mail.h"
#include "ui/canvas.h"
#include "ui/status_band.h"

namespace kw {
namespace {

// The main menu's colours: its maroon, the orange of its frames, the gold of its captions.
constexpr std::uint32_t kMaroon = 0x2F0000;
constexpr std::uint32_t kFrameOrange = 0xFF8000;
constexpr std::uint32_t kGold = 0xFFC830;

// The band lies over the notes at the foot of the form's picture, inside its orange rim.
constexpr ui::Rect kBand{6, 244, 392, 19};
constexpr int kRule = 2;
constexpr int kLineHeights[] = {14, 13, 12, 11};

constexpr ui::Rect kNotice{270, 436, 260, 48};
constexpr int kNoticeHeight = 24;

int TextWidth(const std::string& text, const ui::Font& font) {
    int w = 0, h = 0;
    ui::Canvas::MeasureText(text, font, w, h);
    return w;
}

// The largest of the line heights at which the text fits the band's room for text; at the
// smallest the band cuts it with "...".
int LineHeight(const std::string& text, ui::Font font, int room) {
    for (int height : kLineHeights) {
        font.height = height;
        if (TextWidth(text, font) <= room) return height;
    }
    return kLineHeights[std::size(kLineHeights) - 1];
}

void PaintBand(ui::Canvas& canvas) {
    const std::string line = MailStatusLine();
    const bool failed = ScoreMailStatus().Phase() == MailPhase::kFailed;
    ui::Font font{kGameFontName, kLineHeights[0], 0, false, false};
    font.height = LineHeight(line, font, ui::LayOutBand(kBand.w, kBand.h).textW);
    ui::DrawStatusBand(canvas, {0, 0, kBand.w, kBand.h}, line, font,
                       failed ? ui::BandTone::Failure : ui::BandTone::Busy);
}

void PaintNotice(ui::Canvas& canvas) {
    canvas.FillRect({0, 0, kNotice.w, kNotice.h}, kFrameOrange);
    canvas.FillRect({kRule, kRule, kNotice.w - 2 * kRule, kNotice.h - 2 * kRule}, kMaroon);
    const ui::Font font{kGameFontName, kNoticeHeight, kGold, false, false};
    int w = 0, h = 0;
    ui::Canvas::MeasureText("score sent", font, w, h);
    canvas.DrawText("score sent", (kNotice.w - w) / 2, (kNotice.h - h) / 2, font);
}

// A hidden, opaque control over the others of `parent`, painted by `paint`.
ui::CustomControl& AddOverlay(ui::Control& parent, const ui::Rect& at, void (*paint)(ui::Canvas&)) {
    auto& overlay = parent.Add(std::make_unique<ui::CustomControl>());
    overlay.SetBounds(at.x, at.y, at.w, at.h);
    overlay.SetVisible(false);
    overlay.opaque = true;
    overlay.onPaint = paint;
    return overlay;
}

}  // namespace

ui::CustomControl& AddMailStatusBand(ui::Control& form) {
    return AddOverlay(form, kBand, PaintBand);
}

ui::CustomControl& AddSentNotice(ui::Control& menu) {
    return AddOverlay(menu, kNotice, PaintNotice);
}

}  // namespace kw
