// A batch's draws made ahead: the coarse fraction of every output lies within
// the bounds the outcomes rely on, for each register width; and a source made
// ahead gives the walks and draws of the rules for more passwords than a
// batch has, where it moves its draws to the front of its room.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "draws_ahead.h"
#include "over_slices.h"
#include "selection_walk.h"
#include "simple_draw.h"

namespace ostrevin {
namespace {

// Counts the outputs whose coarse fraction c is not within (u * 2^20 - 2,
// u * 2^20], or not -2^20 for an output of 0, as made LANES at a time.
template <int VectorBytes>
std::uint64_t coarseOutOfBounds() {
    using Draws = DrawsAhead<RandomMethod::LinearCongruential, VectorBytes>;
    constexpr std::uint32_t LANES = Draws::LANES;
    constexpr std::uint64_t OUTPUTS = std::uint64_t{1} << 31;
    auto count = [](std::uint64_t first, std::uint64_t end) {
        std::uint64_t bad = 0;
        for (std::uint64_t o = first; o < end; o += LANES) {
            std::uint32_t states[LANES];
            for (std::uint32_t k = 0; k < LANES; ++k) {
                states[k] = static_cast<std::uint32_t>(o + k) << 1 | (k & 1);
            }
            typename Vectors<VectorBytes>::Words s;
            std::memcpy(&s, states, sizeof s);
            std::int32_t coarse[LANES];
            Draws::coarseFractions(s, coarse);
            for (std::uint32_t k = 0; k < LANES; ++k) {
                const std::uint32_t output = static_cast<std::uint32_t>(o + k);
                if (output == 0) {
                    bad += coarse[k] != -COARSE_ONE;
                    continue;
                }
                const double scaled = RandomSource::fractionOf(output) * COARSE_ONE;
                bad += !(coarse[k] <= scaled && coarse[k] > scaled - 2.0);
            }
        }
        return bad;
    };
    return sumOverSlices(OUTPUTS, count, LANES);
}

TEST(DrawsAhead, CoarseFractionOfEveryOutputIsWithinTwoBelow) {
    EXPECT_EQ(coarseOutOfBounds<16>(), 0u);
    EXPECT_EQ(coarseOutOfBounds<32>(), 0u);
}

// Far more passwords than a batch's room holds, each from draws made ahead
// (the walk as a batch makes it, every test) and from the rules' draws one at
// a time, alike, and the source left alike.
template <RandomMethod Method, int VectorBytes>
void longRunMatchesDrawsOneAtATime(std::uint32_t tick) {
    RandomSource start;
    start.reseed(tick);
    DrawsAhead<Method, VectorBytes> ahead(start);
    RandomDraws oneByOne{start, Method};
    const CandidateSequence& sequence = candidateSequence(CharacterFamily::DigitsBothCasesSymbols);
    const LookupTable& table = lookupTable(CharacterFamily::Digits);
    for (int p = 0; p < 300; ++p) {
        const unsigned length = MIN_LENGTH + static_cast<unsigned>(p) % (MAX_LENGTH - MIN_LENGTH + 1);
        char made[MAX_LENGTH + 1], expected[MAX_LENGTH];
        if (p % 3 == 0) {
            drawPassword(table, length, ahead, made);
            drawPassword(table, length, oneByOne, expected);
        } else {
            walkEveryTest(sequence, length, ahead, made);
            walkPassword(sequence, length, oneByOne, expected);
        }
        ASSERT_EQ(std::string(made, length), std::string(expected, length)) << "password " << p;
    }
    EXPECT_EQ(ahead.afterTaken().state, oneByOne.source.state);
}

TEST(DrawsAhead, MorePasswordsThanABatchFollowTheDrawsOneAtATime) {
    for (std::uint32_t tick : {0u, 1000u, 123456789u}) {
        longRunMatchesDrawsOneAtATime<RandomMethod::LinearCongruential, 16>(tick);
        longRunMatchesDrawsOneAtATime<RandomMethod::BitShift, 16>(tick);
        longRunMatchesDrawsOneAtATime<RandomMethod::LinearCongruential, 32>(tick);
        longRunMatchesDrawsOneAtATime<RandomMethod::BitShift, 32>(tick);
    }
}

}  // namespace
}  // namespace ostrevin
