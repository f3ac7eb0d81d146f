// Known answers of the random source: reseed, both step rules from fixed
// states, and fraction at outputs where double rounding decides the last bit.
// The fast shift register is checked against a one-shift-at-a-time model.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "over_slices.h"
#include "random_source.h"

namespace ostrevin {
namespace {

// Tick 0 becomes 0 * 25173 + 13849 = 13849, and the second pass gives 13849 * 25173 + 13849 =
// 348634726. The last tick is one whose second pass lands on 0 modulo 2^32, the state that the
// zero-state test below starts from.
TEST(Reseed, AppliesTheCongruentialRuleTwice) {
    struct Case {
        std::uint32_t tick, state;
    } const cases[] = {{0, 348634726}, {1000, 2668371214u}, {3440417386u, 0}};
    for (const Case& c : cases) {
        RandomSource source;
        // A marker value: without it, a reseed that overwrote output could go unseen.
        source.output = 12345;
        source.reseed(c.tick);
        EXPECT_EQ(source.state, c.state) << "tick " << c.tick;
        EXPECT_EQ(source.output, 12345u) << "reseed leaves output alone";
    }
}

struct StepCase {
    std::uint32_t state, output;
    double u;
};

// The source carries its state from row to row, so one wrong step also fails the rows after it.
// Taking the array by reference keeps its length, which the range loop needs, and admits exactly
// four rows.
void expectSteps(RandomSource& source, RandomMethod method, const StepCase (&steps)[4]) {
    for (const StepCase& s : steps) {
        source.step(method);
        EXPECT_EQ(source.state, s.state);
        EXPECT_EQ(source.output, s.output);
        // The tables give u to ten decimals, so a right value may differ by half a unit in the
        // last one, 5e-11.
        EXPECT_NEAR(source.fraction(), s.u, 5e-11);
    }
}

TEST(Step, FourCongruentialStepsAfterReseedOf1000) {
    // First row: 2668371214 * 25173 + 13849 leaves 1915041727 modulo 2^32, and its upper 31 bits
    // are 957520863. Divided by 1e10 that is 0.7660166904 * 2^-3, and 2 * 0.7660166904 - 1 =
    // 0.5320333808.
    const StepCase steps[4] = {{1915041727, 957520863, 0.5320333808},
                               {632477316, 316238658, 0.0119637056},
                               {4202690541u, 2101345270, 0.6810762160},
                               {694567370, 347283685, 0.1113077920}};
    RandomSource source;
    source.reseed(1000);
    expectSteps(source, RandomMethod::LinearCongruential, steps);
}

TEST(Step, FourBitShiftStepsAfterReseedOf1000) {
    const StepCase steps[4] = {{2280356994u, 1140178497, 0.8242855952},
                               {2708065259u, 1354032629, 0.0832261032},
                               {1342891801, 671445900, 0.0743134400},
                               {4131695234u, 2065847617, 0.6526780936}};
    RandomSource source;
    source.reseed(1000);
    expectSteps(source, RandomMethod::BitShift, steps);
}

TEST(Step, FromStateOne) {
    struct Case {
        RandomMethod method;
        std::uint32_t states[3];
    } const cases[] = {
        {RandomMethod::LinearCongruential, {39022, 982314655, 1680101092}},
        {RandomMethod::BitShift, {0xB4000000u, 0x45100000u, 0x2F6F4000u}},
    };
    for (const Case& c : cases) {
        RandomSource source;
        source.state = 1;
        for (std::uint32_t expected : c.states) {
            source.step(c.method);
            EXPECT_EQ(source.state, expected);
            EXPECT_EQ(source.output, expected >> 1);
        }
    }
}

// From state 1 the congruential rule would give 39022, so 0xB4000000 shows that the code took the
// shifting branch and did not leave the state alone.
TEST(Step, AnyCodeButCongruentialShifts) {
    for (std::uint32_t code : {52u, 0u, 50u, 53u, 0xFFFFFFFFu}) {
        RandomSource source;
        source.state = 1;
        source.step(static_cast<RandomMethod>(code));
        EXPECT_EQ(source.state, 0xB4000000u) << "code " << code;
    }
}

// The parity of no set bits is 0, so shifting can never bring a one into a zero register. Output
// is then 0 as well, for which fraction gives -1, outside its usual range from 0 up to 1.
TEST(Step, ZeroStateStaysZeroUnderBitShiftAndGivesMinusOne) {
    RandomSource source;
    source.reseed(3440417386u);
    for (int i = 0; i < 5; ++i) {
        source.step(RandomMethod::BitShift);
        EXPECT_EQ(source.state, 0u);
        EXPECT_EQ(source.output, 0u);
        EXPECT_EQ(source.fraction(), -1.0);
    }
    // The added constant lets the congruential rule leave zero: 0 * 25173 + 13849 = 13849.
    source.step(RandomMethod::LinearCongruential);
    EXPECT_EQ(source.state, 13849u);
}

// One shift at a time, as the register is defined.
std::uint32_t shiftOneAtATime(std::uint32_t state) {
    // With 33 shifts of a 32-bit register, even the first bit fed in has dropped out again. From
    // state 1 that bit enters at the top, then meets taps 5, 3, 2 and 0 at shifts 28, 30, 31 and
    // 33, which leaves bits 26, 28, 29 and 31: 0xB4000000.
    for (int i = 0; i < 33; ++i) {
        std::uint32_t taps = state & 0x2D;
        std::uint32_t parity = 0;
        // Each pass clears the lowest set bit, so parity flips once per tapped one: state 5 has
        // two, giving 0.
        for (; taps != 0; taps &= taps - 1) parity ^= 1;
        state = (state >> 1) | (parity << 31);
    }
    return state;
}

TEST(Step, BitShiftMatchesTheRegisterShiftedOneBitAtATime) {
    RandomSource states;  // a congruential walk supplies varied starting states
    states.reseed(42);
    for (int i = 0; i < 100000; ++i) {
        states.step(RandomMethod::LinearCongruential);
        RandomSource source;
        source.state = states.state;
        source.step(RandomMethod::BitShift);
        ASSERT_EQ(source.state, shiftOneAtATime(states.state)) << "from " << states.state;
    }
    // Shifts and parities are linear under XOR, so the model's result for any state is the XOR of
    // its results for the single bits set in it. A failure here names the bit at fault.
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
        RandomSource source;
        source.state = std::uint32_t{1} << bit;
        source.step(RandomMethod::BitShift);
        EXPECT_EQ(source.state, shiftOneAtATime(std::uint32_t{1} << bit)) << "bit " << bit;
    }
}

// The lane form of the register's step, shifts of whole words only, against
// the table over every one of the 2^32 states, a slice per thread.
TEST(Step, BitShiftByShiftsMatchesTheTableOverEveryState) {
    const std::uint64_t wrong =
        sumOverSlices(std::uint64_t{1} << 32, [](std::uint64_t first, std::uint64_t end) {
            std::uint64_t bad = 0;
            // The counter has 64 bits because the last slice ends at 2^32, which a 32-bit counter
            // would never reach.
            for (std::uint64_t s = first; s < end; ++s) {
                const std::uint32_t state = static_cast<std::uint32_t>(s);
                bad += shiftRegister33ByShifts(state) != SHIFT_TABLE(state);
            }
            return bad;
        });
    EXPECT_EQ(wrong, 0u);
}

// These quotients are exact in binary, so equality can be asked: 1093750000 / 1e10 = 0.109375 =
// 0.875 * 2^-3, giving 0.75.
TEST(Fraction, ExactAtChosenOutputs) {
    struct Case {
        std::uint32_t output;
        double u;
    } const cases[] = {
        {0, -1.0},
        {1093750000, 0.75},
        {1250000000, 0.0},
        {1562500000, 0.25},
        {1875000000, 0.5},
    };
    for (const Case& c : cases) {
        RandomSource source;
        source.output = c.output;
        EXPECT_EQ(source.fraction(), c.u) << "output " << c.output;
    }
}

// The two columns differ by one last bit of the significand, 2^-52. Subtracting 1 keeps that
// difference, so a tolerance would hide it.
TEST(Fraction, TwoRoundedDivisions) {
    struct Case {
        std::uint32_t output;
        double u, oneDivision;
    } const cases[] = {
        {15, 0x1.38a23b87483bcp-1, 0x1.38a23b87483bep-1},
        {21, 0x1.04f9737aca410p-3, 0x1.04f9737aca418p-3},
        {29, 0x1.1d255bad707e4p-1, 0x1.1d255bad707e2p-1},
    };
    for (const Case& c : cases) {
        RandomSource source;
        source.output = c.output;
        EXPECT_EQ(source.fraction(), c.u) << "output " << c.output;
        EXPECT_NE(source.fraction(), c.oneDivision) << "output " << c.output;
    }
    // 1e9 / 1e9 / 10 is the double nearest 0.1, whose significand minus one
    // is the double just above 0.6, not the one nearest it.
    RandomSource source;
    source.output = 1000000000;
    EXPECT_EQ(source.fraction(), std::nextafter(0.6, 1.0));
}

// 1249999999 / 1e10 is 0.9999999992 * 2^-3, giving 0.9999999984; one output more starts the next
// octave, where u falls back to 0.
TEST(Fraction, NearTheEndsOfItsRange) {
    struct Case {
        std::uint32_t output;
        double u;
    } const cases[] = {
        {1, 0.7179869184},  // x = 1.7179869184 * 2^-34
        {1249999999, 0.9999999984},
        {2147483647, 0.7179869176},
    };
    for (const Case& c : cases) {
        RandomSource source;
        source.output = c.output;
        EXPECT_NEAR(source.fraction(), c.u, 1e-12) << "output " << c.output;
    }
}

TEST(Fraction, StaysBelowOneForEveryOctave) {
    RandomSource source;
    // The walk runs 1, 4, 13, 40 and on to 1743392200, whose successor wraps to 935209305; the
    // next value, 2805627916, is past the 31 bits an output can have and ends it.
    for (std::uint32_t output = 1; output != 0 && output < 0x80000000u; output = output * 3 + 1) {
        source.output = output;
        const double u = source.fraction();
        EXPECT_GE(u, 0.0) << output;
        EXPECT_LT(u, 1.0) << output;
    }
}

}  // namespace
}  // namespace ostrevin
