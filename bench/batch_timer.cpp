// Times the largest batch for each mode and method and prints the median time
// per Generate of each, and beside the Advanced ones the walk's chain alone:
// its selection tests over products made beforehand, with no draws. Within
// each round all take turns a few batches at a time, so a busy moment of the
// machine falls on all of them alike, and each ratio to the chain is taken
// within a round. Only the standard library: the same program builds natively
// and for Windows, where bench/compare runs it under Wine beside the native
// one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "chain_alone.h"
#include "timed_batches.h"

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Batches timed in a row before the next kind takes its turn, some 50 us:
// a whole round of one kind (a few milliseconds) was long enough for the
// machine's load to change under it.
constexpr int SLICE = 10;

}  // namespace

// batch_timer [ROUNDS [BATCHES_PER_ROUND]]: prints "name median_ns" lines, the
// chains' ratios "name median", and a checksum of every batch made.
int main(int argc, char** argv) {
    using namespace ostrevin;
    using namespace ostrevin::bench;
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    const int perRound = argc > 2 ? std::atoi(argv[2]) : 200;
    if (rounds < 1 || perRound < 1) {
        std::fprintf(stderr, "usage: batch_timer [ROUNDS [BATCHES_PER_ROUND]]\n");
        return 2;
    }
    // The Advanced batches are kinds 0 and 1, by these methods.
    const RandomMethod methods[2] = {RandomMethod::LinearCongruential, RandomMethod::BitShift};
    const char* const chainNames[2] = {"chain_lcg", "chain_bitshift"};
    std::uint32_t checksum = 0, chainSum = 0;
    std::vector<double> times[BATCH_KINDS], chains[2], ratios[2];
    for (int b = 0; b < BATCH_KINDS; ++b) timeBatches(b, 0, perRound, checksum);  // warm-up
    for (int r = 0; r < rounds; ++r) {
        const std::uint32_t firstTick = static_cast<std::uint32_t>(r) * 7919u * 1000u;
        const PreparedChains prepared[2] = {prepareChains(methods[0], firstTick, perRound),
                                            prepareChains(methods[1], firstTick, perRound)};
        double batchTime[BATCH_KINDS] = {}, chainTime[2] = {};
        for (int from = 0; from < perRound; from += SLICE) {
            const int count = std::min(SLICE, perRound - from);
            const std::uint32_t tick = firstTick + static_cast<std::uint32_t>(from);
            for (int b = 0; b < BATCH_KINDS; ++b) {
                batchTime[b] += timeBatches(b, tick, count, checksum) * count;
            }
            for (int m = 0; m < 2; ++m) {
                chainTime[m] += timeChainAlone(prepared[m], from, count, chainSum) * count;
            }
        }
        for (int b = 0; b < BATCH_KINDS; ++b) times[b].push_back(batchTime[b] / perRound);
        for (int m = 0; m < 2; ++m) {
            chains[m].push_back(chainTime[m] / perRound);
            ratios[m].push_back(batchTime[m] / chainTime[m]);
        }
    }
    for (int b = 0; b < BATCH_KINDS; ++b) std::printf("%s %.1f\n", BATCH_NAMES[b], median(times[b]));
    for (int m = 0; m < 2; ++m) std::printf("%s %.1f\n", chainNames[m], median(chains[m]));
    for (int m = 0; m < 2; ++m) {
        std::printf("%s_over_chain %.3f\n", BATCH_NAMES[m], median(ratios[m]));
    }
    std::printf("checksum %08x\n", static_cast<unsigned>(checksum));
    return 0;
}
