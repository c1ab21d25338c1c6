// Painting the e-mail form's status band and the "score sent" notice.
#include "app/mail_pictures.h"

#include <memory>
#include <string>

#include "flow/game_font.h"
#include "flow/mail_status.h"
#include "flow/score_mail.h"
#include "ui/canvas.h"

namespace kw {
namespace {

// The main menu's colours: its maroon, the orange of its frames, the gold of its captions.
constexpr std::uint32_t kMaroon = 0x2F0000;
constexpr std::uint32_t kFrameOrange = 0xFF8000;
constexpr std::uint32_t kGold = 0xFFC830;
constexpr std::uint32_t kFailureText = 0xFFA080;

// The band lies over the bottom of the form's picture (400 x 265 at 2, 2), inside the picture's
// own orange frame, which is 2 pixels wide.
constexpr ui::Rect kBand{4, 245, 396, 20};
constexpr int kBandMargin = 8;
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

// The largest of the line heights at which the text fits the width; at the smallest, the
// text is cut and ends in "...".
void FitLine(std::string& text, ui::Font& font, int width) {
    for (int height : kLineHeights) {
        font.height = height;
        if (TextWidth(text, font) <= width) return;
    }
    while (!text.empty() && TextWidth(text + "...", font) > width) text.pop_back();
    text += "...";
}

void PaintBand(ui::Canvas& canvas) {
    const std::string line = MailStatusLine();
    canvas.FillRect({0, 0, kBand.w, kBand.h}, kMaroon);
    canvas.FillRect({0, 0, kBand.w, kRule}, kFrameOrange);
    if (line.empty()) return;
    const bool failed = ScoreMailStatus().Phase() == MailPhase::kFailed;
    ui::Font font{kGameFontName, kLineHeights[0], failed ? kFailureText : kGold, false, false};
    std::string shown = Printable(line);
    FitLine(shown, font, kBand.w - 2 * kBandMargin);
    int w = 0, h = 0;
    ui::Canvas::MeasureText(shown, font, w, h);
    canvas.DrawText(shown, kBandMargin, kRule + (kBand.h - kRule - h) / 2, font);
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
