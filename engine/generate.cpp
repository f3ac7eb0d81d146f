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

// Draws made ahead of the generator that takes them. Every second draw taken
// makes the next two: both steps from the same state (the second by the
// two-step jump) and both fractions at once, whose divisions then share a
// vector instruction. The generator takes draws made AHEAD draws before, whose
// divisions are long done, so it waits only on its own arithmetic while the
// divisions for later draws run beside it. The source ends where the last
// draw taken left it; the draws made beyond are never used.
template <RandomMethod Method>
class DrawsAhead {
public:
    explicit DrawsAhead(const RandomSource& start) : first(start), state(start.state) {
        for (std::uint32_t draw = 0; draw < AHEAD; draw += 2) makePair(draw);
    }

    double operator()() {
        if (taken % 2 == 0) makePair(taken + AHEAD);
        return fractions[taken++ % RING];
    }

    RandomSource afterTaken() const {
        if (taken == 0) return first;
        RandomSource last;
        last.state = states[(taken - 1) % RING];
        last.output = last.state >> 1;
        return last;
    }

private:
    static constexpr std::uint32_t AHEAD = 32;
    static constexpr std::uint32_t RING = 64;  // a power of two above AHEAD + 2
    static_assert(RING >= AHEAD + 2 && RING % 2 == 0, "the ring holds every draw not yet taken");

    // Draws `draw` and `draw` + 1, the next two after those made so far.
    void makePair(std::uint32_t draw) {
        const std::uint32_t one = RandomSource::advance(state, Method);
        state = RandomSource::advanceTwice(state, Method);
        states[draw % RING] = one;
        states[(draw + 1) % RING] = state;
        const std::uint32_t pairOutputs[2] = {one >> 1, state >> 1};
        double pairFractions[2];
        for (int k = 0; k < 2; ++k) pairFractions[k] = RandomSource::fractionOf(pairOutputs[k]);
        std::memcpy(&fractions[draw % RING], pairFractions, sizeof pairFractions);
    }

    RandomSource first;
    std::uint32_t state;
    std::uint32_t taken = 0;
    std::uint32_t states[RING];
    double fractions[RING];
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
        eachPassword(length, quantity, output,
                     [&](char* password) { drawPassword(table, length, draws, password); });
    } else {
        const CandidateSequence& sequence = candidateSequence(routine.family);
        eachPassword(length, quantity, output,
                     [&](char* password) { walkPassword(sequence, length, draws, password); });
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
