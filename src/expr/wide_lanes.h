#pragma once

// The loops over the points of a block come in two builds: one for Debian's baseline x86-64
// (SSE2, two doubles a register), and one for AVX2 with fused multiply-add (four) that runs where
// the processor has both. Both do the same IEEE operations: contraction is off, and the one fused
// multiply-add written out gives an exact error that the baseline works out by Dekker's product.
// So both give the same bits. Elsewhere the two builds are one.
#if defined(__x86_64__)
#define SCHNITTPUNKT_WIDE_LANES gnu::target("avx2,fma"), gnu::flatten
#else
#define SCHNITTPUNKT_WIDE_LANES gnu::flatten
#endif

#include <cstddef>

namespace schnittpunkt {

// Whether this processor runs the AVX2 build (it has AVX2 and fused multiply-add).
bool processor_has_wide_lanes();

// Each value followed by eight zero bytes, into out (16 bytes a value): the layout of a value with
// a 32-bit code 0 and its padding. Through the widest registers the processor has.
void write_values_with_zeros(const double* values, size_t count, void* out);

}  // namespace schnittpunkt
