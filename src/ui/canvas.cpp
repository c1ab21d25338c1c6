// Clipped software painting into the window's picture.
#include "ui/canvas.h"

#include <algorithm>

#include "ui/font_cache.h"

namespace ui {
namespace {

// The two tones of a bevel: DrawBevel puts the highlight on the top and left edges of a raised
// frame and the shadow there for a lowered one.
constexpr std::uint32_t kHighlight = 0xFFFFFF;  // button highlight
constexpr std::uint32_t kShadow = 0xA0A0A0;     // button shadow

// Mixes color over dst, channel by channel, with weight a out of 255; the +127 rounds to nearest
// instead of truncating, e.g. a = 128 with red 255 over 0 gives (255 * 128 + 127) / 255 = 128, and
// the top byte of the result stays clear.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t color, unsigned a) {
    unsigned inv = 255 - a;
    unsigned r = (((color >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * inv + 127) / 255;
    unsigned g = (((color >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * inv + 127) / 255;
    unsigned b = ((color & 0xFF) * a + (dst & 0xFF) * inv + 127) / 255;
    return (r << 16) | (g << 8) | b;
}

}  // namespace

// A fresh canvas has its origin at (0, 0) and the whole target as its clip, so it paints in window
// coordinates.
Canvas::Canvas(const PixelView& target)
    : target_(target), clip_{0, 0, target.width, target.height} {}

// Enter can only narrow the clip, never widen it, so a child paints nowhere its ancestors could
// not; getting the parent's origin and clip back takes SetState with values saved beforehand.
void Canvas::Enter(int dx, int dy, int w, int h) {
    originX_ += dx;
    originY_ += dy;
    clip_ = Intersect(clip_, Rect{originX_, originY_, w, h});
}

// The rectangle is moved by the origin, cut to the clip and then to the target's bounds, so even a
// clip larger than the target writes no pixel outside it.
void Canvas::FillRect(const Rect& r, std::uint32_t color) {
    Rect d = Intersect(clip_, Rect{r.x + originX_, r.y + originY_, r.w, r.h});
    d = Intersect(d, Rect{0, 0, target_.width, target_.height});
    color &= 0xFFFFFF;
    for (int y = d.y; y < d.y + d.h; ++y) std::fill_n(target_.Row(y) + d.x, d.w, color);
}

void Canvas::DrawBevel(const Rect& r, Bevel bevel) {
    // Paints a one-pixel ring: top and left edges first, then bottom and right, which repaint the
    // bottom-left and top-right corners in the second colour.
    auto frame = [this](const Rect& f, std::uint32_t topLeft, std::uint32_t bottomRight) {
        if (f.w <= 0 || f.h <= 0) return;
        FillRect({f.x, f.y, f.w, 1}, topLeft);
        FillRect({f.x, f.y, 1, f.h}, topLeft);
        FillRect({f.x, f.y + f.h - 1, f.w, 1}, bottomRight);
        FillRect({f.x + f.w - 1, f.y, 1, f.h}, bottomRight);
    };
    // Only LoweredInner uses this inner ring; frame skips it when r is 2 pixels or less wide or
    // high.
    Rect inner{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
    switch (bevel) {
        case Bevel::None:
            break;
        case Bevel::Raised:
            frame(r, kHighlight, kShadow);
            break;
        case Bevel::Lowered:
            frame(r, kShadow, kHighlight);
            break;
        case Bevel::LoweredInner:
            // A raised outer ring round a lowered inner one: the panel's recessed look.
            frame(r, kHighlight, kShadow);
            frame(inner, kShadow, kHighlight);
            break;
    }
}

void Canvas::DrawBitmap(const Bitmap& bmp, int x, int y, bool keyed, std::uint32_t key) {
    Rect d = Intersect(clip_, Rect{x + originX_, y + originY_, bmp.width, bmp.height});
    d = Intersect(d, Rect{0, 0, target_.width, target_.height});
    if (d.Empty()) return;
    // The offset into the bitmap where the visible part starts: a bitmap at window x = -5 with the
    // clip at 0 gives sx = 5.
    int sx = d.x - (x + originX_), sy = d.y - (y + originY_);
    key &= 0xFFFFFF;
    for (int row = 0; row < d.h; ++row) {
        const std::uint32_t* src = bmp.Row(sy + row) + sx;
        std::uint32_t* dst = target_.Row(d.y + row) + d.x;
        // Keyed drawing skips source pixels equal to key, comparing both with the top byte
        // cleared, so the target shows through them.
        if (!keyed) {
            for (int i = 0; i < d.w; ++i) dst[i] = src[i] & 0xFFFFFF;
        } else {
            for (int i = 0; i < d.w; ++i) {
                std::uint32_t p = src[i] & 0xFFFFFF;
                if (p != key) dst[i] = p;
            }
        }
    }
}

void Canvas::DrawBitmapStretched(const Bitmap& bmp, const Rect& dst, bool keyed,
                                 std::uint32_t key) {
    if (bmp.Empty() || dst.Empty()) return;
    Rect full{dst.x + originX_, dst.y + originY_, dst.w, dst.h};
    Rect d = Intersect(Intersect(clip_, full), Rect{0, 0, target_.width, target_.height});
    key &= 0xFFFFFF;
    for (int y = d.y; y < d.y + d.h; ++y) {
        // Nearest-neighbour scaling in long long: each target pixel maps back through the
        // unclipped rectangle, so clipping never shifts the image; a 10-wide bitmap stretched to
        // 20 uses source column 3 for target columns 6 and 7.
        int sy = static_cast<int>(static_cast<long long>(y - full.y) * bmp.height / full.h);
        const std::uint32_t* src = bmp.Row(sy);
        std::uint32_t* out = target_.Row(y);
        for (int x = d.x; x < d.x + d.w; ++x) {
            int sx = static_cast<int>(static_cast<long long>(x - full.x) * bmp.width / full.w);
            std::uint32_t p = src[sx] & 0xFFFFFF;
            if (!keyed || p != key) out[x] = p;
        }
    }
}

void Canvas::DrawText(std::string_view text, int x, int y, const Font& font) {
    const TextImage& image = RenderText(text, font);
    Rect full{x + originX_, y + originY_, image.width, image.height};
    Rect d = Intersect(Intersect(clip_, full), Rect{0, 0, target_.width, target_.height});
    for (int row = d.y; row < d.y + d.h; ++row) {
        const std::uint8_t* a =
            image.alpha.data() + static_cast<std::size_t>(row - full.y) * image.width;
        std::uint32_t* out = target_.Row(row);
        for (int col = d.x; col < d.x + d.w; ++col) {
            // The rendered text is a coverage mask: full coverage writes the font colour, partial
            // coverage blends it over what is there, and zero leaves the pixel alone.
            unsigned alpha = a[col - full.x];
            if (alpha == 255)
                out[col] = font.color & 0xFFFFFF;
            else if (alpha)
                out[col] = Blend(out[col], font.color, alpha);
        }
    }
}

// Static, so text can be measured without a canvas or target.
void Canvas::MeasureText(std::string_view text, const Font& font, int& w, int& h) {
    ui::MeasureText(text, font, w, h);
}

}  // namespace ui
