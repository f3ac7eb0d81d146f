#include "generate.h"

#include <algorithm>
#include <cstring>

#include "random_source.h"
#include "selection_walk.h"
#include "simple_draw.h"

namespace ostrevin {

namespace {

// A key set the table does not list counts as AllKeyboard, a case choice
// other than CaseInsensitive as CaseSensitive.
CharacterFamily chooseFamily(KeySet keySet, CaseChoice caseChoice) {
    const bool listed = keySet == KeySet::NumbersOnly || keySet == KeySet::LettersOnly ||
                        keySet == KeySet::NumbersAndLetters;
    const KeySet keys = listed ? keySet : KeySet::AllKeyboard;
    const CaseChoice letterCase = caseChoice == CaseChoice::CaseInsensitive
                                      ? CaseChoice::CaseInsensitive
                                      : CaseChoice::CaseSensitive;
    for (const FamilyChoice& choice : FAMILY_CHOICES) {
        if (choice.keySet == keys && choice.caseChoice == letterCase) return choice.family;
    }
    return CharacterFamily::DigitsBothCasesSymbols;  // not reached: the table has every pair
}

constexpr std::size_t SEPARATOR_LENGTH = sizeof PASSWORD_SEPARATOR - 1;

static_assert(MAX_QUANTITY * (MAX_LENGTH + SEPARATOR_LENGTH) + 1 <= OUTPUT_CAPACITY,
              "the output holds the largest batch");
static_assert(MAX_LENGTH + 1 <= PASSWORD_CAPACITY, "a password text holds the longest password");

// Draws made ahead of the generator that takes them, four at a time. Four
// states side by side, each moved on four steps by one jump, give the next
// four: four chains with nothing between them, whose jumps and fractions (the
// divisions two to a vector instruction) run beside the generator. It takes
// draws made AHEAD draws before, whose divisions are long done, so it waits
// only on its own arithmetic. The source ends where the last draw taken left
// it; the draws made beyond are never used.
template <RandomMethod Method>
class DrawsAhead {
public:
    explicit DrawsAhead(const RandomSource& start) : first(start) {
        std::uint32_t s = start.state;
        for (std::uint32_t& lane : lanes) {
            s = RandomSource::advance(s, Method);
            lane = s;
        }
        for (std::uint32_t draw = 0; draw < AHEAD; draw += GROUP) makeGroup(draw);
    }

    double operator()() {
        if (taken % GROUP == 0) makeGroup(taken + AHEAD);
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
    static constexpr std::uint32_t GROUP = 4;
    static constexpr std::uint32_t AHEAD = 32;
    static constexpr std::uint32_t RING = 64;  // a power of two
    static_assert(RING >= AHEAD + GROUP && AHEAD % GROUP == 0 && RING % GROUP == 0,
                  "the ring holds every draw not yet taken, a group never wraps");

    // Draws `draw` to `draw` + 3, from the states in `lanes`, which then move
    // on to the next four.
    void makeGroup(std::uint32_t draw) {
        std::memcpy(&states[draw % RING], lanes, sizeof lanes);
        double groupFractions[GROUP];
        for (std::uint32_t k = 0; k < GROUP; ++k) {
            groupFractions[k] = RandomSource::fractionOf(lanes[k] >> 1);
        }
        std::memcpy(&fractions[draw % RING], groupFractions, sizeof groupFractions);
        for (std::uint32_t& lane : lanes) lane = RandomSource::advanceFour(lane, Method);
    }

    RandomSource first;
    std::uint32_t taken = 0;
    std::uint32_t lanes[GROUP];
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

FamilyChoice choiceOf(CharacterFamily family) {
    for (const FamilyChoice& choice : FAMILY_CHOICES) {
        if (choice.family == family) return choice;
    }
    return FAMILY_CHOICES[0];  // not reached: the table holds every family
}

bool caseMatters(CharacterFamily family) {
    const KeySet keys = choiceOf(family).keySet;
    for (const FamilyChoice& choice : FAMILY_CHOICES) {
        if (choice.keySet == keys && choice.family != family) return true;
    }
    return false;
}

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
