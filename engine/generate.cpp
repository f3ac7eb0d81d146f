#include "generate.h"

#include <algorithm>
#include <cstring>

#include "random_source.h"
#include "selection_walk.h"
#include "simple_draw.h"

namespace ostrevin {

namespace {

CharacterFamily chooseFamily(KeySet keySet, CaseChoice caseChoice) {
    const bool insensitive = caseChoice == CaseChoice::CaseInsensitive;
    switch (keySet) {
        case KeySet::NumbersOnly:
            return CharacterFamily::Digits;
        case KeySet::LettersOnly:
            return insensitive ? CharacterFamily::LowerCase : CharacterFamily::BothCases;
        case KeySet::NumbersAndLetters:
            return insensitive ? CharacterFamily::DigitsLowerCase : CharacterFamily::DigitsBothCases;
        default:
            return insensitive ? CharacterFamily::DigitsLowerCaseSymbols
                               : CharacterFamily::DigitsBothCasesSymbols;
    }
}

constexpr std::size_t SEPARATOR_LENGTH = sizeof PASSWORD_SEPARATOR - 1;

static_assert(MAX_QUANTITY * (MAX_LENGTH + SEPARATOR_LENGTH) + 1 <= OUTPUT_CAPACITY,
              "the output holds the largest batch");
static_assert(MAX_LENGTH + 1 <= PASSWORD_CAPACITY, "a password text holds the longest password");

// Draws made ahead of the generator that takes them, a password's worth at a
// time: first the states, one step after another, then their fractions in a
// loop of their own, whose divisions run two or four to a vector instruction.
// The generator then has nothing to wait for but its own arithmetic. A walk
// takes at most WALK_POPULATION draws, so with that many ready none is ever
// missing; those it leaves over begin the next password. The source ends
// where the last draw taken left it.
template <RandomMethod Method>
class DrawsAhead {
public:
    explicit DrawsAhead(const RandomSource& start) : lastTaken(start), lastMade(start.state) {}

    // At least `count` (up to WALK_POPULATION) draws ready to take.
    void ready(std::uint32_t count) {
        if (next > 0) {
            lastTaken.state = states[next - 1];
            lastTaken.output = lastTaken.state >> 1;
        }
        const std::uint32_t left = made - next;
        std::memmove(states, states + next, left * sizeof states[0]);
        std::memmove(fractions, fractions + next, left * sizeof fractions[0]);
        next = 0;
        made = left;
        std::uint32_t state = lastMade;
        std::uint32_t i = made;
        for (; i + 1 < count; i += 2) {
            states[i] = RandomSource::advance(state, Method);
            state = RandomSource::advanceTwice(state, Method);
            states[i + 1] = state;
        }
        if (i < count) {
            state = RandomSource::advance(state, Method);
            states[i] = state;
        }
        lastMade = state;
        for (std::uint32_t i = made; i < count; ++i) {
            fractions[i] = RandomSource::fractionOf(states[i] >> 1);
        }
        made = std::max(made, count);
    }

    double operator()() { return fractions[next++]; }

    RandomSource afterTaken() const {
        if (next == 0) return lastTaken;
        RandomSource last;
        last.state = states[next - 1];
        last.output = last.state >> 1;
        return last;
    }

private:
    static constexpr std::uint32_t AHEAD = WALK_POPULATION;

    RandomSource lastTaken;
    std::uint32_t lastMade;
    std::uint32_t made = 0;
    std::uint32_t next = 0;
    std::uint32_t states[AHEAD];
    double fractions[AHEAD];
};

// Each password goes straight into the output: within the limits there is
// always room for it and its separator (see the static_assert above).
template <class Generate>
void eachPassword(unsigned length, std::uint32_t quantity, OutputText& output,
                  Generate&& generatePassword) {
    output.clear();
    do {
        char* password = output.extend(length);
        char* separator = output.extend(SEPARATOR_LENGTH);
        if (password == nullptr || separator == nullptr) return;
        generatePassword(password);
        std::memcpy(separator, PASSWORD_SEPARATOR, SEPARATOR_LENGTH);
    } while (--quantity != 0);
}

template <RandomMethod Method>
RandomSource batchOf(Routine routine, unsigned length, std::uint32_t quantity,
                     const RandomSource& random, OutputText& output) {
    DrawsAhead<Method> draws(random);
    if (routine.generator == Generator::SimpleDraw) {
        const LookupTable& table = lookupTable(routine.family);
        eachPassword(length, quantity, output, [&](char* password) {
            draws.ready(length);
            drawPassword(table, length, draws, password);
        });
    } else {
        const CandidateSequence& sequence = candidateSequence(routine.family);
        eachPassword(length, quantity, output, [&](char* password) {
            draws.ready(WALK_POPULATION);
            walkPassword(sequence, length, draws, password);
        });
    }
    return draws.afterTaken();
}

}  // namespace

Routine chooseRoutine(const GeneratorSettings& settings) {
    const CharacterFamily family = chooseFamily(settings.keySet, settings.caseChoice);
    const Generator generator = settings.mode == GenerationMode::Simple ? Generator::SimpleDraw
                                                                        : Generator::SelectionWalk;
    return {generator, family};
}

void runBatch(const GeneratorSettings& settings, Routine routine, RandomSource& random,
              OutputText& output) {
    const unsigned length = std::clamp(settings.length, MIN_LENGTH, MAX_LENGTH);
    const std::uint32_t quantity = std::clamp(settings.quantity, MIN_QUANTITY, MAX_QUANTITY);
    random = settings.randomMethod == RandomMethod::LinearCongruential
                 ? batchOf<RandomMethod::LinearCongruential>(routine, length, quantity, random, output)
                 : batchOf<RandomMethod::BitShift>(routine, length, quantity, random, output);
}

void generate(const GeneratorSettings& settings, std::uint32_t tick, RandomSource& random,
              OutputText& output) {
    random.reseed(tick);
    runBatch(settings, chooseRoutine(settings), random, output);
}

}  // namespace ostrevin
