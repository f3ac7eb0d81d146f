#include "character_sets.h"

namespace ostrevin {

namespace {

template <unsigned N>
constexpr unsigned textLength(const char (&)[N]) {
    return N - 1;
}

// A wrapped table is its set followed by the set's first two characters, so
// index k reads the set's character k mod size. The digits table is a space
// and the ten digits with size 9: indexes 1 to 10 reach the digits only.
#define WRAPPED(set) \
    LookupTable { textLength(set), set "ab" }

const LookupTable LOOKUP_TABLES[FAMILY_COUNT] = {
    {9, " 4569870321"},
    WRAPPED("abcdefghijklmnopqrstuvwxyz"),
    WRAPPED("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    WRAPPED("abcdefghijklmnopqrstuvwxyz0987654321"),
    WRAPPED("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0987654321"),
    WRAPPED("abcdefghijklmnopqrstuvwxyz0987654321~!@#$%^&*()+=_-"),
    WRAPPED("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0987654321~!@#$%^&*()+=_-"),
};

#undef WRAPPED

// Each sequence is whole runs of the candidate table "0-9", "a-z", "A-Z" and
// the symbols "!@#$%^&*(_-+=~)", in that order.
#define DIGITS "0123456789"
#define LOWER "abcdefghijklmnopqrstuvwxyz"
#define CAPITALS "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
#define SYMBOLS "!@#$%^&*(_-+=~)"

template <unsigned N>
constexpr CandidateSequence cycle(const char (&runs)[N]) {
    CandidateSequence sequence{N - 1, {}};
    for (unsigned p = 0; p < WALK_REACH; ++p) sequence.characters[p] = runs[p % (N - 1)];
    return sequence;
}

constexpr CandidateSequence CANDIDATE_SEQUENCES[FAMILY_COUNT] = {
    cycle(DIGITS),
    cycle(LOWER),
    cycle(LOWER CAPITALS),
    cycle(DIGITS LOWER),
    cycle(DIGITS LOWER CAPITALS),
    cycle(DIGITS LOWER SYMBOLS),
    cycle(DIGITS LOWER CAPITALS SYMBOLS),
};

#undef SYMBOLS
#undef CAPITALS
#undef LOWER
#undef DIGITS

}  // namespace

const LookupTable& lookupTable(CharacterFamily family) {
    return LOOKUP_TABLES[static_cast<int>(family)];
}

const CandidateSequence& candidateSequence(CharacterFamily family) {
    return CANDIDATE_SEQUENCES[static_cast<int>(family)];
}

}  // namespace ostrevin
