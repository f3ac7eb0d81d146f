// The characters the two generators draw from. Both kinds come in the same
// seven families, chosen alike from the key set and case choice, but a family's
// lookup table and candidate sequence hold different characters in a different
// order: the generators share no table.
#pragma once

#include <cstdint>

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

// The walk's population, the same for every sequence whatever its size.
constexpr std::int32_t WALK_POPULATION = 77;

// How far a selection walk can reach: at most 77 tests, each at most two
// places after the one before, so positions 0 to 152.
constexpr unsigned WALK_REACH = 2 * WALK_POPULATION - 1;

// For the Advanced walk: `size` different characters, walked as a cycle.
// `characters` holds the cycle laid out end to end over WALK_REACH positions,
// so the walk reads candidate p mod size at position p with no wrap test.
struct CandidateSequence {
    unsigned size;
    char characters[WALK_REACH + 1];
};

const LookupTable& lookupTable(CharacterFamily family);
const CandidateSequence& candidateSequence(CharacterFamily family);

}  // namespace ostrevin
