// The characters the two generators draw from. Both kinds come in the same
// seven families, chosen alike from the key set and case choice, but a family's
// lookup table and candidate sequence hold different characters in a different
// order: the generators share no table.
#pragma once

namespace ostrevin {

enum class CharacterFamily {
    Digits,
    LowerCase,
    BothCases,
    DigitsLowerCase,
    DigitsBothCases,
    DigitsLowerCaseSymbols,
    DigitsBothCasesSymbols,
};

constexpr int FAMILY_COUNT = 7;

// For the Simple draw: the index formula scales to `size` and reads positions
// 1 to size + 1 of `characters`, which holds size + 2 characters. Position 0 is
// never drawn.
struct LookupTable {
    unsigned size;
    const char* characters;
};

// For the Advanced walk: `size` different characters, walked as a cycle.
struct CandidateSequence {
    unsigned size;
    const char* characters;
};

const LookupTable& lookupTable(CharacterFamily family);
const CandidateSequence& candidateSequence(CharacterFamily family);

}  // namespace ostrevin
