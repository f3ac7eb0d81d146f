#include "chain_alone.h"

#include <chrono>

#include "fixed_text.h"
#include "random_source.h"
#include "selection_walk.h"

namespace ostrevin {
namespace bench {

namespace {

constexpr unsigned LENGTH = 20;
constexpr unsigned QUANTITY = 40;
constexpr std::size_t PER_PASSWORD = WALK_POPULATION;

const CandidateSequence& allKeys() {
    return candidateSequence(CharacterFamily::DigitsBothCasesSymbols);
}

// Draws as a batch's source hands them to the walk, a password's limits at
// once, but read from the limits made beforehand.
struct MadeLimits {
    const std::uint32_t* next;
    std::int32_t tests = 0;
    const std::uint32_t* walkLimits(unsigned) { return next; }
    void makeAhead(std::uint32_t, std::uint32_t) {}
    void skip(std::uint32_t count) {
        tests += static_cast<std::int32_t>(count);
        next += PER_PASSWORD;
    }
    const std::uint32_t* drawIndexes(const LookupTable&, unsigned) { return nullptr; }
};

// The batch's draws from u, one at a time, keeping each test's limit.
struct RecordedDraws {
    RandomDraws draws;
    std::uint32_t* limits;
    std::int32_t tested = 0;
    double operator()() {
        const double u = draws();
        limits[tested] = walkLimitOf(walkProductOf(u, WALK_POPULATION - tested), LENGTH);
        ++tested;
        return u;
    }
};

}  // namespace

PreparedChains prepareChains(RandomMethod method, std::uint32_t firstTick, int count) {
    PreparedChains chains;
    chains.limits.assign(static_cast<std::size_t>(count) * QUANTITY * PER_PASSWORD, 0);
    for (int i = 0; i < count; ++i) {
        RandomSource source;
        source.reseed(firstTick + static_cast<std::uint32_t>(i));
        RandomDraws draws{source, method};
        for (unsigned p = 0; p < QUANTITY; ++p) {
            const std::size_t at = (static_cast<std::size_t>(i) * QUANTITY + p) * PER_PASSWORD;
            RecordedDraws recorded{draws, &chains.limits[at]};
            char password[LENGTH];
            walkPassword(allKeys(), LENGTH, recorded, password);
            draws = recorded.draws;
            chains.tests += static_cast<std::uint64_t>(recorded.tested);
        }
    }
    return chains;
}

double timeChainAlone(const PreparedChains& chains, int first, int count,
                      std::uint32_t& checksum) {
    static PasswordText output;
    const std::size_t from = static_cast<std::size_t>(first);
    const std::size_t to = from + static_cast<std::size_t>(count);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = from; i < to; ++i) {
        MadeLimits made{&chains.limits[i * QUANTITY * PER_PASSWORD]};
        char* password = output.extend(0);
        for (unsigned p = 0; p < QUANTITY; ++p) walkPassword(allKeys(), LENGTH, made, password);
        checksum = checksum * 31 + static_cast<unsigned char>(password[i % LENGTH]) +
                   static_cast<std::uint32_t>(made.tests);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(count);
}

}  // namespace bench
}  // namespace ostrevin
