// The in-window message box: layout of the wrapped text and the button, input, painting.
#include "ui/message_box.h"

#include <SDL_scancode.h>

#include <algorithm>

#include "ui/canvas.h"
#include "ui/nine_slice.h"
#include "ui/paint_key.h"

namespace ui {
namespace {

// Used on all four sides in Bounds, and the first text line starts this far below the box's top.
// The button, though, sits only kPadding * 3 / 4 (19) above the box's bottom.
constexpr int kPadding = 26;    // from the frame's outer edge to the text
constexpr int kButtonGap = 16;  // between the text and the button
// The box is at least this wide unless the window is narrower, because Bounds applies the window's
// width last.
constexpr int kMinWidth = 260;
constexpr std::uint32_t kTextColor = 0xF6F0E4;  // the game's white
constexpr std::uint32_t kPlate = 0x280403;      // the frame's middle when it has no picture
constexpr std::uint32_t kRim = 0xFF8000;        // the game's orange
constexpr std::uint32_t kPressedFace = 0x96280C;
constexpr std::uint32_t kTextShadow = 0x120000;  // under the letters, as on the screens' labels
// The shadow rectangle is offset by this much in both x and y.
constexpr int kDropShadow = 5;                   // the box's shadow on the dimmed window

// Built on the first call. Measuring (TextWidth, LineHeight) and drawing both use this one face,
// so wrapped widths match what is drawn.
const Font& TextFont() {
    static const Font font{"MS Sans Serif", 13, kTextColor, false, false};
    return font;
}

// Only the width is kept; line height comes from LineHeight instead.
int TextWidth(const std::string& text) {
    int w = 0, h = 0;
    Canvas::MeasureText(text, TextFont(), w, h);
    return w;
}

// Breaks one paragraph into lines no wider than the box allows: at spaces where it can, inside a
// word (a long path, say) where it must.
void WrapParagraph(const std::string& paragraph, std::vector<std::string>& lines) {
    // Holds the words gathered for the line being built. It is pushed only when the next word will
    // not fit, or at the end.
    std::string line;
    std::size_t pos = 0;
    // The <= runs one more pass after the last space, so the final word is handled. An empty
    // paragraph takes one pass and yields one empty line.
    while (pos <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', pos);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(pos, end - pos);
        // Two spaces in a row give an empty word, so the extra space is kept in the candidate.
        std::string candidate = line.empty() ? word : line + ' ' + word;
        if (TextWidth(candidate) <= MessageBox::kMaxTextWidth) {
            line = std::move(candidate);
        } else {
            // The line so far goes out full; the word that did not fit starts over on its own.
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // A word too wide by itself is cut into the longest prefixes that fit, each on its own
            // line. This repeats until the rest fits or one character is left. A prefix is never
            // shorter than one character, even if that one does not fit.
            while (TextWidth(word) > MessageBox::kMaxTextWidth && word.size() > 1) {
                std::size_t fit = word.size() - 1;
                while (fit > 1 && TextWidth(word.substr(0, fit)) > MessageBox::kMaxTextWidth) --fit;
                lines.push_back(word.substr(0, fit));
                word.erase(0, fit);
            }
            // The rest of a cut word starts the new line, and later words may join it.
            line = std::move(word);
        }
        // Steps past the space. After the last word this is size + 1, which ends the loop.
        pos = end + 1;
    }
    // The line in progress is always pushed, so each paragraph gives at least one line.
    lines.push_back(line);
}

// Each channel becomes c/2 + c/8, worked on all three bytes at once; the masks drop bits shifted
// in from the neighbouring channel. Example: a channel of 0xFF becomes 0x7F + 0x1F = 0x9E. The top
// byte comes out 0.
std::uint32_t Dim(std::uint32_t c) {
    return ((c >> 1) & 0x7F7F7F) + ((c >> 3) & 0x1F1F1F);  // about 5/8 of the light
}

}  // namespace

void MessageBox::Push(std::string text) {
    queue_.push_back(std::move(text));
}

// Clears pressed_ so a press begun on the old message's button does not carry over to the next
// one. hover_ is left until the next mouse move.
void MessageBox::Dismiss() {
    if (!queue_.empty()) queue_.pop_front();
    pressed_ = false;
}

// A release only ends a hold-over for that key; only a press can dismiss.
void MessageBox::Key(int scancode, bool down) {
    if (!down) {
        heldOver_.erase(scancode);
        return;
    }
    // A key in heldOver_ is ignored until its release erases it. So the Enter that raised the box
    // cannot also close it.
    if (heldOver_.count(scancode)) return;  // still the press from before the box
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_ESCAPE:
            Dismiss();
            break;
        default:
            break;
    }
}

void MessageBox::MouseButton(int x, int y, bool down) {
    // Open() is tested first, so the hit test never lays out an empty queue. The mouse button's
    // identity is not checked.
    const bool onOk = Open() && OkBounds().Contains(x, y);
    if (down) {
        pressed_ = onOk;
        return;
    }
    // Releasing anywhere cancels the press; it dismisses only if both the press and the release
    // were on OK.
    const bool click = pressed_ && onOk;
    pressed_ = false;
    if (click) Dismiss();
}

void MessageBox::MouseMove(int x, int y) {
    hover_ = Open() && OkBounds().Contains(x, y);
}

// Splits the showing text at '\n', dropping one trailing '\r' from each piece, and wraps each
// piece. Example: "a\n\nb" gives "a", "" and "b", a blank line between two lines.
std::vector<std::string> MessageBox::Lines() const {
    std::vector<std::string> lines;
    if (!Open()) return lines;
    const std::string& text = Text();
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(pos, end - pos);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        WrapParagraph(paragraph, lines);
        pos = end + 1;
    }
    return lines;
}

// "Ag" measures both a capital's height and a descender. The result is at least 1 even if the
// measurement gives 0.
int MessageBox::LineHeight() const {
    int w = 0, h = 0;
    Canvas::MeasureText("Ag", TextFont(), w, h);
    return std::max(h, 1);
}

// The picture's size when there is one; otherwise an 80 x 26 drawn button.
int MessageBox::ButtonWidth() const {
    return art_.ok ? art_.ok->width : 80;
}

int MessageBox::ButtonHeight() const {
    return art_.ok ? art_.ok->height : 26;
}

Rect MessageBox::Bounds() const {
    const std::vector<std::string> lines = Lines();
    int textW = 0;
    for (const std::string& line : lines) textW = std::max(textW, TextWidth(line));
    const int contentW = std::max(textW, ButtonWidth());
    const int boxW = std::min(windowW_, std::max(kMinWidth, contentW + 2 * kPadding));
    const int textH = static_cast<int>(lines.size()) * LineHeight();
    const int boxH = std::min(windowH_, 2 * kPadding + textH + kButtonGap + ButtonHeight());
    return {(windowW_ - boxW) / 2, (windowH_ - boxH) / 2, boxW, boxH};
}

Rect MessageBox::OkBounds() const {
    const Rect box = Bounds();
    const int w = ButtonWidth(), h = ButtonHeight();
    // Centred across the box. With the box at full size, the text ends 23 pixels above the button:
    // kButtonGap plus the 7 that kPadding leaves over 3/4 of itself.
    return {box.x + (box.w - w) / 2, box.y + box.h - kPadding * 3 / 4 - h, w, h};
}

void MessageBox::PaintFrame(Bitmap& picture, const Rect& box) const {
    const Bitmap* frame = art_.frame.get();
    // With no picture, or one too small to cut in thirds, the frame is a 2-pixel orange rim around
    // a plate fill.
    if (!frame || frame->width < 3 || frame->height < 3) {
        Canvas canvas(picture);
        canvas.FillRect(box, kRim);
        canvas.FillRect({box.x + 2, box.y + 2, box.w - 4, box.h - 4}, kPlate);
        return;
    }
    Canvas canvas(picture);
    DrawNineSlice(canvas, *frame, box);
}

void MessageBox::PaintButton(Bitmap& picture, const Rect& button) const {
    Canvas canvas(picture);
    const bool lit = pressed_ || hover_;
    // The pressed picture is used only when it exists; otherwise the rest picture shows even when
    // lit.
    const Bitmap* art = lit && art_.okPressed ? art_.okPressed.get() : art_.ok.get();
    if (art) {
        canvas.DrawBitmap(*art, button.x, button.y, true, kMessageBoxKey);
        return;
    }
    // The drawn button has a 1-pixel rim and a face that turns dark red when lit, with "OK"
    // centred by its measured size.
    canvas.FillRect(button, kRim);
    canvas.FillRect({button.x + 1, button.y + 1, button.w - 2, button.h - 2},
                    lit ? kPressedFace : kPlate);
    int w = 0, h = 0;
    Canvas::MeasureText("OK", TextFont(), w, h);
    canvas.DrawText("OK", button.x + (button.w - w) / 2, button.y + (button.h - h) / 2, TextFont());
}

void MessageBox::Paint(Bitmap& picture) const {
    if (!Open()) return;
    // The whole window is dimmed first, so the shadow and box are drawn over the darkened picture.
    for (std::uint32_t& p : picture.pixels) p = Dim(p);
    const Rect box = Bounds();
    // The box lifted off the window: its shadow falls down and to the right.
    const Rect shade = Intersect({box.x + kDropShadow, box.y + kDropShadow, box.w, box.h},
                                 {0, 0, picture.width, picture.height});
    // The shadow, already dimmed once, is dimmed twice more, to about a quarter of the light.
    // Clipping it to the picture keeps the loop inside the pixels when the box reaches the
    // window's edge.
    for (int y = shade.y; y < shade.y + shade.h; ++y)
        for (int x = shade.x; x < shade.x + shade.w; ++x)
            picture.Row(y)[x] = Dim(Dim(picture.Row(y)[x]));
    PaintFrame(picture, box);
    Canvas canvas(picture);
    canvas.Enter(box.x, box.y, box.w, box.h);
    int y = kPadding;
    const int lineH = LineHeight();
    Font shadow = TextFont();
    shadow.color = kTextShadow;
    for (const std::string& line : Lines()) {
        // Each line is centred on its own. The shadow copy is drawn first, one pixel down and
        // right, so the letters cover it.
        const int x = (box.w - TextWidth(line)) / 2;
        canvas.DrawText(line, x + 1, y + 1, shadow);
        canvas.DrawText(line, x, y, TextFont());
        y += lineH;
    }
    PaintButton(picture, OkBounds());
}

// Hover and press go in as one bit, matching PaintButton's single lit look. The queue length
// counts even though waiting messages are not drawn.
std::uint64_t MessageBox::PaintState() const {
    PaintKey key;
    key.Add(static_cast<std::uint64_t>(queue_.size()));
    if (Open()) key.Add(std::string_view(Text()));
    key.Add(static_cast<std::uint64_t>(pressed_ || hover_));
    return key.Value();
}

}  // namespace ui
