// Times the largest batches of two engines in one program: this tree's and an
// older one, built by bench/compare with its namespace renamed to
// ostrevin_older. Each round times one stretch of batches of each engine,
// back to back, so the two see the machine alike; the ratio is taken round by
// round and its median printed. Both engines must make the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "timed_batches.h"

namespace ostrevin_older {
namespace bench {
double timeBatches(int kind, std::uint32_t firstTick, int count, std::uint32_t& checksum);
}  // namespace bench
}  // namespace ostrevin_older

namespace {

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

// side_by_side [ROUNDS]: per batch kind, "name older_us newer_us ratio q25 q75".
int main(int argc, char** argv) {
    using namespace ostrevin::bench;
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 101;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: side_by_side [ROUNDS]\n");
        return 2;
    }
    constexpr int PER_ROUND = 50;
    std::uint32_t olderSum = 0, newerSum = 0;
    std::vector<double> older[BATCH_KINDS], newer[BATCH_KINDS], ratio[BATCH_KINDS];
    for (int r = 0; r < rounds; ++r) {
        const std::uint32_t firstTick = static_cast<std::uint32_t>(r) * 104729u;
        for (int b = 0; b < BATCH_KINDS; ++b) {
            const double o = ostrevin_older::bench::timeBatches(b, firstTick, PER_ROUND, olderSum);
            const double n = timeBatches(b, firstTick, PER_ROUND, newerSum);
            older[b].push_back(o);
            newer[b].push_back(n);
            ratio[b].push_back(o / n);
        }
    }
    for (int b = 0; b < BATCH_KINDS; ++b) {
        std::printf("%s %.2f %.2f %.3f %.3f %.3f\n", BATCH_NAMES[b], quantile(older[b], 0.5) / 1000,
                    quantile(newer[b], 0.5) / 1000, quantile(ratio[b], 0.5),
                    quantile(ratio[b], 0.25), quantile(ratio[b], 0.75));
    }
    std::printf("same_bytes %s\n", olderSum == newerSum ? "yes" : "no");
    return olderSum == newerSum ? 0 : 1;
}
