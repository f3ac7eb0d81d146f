// Times one Generate of the largest batch (40 passwords of 20 characters, all
// keys, case-sensitive) for each mode and method, and prints the median time
// per batch of each. The four batches take turns round by round, so a busy
// moment of the machine falls on all of them alike and their ratios hold.
//
// Only the standard library and generate(): the same source builds natively
// and for Windows, and against an older engine with the same entry, so that
// bench/compare can run them side by side.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "generate.h"

namespace {

using namespace ostrevin;

struct Batch {
    const char* name;
    GenerationMode mode;
    RandomMethod method;
};

const Batch BATCHES[] = {
    {"advanced_lcg", GenerationMode::Advanced, RandomMethod::LinearCongruential},
    {"advanced_bitshift", GenerationMode::Advanced, RandomMethod::BitShift},
    {"simple_lcg", GenerationMode::Simple, RandomMethod::LinearCongruential},
    {"simple_bitshift", GenerationMode::Simple, RandomMethod::BitShift},
};
constexpr int BATCH_KINDS = sizeof BATCHES / sizeof BATCHES[0];

RandomSource random;
OutputText output;

// Nanoseconds per Generate over `count` batches from consecutive ticks; the
// checksum keeps every batch's text alive.
double timeBatches(const Batch& batch, std::uint32_t firstTick, int count,
                   std::uint32_t& checksum) {
    const GeneratorSettings settings{batch.mode,       KeySet::AllKeyboard, 20,
                                     CaseChoice::CaseSensitive, 40, batch.method};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        generate(settings, firstTick + static_cast<std::uint32_t>(i), random, output);
        checksum = checksum * 31 + static_cast<unsigned char>(output.c_str()[i % 1040]);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / count;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

// batch_timer [ROUNDS [BATCHES_PER_ROUND]]: prints "name median_ns" lines.
int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    const int perRound = argc > 2 ? std::atoi(argv[2]) : 200;
    if (rounds < 1 || perRound < 1) {
        std::fprintf(stderr, "usage: batch_timer [ROUNDS [BATCHES_PER_ROUND]]\n");
        return 2;
    }
    std::uint32_t checksum = 0;
    std::vector<double> times[BATCH_KINDS];
    for (int b = 0; b < BATCH_KINDS; ++b) timeBatches(BATCHES[b], 0, perRound, checksum);  // warm-up
    for (int r = 0; r < rounds; ++r) {
        const std::uint32_t firstTick = static_cast<std::uint32_t>(r) * 7919u * 1000u;
        for (int b = 0; b < BATCH_KINDS; ++b) {
            times[b].push_back(timeBatches(BATCHES[b], firstTick, perRound, checksum));
        }
    }
    for (int b = 0; b < BATCH_KINDS; ++b) {
        std::printf("%s %.1f\n", BATCHES[b].name, median(times[b]));
    }
    std::printf("checksum %08x\n", static_cast<unsigned>(checksum));
    return 0;
}
