#pragma once

// The loops over the points of a block come in two builds: one for Debian's baseline x86-64
// (SSE2, two doubles a register), and one for AVX2 (four) that runs where the processor has it.
// Both do the same IEEE operations (AVX2 alone brings no fused multiply-add, and contraction is
// off), so both give the same bits. Elsewhere the two builds are one.
#if defined(__x86_64__)
#define SCHNITTPUNKT_WIDE_LANES gnu::target("avx2"), gnu::flatten
#else
#define SCHNITTPUNKT_WIDE_LANES gnu::flatten
#endif

namespace schnittpunkt {

// Whether this processor runs the AVX2 build.
bool processor_has_wide_lanes();

}  // namespace schnittpunkt
