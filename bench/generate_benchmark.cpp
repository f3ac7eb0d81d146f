// One Generate of the largest batch (40 passwords of 20 characters, all keys,
// case-sensitive) for each method and mode. The goals: the bit-shift method
// costs at most 1.1 times the congruential one on the same batch, and the
// worst batch stays under 50 microseconds.
#include <benchmark/benchmark.h>

#include "generate.h"

namespace {

using namespace ostrevin;

void largestBatch(benchmark::State& state, GenerationMode mode, RandomMethod method) {
    static RandomSource random;
    static OutputText output;
    const GeneratorSettings settings{mode, KeySet::AllKeyboard, 20, CaseChoice::CaseSensitive, 40,
                                     method};
    std::uint32_t tick = 0;
    for (auto _ : state) {
        generate(settings, tick++, random, output);
        benchmark::DoNotOptimize(output);
    }
}

BENCHMARK_CAPTURE(largestBatch, advanced_lcg, GenerationMode::Advanced,
                  RandomMethod::LinearCongruential)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(largestBatch, advanced_bitshift, GenerationMode::Advanced,
                  RandomMethod::BitShift)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(largestBatch, simple_lcg, GenerationMode::Simple,
                  RandomMethod::LinearCongruential)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(largestBatch, simple_bitshift, GenerationMode::Simple,
                  RandomMethod::BitShift)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
