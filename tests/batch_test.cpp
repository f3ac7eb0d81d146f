// Whole batches: exact known answers for every routine and both methods,
// the batch's shape, determinism, the routine choice for every code, limits
// that a record set some other way may break, and the all-zero register.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "generate.h"

namespace ostrevin {
namespace {

std::string batch(const GeneratorSettings& settings, std::uint32_t tick) {
    RandomSource random;
    OutputText output;
    generate(settings, tick, random, output);
    EXPECT_EQ(std::strlen(output.c_str()), output.size());
    return output.c_str();
}

GeneratorSettings with(GenerationMode mode, KeySet keySet, std::uint32_t length,
                       CaseChoice caseChoice, std::uint32_t quantity, RandomMethod method) {
    return {mode, keySet, length, caseChoice, quantity, method};
}

TEST(Generate, StartSettingsMakeOneFourCharacterPassword) {
    EXPECT_EQ(batch(GeneratorSettings{}, 1000), "29m7      ");
    const Routine routine = chooseRoutine(GeneratorSettings{});
    EXPECT_EQ(routine.generator, Generator::SelectionWalk);
    EXPECT_EQ(routine.family, CharacterFamily::DigitsLowerCase);
}

// Every routine under both methods, at assorted ticks, lengths and quantities.
TEST(Generate, KnownBatches) {
    struct Case {
        GeneratorSettings settings;
        std::uint32_t tick;
        const char* batch;
    } const cases[] = {
    {{GenerationMode::Simple, KeySet::NumbersOnly, 4, CaseChoice::CaseInsensitive, 1, RandomMethod::LinearCongruential}, 1000u,
     "7405      "},
    {{GenerationMode::Simple, KeySet::LettersOnly, 9, CaseChoice::CaseInsensitive, 2, RandomMethod::LinearCongruential}, 123456789u,
     "hebcomhen      gjqozqhhh      "},
    {{GenerationMode::Simple, KeySet::LettersOnly, 14, CaseChoice::CaseSensitive, 3, RandomMethod::LinearCongruential}, 4294967295u,
     "jlLwcoDsVipUXd      cfKtxIOCxuuidJ      yZAvgpDFeggCNj      "},
    {{GenerationMode::Simple, KeySet::NumbersAndLetters, 19, CaseChoice::CaseInsensitive, 1, RandomMethod::LinearCongruential}, 0u,
     "krry876pxb0nusedtfj      "},
    {{GenerationMode::Simple, KeySet::NumbersAndLetters, 7, CaseChoice::CaseSensitive, 2, RandomMethod::LinearCongruential}, 86400000u,
     "E5cFGXY      BxExYBX      "},
    {{GenerationMode::Simple, KeySet::AllKeyboard, 12, CaseChoice::CaseInsensitive, 3, RandomMethod::LinearCongruential}, 7u,
     "+^9m5f8k8jlb      xs6=2l8=m!yq      ydqjd6qga5b1      "},
    {{GenerationMode::Simple, KeySet::AllKeyboard, 17, CaseChoice::CaseSensitive, 1, RandomMethod::LinearCongruential}, 2718281828u,
     "F3VLkJ9uQ$&jM$0ZC      "},
    {{GenerationMode::Simple, KeySet::NumbersOnly, 5, CaseChoice::CaseInsensitive, 2, RandomMethod::BitShift}, 1000u,
     "35505      69086      "},
    {{GenerationMode::Simple, KeySet::LettersOnly, 10, CaseChoice::CaseInsensitive, 3, RandomMethod::BitShift}, 123456789u,
     "fnkzthjfpq      weylcaumbn      hsvabricju      "},
    {{GenerationMode::Simple, KeySet::LettersOnly, 15, CaseChoice::CaseSensitive, 1, RandomMethod::BitShift}, 4294967295u,
     "etDejhgoJTqLgiG      "},
    {{GenerationMode::Simple, KeySet::NumbersAndLetters, 20, CaseChoice::CaseInsensitive, 2, RandomMethod::BitShift}, 0u,
     "dyxx9tkxjisngqfteuiz      vfuhylxs32muxq63l8sg      "},
    {{GenerationMode::Simple, KeySet::NumbersAndLetters, 8, CaseChoice::CaseSensitive, 3, RandomMethod::BitShift}, 86400000u,
     "fxDTBbZA      QeAwF51U      D1wvhcPS      "},
    {{GenerationMode::Simple, KeySet::AllKeyboard, 13, CaseChoice::CaseInsensitive, 1, RandomMethod::BitShift}, 7u,
     "rt&=5xhhrsx!v      "},
    {{GenerationMode::Simple, KeySet::AllKeyboard, 18, CaseChoice::CaseSensitive, 2, RandomMethod::BitShift}, 2718281828u,
     "6pB%LyHLyGd8~OxPU-      pl0C3xOGO~vvfyqkBm      "},
    {{GenerationMode::Advanced, KeySet::NumbersOnly, 6, CaseChoice::CaseInsensitive, 3, RandomMethod::LinearCongruential}, 1000u,
     "298523      016389      214703      "},
    {{GenerationMode::Advanced, KeySet::LettersOnly, 11, CaseChoice::CaseInsensitive, 1, RandomMethod::LinearCongruential}, 123456789u,
     "cdejkzatajk      "},
    {{GenerationMode::Advanced, KeySet::LettersOnly, 16, CaseChoice::CaseSensitive, 2, RandomMethod::LinearCongruential}, 4294967295u,
     "abgpwxyRSdklmZef      ABKPWXcdkluJSfmp      "},
    {{GenerationMode::Advanced, KeySet::NumbersAndLetters, 4, CaseChoice::CaseInsensitive, 3, RandomMethod::LinearCongruential}, 0u,
     "ix4l      0beh      6tkl      "},
    {{GenerationMode::Advanced, KeySet::NumbersAndLetters, 9, CaseChoice::CaseSensitive, 1, RandomMethod::LinearCongruential}, 86400000u,
     "4xCFwzCDa      "},
    {{GenerationMode::Advanced, KeySet::AllKeyboard, 14, CaseChoice::CaseInsensitive, 2, RandomMethod::LinearCongruential}, 7u,
     "adg+)05av#69ez      03ghuz(azdenq@      "},
    {{GenerationMode::Advanced, KeySet::AllKeyboard, 19, CaseChoice::CaseSensitive, 3, RandomMethod::LinearCongruential}, 2718281828u,
     "8dkBILQXY$%^(69qvEL      klqrwBIJ(~)cfgrABCD      09cdijoBIJQTYZ-~ruD      "},
    {{GenerationMode::Advanced, KeySet::NumbersOnly, 7, CaseChoice::CaseInsensitive, 1, RandomMethod::BitShift}, 1000u,
     "2321856      "},
    {{GenerationMode::Advanced, KeySet::LettersOnly, 12, CaseChoice::CaseInsensitive, 2, RandomMethod::BitShift}, 123456789u,
     "ovahsxcpglwh      ahwlyfqzgzah      "},
    {{GenerationMode::Advanced, KeySet::LettersOnly, 17, CaseChoice::CaseSensitive, 3, RandomMethod::BitShift}, 4294967295u,
     "afghituHOZgDGLivE      anuDSZivwBEFKVcdu      chkzEHIdefuvGJcde      "},
    {{GenerationMode::Advanced, KeySet::NumbersAndLetters, 5, CaseChoice::CaseInsensitive, 1, RandomMethod::BitShift}, 0u,
     "0nuvs      "},
    {{GenerationMode::Advanced, KeySet::NumbersAndLetters, 10, CaseChoice::CaseSensitive, 2, RandomMethod::BitShift}, 86400000u,
     "09gBClMT8h      ktAJSTUbel      "},
    {{GenerationMode::Advanced, KeySet::AllKeyboard, 15, CaseChoice::CaseInsensitive, 3, RandomMethod::BitShift}, 7u,
     "cdw@#~9cdi49iv!      alsz!~1cly$3cps      01qv%^(2fghu~1k      "},
    {{GenerationMode::Advanced, KeySet::AllKeyboard, 20, CaseChoice::CaseSensitive, 1, RandomMethod::BitShift}, 2718281828u,
     "2jyzGPQRUVY@3cjABCFS      "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(batch(c.settings, c.tick), c.batch)
            << "mode " << static_cast<unsigned>(c.settings.mode) << ", keys "
            << static_cast<unsigned>(c.settings.keySet) << ", case "
            << static_cast<unsigned>(c.settings.caseChoice) << ", method "
            << static_cast<unsigned>(c.settings.randomMethod) << ", tick " << c.tick;
    }
}

TEST(Generate, BatchShapeForEveryRoutineLengthAndQuantity) {
    const std::uint32_t quantities[] = {1, 2, 24, 28, 40};
    for (std::uint32_t mode : {31u, 32u}) {
        for (std::uint32_t keys : {41u, 42u, 43u, 44u}) {
            for (std::uint32_t length = MIN_LENGTH; length <= MAX_LENGTH; ++length) {
                for (std::uint32_t quantity : quantities) {
                    GeneratorSettings s = with(static_cast<GenerationMode>(mode),
                                               static_cast<KeySet>(keys), length,
                                               CaseChoice::CaseSensitive, quantity,
                                               RandomMethod::BitShift);
                    const std::string text = batch(s, length * 7919 + quantity);
                    ASSERT_EQ(text.size(), quantity * (length + 6));
                    for (std::uint32_t p = 0; p < quantity; ++p) {
                        const std::string password = text.substr(p * (length + 6), length);
                        const std::string separator = text.substr(p * (length + 6) + length, 6);
                        EXPECT_EQ(password.find_first_of(" \r\n"), std::string::npos);
                        EXPECT_EQ(separator, "      ");
                    }
                }
            }
        }
    }
}

TEST(Generate, LargestBatchIs1040Characters) {
    const GeneratorSettings s = with(GenerationMode::Advanced, KeySet::AllKeyboard, 20,
                                     CaseChoice::CaseSensitive, 40, RandomMethod::LinearCongruential);
    EXPECT_EQ(batch(s, 99).size(), 1040u);
}

TEST(Generate, EachRunReplacesTheWholeText) {
    RandomSource random;
    OutputText output;
    GeneratorSettings s = with(GenerationMode::Simple, KeySet::LettersOnly, 20,
                               CaseChoice::CaseSensitive, 40, RandomMethod::LinearCongruential);
    generate(s, 5, random, output);
    s.quantity = 1;
    generate(s, 5, random, output);
    EXPECT_EQ(output.size(), 26u);
    EXPECT_EQ(std::string(output.c_str()), batch(s, 5));
}

// Same tick and settings give the same bytes whatever ran before; the
// passwords of one batch are successive stretches of one stream.
TEST(Generate, DependsOnlyOnTickAndSettings) {
    GeneratorSettings s = with(GenerationMode::Advanced, KeySet::NumbersAndLetters, 8,
                               CaseChoice::CaseSensitive, 3, RandomMethod::BitShift);
    RandomSource random;
    OutputText first, again;
    generate(s, 123, random, first);
    random.step(RandomMethod::LinearCongruential);
    generate(s, 123, random, again);
    EXPECT_STREQ(first.c_str(), again.c_str());

    s.quantity = 1;
    const std::string one = batch(s, 123);
    EXPECT_EQ(std::string(first.c_str()).substr(0, one.size()), one);
    EXPECT_NE(std::string(first.c_str()).substr(0, 8), std::string(first.c_str()).substr(14, 8));
    EXPECT_NE(batch(s, 124), one);
}

// Simple draws take one step per character; the batch leaves the source where
// its last draw left it.
TEST(Generate, LeavesTheSourceAfterTheLastDraw) {
    for (RandomMethod method : {RandomMethod::LinearCongruential, RandomMethod::BitShift}) {
        const GeneratorSettings s = with(GenerationMode::Simple, KeySet::LettersOnly, 7,
                                         CaseChoice::CaseSensitive, 3, method);
        RandomSource random, expected;
        OutputText output;
        generate(s, 2024, random, output);
        expected.reseed(2024);
        for (int i = 0; i < 7 * 3; ++i) expected.step(method);
        EXPECT_EQ(random.state, expected.state);
        EXPECT_EQ(random.output, expected.output);
    }
}

TEST(ChooseRoutine, KeySetThenCaseThenMode) {
    struct Case {
        std::uint32_t keySet, caseChoice;
        CharacterFamily family;
    } const cases[] = {
        {42, 7, CharacterFamily::Digits},
        {42, 8, CharacterFamily::Digits},
        {43, 8, CharacterFamily::LowerCase},
        {43, 7, CharacterFamily::BothCases},
        {43, 0, CharacterFamily::BothCases},
        {44, 8, CharacterFamily::DigitsLowerCase},
        {44, 7, CharacterFamily::DigitsBothCases},
        {41, 8, CharacterFamily::DigitsLowerCaseSymbols},
        {41, 7, CharacterFamily::DigitsBothCasesSymbols},
        {0, 8, CharacterFamily::DigitsLowerCaseSymbols},
        {45, 9, CharacterFamily::DigitsBothCasesSymbols},
        {0xFFFFFFFFu, 8, CharacterFamily::DigitsLowerCaseSymbols},
    };
    for (const Case& c : cases) {
        for (std::uint32_t mode : {31u, 32u, 0u, 30u, 33u}) {
            GeneratorSettings s;
            s.keySet = static_cast<KeySet>(c.keySet);
            s.caseChoice = static_cast<CaseChoice>(c.caseChoice);
            s.mode = static_cast<GenerationMode>(mode);
            const Routine routine = chooseRoutine(s);
            EXPECT_EQ(routine.family, c.family) << c.keySet << "/" << c.caseChoice;
            EXPECT_EQ(routine.generator, mode == 31 ? Generator::SimpleDraw : Generator::SelectionWalk);
        }
    }
}

// Read backwards, the table gives for each family a key set and case choice
// that choose it; only the digits come out alike for both cases.
TEST(ChooseRoutine, EveryFamilyHasAChoiceThatMakesIt) {
    for (int f = 0; f < FAMILY_COUNT; ++f) {
        const CharacterFamily family = static_cast<CharacterFamily>(f);
        const FamilyChoice choice = choiceOf(family);
        GeneratorSettings s;
        s.keySet = choice.keySet;
        s.caseChoice = choice.caseChoice;
        EXPECT_EQ(chooseRoutine(s).family, family) << f;
        EXPECT_EQ(caseMatters(family), family != CharacterFamily::Digits) << f;
    }
}

TEST(Generate, InvalidCodesBehaveAsTheirDefaults) {
    struct Case {
        GeneratorSettings odd, same;
    } const cases[] = {
        {with(static_cast<GenerationMode>(0), KeySet::NumbersOnly, 9, CaseChoice::CaseSensitive, 2,
              RandomMethod::LinearCongruential),
         with(GenerationMode::Advanced, KeySet::NumbersOnly, 9, CaseChoice::CaseSensitive, 2,
              RandomMethod::LinearCongruential)},
        {with(GenerationMode::Simple, static_cast<KeySet>(7), 9, CaseChoice::CaseInsensitive, 2,
              RandomMethod::LinearCongruential),
         with(GenerationMode::Simple, KeySet::AllKeyboard, 9, CaseChoice::CaseInsensitive, 2,
              RandomMethod::LinearCongruential)},
        {with(GenerationMode::Simple, KeySet::LettersOnly, 9, static_cast<CaseChoice>(1), 2,
              RandomMethod::LinearCongruential),
         with(GenerationMode::Simple, KeySet::LettersOnly, 9, CaseChoice::CaseSensitive, 2,
              RandomMethod::LinearCongruential)},
        {with(GenerationMode::Simple, KeySet::LettersOnly, 9, CaseChoice::CaseSensitive, 2,
              static_cast<RandomMethod>(0)),
         with(GenerationMode::Simple, KeySet::LettersOnly, 9, CaseChoice::CaseSensitive, 2,
              RandomMethod::BitShift)},
        {with(GenerationMode::Simple, KeySet::NumbersOnly, 12, CaseChoice::CaseSensitive, 3,
              RandomMethod::BitShift),
         with(GenerationMode::Simple, KeySet::NumbersOnly, 12, CaseChoice::CaseInsensitive, 3,
              RandomMethod::BitShift)},
    };
    for (const Case& c : cases) {
        for (std::uint32_t tick : {0u, 1000u, 777777u}) {
            EXPECT_EQ(batch(c.odd, tick), batch(c.same, tick)) << "tick " << tick;
        }
    }
}

// A record set some other way cannot overrun the buffers: length and quantity
// are held to the dialog's limits.
TEST(Generate, OutOfRangeLengthAndQuantityAreClamped) {
    struct Case {
        std::uint32_t length, quantity, clampedLength, clampedQuantity;
    } const cases[] = {
        {0, 0, 4, 1},          {3, 1, 4, 1},      {21, 41, 20, 40},
        {77, 26, 20, 26},      {1000, 2, 20, 2},  {0xFFFFFFFFu, 0xFFFFFFFFu, 20, 40},
    };
    for (std::uint32_t mode : {31u, 32u}) {
        for (const Case& c : cases) {
            GeneratorSettings s = with(static_cast<GenerationMode>(mode), KeySet::AllKeyboard,
                                       c.length, CaseChoice::CaseSensitive, c.quantity,
                                       RandomMethod::LinearCongruential);
            GeneratorSettings clamped = s;
            clamped.length = c.clampedLength;
            clamped.quantity = c.clampedQuantity;
            EXPECT_EQ(batch(s, 31337), batch(clamped, 31337)) << c.length << " x " << c.quantity;
        }
    }
}

TEST(FixedText, AppendsStopAtCapacityAndStayTerminated) {
    FixedText<8> text;
    text.append("abcd");
    text.append('e');
    EXPECT_STREQ(text.c_str(), "abcde");
    text.append("fghijklmnop");
    EXPECT_EQ(text.size(), 7u);
    EXPECT_STREQ(text.c_str(), "abcdefg");
    text.clear();
    EXPECT_EQ(text.size(), 0u);
    EXPECT_STREQ(text.c_str(), "");
}

// Tick 3,440,417,386 zeroes the state; the shift register then keeps it zero,
// so every u of the batch is -1.
TEST(Generate, AllZeroRegister) {
    const std::uint32_t zeroingTick = 3440417386u;
    struct Case {
        GenerationMode mode;
        KeySet keySet;
        CaseChoice caseChoice;
        const char* password;
    } const cases[] = {
        {GenerationMode::Simple, KeySet::LettersOnly, CaseChoice::CaseSensitive, "bbbbbb"},
        {GenerationMode::Simple, KeySet::AllKeyboard, CaseChoice::CaseInsensitive, "bbbbbb"},
        {GenerationMode::Simple, KeySet::NumbersOnly, CaseChoice::CaseSensitive, "444444"},
        {GenerationMode::Advanced, KeySet::NumbersOnly, CaseChoice::CaseSensitive, "012345"},
        {GenerationMode::Advanced, KeySet::LettersOnly, CaseChoice::CaseSensitive, "abcdef"},
    };
    for (const Case& c : cases) {
        const GeneratorSettings s =
            with(c.mode, c.keySet, 6, c.caseChoice, 2, RandomMethod::BitShift);
        const std::string password = c.password;
        EXPECT_EQ(batch(s, zeroingTick), password + "      " + password + "      ");
    }
}

}  // namespace
}  // namespace ostrevin
