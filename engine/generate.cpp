#include "generate.h"

#include <algorithm>
#include <atomic>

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
    // Chosen at the first batch; an atomic rather than a guarded static, whose
    // guard would bring the C++ runtime's locks into the dialog program.
    static std::atomic<BatchRun> chosen{nullptr};
    BatchRun run = chosen.load(std::memory_order_relaxed);
    if (run == nullptr) {
        run = batchKernels().list[0].run;
        chosen.store(run, std::memory_order_relaxed);
    }
    random = run(settings.randomMethod, routine, length, quantity, random, output);
}

void generate(const GeneratorSettings& settings, std::uint32_t tick, RandomSource& random,
              OutputText& output) {
    random.reseed(tick);
    runBatch(settings, chooseRoutine(settings), random, output);
}

}  // namespace ostrevin
