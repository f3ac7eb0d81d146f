// The batch kernels of x86 processors for SSE2, which every x86-64 and every
// supported 32-bit Windows machine has, and for AVX2. Each kernel's whole
// call tree is inlined into its entry (flatten), so that all of it is built
// for that entry's instruction set. AVX-512 was measured too: on this
// project's processor it made the worst batch slower than AVX2, so it is
// left out.
#include "batch_x86.h"

#include "batch_kernel.h"

namespace ostrevin {

__attribute__((flatten)) RandomSource batchSse2(RandomMethod method, Routine routine,
                                                unsigned length, std::uint32_t quantity,
                                                const RandomSource& random, OutputText& output) {
    return batchWith<16>(method, routine, length, quantity, random, output);
}

__attribute__((target("avx2"), flatten)) RandomSource batchAvx2(
    RandomMethod method, Routine routine, unsigned length, std::uint32_t quantity,
    const RandomSource& random, OutputText& output) {
    return batchWith<32>(method, routine, length, quantity, random, output);
}

}  // namespace ostrevin
