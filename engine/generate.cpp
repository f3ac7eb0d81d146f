#include "generate.h"

#include <algorithm>

#include "batch_kernels.h"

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
    static const BatchKernel& kernel = batchKernels().list[0];
    random = kernel.run(settings.randomMethod, routine, length, quantity, random, output);
}

void generate(const GeneratorSettings& settings, std::uint32_t tick, RandomSource& random,
              OutputText& output) {
    random.reseed(tick);
    runBatch(settings, chooseRoutine(settings), random, output);
}

}  // namespace ostrevin
