// Keyed row copy and blend: branch-free compare-and-select with AVX2 where the processor has it,
// SSE2 otherwise; and the opaque runs of a picture.
#include "gfx/keyed_row.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Defined only for x86 targets, where the SSE2 and AVX2 routines below are built; elsewhere the
// scalar loops are used.
#define KW_X86 1
#endif

namespace gfx {
namespace {

// The reference loop, used for tails shorter than a vector and on targets without KW_X86.
void CopyRowKeyedScalar(Pixel* dst, const Pixel* src, int n, Pixel key) {
    for (int i = 0; i < n; ++i)
        if (src[i] != key) dst[i] = src[i];
}

// Only the low three bytes are blended and (sc - dc) * alpha / 256 truncates toward zero: s = 100,
// d = 200, alpha = 128 gives 200 - 50 = 150; the fourth byte of the result is always 0.
[[maybe_unused]] inline Pixel BlendPixel(Pixel s, Pixel d, int alpha) {
    Pixel out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int sc = static_cast<int>((s >> shift) & 0xFF);
        const int dc = static_cast<int>((d >> shift) & 0xFF);
        out |= static_cast<Pixel>(dc + (sc - dc) * alpha / 256) << shift;
    }
    return out;
}

[[maybe_unused]] void BlendRowScalar(Pixel* dst, const Pixel* src, int n, int alpha, bool keyed,
                                     Pixel key) {
    for (int i = 0; i < n; ++i)
        if (!keyed || src[i] != key) dst[i] = BlendPixel(src[i], dst[i], alpha);
}

#ifdef KW_X86
void CopyRowKeyedSse2(Pixel* dst, const Pixel* src, int n, Pixel key) {
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i is_key = _mm_cmpeq_epi32(s, k);
        // SSE2 has no byte-select instruction, so the select is built from and/andnot: key lanes
        // keep d, all others take s.
        const __m128i r = _mm_or_si128(_mm_and_si128(is_key, d), _mm_andnot_si128(is_key, s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
    }
    // The 0..3 leftover pixels go through the scalar loop.
    CopyRowKeyedScalar(dst + i, src + i, n - i, key);
}

__attribute__((target("avx2"))) void CopyRowKeyedAvx2(Pixel* dst, const Pixel* src, int n,
                                                      Pixel key) {
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i is_key = _mm256_cmpeq_epi32(s, k);
        // is_key lanes are all ones and blendv takes d for them, so key pixels write back what dst
        // already held.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(s, d, is_key));
    }
    if (i < n) {  // the last 1..7 pixels under a mask
        const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        // Lanes below the leftover count are set, e.g. with 3 left, lanes 0..2; maskload reads
        // zero in the other lanes without touching their memory, and maskstore writes only lanes
        // in the row that are not the key.
        const __m256i in_row = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), in_row);
        const __m256i write = _mm256_andnot_si256(_mm256_cmpeq_epi32(s, k), in_row);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), write, s);
    }
    // Clears the upper halves of the ymm registers so SSE code running after this function pays no
    // transition penalty.
    _mm256_zeroupper();
}

// Four pixels of the blend: per byte, |s - d| * alpha >> 8 moved from d toward s.
inline __m128i BlendSse2(__m128i s, __m128i d, __m128i alpha16) {
    const __m128i zero = _mm_setzero_si128();
    // Unsigned max minus min gives |s - d| per byte without a signed type; s = 200, d = 100 gives
    // 100.
    const __m128i hi = _mm_max_epu8(s, d);
    const __m128i lo = _mm_min_epu8(s, d);
    const __m128i diff = _mm_subs_epu8(hi, lo);
    // Bytes widen to 16 bits before the multiply; with alpha below 256 the product stays under
    // 65536, so the logical shift by 8 yields the quotient: 100 * 128 >> 8 = 50.
    const __m128i q_lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(diff, zero), alpha16), 8);
    const __m128i q_hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(diff, zero), alpha16), 8);
    const __m128i q = _mm_packus_epi16(q_lo, q_hi);
    // d then moves by q toward s with a saturating add or subtract; in the example 100 + 50 = 150,
    // matching the scalar formula.
    const __m128i up = _mm_cmpeq_epi8(hi, s);  // s >= d: move up
    return _mm_or_si128(_mm_and_si128(up, _mm_adds_epu8(d, q)),
                        _mm_andnot_si128(up, _mm_subs_epu8(d, q)));
}

void BlendRowSse2(Pixel* dst, const Pixel* src, int n, int alpha, bool keyed, Pixel key) {
    const __m128i alpha16 = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    // Every byte, the fourth included, goes through the blend, so each result is ANDed with
    // kColorMask before it is stored.
    const __m128i colour = _mm_set1_epi32(static_cast<int>(kColorMask));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i r = _mm_and_si128(BlendSse2(s, d, alpha16), colour);
        if (keyed) {
            // The key test compares the whole 32-bit source pixel, and key lanes restore d after
            // the blend.
            const __m128i is_key = _mm_cmpeq_epi32(s, k);
            r = _mm_or_si128(_mm_and_si128(is_key, d), _mm_andnot_si128(is_key, r));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
    }
    if (i < n) {  // the last 1..3 pixels through a small buffer
        // Zeroed 4-pixel buffers keep the vector load and store from reaching past pixel n - 1;
        // only the n - i real results are copied back.
        Pixel s_tail[4] = {}, d_tail[4] = {};
        std::memcpy(s_tail, src + i, (n - i) * sizeof(Pixel));
        std::memcpy(d_tail, dst + i, (n - i) * sizeof(Pixel));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_tail));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d_tail));
        __m128i r = _mm_and_si128(BlendSse2(s, d, alpha16), colour);
        if (keyed) {
            const __m128i is_key = _mm_cmpeq_epi32(s, k);
            r = _mm_or_si128(_mm_and_si128(is_key, d), _mm_andnot_si128(is_key, r));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d_tail), r);
        std::memcpy(dst + i, d_tail, (n - i) * sizeof(Pixel));
    }
}

// Short copies with whole-register moves; the last block overlaps what is already copied.
__attribute__((always_inline)) inline void CopyPixelsSse2(Pixel* out, const Pixel* in, int n) {
    if (n < 4) {
        for (int i = 0; i < n; ++i) out[i] = in[i];
        return;
    }
    int i = 0;
    // The strict < leaves one to four pixels for the final block: n = 6 copies 0..3, then 2..5; n
    // = 8 copies 0..3, then 4..7.
    for (; i + 4 < n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 4),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n - 4)));
}

__attribute__((target("avx2"), always_inline)) inline void CopyPixelsAvx2(Pixel* out,
                                                                          const Pixel* in, int n) {
    // Below 8 pixels one 8-pixel block would overrun the run, so the SSE2 copy handles them.
    if (n < 8) {
        CopyPixelsSse2(out, in, n);
        return;
    }
    int i = 0;
    for (; i + 8 < n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n - 8),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + n - 8)));
}

// Long runs go to the C library's copy, which moves large blocks faster than a plain loop.
constexpr int kLongRun = 256;

// The loop over one row's runs, clipped to [from, from + n).
#define KW_COPY_RUNS(copy)                                                       \
    const int to = from + n;                                                     \
    for (const auto* run = runs.RowBegin(row); run != runs.RowEnd(row); ++run) { \
        const int a = run->begin > from ? run->begin : from;                     \
        const int b = run->end < to ? run->end : to;                             \
        if (b - a >= kLongRun)                                                   \
            std::memcpy(dst + (a - from), src_row + a, (b - a) * sizeof(Pixel)); \
        else if (a < b)                                                          \
            copy(dst + (a - from), src_row + a, b - a);                          \
    }

__attribute__((target("avx2"))) void CopyRunsAvx2(Pixel* dst, const Pixel* src_row,
                                                  const OpaqueRuns& runs, int row, int from,
                                                  int n) {
    KW_COPY_RUNS(CopyPixelsAvx2)
    _mm256_zeroupper();
}

void CopyRunsSse2(Pixel* dst, const Pixel* src_row, const OpaqueRuns& runs, int row, int from,
                  int n) {
    KW_COPY_RUNS(CopyPixelsSse2)
}

#undef KW_COPY_RUNS

// One flat pass over the runs of rows [first, first + rows), unclipped.
#define KW_COPY_WHOLE_ROWS(copy)                                      \
    const Pixel* src = picture.Row(first);                            \
    const std::ptrdiff_t src_pitch = picture.Width();                 \
    const OpaqueRuns::Run* end = runs.RowEnd(first + rows - 1);       \
    for (const auto* run = runs.RowBegin(first); run != end; ++run) { \
        const std::ptrdiff_t r = run->row - first;                    \
        const int len = run->end - run->begin;                        \
        Pixel* out = dst + r * dst_pitch + run->begin;                \
        const Pixel* in = src + r * src_pitch + run->begin;           \
        if (len >= kLongRun)                                          \
            std::memcpy(out, in, len * sizeof(Pixel));                \
        else                                                          \
            copy(out, in, len);                                       \
    }

__attribute__((target("avx2"), always_inline)) inline void Move8Avx2(Pixel* out, const Pixel* in,
                                                                     int at) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + at)));
}

// Runs of up to 8 pixels under a lane mask, with no branch on their length.
__attribute__((target("avx2"), always_inline)) inline void CopyRunAvx2(Pixel* out, const Pixel* in,
                                                                       int n) {
    // Up to 8 pixels: lanes below n are loaded and stored and the rest are untouched, so n = 3
    // moves exactly three pixels.
    if (n <= 8) {
        const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lane);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out), mask,
                               _mm256_maskload_epi32(reinterpret_cast<const int*>(in), mask));
        return;
    }
    // Longer runs: 16 pixels a step, the last 16 overlapping what is already copied.
    if (n <= 16) {
        // 9..16 pixels: two 8-pixel moves, one from the start and one ending at n, which overlap
        // when n < 16.
        Move8Avx2(out, in, 0), Move8Avx2(out, in, n - 8);
        return;
    }
    // n = 20: the loop moves 0..15, then the final pair moves 4..19.
    for (int i = 0; i + 16 < n; i += 16) Move8Avx2(out, in, i), Move8Avx2(out, in, i + 8);
    Move8Avx2(out, in, n - 16), Move8Avx2(out, in, n - 8);
}

// The runs of consecutive rows lie back to back in runs_, so one loop from RowBegin(first) to
// RowEnd of the last row covers them all, and run->row gives each run's row offset in both
// surfaces.
__attribute__((target("avx2"))) void CopyWholeRowsAvx2(Pixel* dst, std::ptrdiff_t dst_pitch,
                                                       const Surface& picture,
                                                       const OpaqueRuns& runs, int first,
                                                       int rows) {
    KW_COPY_WHOLE_ROWS(CopyRunAvx2)
    _mm256_zeroupper();
}

void CopyWholeRowsSse2(Pixel* dst, std::ptrdiff_t dst_pitch, const Surface& picture,
                       const OpaqueRuns& runs, int first, int rows) {
    KW_COPY_WHOLE_ROWS(CopyPixelsSse2)
}

#undef KW_COPY_WHOLE_ROWS

bool HasAvx2() {
    // Fills in the processor data before it is queried.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#endif

}  // namespace

void CopyRowKeyed(Pixel* dst, const Pixel* src, int n, Pixel key) {
#ifdef KW_X86
    // A function-local static, so the processor is checked once, on the first call, and the chosen
    // routine is reused afterwards.
    static const auto copy = HasAvx2() ? CopyRowKeyedAvx2 : CopyRowKeyedSse2;
    copy(dst, src, n, key);
#else
    CopyRowKeyedScalar(dst, src, n, key);
#endif
}

// A fragmented row has no runs, so nothing is copied for it here.
void CopyRuns(Pixel* dst, const Pixel* src_row, const OpaqueRuns& runs, int row, int from, int n) {
#ifdef KW_X86
    static const auto copy = HasAvx2() ? CopyRunsAvx2 : CopyRunsSse2;
    copy(dst, src_row, runs, row, from, n);
#else
    const int to = from + n;
    for (const auto* run = runs.RowBegin(row); run != runs.RowEnd(row); ++run) {
        // Each run is clipped to [from, to): a run [10, 30) with from = 20, n = 5 copies columns
        // 20..24 to dst[0..4]; a run wholly outside gives a >= b and is skipped.
        const int a = run->begin > from ? run->begin : from;
        const int b = run->end < to ? run->end : to;
        if (a < b) std::memcpy(dst + (a - from), src_row + a, (b - a) * sizeof(Pixel));
    }
#endif
}

void CopyWholeRows(Pixel* dst, std::ptrdiff_t dst_pitch, const Surface& picture,
                   const OpaqueRuns& runs, int first, int rows, Pixel key) {
    // With rows <= 0, RowEnd(first + rows - 1) would refer to a row before first, so this returns
    // before any work.
    if (rows <= 0) return;
#ifdef KW_X86
    static const auto copy = HasAvx2() ? CopyWholeRowsAvx2 : CopyWholeRowsSse2;
    copy(dst, dst_pitch, picture, runs, first, rows);
#else
    const int w = picture.Width();
    for (int y = first; y < first + rows; ++y)
        if (!runs.Fragmented(y))
            CopyRuns(dst + (y - first) * dst_pitch, picture.Row(y), runs, y, 0, w);
#endif
    // Rows broken into many pieces have no runs: compare-and-select over the whole row.
    const auto& fragmented = runs.FragmentedRows();
    // fragmented_rows_ is filled in ascending row order, so lower_bound finds the first fragmented
    // row at or after first, and the loop stops at first + rows.
    for (auto it = std::lower_bound(fragmented.begin(), fragmented.end(), first);
         it != fragmented.end() && *it < first + rows; ++it)
        CopyRowKeyed(dst + (*it - first) * dst_pitch, picture.Row(*it), picture.Width(), key);
}

// On x86 only the SSE2 blend exists; there is no AVX2 variant to choose between.
void BlendRow(Pixel* dst, const Pixel* src, int n, int alpha, bool keyed, Pixel key) {
#ifdef KW_X86
    BlendRowSse2(dst, src, n, alpha, keyed, key);
#else
    BlendRowScalar(dst, src, n, alpha, keyed, key);
#endif
}

OpaqueRuns::OpaqueRuns(const Surface& picture, Pixel key) {
    const int w = picture.Width(), h = picture.Height();
    // One entry more than the rows: RowEnd(y) reads row_first_[y + 1], and the final push below
    // supplies it for the last row.
    row_first_.reserve(static_cast<std::size_t>(h) + 1);
    fragmented_.assign(static_cast<std::size_t>(h), 0);
    // Beyond this many pieces a row is cheaper to copy with compare-and-select.
    const int max_runs = 4 + w / 64;
    for (int y = 0; y < h; ++y) {
        row_first_.push_back(static_cast<int>(runs_.size()));
        const Pixel* row = picture.Row(y);
        int count = 0;
        // Each pass skips a key stretch, then takes the non-key stretch after it: with key K, the
        // row K K A A K B gives runs [2, 4) and [5, 6).
        for (int x = 0; x < w;) {
            while (x < w && row[x] == key) ++x;
            const int begin = x;
            while (x < w && row[x] != key) ++x;
            if (x > begin) runs_.push_back({begin, x, y}), ++count;
        }
        if (count > max_runs) {
            // Cutting runs_ back to where this row began drops its runs, so RowBegin and RowEnd of
            // a fragmented row are equal.
            runs_.resize(row_first_.back());
            fragmented_[y] = 1;
            fragmented_rows_.push_back(y);
        }
    }
    row_first_.push_back(static_cast<int>(runs_.size()));
    // True only if every row is a single run from 0 to w; with h = 0 there are no runs and the
    // test holds as well.
    key_free_ = runs_.size() == static_cast<std::size_t>(h) &&
                std::all_of(runs_.begin(), runs_.end(),
                            [w](const Run& r) { return r.begin == 0 && r.end == w; });
}

}  // namespace gfx
