// The vector instructions the search's kernel runs on, chosen at run time:
// the most the processor has, or less when the caller asks for less.
#pragma once

#include <string>

namespace ostrevin {

// The baseline first: SSE2 is on every x86-64 and every supported 32-bit
// Windows machine.
enum class SimdLevel { Sse2, Avx2, Avx512 };

// The highest level this processor has.
SimdLevel processorSimdLevel();

// The level to run at: `limit`, or the processor's highest when lower.
SimdLevel usableSimdLevel(SimdLevel limit);

// "sse2", "avx2", "avx512".
const char* simdLevelName(SimdLevel level);

// The level named `name`; false when there is none of that name.
bool parseSimdLevel(const std::string& name, SimdLevel& level);

}  // namespace ostrevin
