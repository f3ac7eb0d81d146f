// The fraction key: every one of the 2^31 outputs has a key that gives its u
// exactly, and keys order as u does; the thresholds found over the keys split
// the outputs exactly as the test on u does.
#include <cstdint>

#include <gtest/gtest.h>

#include "fraction_key.h"
#include "over_slices.h"
#include "random_source.h"

namespace ostrevin {
namespace {

constexpr std::uint64_t OUTPUTS = std::uint64_t{1} << 31;

TEST(FractionKey, GivesEveryOutputsFractionAndOrdersAsIt) {
    const std::uint64_t wrong = sumOverSlices(OUTPUTS, [](std::uint64_t first, std::uint64_t end) {
        std::uint64_t bad = 0;
        for (std::uint64_t o = first; o < end; ++o) {
            const std::uint32_t output = static_cast<std::uint32_t>(o);
            const std::uint32_t key = fractionKey(output);
            const bool inRange = output == 0 ? key == 0 : key >= KEY_LOW && key < KEY_END;
            if (!inRange || fractionOfKey(key) != RandomSource::fractionOf(output)) ++bad;
        }
        return bad;
    });
    EXPECT_EQ(wrong, 0u);
    // Order: u never falls while the key rises, over the whole key range.
    double before = -1.0;
    std::uint64_t falls = 0;
    for (std::uint64_t key = KEY_LOW; key < KEY_END; key += 997) {
        const double u = fractionOfKey(static_cast<std::uint32_t>(key));
        if (u < before) ++falls;
        before = u;
    }
    EXPECT_EQ(falls, 0u);
}

TEST(FractionKey, KnownOutputs) {
    struct Case {
        std::uint32_t output, key;
    } const cases[] = {
        {0, 0},
        {1, 1u << 31},                     // 1 doubled 31 times lies in [1.25e9, 2.5e9)
        {1249999999, 2499999998u},         // just below the top octave: doubled once
        {1250000000, 1250000000},          // the top octave keeps its output
        {0x7FFFFFFF, 0x7FFFFFFF},
        {625000000, 1250000000},           // u = 0 in both octaves
    };
    for (const Case& c : cases) EXPECT_EQ(fractionKey(c.output), c.key) << c.output;
}

// A selection test u * 64 < 2 at its threshold: the keys below take, the
// threshold's key and every one above skip; across outputs of every octave.
TEST(FractionKey, ThresholdSplitsOutputsAsTheTestOnU) {
    const auto skips = [](double u) { return static_cast<long>(u * 64) >= 2; };
    const std::uint32_t threshold = leastKeyWhere(skips);
    ASSERT_GT(threshold, KEY_LOW);
    ASSERT_LT(threshold, KEY_END);
    EXPECT_FALSE(skips(fractionOfKey(threshold - 1)));
    EXPECT_TRUE(skips(fractionOfKey(threshold)));
    std::uint64_t wrong = 0;
    for (std::uint64_t o = 0; o < OUTPUTS; o += 4099) {
        const std::uint32_t output = static_cast<std::uint32_t>(o);
        const bool skipsByKey = fractionKey(output) >= threshold;
        if (skipsByKey != skips(RandomSource::fractionOf(output))) ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(leastKeyWhere([](double) { return false; }), KEY_END);
}

}  // namespace
}  // namespace ostrevin
