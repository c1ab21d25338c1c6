// The drawing operations of the image list, written per pixel on locked (plain) surfaces:
// clipping first, then 16.16 fixed-point stepping through the source, nearest sample, colour key.
#include "gfx/draw_ops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "gfx/keyed_row.h"

namespace gfx {
namespace {

// Scale of the 16.16 fixed-point positions and steps: 65536 stands for one pixel, so v >> 16 is
// the whole pixel and v & 0xFFFF the fraction.
constexpr std::int64_t kOne = 1 << 16;  // 1.0 in 16.16 fixed point

const std::array<double, kAngleUnit>& CosineTable() {
    // A function-local static is built once, on the first call, and shared by every later caller.
    // Entry 64 is near zero and entry 128 is -1.
    static const std::array<double, kAngleUnit> table = [] {
        std::array<double, kAngleUnit> t{};
        for (int i = 0; i < kAngleUnit; ++i)
            t[i] = std::cos(i * 2.0 * std::numbers::pi / kAngleUnit);
        return t;
    }();
    return table;
}

// The old renderer rounded half to even, as the default floating-point mode does.
double RoundEven(double v) {
    // std::nearbyint follows the current rounding mode. In the default mode halves go to the even
    // neighbour, so 2.5 gives 2, 3.5 gives 4 and -35.5 gives -36.
    return std::nearbyint(v);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    // Division truncates toward zero, so a negative quotient with a remainder is lowered by one to
    // round toward minus infinity. For example, -7 / 2 first gives -3, which is then lowered to
    // -4.
    std::int64_t q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
    return -FloorDiv(-a, b);
}

// Narrows [lo, hi] to the k for which 0 <= a + k * step < limit.
void RestrictSpan(std::int64_t a, std::int64_t step, std::int64_t limit, std::int64_t& lo,
                  std::int64_t& hi) {
    // With no step the point never moves: it is inside for every k or for none, and none is
    // expressed as hi below lo.
    if (step == 0) {
        if (a < 0 || a >= limit) hi = lo - 1;
    } else if (step > 0) {
        // This solves 0 <= a + k * step <= limit - 1 for k. Example: a = -100000, step = 65536 and
        // limit = 655360 give lo of at least 2 and hi of at most 11; k = 11 lands on 620896, still
        // below the limit.
        lo = std::max(lo, CeilDiv(-a, step));
        hi = std::min(hi, FloorDiv(limit - 1 - a, step));
    } else {
        lo = std::max(lo, CeilDiv(a - (limit - 1), -step));
        hi = std::min(hi, FloorDiv(a, -step));
    }
}

bool PatternInside(const DrawSource& src) {
    const Rect& p = src.pattern;
    // The pattern must be non-empty and lie wholly on the source surface; the sampling loops rely
    // on this and do no bounds test per pixel.
    return src.pixels != nullptr && !src.pixels->Empty() && !p.Empty() && p.left >= 0 &&
           p.top >= 0 && p.right <= src.pixels->Width() && p.bottom <= src.pixels->Height();
}

// Each channel min(255, s * alpha / 256 + d); with alpha 255 or more the source is added whole.
inline Pixel AddPixel(Pixel s, Pixel d, int alpha) {
    Pixel out = 0;
    // Shifts 0, 8 and 16 cover three 8-bit channels, and any bits above them come out zero.
    // Example with alpha 128: a source channel of 200 becomes 100, and with 180 below it the sum
    // 280 is cut to 255.
    for (int shift = 0; shift <= 16; shift += 8) {
        int sc = static_cast<int>((s >> shift) & 0xFF);
        if (alpha < 255) sc = sc * alpha / 256;
        const int dc = static_cast<int>((d >> shift) & 0xFF);
        out |= static_cast<Pixel>(std::min(255, sc + dc)) << shift;
    }
    return out;
}

// Copies n pixels of a source row from column `from`, leaving key pixels out.
void CopyClippedRow(Pixel* out, const DrawSource& src, int src_y, int from, int n) {
    const Pixel* in = src.pixels->Row(src_y);
    if (!src.transparent) {
        std::memcpy(out, in + from, static_cast<std::size_t>(n) * sizeof(Pixel));
    } else if (src.runs != nullptr && src_y < src.runs->Rows() && !src.runs->Fragmented(src_y)) {
        CopyRuns(out, in, *src.runs, src_y, from, n);
    } else {
        CopyRowKeyed(out, in + from, n, src.key & kColorMask);
    }
}

// Blends n pixels of a source row from column `from` (no stretching), leaving key pixels out.
void BlendClippedRow(Pixel* out, const DrawSource& src, int src_y, int from, int n, int alpha) {
    const Pixel* in = src.pixels->Row(src_y);
    if (src.transparent && src.runs != nullptr && src_y < src.runs->Rows() &&
        !src.runs->Fragmented(src_y)) {
        const int to = from + n;
        // Each opaque run is cut to the columns [from, from + n) and blended with keying off.
        // Example: run [5, 20) with from 10 and n 5 blends columns 10 to 14 into out[0..4].
        for (const auto* run = src.runs->RowBegin(src_y); run != src.runs->RowEnd(src_y); ++run) {
            const int a = std::max(run->begin, from), b = std::min(run->end, to);
            if (a < b) BlendRow(out + (a - from), in + a, b - a, alpha, false, 0);
        }
    } else {
        BlendRow(out, in + from, n, alpha, src.transparent, src.key & kColorMask);
    }
}

enum class RotateMode { kReplace, kAdd };

void Record(Surface& dst, const DrawCall& call) {
    // Only a surface with a recorder keeps calls. The operations record before their clipping, so
    // a call that writes nothing now can still be replayed into another clip.
    if (std::vector<DrawCall>* calls = dst.Recorder()) calls->push_back(call);
}

// The bounding box of the four corners of a turned picture, as the turned copy places them.
void TurnedCorners(int x, int y, int width, int height, double center_x, double center_y, int angle,
                   double& min_x, double& max_x, double& min_y, double& max_y) {
    const int theta = ((angle % kAngleUnit) + kAngleUnit) % kAngleUnit;
    const double cs = CosineTable()[theta];
    // The sine is read from the cosine table a quarter turn back: index theta + 192 holds
    // cos(theta - 64), so theta 64 reads entry 0, which is 1.0.
    const double sn = CosineTable()[(theta + 192) % kAngleUnit];
    min_x = 1e18, max_x = -1e18, min_y = 1e18, max_y = -1e18;
    for (const double u : {0.0, static_cast<double>(width)}) {
        for (const double v : {0.0, static_cast<double>(height)}) {
            // Each corner is offset from the centre point and rounded exactly as DrawRotatedImpl
            // rounds its corner, then turned and rounded again, so the box matches what the copy
            // walks.
            const double c = RoundEven(u - width * center_x);
            const double d = RoundEven(v - height * center_y);
            const double px = RoundEven(c * cs - d * sn) + x;
            const double py = RoundEven(c * sn + d * cs) + y;
            min_x = std::min(min_x, px), max_x = std::max(max_x, px);
            min_y = std::min(min_y, py), max_y = std::max(max_y, py);
        }
    }
}

template <RotateMode kMode>
void DrawRotatedImpl(Surface& dst, int x, int y, int width, int height, const DrawSource& src,
                     double center_x, double center_y, int angle, int alpha) {
    if (dst.Empty() || width <= 0 || height <= 0 || !PatternInside(src)) return;
    const Rect clip = dst.Clip();
    if (clip.Empty()) return;
    // Positions and sizes this far out cannot reach the surface; refusing them keeps the
    // fixed-point products inside 64 bits.
    constexpr int kFar = 1 << 24;
    if (std::abs(x) > kFar || std::abs(y) > kFar || width > (1 << 16) || height > (1 << 16)) return;

    const int theta = ((angle % kAngleUnit) + kAngleUnit) % kAngleUnit;
    const double cs = CosineTable()[theta];
    const double sn = CosineTable()[(theta + 192) % kAngleUnit];
    double min_x, max_x, min_y, max_y;
    TurnedCorners(x, y, width, height, center_x, center_y, angle, min_x, max_x, min_y, max_y);
    // One pixel of margin: the span test below decides which of these pixels the picture covers.
    const std::int64_t bx0 = std::max<double>(min_x - 1, 0);
    const std::int64_t bx1 = std::min<double>(max_x + 1, dst.Width() - 1);
    const std::int64_t by0 = std::max<double>(min_y - 1, 0);
    const std::int64_t by1 = std::min<double>(max_y + 1, dst.Height() - 1);
    if (bx0 > bx1 || by0 > by1) return;

    // Cosine and sine in 16.16: 1.0 becomes 65536, and the cosine of a quarter turn, a tiny
    // non-zero double, becomes 0.
    const std::int64_t cos_f = std::llround(cs * kOne);
    const std::int64_t sin_f = std::llround(sn * kOne);
    const int sw = src.pattern.Width();
    const int sh = src.pattern.Height();
    // The picture's top-left corner lies on (x + c0, y + d0) before turning; the turn is about
    // the centre point, and samples are taken at pixel centres.
    const double c0 = RoundEven(-width * center_x);
    const double d0 = RoundEven(-height * center_y);
    // The pivot in screen pixels, kept with its fraction. For a width of 71 and center_x 0.5, c0
    // is RoundEven(-35.5) = -36, so the pivot lies at x - 0.5; for a width of 82 it lies at x.
    const std::int64_t pivot_x = std::llround((x + c0 + width * center_x) * kOne);
    const std::int64_t pivot_y = std::llround((y + d0 + height * center_y) * kOne);
    const std::int64_t pivot_u = std::llround(width * center_x * kOne);
    const std::int64_t pivot_v = std::llround(height * center_y * kOne);
    // Inverse turn, scaled by source size / drawn size.
    const std::int64_t sx_step = cos_f * sw / width;
    const std::int64_t sy_step = -sin_f * sh / height;
    const std::int64_t sx_limit = static_cast<std::int64_t>(sw) << 16;
    const std::int64_t sy_limit = static_cast<std::int64_t>(sh) << 16;
    const Pixel key = src.key & kColorMask;
    const bool keyed = src.transparent;
    // The clip only narrows the rows and spans walked; each row still steps from bx0, so a
    // pixel samples the same source point whatever the clip.
    const std::int64_t row_first = std::max<std::int64_t>(by0, clip.top);
    const std::int64_t row_last = std::min<std::int64_t>(by1, clip.bottom - 1);
    const std::int64_t span_lo = clip.left - bx0;
    const std::int64_t span_hi = clip.right - 1 - bx0;

    for (std::int64_t py = row_first; py <= row_last; ++py) {
        // The offset from the pivot to the centre of the row's first box pixel, half a pixel in
        // from its corner.
        const std::int64_t rel_x = bx0 * kOne + kOne / 2 - pivot_x;
        const std::int64_t rel_y = py * kOne + kOne / 2 - pivot_y;
        // The inverse turn brings the screen offset back into the picture. The product carries 32
        // fraction bits, and the shift returns it to 16.16; in C++20, >> on a negative value
        // rounds toward minus infinity.
        const std::int64_t u = ((rel_x * cos_f + rel_y * sin_f) >> 16) + pivot_u;
        const std::int64_t v = ((rel_y * cos_f - rel_x * sin_f) >> 16) + pivot_v;
        // The point is scaled from drawn size to source size. FloorDiv keeps a point just left of
        // or above the picture negative, instead of rounding it into column or row 0.
        const std::int64_t sx0 = FloorDiv(u * sw, width);
        const std::int64_t sy0 = FloorDiv(v * sh, height);
        std::int64_t lo = std::max<std::int64_t>(0, span_lo);
        std::int64_t hi = std::min(bx1 - bx0, span_hi);
        // Both coordinates move linearly with k, so the pixels whose sample lands inside the
        // pattern form one unbroken span. That span is found here once per row rather than tested
        // pixel by pixel.
        RestrictSpan(sx0, sx_step, sx_limit, lo, hi);
        RestrictSpan(sy0, sy_step, sy_limit, lo, hi);
        if (lo > hi) continue;

        Pixel* out = dst.Row(static_cast<int>(py)) + bx0;
        // Starting at lo by multiplication gives the same value as stepping lo times from bx0,
        // which keeps every pixel's sample independent of the clip.
        std::int64_t sx = sx0 + lo * sx_step;
        std::int64_t sy = sy0 + lo * sy_step;
        const Pixel* base = src.pixels->Row(src.pattern.top) + src.pattern.left;
        const std::int64_t pitch = src.pixels->Width();
        for (std::int64_t k = lo; k <= hi; ++k, sx += sx_step, sy += sy_step) {
            const Pixel p = base[(sy >> 16) * pitch + (sx >> 16)];
            if (keyed && p == key) continue;
            if constexpr (kMode == RotateMode::kReplace) {
                out[k] = p;
            } else {
                out[k] = AddPixel(p, out[k], alpha);
            }
        }
    }
}

}  // namespace

double CosineTableEntry(int index) {
    return CosineTable()[index & (kAngleUnit - 1)];
}

void DrawKeyed(Surface& dst, int x, int y, const DrawSource& src) {
    if (src.pixels == nullptr) return;
    Record(dst, {.kind = DrawCall::Kind::kKeyed, .src = src, .x = x, .y = y});
    const std::int64_t dw = dst.Width(), dh = dst.Height();
    // A start past the right or bottom edge cannot reach the surface. A start exactly on the edge
    // passes this test and is dropped by the emptiness test below.
    if (x > dw || y > dh) return;
    const Rect clip = dst.Clip();
    std::int64_t sl = src.pattern.left, st = src.pattern.top;
    std::int64_t sr = src.pattern.right, sb = src.pattern.bottom;
    std::int64_t dl = x, dt = y, dr = dl + (sr - sl), db = dt + (sb - st);
    // Clip against the destination (its clip rectangle), moving the source edges alike...
    if (dl < clip.left) sl += clip.left - dl, dl = clip.left;
    if (dt < clip.top) st += clip.top - dt, dt = clip.top;
    if (dr > clip.right) sr -= dr - clip.right, dr = clip.right;
    if (db > clip.bottom) sb -= db - clip.bottom, db = clip.bottom;
    // ...then against the item's own surface, moving the destination edges alike.
    const std::int64_t sw = src.pixels->Width(), sh = src.pixels->Height();
    if (sl < 0) dl -= sl, sl = 0;
    if (st < 0) dt -= st, st = 0;
    if (sr > sw) dr -= sr - sw, sr = sw;
    if (sb > sh) db -= sb - sh, sb = sh;
    if (dr <= dl || db <= dt || sr <= sl || sb <= st) return;

    const int n = static_cast<int>(std::min(dr - dl, sr - sl));
    const int rows = static_cast<int>(std::min(db - dt, sb - st));
    const bool key_free = !src.transparent || (src.runs != nullptr && src.runs->KeyFree());
    // With n equal to both surfaces' widths, the single memcpy treats the rows of each surface as
    // lying back to back.
    if (key_free && n == src.pixels->Width() && n == dst.Width()) {
        // Whole rows of a picture without key pixels onto rows of the same width: one block.
        std::memcpy(dst.Row(static_cast<int>(dt)), src.pixels->Row(static_cast<int>(st)),
                    static_cast<std::size_t>(n) * rows * sizeof(Pixel));
        return;
    }
    // This path needs the run table to cover every row and the copy to span the picture's full
    // width from column 0. The destination may still be offset by dl and be of another width.
    if (src.transparent && src.runs != nullptr && sl == 0 && n == src.pixels->Width() &&
        src.runs->Rows() == src.pixels->Height()) {
        // Whole rows of the picture: every run of them in one pass.
        CopyWholeRows(dst.Row(static_cast<int>(dt)) + dl, dst.Width(), *src.pixels, *src.runs,
                      static_cast<int>(st), rows, src.key & kColorMask);
        return;
    }
    for (int r = 0; r < rows; ++r)
        CopyClippedRow(dst.Row(static_cast<int>(dt) + r) + dl, src, static_cast<int>(st) + r,
                       static_cast<int>(sl), n);
}

void DrawBlendedInto(Surface& dst, const Rect& dest_rect, const DrawSource& src, int alpha) {
    // Recorded before the alpha and size checks, so a call with alpha 0 still appears in the
    // record and is skipped again on replay.
    if (src.pixels != nullptr)
        Record(dst,
               {.kind = DrawCall::Kind::kBlended, .src = src, .rect = dest_rect, .alpha = alpha});
    if (dst.Empty() || src.pixels == nullptr || src.pixels->Empty() || alpha <= 0) return;
    const std::int64_t rw = static_cast<std::int64_t>(dest_rect.right) - dest_rect.left;
    const std::int64_t rh = static_cast<std::int64_t>(dest_rect.bottom) - dest_rect.top;
    if (rw <= 0 || rh <= 0 || !PatternInside(src)) return;

    // Pattern size over drawn size, in 16.16. Example: a 60-wide pattern drawn into 120 steps
    // 32768. Drawn at its own width, it steps exactly kOne and takes the row path below.
    const std::int64_t step_x = src.pattern.Width() * kOne / rw;
    const std::int64_t step_y = src.pattern.Height() * kOne / rh;
    const Rect clip = dst.Clip();
    const int x0 = std::max(dest_rect.left, clip.left), x1 = std::min(dest_rect.right, clip.right);
    const int y0 = std::max(dest_rect.top, clip.top), y1 = std::min(dest_rect.bottom, clip.bottom);
    if (x0 >= x1 || y0 >= y1) return;

    const Pixel key = src.key & kColorMask;
    const bool keyed = src.transparent;
    const bool opaque = alpha >= 255;
    // Source positions start from the clipped edge's distance to the rectangle's edge, so a
    // clipped pixel samples what it would unclipped. sy stays below the pattern height because the
    // step was rounded down.
    std::int64_t sy = (y0 - static_cast<std::int64_t>(dest_rect.top)) * step_y;
    const std::int64_t sx_start = (x0 - static_cast<std::int64_t>(dest_rect.left)) * step_x;
    for (int y = y0; y < y1; ++y, sy += step_y) {
        const int src_y = src.pattern.top + static_cast<int>(sy >> 16);
        Pixel* out = dst.Row(y);
        if (step_x == kOne) {  // unstretched rows: whole runs at once
            const int from = src.pattern.left + static_cast<int>(sx_start >> 16);
            if (opaque)
                CopyClippedRow(out + x0, src, src_y, from, x1 - x0);
            else
                BlendClippedRow(out + x0, src, src_y, from, x1 - x0, alpha);
            continue;
        }
        const Pixel* in = src.pixels->Row(src_y) + src.pattern.left;
        std::int64_t sx = sx_start;
        for (int x = x0; x < x1; ++x, sx += step_x) {
            const Pixel p = in[sx >> 16];
            if (keyed && p == key) continue;
            if (opaque)
                out[x] = p;
            else
                BlendRow(&out[x], &p, 1, alpha, false, 0);
        }
    }
}

void DrawRotatedInto(Surface& dst, int x, int y, int width, int height, const DrawSource& src,
                     double center_x, double center_y, int angle) {
    Record(dst, {.kind = DrawCall::Kind::kRotated,
                 .src = src,
                 .x = x,
                 .y = y,
                 .width = width,
                 .height = height,
                 .center_x = center_x,
                 .center_y = center_y,
                 .angle = angle});
    DrawRotatedImpl<RotateMode::kReplace>(dst, x, y, width, height, src, center_x, center_y, angle,
                                          255);
}

void DrawRotatedAdditiveInto(Surface& dst, int x, int y, int width, int height,
                             const DrawSource& src, double center_x, double center_y, int angle,
                             int alpha) {
    Record(dst, {.kind = DrawCall::Kind::kRotatedAdditive,
                 .src = src,
                 .x = x,
                 .y = y,
                 .width = width,
                 .height = height,
                 .center_x = center_x,
                 .center_y = center_y,
                 .angle = angle,
                 .alpha = alpha});
    if (alpha <= 0) return;
    DrawRotatedImpl<RotateMode::kAdd>(dst, x, y, width, height, src, center_x, center_y, angle,
                                      alpha);
}

Rect DrawCallBounds(const DrawCall& c) {
    constexpr int kFar = 1 << 24;
    switch (c.kind) {
        case DrawCall::Kind::kKeyed:
            return {c.x, c.y, c.x + c.src.pattern.Width(), c.y + c.src.pattern.Height()};
        case DrawCall::Kind::kBlended:
            return c.rect;
        case DrawCall::Kind::kRotated:
        case DrawCall::Kind::kRotatedAdditive: {
            // Non-positive sizes and positions beyond kFar give an empty rectangle, as
            // DrawRotatedImpl draws nothing for them.
            if (c.width <= 0 || c.height <= 0 || std::abs(c.x) > kFar || std::abs(c.y) > kFar)
                return {};
            double min_x, max_x, min_y, max_y;
            // Example: corners from 10 to 20 mean columns 9 to 21 are walked, which is returned as
            // left 9 and exclusive right 22.
            TurnedCorners(c.x, c.y, c.width, c.height, c.center_x, c.center_y, c.angle, min_x,
                          max_x, min_y, max_y);
            // The copy walks one pixel of margin round the corners' box, both ends included.
            return {static_cast<int>(std::floor(min_x)) - 1,
                    static_cast<int>(std::floor(min_y)) - 1, static_cast<int>(std::ceil(max_x)) + 2,
                    static_cast<int>(std::ceil(max_y)) + 2};
        }
    }
    return {};
}

void ReplayDrawCalls(Surface& dst, const std::vector<DrawCall>& calls) {
    // The recorder is detached for the replay. DrawSurface replays frame_calls_ while that vector
    // is also the recorder, and appending to it during the loop would invalidate the iteration.
    std::vector<DrawCall>* const recorder = dst.Recorder();
    dst.SetRecorder(nullptr);
    for (const DrawCall& c : calls) {
        switch (c.kind) {
            case DrawCall::Kind::kKeyed:
                DrawKeyed(dst, c.x, c.y, c.src);
                break;
            case DrawCall::Kind::kBlended:
                DrawBlendedInto(dst, c.rect, c.src, c.alpha);
                break;
            case DrawCall::Kind::kRotated:
                DrawRotatedInto(dst, c.x, c.y, c.width, c.height, c.src, c.center_x, c.center_y,
                                c.angle);
                break;
            case DrawCall::Kind::kRotatedAdditive:
                DrawRotatedAdditiveInto(dst, c.x, c.y, c.width, c.height, c.src, c.center_x,
                                        c.center_y, c.angle, c.alpha);
                break;
        }
    }
    dst.SetRecorder(recorder);
}

}  // namespace gfx
