// The random source's steps run backwards: each undoes the engine's step for
// both methods, and a start state leads back to the one tick that seeds it.
#include <cstdint>

#include <gtest/gtest.h>

#include "random_source.h"
#include "stream_inverse.h"

namespace ostrevin {
namespace {

const std::uint32_t SOME_STATES[] = {
    0u,          1u,          2u,          0x80000000u, 0xFFFFFFFFu, 13849u,      348634726u,
    2668371214u, 0xB4000000u, 0x2D2D2D2Du, 0x12345678u, 0xDEADBEEFu, 3440417386u, 4294967294u,
};

std::uint32_t stepped(std::uint32_t state, RandomMethod method) {
    RandomSource source{state, 0};
    source.step(method);
    return source.state;
}

TEST(StepBack, UndoesTheStepOfEitherMethod) {
    for (RandomMethod method : {RandomMethod::LinearCongruential, RandomMethod::BitShift}) {
        std::uint32_t spread = 0x9E3779B9u;
        for (int i = 0; i < 2000; ++i) {
            const std::uint32_t state = i < 14 ? SOME_STATES[i] : (spread = spread * 747796405u + 1);
            EXPECT_EQ(stepBack(stepped(state, method), method), state) << state;
            EXPECT_EQ(stepped(stepBack(state, method), method), state) << state;
        }
    }
}

// Both tables come from one builder; each must agree with its map taken a
// place at a time.
TEST(LinearByteTables, AgreeWithTheirMapsPlaceByPlace) {
    std::uint32_t spread = 12345;
    for (int i = 0; i < 2000; ++i) {
        spread = spread * 2891336453u + 7;
        EXPECT_EQ(SHIFT_TABLE(spread), shiftRegisterStep(spread)) << spread;
        EXPECT_EQ(SHIFT_BACK_TABLE(spread), shiftRegisterStepBack(spread)) << spread;
    }
    // The register's fixed point stays put both ways.
    EXPECT_EQ(SHIFT_TABLE(0), 0u);
    EXPECT_EQ(SHIFT_BACK_TABLE(0), 0u);
}

TEST(TickOfStart, LeadsBackToTheSeedingTick) {
    struct Case {
        std::uint32_t tick;
        std::uint32_t start;
    } const known[] = {
        {0, 348634726u},
        {1000, 2668371214u},
        {3440417386u, 0u},  // the tick that zeroes the register
    };
    for (const Case& c : known) EXPECT_EQ(tickOfStart(c.start), c.tick) << c.start;
    for (std::uint32_t tick : {5u, 86400000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        RandomSource source;
        source.reseed(tick);
        EXPECT_EQ(tickOfStart(source.state), tick);
    }
}

}  // namespace
}  // namespace ostrevin
