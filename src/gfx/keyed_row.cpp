// Colour-keyed row copy: compare-and-select with AVX2 where the processor has it, SSE2 otherwise.
// Blocks without a key pixel are stored straight from the source.
#include "gfx/keyed_row.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KW_X86 1
#endif

namespace gfx {
namespace {

void CopyRowKeyedScalar(Pixel* dst, const Pixel* src, int n, Pixel key) {
    for (int i = 0; i < n; ++i)
        if (src[i] != key) dst[i] = src[i];
}

#ifdef KW_X86
void CopyRowKeyedSse2(Pixel* dst, const Pixel* src, int n, Pixel key) {
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i is_key = _mm_cmpeq_epi32(s, k);
        if (_mm_movemask_epi8(is_key) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
        } else {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            const __m128i r = _mm_or_si128(_mm_and_si128(is_key, d), _mm_andnot_si128(is_key, s));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
        }
    }
    CopyRowKeyedScalar(dst + i, src + i, n - i, key);
}

__attribute__((target("avx2"))) void CopyRowKeyedAvx2(Pixel* dst, const Pixel* src, int n,
                                                      Pixel key) {
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i is_key = _mm256_cmpeq_epi32(s, k);
        if (_mm256_testz_si256(is_key, is_key)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
        } else {
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                _mm256_blendv_epi8(s, d, is_key));
        }
    }
    CopyRowKeyedSse2(dst + i, src + i, n - i, key);
}

using RowCopy = void (*)(Pixel*, const Pixel*, int, Pixel);

RowCopy ChooseRowCopy() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? CopyRowKeyedAvx2 : CopyRowKeyedSse2;
}
#endif

}  // namespace

void CopyRowKeyed(Pixel* dst, const Pixel* src, int n, Pixel key) {
#ifdef KW_X86
    static const RowCopy copy = ChooseRowCopy();
    copy(dst, src, n, key);
#else
    CopyRowKeyedScalar(dst, src, n, key);
#endif
}

bool RowHasKey(const Pixel* row, int n, Pixel key) {
    for (int i = 0; i < n; ++i)
        if (row[i] == key) return true;
    return false;
}

}  // namespace gfx
