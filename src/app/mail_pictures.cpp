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

// Control characters of a server's answer are not drawn; they would show as boxes.
std::string Printable(std::string text) {
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
    return text;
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
    const std::string line = Printable(MailStatusLine());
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

}  // namespace

ui::CustomControl& AddMailStatusBand(ui::Control& form) {
    auto& band = form.Add(std::make_unique<ui::CustomControl>());
    band.SetBounds(kBand.x, kBand.y, kBand.w, kBand.h);
    band.SetVisible(false);
    band.opaque = true;
    band.onPaint = PaintBand;
    return band;
}

ui::CustomControl& AddSentNotice(ui::Control& menu) {
    auto& notice = menu.Add(std::make_unique<ui::CustomControl>());
    notice.SetBounds(kNotice.x, kNotice.y, kNotice.w, kNotice.h);
    notice.SetVisible(false);
    notice.opaque = true;
    notice.onPaint = PaintNotice;
    return notice;
}

}  // namespace kw
