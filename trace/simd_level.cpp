// The processor's vector instructions, asked of it once.
#include "simd_level.h"

#include <algorithm>

namespace ostrevin {

namespace {

SimdLevel askProcessor() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("popcnt")) {
        return SimdLevel::Avx512;
    }
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")) {
        return SimdLevel::Avx2;
    }
    return SimdLevel::Sse2;
}

}  // namespace

SimdLevel processorSimdLevel() {
    static const SimdLevel level = askProcessor();
    return level;
}

const char* simdLevelName(SimdLevel level) {
    switch (level) {
        case SimdLevel::Avx512: return "avx512";
        case SimdLevel::Avx2: return "avx2";
        case SimdLevel::Sse2: break;
    }
    return "sse2";
}

bool parseSimdLevel(const std::string& name, SimdLevel& level) {
    for (SimdLevel l : {SimdLevel::Sse2, SimdLevel::Avx2, SimdLevel::Avx512}) {
        if (name == simdLevelName(l)) {
            level = l;
            return true;
        }
    }
    return false;
}

SimdLevel usableSimdLevel(SimdLevel limit) { return std::min(limit, processorSimdLevel()); }

}  // namespace ostrevin
