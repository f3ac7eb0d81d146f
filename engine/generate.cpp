#include "generate.h"

#include <algorithm>
#include <atomic>

#include "batch_kernels.h"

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
