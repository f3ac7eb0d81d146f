// ostrevin-cli, run in-process on its arguments: every option reproduces
// generate exactly, both output forms, and one clear error line with status 2.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli.h"
#include "generate.h"

namespace ostrevin {
namespace {

std::uint32_t fixedTick() { return 1000; }

struct Result {
    int status;
    std::string out, err;
};

std::string contents(std::FILE* file) {
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

Result run(std::vector<const char*> args) {
    args.insert(args.begin(), "ostrevin-cli");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = runCli(static_cast<int>(args.size()), args.data(), fixedTick, out, err);
    return {status, contents(out), contents(err)};
}

std::string expectedBatch(const GeneratorSettings& settings, std::uint32_t tick) {
    RandomSource random;
    OutputText output;
    generate(settings, tick, random, output);
    return output.c_str();
}

TEST(Cli, RawStartSettingsAtTick1000) {
    const Result r = run({"--tick", "1000", "--raw"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "29m7      ");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, WithoutTickAsksTheSystem) {
    EXPECT_EQ(run({"--raw"}).out, "29m7      ");
}

TEST(Cli, EveryOptionReachesGenerate) {
    struct Case {
        std::vector<const char*> args;
        GeneratorSettings settings;
        std::uint32_t tick;
    } const cases[] = {
        {{"--method", "bitshift"},
         {GenerationMode::Advanced, KeySet::NumbersAndLetters, 4, CaseChoice::CaseInsensitive, 1,
          RandomMethod::BitShift},
         1000},
        {{"--mode", "simple", "--keys", "all", "--case", "sensitive", "--length", "20",
          "--quantity", "40", "--tick", "4294967295"},
         {GenerationMode::Simple, KeySet::AllKeyboard, 20, CaseChoice::CaseSensitive, 40,
          RandomMethod::LinearCongruential},
         4294967295u},
        {{"--keys", "numbers", "--mode", "advanced", "--length", "13", "--quantity", "3",
          "--tick", "0", "--method", "lcg"},
         {GenerationMode::Advanced, KeySet::NumbersOnly, 13, CaseChoice::CaseInsensitive, 3,
          RandomMethod::LinearCongruential},
         0},
        {{"--keys", "letters", "--case", "insensitive", "--mode", "simple", "--tick", "86400000"},
         {GenerationMode::Simple, KeySet::LettersOnly, 4, CaseChoice::CaseInsensitive, 1,
          RandomMethod::LinearCongruential},
         86400000},
        {{"--keys", "alnum", "--case", "sensitive", "--quantity", "26", "--length", "4"},
         {GenerationMode::Advanced, KeySet::NumbersAndLetters, 4, CaseChoice::CaseSensitive, 26,
          RandomMethod::LinearCongruential},
         1000},
    };
    for (const Case& c : cases) {
        std::vector<const char*> raw = c.args;
        raw.push_back("--raw");
        const std::string batch = expectedBatch(c.settings, c.tick);
        const Result r = run(raw);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, batch);

        // One password per line: the batch with each separator as a line break.
        std::string lines;
        const std::size_t stride = c.settings.length + 6;
        for (std::size_t at = 0; at < batch.size(); at += stride) {
            lines += batch.substr(at, c.settings.length) + "\n";
        }
        EXPECT_EQ(run(c.args).out, lines);
    }
}

TEST(Cli, BadOptionsNameTheOptionAndExitWithTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    } const cases[] = {
        {{"--method", "mt"}, "ostrevin-cli: --method must be lcg or bitshift, not 'mt'\n"},
        {{"--mode", "Simple"}, "ostrevin-cli: --mode must be simple or advanced, not 'Simple'\n"},
        {{"--keys", "symbols"},
         "ostrevin-cli: --keys must be all, numbers, letters or alnum, not 'symbols'\n"},
        {{"--case"}, "ostrevin-cli: --case needs a value: sensitive or insensitive\n"},
        {{"--length", "3"}, "ostrevin-cli: --length must be a whole number from 4 to 20, not '3'\n"},
        {{"--length", "21"}, "ostrevin-cli: --length must be a whole number from 4 to 20, not '21'\n"},
        {{"--length", "+5"}, "ostrevin-cli: --length must be a whole number from 4 to 20, not '+5'\n"},
        {{"--quantity", "0"},
         "ostrevin-cli: --quantity must be a whole number from 1 to 40, not '0'\n"},
        {{"--quantity", "41"},
         "ostrevin-cli: --quantity must be a whole number from 1 to 40, not '41'\n"},
        {{"--tick", "4294967296"},
         "ostrevin-cli: --tick must be a whole number from 0 to 4294967295, not '4294967296'\n"},
        {{"--tick", "-1"},
         "ostrevin-cli: --tick must be a whole number from 0 to 4294967295, not '-1'\n"},
        {{"--tick", ""}, "ostrevin-cli: --tick must be a whole number from 0 to 4294967295, not ''\n"},
        {{"--tick"}, "ostrevin-cli: --tick needs a value: a whole number from 0 to 4294967295\n"},
        {{"--verbose"},
         "ostrevin-cli: unknown option '--verbose'; the options are --method, --mode, --keys, "
         "--case, --length, --quantity, --tick, --raw, --version, --help\n"},
        {{"--raw", "--length", "12", "extra"},
         "ostrevin-cli: unknown option 'extra'; the options are --method, --mode, --keys, "
         "--case, --length, --quantity, --tick, --raw, --version, --help\n"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, CLI_USAGE_ERROR);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
    }
}

TEST(Cli, HelpPrintsUsage) {
    const Result r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: ostrevin-cli", 0), 0u);
    for (const char* option : {"--method", "--mode", "--keys", "--case", "--length", "--quantity",
                               "--tick", "--raw"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace ostrevin
