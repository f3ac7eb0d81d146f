// The Simple draw: table contents, the rounded index at its ends and ties,
// the indexes after a known reseed, and the character chosen for u = -1.
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "fixed_fractions.h"
#include "random_source.h"
#include "simple_draw.h"

namespace ostrevin {
namespace {

const CharacterFamily WRAPPED_FAMILIES[] = {
    CharacterFamily::LowerCase,       CharacterFamily::BothCases,
    CharacterFamily::DigitsLowerCase, CharacterFamily::DigitsBothCases,
    CharacterFamily::DigitsLowerCaseSymbols, CharacterFamily::DigitsBothCasesSymbols,
};

TEST(LookupTables, HoldTheirSetsInStoredOrder) {
    struct Case {
        CharacterFamily family;
        const char* set;
    } const cases[] = {
        {CharacterFamily::LowerCase, "abcdefghijklmnopqrstuvwxyz"},
        {CharacterFamily::BothCases, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {CharacterFamily::DigitsLowerCase, "abcdefghijklmnopqrstuvwxyz0987654321"},
        {CharacterFamily::DigitsBothCases,
         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0987654321"},
        {CharacterFamily::DigitsLowerCaseSymbols,
         "abcdefghijklmnopqrstuvwxyz0987654321~!@#$%^&*()+=_-"},
        {CharacterFamily::DigitsBothCasesSymbols,
         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0987654321~!@#$%^&*()+=_-"},
    };
    for (const Case& c : cases) {
        const LookupTable& table = lookupTable(c.family);
        EXPECT_EQ(table.size, std::strlen(c.set));
        EXPECT_EQ(std::string(table.characters), std::string(c.set) + "ab");
    }
    const LookupTable& digits = lookupTable(CharacterFamily::Digits);
    EXPECT_EQ(digits.size, 9u);
    EXPECT_STREQ(digits.characters, " 4569870321");
}

TEST(DrawIndex, EndsAndTiesGoToTheEvenIndex) {
    struct Case {
        std::uint32_t output;
        CharacterFamily family;
        unsigned index;
        char character;
    } const cases[] = {
        {1250000000, CharacterFamily::LowerCase, 1, 'b'},  // u = 0
        {1250000000, CharacterFamily::Digits, 1, '4'},
        {1249999999, CharacterFamily::LowerCase, 27, 'b'},  // u just below 1
        {1249999999, CharacterFamily::DigitsBothCasesSymbols, 78, 'b'},
        {1249999999, CharacterFamily::Digits, 10, '1'},
        {1093750000, CharacterFamily::LowerCase, 20, 'u'},       // w = 20.5
        {1562500000, CharacterFamily::DigitsBothCases, 16, 'q'},  // w = 16.5
        {1875000000, CharacterFamily::Digits, 6, '7'},           // w = 5.5
    };
    for (const Case& c : cases) {
        const LookupTable& table = lookupTable(c.family);
        const unsigned k = drawIndex(table, RandomSource::fractionOf(c.output));
        EXPECT_EQ(k, c.index) << "output " << c.output << ", size " << table.size;
        EXPECT_EQ(table.characters[k], c.character);
    }
}

TEST(DrawIndex, EightDrawsAfterReseedOf1000) {
    struct Case {
        RandomMethod method;
        CharacterFamily family;
        unsigned indexes[8];
    } const cases[] = {
        {RandomMethod::LinearCongruential, CharacterFamily::LowerCase, {15, 1, 19, 4, 15, 1, 23, 27}},
        {RandomMethod::LinearCongruential, CharacterFamily::Digits, {6, 1, 7, 2, 6, 1, 9, 10}},
        {RandomMethod::LinearCongruential, CharacterFamily::DigitsBothCasesSymbols,
         {42, 2, 53, 10, 42, 2, 67, 78}},
        {RandomMethod::BitShift, CharacterFamily::LowerCase, {22, 3, 3, 18, 3, 6, 10, 17}},
        {RandomMethod::BitShift, CharacterFamily::Digits, {8, 2, 2, 7, 2, 3, 4, 7}},
        {RandomMethod::BitShift, CharacterFamily::DigitsBothCasesSymbols,
         {64, 7, 7, 51, 8, 17, 28, 49}},
    };
    for (const Case& c : cases) {
        RandomDraws draws{RandomSource{}, c.method};
        draws.source.reseed(1000);
        const LookupTable& table = lookupTable(c.family);
        PasswordText password;
        std::string expected;
        for (unsigned index : c.indexes) expected += table.characters[index];
        drawPassword(table, 8, draws, password);
        EXPECT_EQ(password.c_str(), expected) << "size " << table.size;
    }
}

// u = -1 comes from an output of 0; the draw then takes position 1, a
// character of the set like every other draw.
TEST(DrawPassword, MinusOneTakesPositionOne) {
    for (CharacterFamily family : WRAPPED_FAMILIES) {
        FixedFractions fractions(repeated(-1.0, 5));
        PasswordText password;
        drawPassword(lookupTable(family), 5, fractions, password);
        EXPECT_STREQ(password.c_str(), "bbbbb");
    }
    FixedFractions fractions(repeated(-1.0, 4));
    PasswordText password;
    drawPassword(lookupTable(CharacterFamily::Digits), 4, fractions, password);
    EXPECT_STREQ(password.c_str(), "4444");
}

TEST(DrawPassword, OneFractionPerCharacterInOrder) {
    FixedFractions fractions({0.0, 0.75, 1250000000 / 1e20, 0.5});
    PasswordText password;
    drawPassword(lookupTable(CharacterFamily::LowerCase), 4, fractions, password);
    EXPECT_EQ(fractions.taken(), 4u);
    // 0 -> k 1 "b"; 0.75 -> k 20 "u"; ~0 -> "b"; 0.5 -> w 14 "o"
    EXPECT_STREQ(password.c_str(), "bubo");
}

// Sweeping u over [0, 1) reaches every character of the set and nothing else;
// the first character of a wrapped set comes from index size alone.
TEST(DrawIndex, ReachesExactlyTheSet) {
    for (int f = 0; f < FAMILY_COUNT; ++f) {
        const LookupTable& table = lookupTable(static_cast<CharacterFamily>(f));
        const std::string stored(table.characters);
        const std::string set = table.size == 9 ? stored.substr(1) : stored.substr(0, table.size);
        std::set<char> drawn;
        for (int i = 0; i < 20000; ++i) {
            const double u = i / 20000.0;
            drawn.insert(table.characters[drawIndex(table, u)]);
            if (set[0] == 'a' && drawIndex(table, u) != table.size) {
                EXPECT_NE(table.characters[drawIndex(table, u)], 'a');
            }
        }
        EXPECT_EQ(drawn, std::set<char>(set.begin(), set.end())) << "size " << table.size;
    }
}

}  // namespace
}  // namespace ostrevin
