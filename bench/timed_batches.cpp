#include "timed_batches.h"

#include <chrono>

#include "generate.h"

namespace ostrevin {
namespace bench {

namespace {

struct Batch {
    GenerationMode mode;
    RandomMethod method;
};

const Batch BATCHES[BATCH_KINDS] = {
    {GenerationMode::Advanced, RandomMethod::LinearCongruential},
    {GenerationMode::Advanced, RandomMethod::BitShift},
    {GenerationMode::Simple, RandomMethod::LinearCongruential},
    {GenerationMode::Simple, RandomMethod::BitShift},
};

RandomSource random;
OutputText output;

}  // namespace

const char* const BATCH_NAMES[BATCH_KINDS] = {"advanced_lcg", "advanced_bitshift", "simple_lcg",
                                              "simple_bitshift"};

double timeBatches(int kind, std::uint32_t firstTick, int count, std::uint32_t& checksum) {
    const GeneratorSettings settings{BATCHES[kind].mode,        KeySet::AllKeyboard, 20,
                                     CaseChoice::CaseSensitive, 40, BATCHES[kind].method};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        generate(settings, firstTick + static_cast<std::uint32_t>(i), random, output);
        checksum = checksum * 31 + static_cast<unsigned char>(output.c_str()[i % 1040]);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / count;
}

}  // namespace bench
}  // namespace ostrevin
