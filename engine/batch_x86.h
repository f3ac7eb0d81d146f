// The x86 batch kernels for SSE2 and AVX2 (batch_x86.cpp), which every x86
// build holds; the file that lists a build's kernels adds any others.
#pragma once

#include <cstdint>

#include "fixed_text.h"
#include "random_source.h"
#include "generate.h"

namespace ostrevin {

RandomSource batchSse2(RandomMethod method, Routine routine, unsigned length,
                       std::uint32_t quantity, const RandomSource& random, OutputText& output);
RandomSource batchAvx2(RandomMethod method, Routine routine, unsigned length,
                       std::uint32_t quantity, const RandomSource& random, OutputText& output);

}  // namespace ostrevin
