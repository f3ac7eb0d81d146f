// The batch kernel of processors other than x86: 16-byte vectors, which the
// compiler maps onto the processor's own (or plain words where it has none).
#include "batch_kernel.h"
#include "batch_kernels.h"

namespace ostrevin {

namespace {

__attribute__((flatten)) RandomSource batch16(RandomMethod method, Routine routine,
                                              unsigned length, std::uint32_t quantity,
                                              const RandomSource& random, OutputText& output) {
    return batchWith<16>(method, routine, length, quantity, random, output);
}

const BatchKernel KERNELS[] = {{"vector16", batch16}};

}  // namespace

BatchKernelList batchKernels() { return {KERNELS, 1}; }

}  // namespace ostrevin
