// The x86 kernels of a build that holds SSE2's and AVX2's alone (the
// Windows programs, which must stay small), chosen at run time: AVX2 where
// the processor has it, SSE2 where it does not.
#include "batch_kernels.h"
#include "batch_x86.h"

namespace ostrevin {

namespace {

const BatchKernel KERNELS[] = {{"avx2", batchAvx2}, {"sse2", batchSse2}};

}  // namespace

BatchKernelList batchKernels() {
    __builtin_cpu_init();
    const std::size_t count = sizeof KERNELS / sizeof KERNELS[0];
    return __builtin_cpu_supports("avx2") ? BatchKernelList{KERNELS, count}
                                          : BatchKernelList{KERNELS + 1, count - 1};
}

}  // namespace ostrevin
