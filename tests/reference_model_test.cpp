// The engine computes its draws, walks and batches in quick forms: a byte
// table for the shift register, four steps at once, a significand by scaling,
// a walk without branches, draws made ahead four at a time. Here the rules are
// taken one step at a time as they are stated, and the engine must agree with
// them bit for bit, over many states, fractions and batches.
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixed_fractions.h"
#include "batch_kernels.h"
#include "generate.h"
#include "selection_walk.h"
#include "simple_draw.h"

namespace ostrevin {
namespace {

// ---- The rules, one step at a time --------------------------------------

std::uint32_t stepByRule(std::uint32_t state, RandomMethod method) {
    if (method == RandomMethod::LinearCongruential) return state * 25173u + 13849u;
    for (int shift = 0; shift < 33; ++shift) {
        const std::uint32_t f = (state ^ (state >> 2) ^ (state >> 3) ^ (state >> 5)) & 1u;
        state = (state >> 1) | (f << 31);
    }
    return state;
}

double fractionByRule(std::uint32_t output) {
    if (output == 0) return -1.0;
    double x = static_cast<double>(output) / 1000000000.0;
    x = x / 10.0;
    int exponent;
    const double half = std::frexp(x, &exponent);  // x = half * 2^exponent, half in [0.5, 1)
    return 2 * half - 1.0;
}

struct DrawsByRule {
    std::uint32_t state;
    RandomMethod method;
    std::size_t taken = 0;

    double operator()() {
        state = stepByRule(state, method);
        ++taken;
        return fractionByRule(state >> 1);
    }
};

// `refused`: a search's sink that turns down the character after that many.
template <class Next>
std::string walkByRule(const CandidateSequence& sequence, unsigned length, Next& next,
                       std::size_t refused = std::string::npos) {
    const int size = static_cast<int>(sequence.size);
    std::string password;
    int considered = 0, selected = 0, position = 0;
    for (;;) {
        const int needed = static_cast<int>(length) - selected;
        const int poolLeft = 77 - considered;
        const double u = next();
        ++considered;
        if (u * poolLeft < needed) {
            if (password.size() == refused) return password;
            password += sequence.characters[position];
            if (++selected == static_cast<int>(length)) return password;
            position = (position + 1) % size;
        } else {
            position = (position + 2) % size;
        }
    }
}

template <class Next>
std::string drawByRule(const LookupTable& table, unsigned length, Next& next) {
    std::string password;
    for (unsigned i = 0; i < length; ++i) {
        const double w = next() * table.size + 1.0;
        // u = -1 falls below the table; the engine takes position 1 then.
        const double k = w < 1.0 ? 1.0 : std::nearbyint(w);
        password += table.characters[static_cast<int>(k)];
    }
    return password;
}

// ---- Fractions that reach the edges of the rules -------------------------

// A generator's u values: mostly real fractions, and often values that make
// the walk's product meet `needed` exactly (multiples of 1/64, 1/32, ...) or
// miss it by one bit, and -1 and 0.
class EdgyFractions {
public:
    explicit EdgyFractions(std::uint32_t seed) : random(seed) {}

    double operator()() {
        ++taken;
        switch (random() % 8) {
            case 0: return -1.0;
            case 1: return 0.0;
            case 2:
            case 3: {
                const double dyadic = static_cast<double>(random() % 64) / (1u << (random() % 7));
                const double u = dyadic / 64;
                const int nudge = static_cast<int>(random() % 3) - 1;
                const double moved = nudge < 0   ? std::nextafter(u, 0.0)
                                     : nudge > 0 ? std::nextafter(u, 1.0)
                                                 : u;
                return moved < 1.0 ? moved : 0.5;
            }
            default: return fractionByRule(random() >> 1);
        }
    }

    std::size_t taken = 0;

private:
    std::mt19937 random;
};

// A sink that takes characters one at a time, as a search does.
struct Collect {
    std::string text;
    bool take(char c) {
        text += c;
        return true;
    }
};

// ---- The checks -----------------------------------------------------------

std::vector<std::uint32_t> someStates() {
    std::vector<std::uint32_t> states = {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu, 0x2Du,
                                         0xB4000000u, 348634726u, 3440417386u};
    for (int bit = 0; bit < 32; ++bit) states.push_back(1u << bit);
    std::mt19937 random(20261222);
    for (int i = 0; i < 5000; ++i) states.push_back(random());
    return states;
}

TEST(ReferenceModel, StepsAndJumpsFollowTheRules) {
    for (RandomMethod method : {RandomMethod::LinearCongruential, RandomMethod::BitShift}) {
        for (std::uint32_t s : someStates()) {
            const std::uint32_t once = stepByRule(s, method);
            ASSERT_EQ(RandomSource::advance(s, method), once) << s;
            if (method == RandomMethod::BitShift) {
                ASSERT_EQ(shiftRegister33ByShifts(s), once) << s;
            }
            std::uint32_t fourth = once;
            for (int step = 1; step < 4; ++step) fourth = stepByRule(fourth, method);
            ASSERT_EQ(RandomSource::advanceFour(s, method), fourth) << s;
            if (method == RandomMethod::BitShift) {
                std::uint32_t eighth = fourth, jumped = s;
                for (int step = 0; step < 4; ++step) eighth = stepByRule(eighth, method);
                shiftRegisterEightStepsOn(jumped);
                ASSERT_EQ(jumped, eighth) << s;
            }
            RandomSource source;
            source.state = s;
            source.step(method);
            ASSERT_EQ(source.state, once);
            ASSERT_EQ(source.output, once >> 1);
        }
    }
}

// Every octave of outputs meets a new binary exponent of x; the edges of each
// octave and a spread of outputs inside it.
TEST(ReferenceModel, FractionsFollowTheRules) {
    std::vector<std::uint32_t> outputs = {0u, 1u, 2u, 3u, 1249999999u, 1250000000u, 2147483647u};
    for (double edge = 1250000000.0; edge >= 1; edge /= 2) {
        const auto near = static_cast<std::uint32_t>(edge);
        for (std::uint32_t o = near > 3 ? near - 3 : 1; o <= near + 3; ++o) outputs.push_back(o);
    }
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) outputs.push_back(random() >> (1 + random() % 31));
    for (std::uint32_t o : outputs) {
        const double expected = fractionByRule(o);
        const double u = RandomSource::fractionOf(o);
        ASSERT_EQ(std::memcmp(&u, &expected, sizeof u), 0) << "output " << o << ": " << u;
    }
}

TEST(ReferenceModel, WalksFollowTheRulesWithEitherSink) {
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        const auto family = static_cast<CharacterFamily>(seed % FAMILY_COUNT);
        const CandidateSequence& sequence = candidateSequence(family);
        const unsigned length = 1 + seed % 77;
        EdgyFractions forRule(seed), inPlace(seed), byTake(seed);
        const std::string expected = walkByRule(sequence, length, forRule);

        char room[77];
        walkPassword(sequence, length, inPlace, room);
        ASSERT_EQ(std::string(room, length), expected) << "seed " << seed;
        ASSERT_EQ(inPlace.taken, forRule.taken) << "seed " << seed;

        Collect collect;
        walkPassword(sequence, length, byTake, collect);
        ASSERT_EQ(collect.text, expected) << "seed " << seed;
        ASSERT_EQ(byTake.taken, forRule.taken) << "seed " << seed;
    }
}

TEST(ReferenceModel, DrawsFollowTheRulesWithEitherSink) {
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        const LookupTable& table = lookupTable(static_cast<CharacterFamily>(seed % FAMILY_COUNT));
        const unsigned length = 1 + seed % 20;
        EdgyFractions forRule(seed), inPlace(seed), byTake(seed);
        const std::string expected = drawByRule(table, length, forRule);

        char room[20];
        drawPassword(table, length, inPlace, room);
        ASSERT_EQ(std::string(room, length), expected) << "seed " << seed;

        Collect collect;
        drawPassword(table, length, byTake, collect);
        ASSERT_EQ(collect.text, expected) << "seed " << seed;
        ASSERT_EQ(byTake.taken, forRule.taken);
    }
}

// Whole batches, made as the rules make them: reseed, then each password from
// the draws the last one left, one draw at a time. Every batch kernel this
// processor runs must hold the same bytes and leave the source where the last
// draw left it.
TEST(ReferenceModel, BatchesFollowTheRules) {
    const std::uint32_t quantities[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18,
                                        20, 22, 24, 28, 30, 32, 34, 36, 38, 40};
    const BatchKernelList kernels = batchKernels();
    ASSERT_GE(kernels.count, 1u);
    std::mt19937 random(1000);
    for (int i = 0; i < 1500; ++i) {
        const std::uint32_t tick = i == 0 ? 3440417386u : i == 1 ? 0u : random();
        GeneratorSettings settings;
        settings.mode = random() % 2 ? GenerationMode::Simple : GenerationMode::Advanced;
        settings.keySet = static_cast<KeySet>(41 + random() % 4);
        settings.caseChoice = random() % 2 ? CaseChoice::CaseSensitive : CaseChoice::CaseInsensitive;
        settings.length = MIN_LENGTH + random() % (MAX_LENGTH - MIN_LENGTH + 1);
        settings.quantity = quantities[random() % 20];
        settings.randomMethod = i < 2 || random() % 2 ? RandomMethod::BitShift
                                                      : RandomMethod::LinearCongruential;

        const Routine routine = chooseRoutine(settings);
        DrawsByRule draws{stepByRule(stepByRule(tick, RandomMethod::LinearCongruential),
                                     RandomMethod::LinearCongruential),
                          settings.randomMethod};
        std::string expected;
        for (std::uint32_t p = 0; p < settings.quantity; ++p) {
            expected += routine.generator == Generator::SimpleDraw
                            ? drawByRule(lookupTable(routine.family), settings.length, draws)
                            : walkByRule(candidateSequence(routine.family), settings.length, draws);
            expected += "      ";
        }

        RandomSource source;
        OutputText output;
        generate(settings, tick, source, output);
        ASSERT_EQ(std::string(output.c_str()), expected) << "tick " << tick << ", case " << i;
        ASSERT_EQ(source.state, draws.state) << "tick " << tick << ", case " << i;
        ASSERT_EQ(source.output, draws.state >> 1) << "tick " << tick << ", case " << i;

        for (std::size_t k = 0; k < kernels.count; ++k) {
            RandomSource start;
            start.reseed(tick);
            const RandomSource after = kernels.list[k].run(settings.randomMethod, routine,
                                                           settings.length, settings.quantity,
                                                           start, output);
            ASSERT_EQ(std::string(output.c_str()), expected) << kernels.list[k].name << ", case " << i;
            ASSERT_EQ(after.state, draws.state) << kernels.list[k].name << ", case " << i;
        }
    }
}

// A sink that refuses a character ends the password there: nothing is drawn
// after the test that met it, and what it was given is the password's start.
TEST(StoppingSink, EndsThePasswordWithNoFurtherDraw) {
    struct TakeUpTo {
        std::size_t wanted;
        std::string text;
        bool take(char c) {
            if (text.size() == wanted) return false;
            text += c;
            return true;
        }
    };
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        const CandidateSequence& sequence =
            candidateSequence(static_cast<CharacterFamily>(seed % FAMILY_COUNT));
        const LookupTable& table = lookupTable(static_cast<CharacterFamily>(seed % FAMILY_COUNT));
        const unsigned length = 4 + seed % 17;
        const std::size_t wanted = seed % length;

        EdgyFractions whole(seed), rule(seed);
        const std::string full = walkByRule(sequence, length, whole);
        const std::string start = walkByRule(sequence, length, rule, wanted);
        ASSERT_EQ(full.substr(0, wanted), start);

        EdgyFractions walked(seed);
        TakeUpTo walkSink{wanted, {}};
        walkPassword(sequence, length, walked, walkSink);
        EXPECT_EQ(walkSink.text, start) << "seed " << seed;
        EXPECT_EQ(walked.taken, rule.taken) << "seed " << seed;
        EXPECT_EQ(walked.taken < whole.taken, wanted + 1 < length) << "seed " << seed;

        EdgyFractions drawn(seed);
        TakeUpTo drawSink{wanted, {}};
        drawPassword(table, length, drawn, drawSink);
        EXPECT_EQ(drawSink.text.size(), wanted);
        EXPECT_EQ(drawn.taken, wanted + 1) << "seed " << seed;
    }
}

}  // namespace
}  // namespace ostrevin
