// The controls: tree bookkeeping, geometry, editing and how each kind paints itself.
#include "ui/control.h"

#include <algorithm>

#include "ui/canvas.h"
#include "ui/font_cache.h"
#include "ui/nine_slice.h"

namespace ui {
namespace {

// The four tones of the 3D borders, lightest first; buttons and the sunken border each use them in
// two nested rings.
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kLight = 0xE3E3E3;
constexpr std::uint32_t kShadow = 0xA0A0A0;
constexpr std::uint32_t kDarkShadow = 0x696969;

// The bottom and right edges are painted last, so they own the bottom-left and top-right corners;
// an empty rectangle draws nothing.
void Frame(Canvas& c, const Rect& r, std::uint32_t topLeft, std::uint32_t bottomRight) {
    if (r.w <= 0 || r.h <= 0) return;
    c.FillRect({r.x, r.y, r.w, 1}, topLeft);
    c.FillRect({r.x, r.y, 1, r.h}, topLeft);
    c.FillRect({r.x, r.y + r.h - 1, r.w, 1}, bottomRight);
    c.FillRect({r.x + r.w - 1, r.y, 1, r.h}, bottomRight);
}

// The two-pixel sunken border of edit and list boxes.
void SunkenBorder(Canvas& c, int w, int h) {
    Frame(c, {0, 0, w, h}, kShadow, kHighlight);
    Frame(c, {1, 1, w - 2, h - 2}, kDarkShadow, kLight);
}

// Text as disabled controls show it: embossed grey.
void DrawDisabledText(Canvas& c, std::string_view text, int x, int y, Font font) {
    // The white copy, one pixel down and right, is drawn first, so the grey copy on top leaves
    // only a white edge showing; font is a copy, so the caller's colour is untouched.
    font.color = kHighlight;
    c.DrawText(text, x + 1, y + 1, font);
    font.color = kShadow;
    c.DrawText(text, x, y, font);
}

// Can be negative when the text is wider than the box: Center with width 50 and text 70 gives -10,
// and the clip cuts both sides.
int AlignedX(Align a, int width, int textWidth) {
    switch (a) {
        case Align::Center:
            return (width - textWidth) / 2;
        case Align::Right:
            return width - textWidth;
        case Align::Left:
            break;
    }
    return 0;
}

}  // namespace

Control::Control(std::string name) : name_(std::move(name)) {}
Control::~Control() = default;

// Depth first, a control before its children, children in order; the first match wins, so a later
// duplicate name is never found, and an empty name matches nothing.
Control* Control::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Control* found = c->Find(name)) return found;
    return nullptr;
}

// True only when this control and every ancestor are visible; Usable applies the same rule to
// enabled.
bool Control::Showing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

bool Control::Usable() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled) return false;
    return true;
}

// Adds each ancestor's position, the root's included, plus the shift ChildOffset reports, so a
// child at top 10 in a ScrollBox scrolled down by 30 lands 20 pixels above the box's top.
Rect Control::ScreenRect() const {
    int x = left_, y = top_;
    for (const Control* p = parent_; p; p = p->parent_) {
        int dx = 0, dy = 0;
        p->ChildOffset(dx, dy);
        x += p->left_ + dx;
        y += p->top_ + dy;
    }
    return {x, y, width_, height_};
}

// The base control paints nothing, so whatever lies under it shows through.
void Control::Paint(Canvas&) {}

// Background first, then either the nine-slice frame or the bevel, never both; the caption is
// centred over the whole panel, border included.
void Panel::Paint(Canvas& canvas) {
    canvas.FillRect({0, 0, Width(), Height()}, color);
    if (frame)
        DrawNineSlice(canvas, *frame, {0, 0, Width(), Height()});
    else
        canvas.DrawBevel({0, 0, Width(), Height()}, bevel);
    if (!caption.empty()) {
        int w = 0, h = 0;
        Canvas::MeasureText(caption, font, w, h);
        canvas.DrawText(caption, (Width() - w) / 2, (Height() - h) / 2, font);
    }
}

void Label::MeasureCaption(std::string_view text, int& w, int& h) {
    const Font& m = measuredFont_;
    // Measures again only when nothing has been measured yet (measuredW_ < 0), or when the text,
    // face, height, bold, underline or font files' generation changes; the colour is not compared.
    if (measuredW_ < 0 || measuredGeneration_ != FontFilesGeneration() || text != measuredText_ ||
        font.name != m.name || font.height != m.height || font.bold != m.bold ||
        font.underline != m.underline) {
        Canvas::MeasureText(text, font, measuredW_, measuredH_);
        measuredText_ = text;
        measuredFont_ = font;
        measuredGeneration_ = FontFilesGeneration();
    }
    w = measuredW_, h = measuredH_;
}

void Label::UpdateLayout() {
    if (autoSize) {
        int w = 0, h = 0;
        // An empty caption keeps the height of one line.
        MeasureCaption(caption.empty() ? std::string_view(" ") : caption, w, h);
        if (caption.empty()) w = 0;
        // The shadow lies beside and below the letters, inside the bounds.
        w += ShadowRoom();
        h += ShadowRoom();
        // A right-aligned label keeps its right edge: Left 100 and Width 50 shrinking to 30 moves
        // Left to 120.
        if (alignment == Align::Right) SetLeft(Left() + Width() - w);
        SetWidth(w);
        SetHeight(h);
    }
    // Bottom alignment runs after auto-sizing and uses the height just set: the label spans the
    // parent's client width and sits on its bottom edge.
    if (alignBottom && Parent()) {
        Rect client = Parent()->ClientRect();
        SetLeft(client.x);
        SetWidth(client.w);
        SetTop(client.y + client.h - Height());
    }
}

void Label::Paint(Canvas& canvas) {
    if (!transparent) canvas.FillRect({0, 0, Width(), Height()}, color);
    if (caption.empty()) return;
    int w = 0, h = 0;
    Canvas::MeasureText(caption, font, w, h);
    // An auto-sized label has the shadow's room at its right: the letters align without it.
    int x = AlignedX(alignment, Width() - (autoSize ? ShadowRoom() : 0), w);
    // The shadow is drawn ShadowRoom pixels right and down, before the letters, so they cover
    // where the two overlap; a disabled label gets no shadow, only embossed grey.
    if (Usable() && shadow != kNoShadow) {
        Font dark = font;
        dark.color = shadow;
        const int d = ShadowRoom();
        canvas.DrawText(caption, x + d, d, dark);
    }
    if (Usable())
        canvas.DrawText(caption, x, 0, font);
    else
        DrawDisabledText(canvas, caption, x, 0, font);
}

// Counts as opaque only when the placed image reaches all four edges; a stretched one always
// counts, and a keyed one never does.
bool Picture::Opaque() const {
    if (!picture || transparent) return false;
    if (stretch) return true;
    int x = center ? (Width() - picture->width) / 2 : 0;
    int y = center ? (Height() - picture->height) / 2 : 0;
    return x <= 0 && y <= 0 && x + picture->width >= Width() && y + picture->height >= Height();
}

void Picture::Paint(Canvas& canvas) {
    if (!picture || picture->Empty()) return;
    if (stretch) {
        canvas.DrawBitmapStretched(*picture, {0, 0, Width(), Height()}, transparent,
                                   transparentColor);
        return;
    }
    // A centred picture larger than the control gets negative offsets, so the clip crops it evenly
    // on both sides.
    int x = center ? (Width() - picture->width) / 2 : 0;
    int y = center ? (Height() - picture->height) / 2 : 0;
    canvas.DrawBitmap(*picture, x, y, transparent, transparentColor);
}

void Edit::Insert(std::string_view codePageText) {
    // A caret past the end is first pulled back to it; e.g. maxLength 8, 6 bytes of text and
    // "abcd" typed inserts only "ab", and text already at or over the limit takes nothing.
    caret = std::min(caret, text.size());
    std::string accepted;
    for (char ch : codePageText) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F) continue;  // control characters are not text
        accepted += ch;
    }
    if (maxLength > 0) {
        std::size_t limit = static_cast<std::size_t>(maxLength);
        std::size_t room = text.size() >= limit ? 0 : limit - text.size();
        accepted.resize(std::min(accepted.size(), room));
    }
    text.insert(caret, accepted);
    caret += accepted.size();
}

// Removes the byte before the caret and moves it back by one; at the start, nothing happens.
void Edit::Backspace() {
    caret = std::min(caret, text.size());
    if (caret == 0) return;
    text.erase(--caret, 1);
}

void Edit::Delete() {
    caret = std::min(caret, text.size());
    if (caret < text.size()) text.erase(caret, 1);
}

void Edit::MoveCaret(int delta) {
    // Computed in long long, so a negative delta cannot wrap the unsigned caret, then clamped to
    // 0..text.size().
    long long c = static_cast<long long>(std::min(caret, text.size())) + delta;
    caret = static_cast<std::size_t>(std::clamp<long long>(c, 0, text.size()));
}

void Edit::Paint(Canvas& canvas) {
    canvas.FillRect({0, 0, Width(), Height()}, textBackground);
    if (frame)
        DrawNineSlice(canvas, *frame, {0, 0, Width(), Height()});
    else
        SunkenBorder(canvas, Width(), Height());
    // Content sits inside the two-pixel border; text scrolls left just far enough to keep the
    // caret in view with 3 pixels to spare: width 100 gives visible 93, and a caret at 120 scrolls
    // by 27, drawn at 94.
    canvas.Enter(2, 2, Width() - 4, Height() - 4);
    std::size_t c = std::min(caret, text.size());
    int caretX = 0, lineH = 0;
    Canvas::MeasureText(std::string_view(text).substr(0, c), font, caretX, lineH);
    int visible = Width() - 4 - 3;
    int scroll = std::max(0, caretX - visible);  // keep the caret in view
    if (Usable())
        canvas.DrawText(text, 1 - scroll, 1, font);
    else
        DrawDisabledText(canvas, text, 1 - scroll, 1, font);
    if (focused && caretShown) canvas.FillRect({1 + caretX - scroll, 1, 1, lineH}, caretColor);
}

// Chooses the disabled, pressed or normal art and falls back to face when that state has none;
// with no face, no art is used at all.
const Bitmap* Button::FaceNow() const {
    if (!face) return nullptr;
    const std::shared_ptr<const Bitmap>& state = !Usable() ? faceDisabled
                                                 : pressed ? facePressed
                                                           : face;
    return state ? state.get() : face.get();
}

void Button::Paint(Canvas& canvas) {
    int w = Width(), h = Height();
    canvas.FillRect({0, 0, w, h}, color);
    if (const Bitmap* picture = FaceNow()) {
        // Art is centred and keyed on kFrameKey, and it replaces the bevel and caption entirely.
        canvas.DrawBitmap(*picture, (w - picture->width) / 2, (h - picture->height) / 2, true,
                          kFrameKey);
        return;
    }
    // Pressed swaps the ring colours so the button looks pushed in; the caption then shifts one
    // pixel down and right.
    if (pressed) {
        Frame(canvas, {0, 0, w, h}, kDarkShadow, kHighlight);
        Frame(canvas, {1, 1, w - 2, h - 2}, kShadow, kLight);
    } else {
        Frame(canvas, {0, 0, w, h}, kHighlight, kDarkShadow);
        Frame(canvas, {1, 1, w - 2, h - 2}, kLight, kShadow);
    }
    if (caption.empty()) return;
    int tw = 0, th = 0;
    Canvas::MeasureText(caption, font, tw, th);
    int x = (w - tw) / 2 + (pressed ? 1 : 0), y = (h - th) / 2 + (pressed ? 1 : 0);
    if (Usable())
        canvas.DrawText(caption, x, y, font);
    else
        DrawDisabledText(canvas, caption, x, y, font);
}

namespace {
// Thumb centres stay this far from each end: half a thumb plus 4 pixels.
constexpr int kTrackMargin = 4 + TrackBar::kThumbWidth / 2;
}

// Maps the position, clamped to the range, linearly from minimum..maximum onto x0..x1: for x0 =
// 10, x1 = 110 and range 0..4, position 1 gives 10 + 100 / 4 = 35.
int TrackBar::ThumbCentre(int position) const {
    int x0 = kTrackMargin, x1 = Width() - 1 - kTrackMargin;
    if (maximum <= minimum) return x0;
    int p = std::clamp(position, minimum, maximum);
    return x0 +
           static_cast<int>(static_cast<long long>(p - minimum) * (x1 - x0) / (maximum - minimum));
}

// For x0 = 10, x1 = 110 and range 0..4, x = 22 gives (96 + 100) / 200 = 0 and x = 23 gives (104 +
// 100) / 200 = 1, splitting at the midpoint 22.5; a track too narrow to map returns minimum.
int TrackBar::PositionAt(int x) const {
    int x0 = kTrackMargin, x1 = Width() - 1 - kTrackMargin;
    if (maximum <= minimum || x1 <= x0) return minimum;
    long long span = maximum - minimum;
    long long offset = std::clamp(x, x0, x1) - x0;
    // Nearest position: round half up.
    return minimum + static_cast<int>((offset * span * 2 + (x1 - x0)) / (2LL * (x1 - x0)));
}

void TrackBar::SetPosition(int p) {
    // An inverted range collapses to minimum; onChange fires only on a real change, so setting the
    // same position twice notifies once.
    p = std::clamp(p, minimum, std::max(minimum, maximum));
    if (p == position_) return;
    position_ = p;
    if (onChange) onChange();
}

void TrackBar::Paint(Canvas& canvas) {
    int w = Width(), h = Height();
    canvas.FillRect({0, 0, w, h}, color);
    // The thumb takes the height less 8 pixels with ticks (2 without), kept between 6 and 21, and
    // is centred in the part above the ticks.
    int thumbH = std::min(21, std::max(6, h - (tickMarks ? 8 : 2)));
    int thumbTop = std::max(0, (tickMarks ? h - 6 : h) / 2 - thumbH / 2);
    int channelY = thumbTop + thumbH / 2 - 2;
    // A 4-pixel channel through the thumb's middle, running 3 pixels past the outermost thumb
    // centres.
    Rect channel{kTrackMargin - 3, channelY, w - 2 * kTrackMargin + 5, 4};
    canvas.FillRect(channel, kWhite);
    Frame(canvas, channel, kShadow, kHighlight);
    // One tick per integer position, however close together they fall.
    if (tickMarks && maximum > minimum)
        for (int p = minimum; p <= maximum; ++p)
            canvas.FillRect({ThumbCentre(p), thumbTop + thumbH + 2, 1, 3}, kBlack);
    Rect thumb{ThumbCentre(position_) - kThumbWidth / 2, thumbTop, kThumbWidth, thumbH};
    canvas.FillRect(thumb, kButtonFace);
    Frame(canvas, thumb, kHighlight, kDarkShadow);
    Frame(canvas, {thumb.x + 1, thumb.y + 1, thumb.w - 2, thumb.h - 2}, kLight, kShadow);
}

void ListBox::Paint(Canvas& canvas) {
    canvas.FillRect({0, 0, Width(), Height()}, color);
    SunkenBorder(canvas, Width(), Height());
    canvas.Enter(2, 2, Width() - 4, Height() - 4);
    // Items stack from the top, each as tall as its measured text; drawing stops once y reaches
    // the control's height, and the clip cuts the last row.
    int y = 0;
    for (const auto& item : items) {
        int tw = 0, th = 0;
        Canvas::MeasureText(item, font, tw, th);
        canvas.DrawText(item, 1, y, font);
        y += th;
        if (y >= Height()) break;
    }
}

namespace {
// Which scroll bars a box shows: a bar appears when its range exceeds the visible size, which
// the other bar may narrow.
void BarsShown(const ScrollBox& box, bool& horz, bool& vert) {
    // The vertical bar is decided first, against the full height; when only the horizontal bar
    // then shows, its thickness shrinks the height and the vertical bar is checked again, e.g.
    // height 100, bar 10, vertical range 95: both show.
    vert = box.vert.visible && box.vert.range > box.Height();
    horz = box.horz.visible && box.horz.range > box.Width() - (vert ? box.vert.thickness : 0);
    if (horz && !vert)
        vert = box.vert.visible && box.vert.range > box.Height() - box.horz.thickness;
}
}  // namespace

bool ScrollBox::HorzShown() const {
    bool h, v;
    BarsShown(*this, h, v);
    return h;
}

bool ScrollBox::VertShown() const {
    bool h, v;
    BarsShown(*this, h, v);
    return v;
}

int ScrollBox::ClientWidth() const {
    return std::max(0, Width() - (VertShown() ? vert.thickness : 0));
}

int ScrollBox::ClientHeight() const {
    return std::max(0, Height() - (HorzShown() ? horz.thickness : 0));
}

void ScrollBox::SetHorzPosition(int p) {
    // Clamped to 0..range minus the client size, so the furthest position shows the end of the
    // content; content smaller than the client pins it at 0.
    horzPos_ = std::clamp(p, 0, std::max(0, horz.range - ClientWidth()));
}

void ScrollBox::SetVertPosition(int p) {
    vertPos_ = std::clamp(p, 0, std::max(0, vert.range - ClientHeight()));
}

void ScrollBox::ChildOffset(int& dx, int& dy) const {
    // Children move opposite to the scroll, which ScreenRect picks up.
    dx = -horzPos_;
    dy = -vertPos_;
}

void ScrollBox::Paint(Canvas& canvas) {
    int cw = ClientWidth(), ch = ClientHeight();
    canvas.FillRect({0, 0, cw, ch}, color);
    bool hs = HorzShown(), vs = VertShown();
    // Thin bars: a track in the bar's colour and a grey thumb sized by the visible share.
    if (hs) {
        int t = horz.thickness;
        canvas.FillRect({0, ch, cw, t}, horz.color);
        // The thumb's length is the visible share of the track, never shorter than the bar is
        // thick: cw 200 and range 800 give length 50 and travel 600, and position 300 puts the
        // thumb at 300 * 150 / 600 = 75.
        int len = std::max(t, static_cast<int>(static_cast<long long>(cw) * cw / horz.range));
        int travel = horz.range - cw;
        int x = travel > 0
                    ? static_cast<int>(static_cast<long long>(horzPos_) * (cw - len) / travel)
                    : 0;
        canvas.FillRect({x, ch, len, t}, kShadow);
    }
    if (vs) {
        int t = vert.thickness;
        canvas.FillRect({cw, 0, t, ch}, vert.color);
        int len = std::max(t, static_cast<int>(static_cast<long long>(ch) * ch / vert.range));
        int travel = vert.range - ch;
        int y = travel > 0
                    ? static_cast<int>(static_cast<long long>(vertPos_) * (ch - len) / travel)
                    : 0;
        canvas.FillRect({cw, y, t, len}, kShadow);
    }
    // The square where both bars meet is filled with the button face.
    if (hs && vs) canvas.FillRect({cw, ch, Width() - cw, Height() - ch}, kButtonFace);
}

}  // namespace ui
