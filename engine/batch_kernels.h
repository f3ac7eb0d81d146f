// The batch run itself, once for each vector register width that pays on
// this processor: the same source built for each (batch_kernel.h), the one to
// run chosen once, when first asked for. Which widths a build holds is the
// build's choice (batch_x86.cpp, batch_portable.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "fixed_text.h"
#include "generate.h"
#include "random_source.h"
#include "settings.h"

namespace ostrevin {

// Makes the batch into `output` from `random` and returns the source as its
// last draw left it.
using BatchRun = RandomSource (*)(RandomMethod method, Routine routine, unsigned length,
                                  std::uint32_t quantity, const RandomSource& random,
                                  OutputText& output);

struct BatchKernel {
    const char* name;
    BatchRun run;
};

struct BatchKernelList {
    const BatchKernel* list;
    std::size_t count;
};

// The kernels this processor can run, the one a Generate uses first; all make
// the same bytes.
BatchKernelList batchKernels();

}  // namespace ostrevin
