// The Advanced walk with chosen u values: the worked example, certain selection
// at the end, ties, wrapping and repeats, and the contents of the sequences.
#include <string>

#include <gtest/gtest.h>

#include "fixed_fractions.h"
#include "selection_walk.h"

namespace ostrevin {
namespace {

struct Walked {
    std::string password;
    std::size_t tests;
};

Walked walk(CharacterFamily family, unsigned length, std::vector<double> fractions) {
    FixedFractions next(std::move(fractions));
    PasswordText password;
    walkPassword(candidateSequence(family), length, next, password);
    return {password.c_str(), next.taken()};
}

TEST(CandidateSequences, AreWholeRunsOfTheCandidateTable) {
    const std::string digits = "0123456789", lower = "abcdefghijklmnopqrstuvwxyz",
                      capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", symbols = "!@#$%^&*(_-+=~)";
    struct Case {
        CharacterFamily family;
        std::string runs;
    } const cases[] = {
        {CharacterFamily::Digits, digits},
        {CharacterFamily::LowerCase, lower},
        {CharacterFamily::BothCases, lower + capitals},
        {CharacterFamily::DigitsLowerCase, digits + lower},
        {CharacterFamily::DigitsBothCases, digits + lower + capitals},
        {CharacterFamily::DigitsLowerCaseSymbols, digits + lower + symbols},
        {CharacterFamily::DigitsBothCasesSymbols, digits + lower + capitals + symbols},
    };
    for (const Case& c : cases) {
        const CandidateSequence& sequence = candidateSequence(c.family);
        EXPECT_EQ(std::string(sequence.characters, sequence.size), c.runs);
    }
}

TEST(WalkPassword, WorkedExampleOverTheDigits) {
    const Walked w =
        walk(CharacterFamily::Digits, 4, {0.50, 0.02, 0.90, 0.01, 0.70, 0.30, 0.02, 0.50, 0.01});
    EXPECT_EQ(w.password, "2503");
    EXPECT_EQ(w.tests, 9u);
}

TEST(WalkPassword, KnownWalks) {
    auto then = [](std::vector<double> a, const std::vector<double>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        CharacterFamily family;
        unsigned length;
        std::vector<double> fractions;
        const char* password;
        std::size_t tests;
    } const cases[] = {
        {"every u 0 takes the first candidates", CharacterFamily::DigitsLowerCase, 4,
         repeated(0.0, 4), "0123", 4},
        {"every u 0 wraps past the end", CharacterFamily::Digits, 20, repeated(0.0, 20),
         "01234567890123456789", 20},
        {"u below 1/77 always selects", CharacterFamily::LowerCase, 6,
         repeated(1.0 / 77 - 1e-9, 6), "abcdef", 6},
        {"every u 0.99 skips 73 times first", CharacterFamily::Digits, 4, repeated(0.99, 77),
         "6789", 77},
        {"every u 0.99, length 20", CharacterFamily::Digits, 20, repeated(0.99, 77),
         "45678901234567890123", 77},
        {"u -1 always selects", CharacterFamily::DigitsBothCasesSymbols, 5, repeated(-1.0, 5),
         "01234", 5},
        {"a repeat in the longest sequence", CharacterFamily::DigitsBothCasesSymbols, 4,
         then(then({0.0}, repeated(0.99, 38)), repeated(0.0, 3)), "0012", 42},
        // 13 skips leave poolLeft 64 with needed 2: u * 64 == 2 skips, to
        // position 28; the next 0 then selects there and after it.
        {"a tie skips", CharacterFamily::DigitsBothCasesSymbols, 2,
         then(then(repeated(0.99, 13), {0.03125}), {0.0, 0.0}), "st", 16},
        {"skipping from the last candidate wraps to the second", CharacterFamily::Digits, 2,
         then(then(repeated(0.0, 1), repeated(0.99, 5)), {0.0}), "01", 7},
    };
    for (const Case& c : cases) {
        const Walked w = walk(c.family, c.length, c.fractions);
        EXPECT_EQ(w.password, c.password) << c.what;
        EXPECT_EQ(w.tests, c.tests) << c.what;
    }
}

}  // namespace
}  // namespace ostrevin
