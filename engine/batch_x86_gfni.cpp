// The x86 kernels with one more: AVX2 with GFNI, whose register draws move
// on by bit-matrix products (register_jump_gfni.h), the same kernel built
// with that jump (the congruential rule's batch is AVX2's). Chosen at run
// time: AVX2 with GFNI, AVX2, SSE2, the first the processor has.
#include "batch_kernel.h"
#include "batch_kernels.h"
#include "batch_x86.h"
#include "register_jump_gfni.h"

namespace ostrevin {

namespace {

__attribute__((target("avx2,gfni"), flatten)) RandomSource batchAvx2Gfni(
    RandomMethod method, Routine routine, unsigned length, std::uint32_t quantity,
    const RandomSource& random, OutputText& output) {
    return method == RandomMethod::LinearCongruential
               ? batchAvx2(method, routine, length, quantity, random, output)
               : batchOf<RandomMethod::BitShift, 32, GfniRegisterJump>(routine, length, quantity,
                                                                       random, output);
}

const BatchKernel KERNELS[] = {
    {"avx2+gfni", batchAvx2Gfni}, {"avx2", batchAvx2}, {"sse2", batchSse2}};

}  // namespace

BatchKernelList batchKernels() {
    __builtin_cpu_init();
    const std::size_t count = sizeof KERNELS / sizeof KERNELS[0];
    const std::size_t first = !__builtin_cpu_supports("avx2")   ? 2
                              : !__builtin_cpu_supports("gfni") ? 1
                                                                : 0;
    return BatchKernelList{KERNELS + first, count - first};
}

}  // namespace ostrevin
