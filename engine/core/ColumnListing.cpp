/*
 * Lists the columns of one row whose material stands above a floor height. The choice between a
 * scalar loop and an AVX-512 loop is made once per process. Both loops judge every column the same
 * way and differ only in how far past the last listed entry they write.
 */
#include "ColumnListing.h"

#include <bit>
#include <immintrin.h>

namespace talvora::engine {

namespace {
constexpr double kRemovalThreshold = 1e-5;

int listOneByOne(const float* top, const float* bottom, int start, int end, double floor, int* listed)
{
    int n = 0;
    for (int i = start; i < end; ++i) {
        // The index is written before it is known to count, and a rejected column is overwritten
        // by the next one, so up to one slot past the returned count is written.
        listed[n] = i;
        n += (top[i] > bottom[i]) & (floor < top[i] - kRemovalThreshold);
    }
    return n;
}

// The scalar loop above is a chain of dependent counts; with compress instructions eight columns
// are judged and listed at once.
__attribute__((target("avx512f,avx512vl"))) int listEightAtOnce(const float* top, const float* bottom, int start,
                                                                int end, double floor, int* listed)
{
    const __m512d floorV = _mm512_set1_pd(floor), threshold = _mm512_set1_pd(kRemovalThreshold);
    const __m256i eight = _mm256_set1_epi32(8);
    __m256i index = _mm256_add_epi32(_mm256_set1_epi32(start), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    int n = 0, i = start;
    for (; i + 8 <= end; i += 8) {
        const __m256 t = _mm256_loadu_ps(top + i), b = _mm256_loadu_ps(bottom + i);
        const __mmask8 filled = _mm256_cmp_ps_mask(t, b, _CMP_GT_OQ);
        // The float tops are widened to double before the threshold is subtracted, as in the
        // scalar test where the double threshold promotes them. For example, with floor 2 a top of
        // 2.000005 fails, because 1.999995 is not above 2.
        const __m512d above = _mm512_sub_pd(_mm512_maskz_cvtps_pd(0xFF, t), threshold);
        const __mmask8 wanted = filled & _mm512_cmp_pd_mask(floorV, above, _CMP_LT_OQ);
        // All eight lanes are stored, with the listed indices packed first, so up to eight entries
        // past the count are written; kListingSlack covers this.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(listed + n), _mm256_maskz_compress_epi32(wanted, index));
        n += std::popcount(static_cast<unsigned>(wanted));
        index = _mm256_add_epi32(index, eight);
    }
    for (; i < end; ++i) {
        listed[n] = i;
        n += (top[i] > bottom[i]) & (floor < top[i] - kRemovalThreshold);
    }
    return n;
}
} // namespace

int listColumnsAbove(const float* top, const float* bottom, int start, int end, double floor, int* listed)
{
    // The loop is chosen on the first call and kept for the life of the process.
    static const auto list =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") ? &listEightAtOnce : &listOneByOne;
    return list(top, bottom, start, end, floor, listed);
}

} // namespace talvora::engine
