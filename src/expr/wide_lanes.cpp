#include "expr/wide_lanes.h"

#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace schnittpunkt {
namespace {

#if defined(__x86_64__)
// Four values in two stores: a store a value costs several times as much where the lines are not
// in the first-level cache.
[[gnu::target("avx2")]] void write_wide(const double* values, size_t count, unsigned char* out) {
    const __m256d zero = _mm256_setzero_pd();
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d four = _mm256_loadu_pd(values + i);
        const __m256d even = _mm256_unpacklo_pd(four, zero);  // value 0, zero, value 2, zero
        const __m256d odd = _mm256_unpackhi_pd(four, zero);
        _mm256_storeu_pd(reinterpret_cast<double*>(out + 16 * i),
                         _mm256_permute2f128_pd(even, odd, 0x20));
        _mm256_storeu_pd(reinterpret_cast<double*>(out + 16 * (i + 2)),
                         _mm256_permute2f128_pd(even, odd, 0x31));
    }
    for (; i < count; ++i) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i),
                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(values + i)));
    }
}

// A value in one store: its load leaves zeros above it.
void write_narrow(const double* values, size_t count, unsigned char* out) {
    for (size_t i = 0; i < count; ++i) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i),
                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(values + i)));
    }
}
#else
void write_narrow(const double* values, size_t count, unsigned char* out) {
    const unsigned char zeros[8] = {};
    for (size_t i = 0; i < count; ++i) {
        std::memcpy(out + 16 * i, values + i, 8);
        std::memcpy(out + 16 * i + 8, zeros, 8);
    }
}
#endif

#if defined(__x86_64__)
// The processor is asked when a block first needs it, not through __builtin_cpu_supports: that
// brings a constructor which asks at every program's start, and a virtual machine may trap cpuid.
[[gnu::target("xsave")]] bool ask_for_wide_lanes() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
    const unsigned needed = bit_FMA | bit_OSXSAVE | bit_AVX;
    if ((c & needed) != needed) return false;
    // The system saves and restores the full registers (XCR0: SSE and AVX state).
    if ((_xgetbv(0) & 6) != 6) return false;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
    return (b & bit_AVX2) != 0;
}
#endif

}  // namespace

bool processor_has_wide_lanes() {
#if defined(__x86_64__)
    static const bool has = ask_for_wide_lanes();
    return has;
#else
    return false;
#endif
}

void write_values_with_zeros(const double* values, size_t count, void* out) {
    unsigned char* const bytes = static_cast<unsigned char*>(out);
#if defined(__x86_64__)
    if (processor_has_wide_lanes()) {
        write_wide(values, count, bytes);
        return;
    }
#endif
    write_narrow(values, count, bytes);
}

}  // namespace schnittpunkt
