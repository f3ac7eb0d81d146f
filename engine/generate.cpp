#include "generate.h"

#include <algorithm>
#include <cstring>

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
    std::uint32_t passwordsLeft = std::clamp(settings.quantity, MIN_QUANTITY, MAX_QUANTITY);
    RandomDraws draws{random, settings.randomMethod};
    output.clear();
    do {
        // The generators write straight into the output. Within the limits
        // there is always room (see the static_assert above).
        char* password = output.extend(length);
        char* separator = output.extend(SEPARATOR_LENGTH);
        if (password == nullptr || separator == nullptr) break;
        if (routine.generator == Generator::SimpleDraw) {
            drawPassword(lookupTable(routine.family), length, draws, password);
        } else {
            walkPassword(candidateSequence(routine.family), length, draws, password);
        }
        std::memcpy(separator, PASSWORD_SEPARATOR, SEPARATOR_LENGTH);
    } while (--passwordsLeft != 0);
    random = draws.source;
}

void generate(const GeneratorSettings& settings, std::uint32_t tick, RandomSource& random,
              OutputText& output) {
    random.reseed(tick);
    runBatch(settings, chooseRoutine(settings), random, output);
}

}  // namespace ostrevin
