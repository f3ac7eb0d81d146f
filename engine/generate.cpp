#include "generate.h"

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

std::uint32_t clamp(std::uint32_t value, std::uint32_t low, std::uint32_t high) {
    return value < low ? low : value > high ? high : value;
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
    const unsigned length = clamp(settings.length, MIN_LENGTH, MAX_LENGTH);
    std::uint32_t passwordsLeft = clamp(settings.quantity, MIN_QUANTITY, MAX_QUANTITY);
    RandomDraws draws{random, settings.randomMethod};
    PasswordText password;
    output.clear();
    do {
        password.clear();
        if (routine.generator == Generator::SimpleDraw) {
            drawPassword(lookupTable(routine.family), length, draws, password);
        } else {
            walkPassword(candidateSequence(routine.family), length, draws, password);
        }
        output.append(password.c_str());
        output.append(PASSWORD_SEPARATOR);
    } while (--passwordsLeft != 0);
    random = draws.source;
}

void generate(const GeneratorSettings& settings, std::uint32_t tick, RandomSource& random,
              OutputText& output) {
    random.reseed(tick);
    runBatch(settings, chooseRoutine(settings), random, output);
}

}  // namespace ostrevin
