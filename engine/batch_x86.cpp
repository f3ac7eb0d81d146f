// The batch kernels of x86 processors, chosen at run time: AVX2 where the
// processor has it, SSE2, which every x86-64 and every supported 32-bit
// Windows machine has, where it does not. Each kernel's whole call tree is
// inlined into its entry (flatten), so that all of it is built for that
// entry's instruction set. AVX-512 was measured too: on this project's
// processor it made the worst batch slower than AVX2, so it is left out.
#include "batch_kernel.h"
#include "batch_kernels.h"
#include "register_jump_gfni.h"

namespace ostrevin {

namespace {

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

__attribute__((target("avx2,gfni"), flatten)) RandomSource batchAvx2Gfni(
    RandomMethod method, Routine routine, unsigned length, std::uint32_t quantity,
    const RandomSource& random, OutputText& output) {
    return batchWith<32, GfniRegisterJump>(method, routine, length, quantity, random, output);
}

const BatchKernel KERNELS[] = {{"avx2+gfni", batchAvx2Gfni}, {"avx2", batchAvx2}, {"sse2", batchSse2}};

}  // namespace

BatchKernelList batchKernels() {
    __builtin_cpu_init();
    const std::size_t count = sizeof KERNELS / sizeof KERNELS[0];
    const std::size_t from = !__builtin_cpu_supports("avx2") ? 2 : !__builtin_cpu_supports("gfni") ? 1 : 0;
    return BatchKernelList{KERNELS + from, count - from};
}

}  // namespace ostrevin
