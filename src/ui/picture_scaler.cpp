// Bilinear scaling in 16.16 fixed point with 8-bit weights, two channels at a time.
#include "ui/picture_scaler.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define KW_SCALER_SSE2 1
#endif

namespace ui {
namespace {

// p weighted 256 - w, q weighted w: red and blue together, then green.
inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((p & 0xFF00FFu) * v + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((p & 0x00FF00u) * v + (q & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return rb | g;
}

#ifdef KW_SCALER_SSE2
// Four pixels of a mixed with four of b, each channel weighted as Mix does: `wlo` holds the
// weights of b for the first two pixels (one per byte), `whi` for the last two.
inline __m128i Mix4(__m128i a, __m128i b, __m128i wlo, __m128i whi) {
    const __m128i full = _mm_set1_epi16(256);
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(full, wlo)),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wlo)),
        8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(full, whi)),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), whi)),
        8);
    return _mm_packus_epi16(lo, hi);
}
#endif

// A row of top and bottom mixed with one weight; SSE2 mixes four pixels at once with the same
// arithmetic per channel, so both give the same pixels.
void MixRows(std::uint32_t* out, const std::uint32_t* top, const std::uint32_t* bottom,
             std::size_t n, std::uint32_t w) {
    std::size_t i = 0;
#ifdef KW_SCALER_SSE2
    const __m128i weights = _mm_set1_epi16(static_cast<short>(w));
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + i),
            Mix4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i)),
                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i)), weights, weights));
#endif
    for (; i < n; ++i) out[i] = Mix(top[i], bottom[i], w);
}

}  // namespace

PictureScaler::Samples PictureScaler::Sample(int pictureSize, int targetSize) {
    Samples s;
    s.last = std::max(pictureSize - 1, 0);
    s.first.resize(static_cast<std::size_t>(std::max(targetSize, 0)));
    s.second.resize(s.first.size());
    s.weight.resize(s.first.size());
    for (int i = 0; i < targetSize; ++i) {
        // The picture coordinate of the target pixel's centre, less half a pixel: where the
        // two picture pixels it lies between start.
        const std::int64_t at = ((2 * static_cast<std::int64_t>(i) + 1) * pictureSize * 65536) /
                                    (2 * static_cast<std::int64_t>(targetSize)) -
                                32768;
        if (at <= 0) {
            s.first[i] = 0;
            s.weight[i] = 0;
        } else {
            s.first[i] = std::min(static_cast<int>(at >> 16), s.last);
            s.weight[i] = s.first[i] == s.last ? 0 : static_cast<std::uint8_t>((at >> 8) & 0xFF);
        }
        s.second[i] = std::min(s.first[i] + 1, s.last);
    }
    s.lanes.resize(4 * s.weight.size());
    for (std::size_t i = 0; i < s.weight.size(); ++i)
        std::fill_n(s.lanes.begin() + static_cast<std::ptrdiff_t>(4 * i), 4, s.weight[i]);
    return s;
}

void PictureScaler::Place(int pictureW, int pictureH, const Rect& area) {
    if (area == area_ && pictureW == pictureW_ && pictureH == pictureH_) return;
    area_ = area;
    pictureW_ = pictureW, pictureH_ = pictureH;
    across_ = Sample(pictureW, area.w);
    down_ = Sample(pictureH, area.h);
}

void PictureScaler::Span(const Samples& s, int from, int to, int& begin, int& end) {
    // A target pixel reads its first picture pixel and the next one (when it has weight), so it
    // reads [from, to) when first + 1 >= from and first < to; `first` only grows.
    const auto b = std::lower_bound(s.first.begin(), s.first.end(), from - 1);
    const auto e = std::lower_bound(b, s.first.end(), to);
    begin = static_cast<int>(b - s.first.begin());
    end = static_cast<int>(e - s.first.begin());
}

Rect PictureScaler::Reach(const Rect& changed) const {
    if (changed.Empty() || area_.Empty()) return {};
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Span(across_, changed.x, changed.x + changed.w, x0, x1);
    Span(down_, changed.y, changed.y + changed.h, y0, y1);
    if (x0 >= x1 || y0 >= y1) return {};
    return {area_.x + x0, area_.y + y0, x1 - x0, y1 - y0};
}

void PictureScaler::SmoothAcross(const std::uint32_t* in, std::size_t u0, std::size_t n,
                                 std::uint32_t* out) const {
    const int* first = across_.first.data() + u0;
    const int* second = across_.second.data() + u0;
    std::size_t i = 0;
#ifdef KW_SCALER_SSE2
    // The weights of four pixels, each repeated for the four bytes of its pixel.
    const std::uint16_t* lanes = across_.lanes.data() + 4 * u0;
    for (; i + 4 <= n; i += 4) {
        const __m128i a =
            _mm_set_epi32(static_cast<int>(in[first[i + 3]]), static_cast<int>(in[first[i + 2]]),
                          static_cast<int>(in[first[i + 1]]), static_cast<int>(in[first[i]]));
        const __m128i b =
            _mm_set_epi32(static_cast<int>(in[second[i + 3]]), static_cast<int>(in[second[i + 2]]),
                          static_cast<int>(in[second[i + 1]]), static_cast<int>(in[second[i]]));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + i),
            Mix4(a, b, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 4 * i)),
                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 4 * i + 8))));
    }
#endif
    const std::uint8_t* weight = across_.weight.data() + u0;
    for (; i < n; ++i) out[i] = Mix(in[first[i]], in[second[i]], weight[i]);
}

void PictureScaler::Scale(const Bitmap& picture, const Rect& part, const PixelView& target) const {
    const Rect r = Intersect(Intersect(part, area_), {0, 0, target.width, target.height});
    if (r.Empty() || picture.Empty() || picture.width != pictureW_ || picture.height != pictureH_)
        return;
    // Each picture row the part reads is smoothed across once, into one of two rows kept while
    // the target rows go down; a target row then mixes the two rows it lies between.
    const std::size_t u0 = static_cast<std::size_t>(r.x - area_.x);
    const std::size_t n = static_cast<std::size_t>(r.w);
    rows_[0].resize(n);
    rows_[1].resize(n);
    int held[2] = {-1, -1};
    auto across = [&](int row) -> const std::uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == row) return rows_[k].data();
        // Replaces the row the next target row will not need: the one above `row`.
        const int k = held[0] < held[1] ? 0 : 1;
        held[k] = row;
        SmoothAcross(picture.Row(row), u0, n, rows_[k].data());
        return rows_[k].data();
    };
    auto* base = reinterpret_cast<unsigned char*>(target.pixels);
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::size_t v = static_cast<std::size_t>(y - area_.y);
        const std::uint32_t wy = down_.weight[v];
        const std::uint32_t* top = across(down_.first[v]);
        auto* out = reinterpret_cast<std::uint32_t*>(base + y * target.pitch) + r.x;
        if (wy == 0) {
            std::memcpy(out, top, n * sizeof(std::uint32_t));
            continue;
        }
        MixRows(out, top, across(down_.second[v]), n, wy);
    }
}

}  // namespace ui
