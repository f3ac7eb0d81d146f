// ostrevin-cli, run in-process on its arguments: every option reproduces
// generate exactly, both output forms, one clear error line with status 2,
// and a failed output reported with status 1.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli.h"
#include "generate.h"
#include "tool_run.h"

namespace ostrevin {
namespace {

namespace fs = std::filesystem;

// The list that ends the message for an unknown option. It is compared character for character, so
// an option added to the tool, or a change of order or commas, must be repeated here.
const char OPTION_LIST[] =
    "--method, --mode, --keys, --case, --length, --quantity, --tick, --ticks, --trace, --audit, "
    "--positions, --wildcard, --limit, --threads, --json, --raw, --version, --help";

// A tick function that counts how often the tool asks it.
int tickRequests = 0;
// The fixed answer of 1000 makes a run without --tick repeatable: two runs with the same arguments
// give the same batch, and the expected batch can be computed for tick 1000. A direct call from a
// test raises the counter too.
std::uint32_t countedTick() {
    ++tickRequests;
    return 1000;
}

// What one run left behind. A status of -1 means a stream could not be opened and the tool was not
// started; no test expects that value, so such a run fails its checks.
struct Result {
    int status;
    std::string out, err;
};

// The tool's streams are files in a folder of the test's own under the
// system's temporary folder, removed at the end.
class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // Two test processes may read the same stamp, so the name also carries an attempt number.
        // create_directory returns false for a folder that already exists, and the loop then tries
        // the next number; a folder is taken only if this call made it.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0; attempt < 100 && folder.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path() /
                ("ostrevin-cli-test-" + std::to_string(stamp) + "-" + std::to_string(attempt));
            if (fs::create_directory(candidate)) folder = candidate;
        }
        ASSERT_FALSE(folder.empty()) << "no folder of its own in " << fs::temp_directory_path();
        // The counter is global and outlives a test, so it starts again from zero here.
        tickRequests = 0;
    }

    // googletest calls this even when the assertion in SetUp failed; the folder is then still
    // empty and nothing is removed. The error code overload keeps a file that cannot be deleted
    // from throwing and failing a test that passed.
    void TearDown() override {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    // A failure is recorded without ending the test, since a fatal assertion cannot be used in a
    // function that returns a value. Callers must therefore check for null. The "w" modes empty an
    // existing file, so a later run in the same test doesn't see the text of an earlier one.
    std::FILE* open(const char* name, const char* mode) {
        const fs::path path = folder / name;
        std::FILE* file = std::fopen(path.string().c_str(), mode);
        EXPECT_NE(file, nullptr) << "cannot open " << path;
        return file;
    }

    // Puts the program's name at index 0, where main would find it, so that the test cases list
    // just the options. The vector is taken by value, and the caller's list stays as it was.
    static std::vector<const char*> withName(std::vector<const char*> args) {
        args.insert(args.begin(), "ostrevin-cli");
        return args;
    }

    // Runs the tool on narrow arguments and collects both streams. They are opened with "w+b": the
    // plus lets the written text be read back through the same stream, and binary mode keeps each
    // line break a single '\n' on every system, as the exact comparisons need.
    Result run(std::vector<const char*> args) {
        args = withName(args);
        std::FILE* out = open("out", "w+b");
        std::FILE* err = open("err", "w+b");
        if (out == nullptr || err == nullptr) return {-1, "", ""};
        const int status =
            runCli(static_cast<int>(args.size()), args.data(), countedTick, out, err);
        return {status, contents(out), contents(err)};
    }

    // Standard output as a stream that takes no text: opened for reading only.
    Result runIntoUnwritable(std::vector<const char*> args) {
        args = withName(args);
        // Opening for reading needs a file that exists, so an empty one is made and closed first.
        std::FILE* made = open("unwritable", "wb");
        if (made == nullptr) return {-1, "", ""};
        std::fclose(made);
        std::FILE* out = open("unwritable", "rb");
        std::FILE* err = open("err", "w+b");
        if (out == nullptr || err == nullptr) return {-1, "", ""};
        const int status =
            runCli(static_cast<int>(args.size()), args.data(), countedTick, out, err);
        // Nothing could be written, so this stream is closed without being read and the result's
        // `out` is left empty.
        std::fclose(out);
        return {status, "", contents(err)};
    }

    // The wide counterpart of run. The program path holds a letter outside ASCII on purpose:
    // ordinary arguments must still run with status 0, which shows that the ASCII rule leaves
    // index 0 out.
    Result runWide(std::vector<const wchar_t*> args) {
        args.insert(args.begin(), L"C:\\Program Files\\\u00D6strevin\\ostrevin-cli.exe");
        std::FILE* out = open("out", "w+b");
        std::FILE* err = open("err", "w+b");
        if (out == nullptr || err == nullptr) return {-1, "", ""};
        const int status =
            runCliWide(static_cast<int>(args.size()), args.data(), countedTick, out, err);
        return {status, contents(out), contents(err)};
    }

    // Empty until SetUp has made the folder; the loop there and the removal in TearDown both rely
    // on that.
    fs::path folder;
};

// The reference the tool is measured against: generate called directly with a new random source
// and output, so nothing carries over from an earlier batch. It follows any change in generate
// itself; the literal "29m7" in the tests is what holds the actual characters fixed.
std::string expectedBatch(const GeneratorSettings& settings, std::uint32_t tick) {
    RandomSource random;
    OutputText output;
    generate(settings, tick, random, output);
    return output.c_str();
}

// A refused command line: status 2, nothing on standard output and exactly
// `message` on standard error.
void expectRefused(const Result& r, const std::string& message) {
    EXPECT_EQ(r.status, CLI_USAGE_ERROR);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, message);
}

// The first line break must also be the last character: "a\n" passes (1 == 1), "a\nb\n" does not
// (1 against 3), nor does "a". The check for empty text is needed, because size() - 1 would wrap
// round to npos, which is also what find returns there.
bool isOneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

// With no other option the batch is one password of 4 characters followed by a separator of 6
// spaces, 10 characters in all. The text is written out here, so a change that alters generate and
// the tool alike still shows.
TEST_F(Cli, RawStartSettingsAtTick1000) {
    const Result r = run({"--tick", "1000", "--raw"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "29m7      ");
    EXPECT_EQ(r.err, "");
}

TEST_F(Cli, AsksTheTickFunctionOnlyWithoutTick) {
    const Result seeded = run({"--raw"});
    // This must come before the next check, whose own call of countedTick raises the counter to 2.
    EXPECT_EQ(tickRequests, 1);
    EXPECT_EQ(seeded.out, expectedBatch(GeneratorSettings{}, countedTick()));

    // A given tick, help, version and a refused option must all leave the counter alone. The
    // results are dropped because other tests check them; the last call is refused, since 3 is
    // below the smallest length.
    tickRequests = 0;
    run({"--tick", "7", "--raw"});
    run({"--help"});
    run({"--version"});
    run({"--length", "3"});
    EXPECT_EQ(tickRequests, 0);
}

TEST_F(Cli, EveryOptionReachesGenerate) {
    // Options missing from `args` must leave the start values in `settings`: advanced mode,
    // numbers and letters, length 4, case-insensitive, quantity 1, linear congruential. Where
    // --tick is missing, `tick` is the 1000 that countedTick returns.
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
        // The --name=value form, and numbers with leading zeros read by value.
        {{"--method=bitshift", "--mode=simple", "--keys=numbers", "--case=sensitive",
          "--length=0000000000000000000017", "--quantity=00040", "--tick=000000000004294967295"},
         {GenerationMode::Simple, KeySet::NumbersOnly, 17, CaseChoice::CaseSensitive, 40,
          RandomMethod::BitShift},
         4294967295u},
        {{"--tick", "00000000000", "--length", "0020", "--quantity=1"},
         {GenerationMode::Advanced, KeySet::NumbersAndLetters, 20, CaseChoice::CaseInsensitive, 1,
          RandomMethod::LinearCongruential},
         0},
        // A later option overrides an earlier one.
        {{"--length", "5", "--length=9", "--method=bitshift", "--method", "lcg"},
         {GenerationMode::Advanced, KeySet::NumbersAndLetters, 9, CaseChoice::CaseInsensitive, 1,
          RandomMethod::LinearCongruential},
         1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // A copy, because the same arguments are run again below without --raw.
        std::vector<const char*> raw = c.args;
        raw.push_back("--raw");
        const std::string batch = expectedBatch(c.settings, c.tick);
        const Result r = run(raw);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, batch);
        EXPECT_EQ(r.err, "");

        // One password per line: the batch with each separator as a line break.
        std::string lines;
        // A password and its 6 separator characters. With length 13 the passwords start at 0, 19
        // and 38, and 13 characters are taken at each; with length 4, "29m7      " becomes
        // "29m7\n".
        const std::size_t stride = c.settings.length + 6;
        for (std::size_t at = 0; at < batch.size(); at += stride) {
            lines += batch.substr(at, c.settings.length) + "\n";
        }
        // A second run that must give the same passwords in the other form. This holds for cases
        // without --tick as well, because countedTick does not advance.
        EXPECT_EQ(run(c.args).out, lines);
    }
}

// Limits are tried just outside the range: 3 and 21, 0 and 41, and 4294967296, which would turn
// into 0 if cut to 32 bits. 18446744073709551617 would turn into 1 in 64 bits. A missing value
// ("--case") and an empty one ("--case=") have different messages, and an unknown option is named
// without the part after its equals sign.
TEST_F(Cli, BadOptionsNameTheOptionAndExitWithTwo) {
    const std::string unknown = std::string("; the options are ") + OPTION_LIST + "\n";
    struct Case {
        std::vector<const char*> args;
        std::string message;
    } const cases[] = {
        {{"--method", "mt"}, "ostrevin-cli: --method must be lcg or bitshift, not 'mt'\n"},
        {{"--mode", "Simple"}, "ostrevin-cli: --mode must be simple or advanced, not 'Simple'\n"},
        {{"--keys", "symbols"},
         "ostrevin-cli: --keys must be all, numbers, letters or alnum, not 'symbols'\n"},
        {{"--case"}, "ostrevin-cli: --case needs a value: sensitive or insensitive\n"},
        {{"--case="}, "ostrevin-cli: --case must be sensitive or insensitive, not ''\n"},
        {{"--length", "3"}, "ostrevin-cli: --length must be a whole number from 4 to 20, not '3'\n"},
        {{"--length", "21"}, "ostrevin-cli: --length must be a whole number from 4 to 20, not '21'\n"},
        {{"--length", "+5"}, "ostrevin-cli: --length must be a whole number from 4 to 20, not '+5'\n"},
        {{"--length", " 5"}, "ostrevin-cli: --length must be a whole number from 4 to 20, not ' 5'\n"},
        {{"--length", "5 "}, "ostrevin-cli: --length must be a whole number from 4 to 20, not '5 '\n"},
        {{"--length", "0x10"},
         "ostrevin-cli: --length must be a whole number from 4 to 20, not '0x10'\n"},
        {{"--length=0000000000000000000021"},
         "ostrevin-cli: --length must be a whole number from 4 to 20, not "
         "'0000000000000000000021'\n"},
        {{"--length==5"}, "ostrevin-cli: --length must be a whole number from 4 to 20, not '=5'\n"},
        {{"--quantity", "0"},
         "ostrevin-cli: --quantity must be a whole number from 1 to 40, not '0'\n"},
        {{"--quantity", "00000000000000"},
         "ostrevin-cli: --quantity must be a whole number from 1 to 40, not '00000000000000'\n"},
        {{"--quantity", "41"},
         "ostrevin-cli: --quantity must be a whole number from 1 to 40, not '41'\n"},
        {{"--tick", "4294967296"},
         "ostrevin-cli: --tick must be a whole number from 0 to 4294967295, not '4294967296'\n"},
        {{"--tick", "00004294967296"},
         "ostrevin-cli: --tick must be a whole number from 0 to 4294967295, not '00004294967296'\n"},
        // Far beyond 64 bits: no wrap-around may bring it back into range.
        {{"--tick", "18446744073709551617"},
         "ostrevin-cli: --tick must be a whole number from 0 to 4294967295, not "
         "'18446744073709551617'\n"},
        {{"--tick", "-1"},
         "ostrevin-cli: --tick must be a whole number from 0 to 4294967295, not '-1'\n"},
        {{"--tick", ""}, "ostrevin-cli: --tick must be a whole number from 0 to 4294967295, not ''\n"},
        {{"--tick"}, "ostrevin-cli: --tick needs a value: a whole number from 0 to 4294967295\n"},
        {{"--raw=yes"}, "ostrevin-cli: --raw takes no value, not 'yes'\n"},
        {{"--help="}, "ostrevin-cli: --help takes no value, not ''\n"},
        {{"--verbose"}, "ostrevin-cli: unknown option '--verbose'" + unknown},
        {{"--verbose=1"}, "ostrevin-cli: unknown option '--verbose'" + unknown},
        {{"-h"}, "ostrevin-cli: unknown option '-h'" + unknown},
        {{"--raw", "--length", "12", "extra"}, "ostrevin-cli: unknown option 'extra'" + unknown},
        // The first fault is reported, and the rest is not read.
        {{"--length", "3", "--verbose"},
         "ostrevin-cli: --length must be a whole number from 4 to 20, not '3'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = run(c.args);
        expectRefused(r, c.message);
    }
}

// Line feed, carriage return and tab appear as \n, \r and \t, other control characters and bytes
// from 0x7F up as \x with two capital hex digits. Option names are escaped like values, so neither
// can break the line or reach a terminal as a control sequence.
TEST_F(Cli, MessagesShowTheArgumentOnOneLine) {
    const std::string unknown = std::string("; the options are ") + OPTION_LIST + "\n";
    struct Case {
        std::vector<const char*> args;
        std::string message;
    } const cases[] = {
        {{"--keys", "a\nb"}, "ostrevin-cli: --keys must be all, numbers, letters or alnum, not 'a\\nb'\n"},
        {{"--mode", "\r\t\x1b[2J\x7f\x01"},
         "ostrevin-cli: --mode must be simple or advanced, not '\\r\\t\\x1B[2J\\x7F\\x01'\n"},
        // A typed backslash is doubled, so it cannot pass for an escape.
        {{"--method", "a\\nb"}, "ostrevin-cli: --method must be lcg or bitshift, not 'a\\\\nb'\n"},
        // Bytes outside ASCII, as UTF-8 "é" and a lone byte.
        {{"--length", "\xc3\xa9\xff"},
         "ostrevin-cli: --length must be a whole number from 4 to 20, not '\\xC3\\xA9\\xFF'\n"},
        {{"--tick=\n5"},
         "ostrevin-cli: --tick must be a whole number from 0 to 4294967295, not '\\n5'\n"},
        {{"--raw=\n"}, "ostrevin-cli: --raw takes no value, not '\\n'\n"},
        {{"--le\nngth=5"}, "ostrevin-cli: unknown option '--le\\nngth'" + unknown},
        {{"\x1b]0;title\x07"}, "ostrevin-cli: unknown option '\\x1B]0;title\\x07'" + unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = run(c.args);
        expectRefused(r, c.message);
        // The exact comparison would accept a raw line break if the expected text held one too;
        // this check would not.
        EXPECT_TRUE(isOneLine(r.err));
    }
}

TEST_F(Cli, HelpListsEveryOption) {
    const Result r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 looks at the start of the text alone, so this tests for a prefix.
    EXPECT_EQ(r.out.rfind("Usage: ostrevin-cli", 0), 0u);
    // The space after a range or a list of values marks its end: "--length 4..20 " would not be
    // found in a help text that says 4..200.
    for (const char* line : {"  --method lcg|bitshift ", "  --mode simple|advanced ",
                             "  --keys all|numbers|letters|alnum ",
                             "  --case sensitive|insensitive ", "  --length 4..20 ",
                             "  --quantity 1..40 ", "  --tick 0..4294967295 ", "  --raw ",
                             "  --version ", "  --help ", "--name=value"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(r.err, "");
}

TEST_F(Cli, VersionIsTheProjectVersion) {
    const Result r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    // PROJECT_VERSION must be a string literal, as the compiler joins it to the text on either
    // side.
    EXPECT_EQ(r.out, "ostrevin-cli " PROJECT_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

// Help, version, lines and the raw batch must all report a failed write. Just the start of the
// message is compared, which leaves its ending free as long as it stays on the same line.
TEST_F(Cli, UnwritableOutputGivesOneLineAndStatusOne) {
    const std::vector<const char*> modes[] = {
        {"--help"},
        {"--version"},
        {"--tick", "5"},
        {"--tick", "5", "--quantity", "40", "--length", "20"},
        {"--tick", "5", "--raw"},
    };
    for (const auto& args : modes) {
        SCOPED_TRACE(args.front());
        const Result r = runIntoUnwritable(args);
        EXPECT_EQ(r.status, CLI_OUTPUT_ERROR);
        EXPECT_EQ(r.err.rfind("ostrevin-cli: cannot write the output", 0), 0u) << r.err;
        EXPECT_TRUE(isOneLine(r.err)) << r.err;
    }
}

TEST_F(Cli, CloseKeepsAnEarlierFailureAndItsOneLine) {
    // A run that has already failed has written its own error line. closeOutput must then return
    // the status it was given and add nothing to standard error, even though the close succeeds.
    for (const int status : {CLI_OUTPUT_ERROR, CLI_USAGE_ERROR}) {
        std::FILE* out = open("out", "wb");
        std::FILE* err = open("err", "w+b");
        ASSERT_NE(out, nullptr);
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(closeOutput(status, out, err), status);
        EXPECT_EQ(contents(err), "");
    }
    // The plain case: success before and a successful close give 0 and no message.
    std::FILE* out = open("out", "wb");
    std::FILE* err = open("err", "w+b");
    ASSERT_NE(out, nullptr);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(closeOutput(0, out, err), 0);
    EXPECT_EQ(contents(err), "");
}

// Text still in the buffer reaches the file only at the close; a device
// that refuses it makes the close, and hence the run, fail.
TEST_F(Cli, FailedCloseIsReported) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    // The device exists on Linux and some other systems; elsewhere the test is skipped, not
    // failed.
    if (full == nullptr) GTEST_SKIP() << "no /dev/full on this system";
    std::FILE* err = open("err", "w+b");
    ASSERT_NE(err, nullptr);
    // These 5 bytes fit in the stream's buffer, so the call itself succeeds and the device refuses
    // them when the buffer is flushed.
    std::fputs("29m7\n", full);
    EXPECT_EQ(closeOutput(0, full, err), CLI_OUTPUT_ERROR);
    const std::string message = contents(err);
    EXPECT_EQ(message.rfind("ostrevin-cli: cannot write the output", 0), 0u) << message;
    EXPECT_TRUE(isOneLine(message)) << message;
}

TEST_F(Cli, WideArgumentsOutsideAsciiAreRefused) {
    struct Case {
        std::vector<const wchar_t*> args;
        const char* message;
    } const cases[] = {
        // Full-width forms, which a best-fit conversion narrows to "--length 5".
        {{L"\uFF0D\uFF0Dlength", L"\uFF15"},
         "ostrevin-cli: arguments must be ASCII, not '\\uFF0D\\uFF0Dlength'\n"},
        {{L"--length", L"\uFF15"}, "ostrevin-cli: arguments must be ASCII, not '\\uFF15'\n"},
        {{L"--length=\uFF15"}, "ostrevin-cli: arguments must be ASCII, not '--length=\\uFF15'\n"},
        {{L"--keys", L"\u00E4ll"}, "ostrevin-cli: arguments must be ASCII, not '\\u00E4ll'\n"},
        // Refused before any option is read, even after a bad one.
        {{L"--length", L"3", L"--tick", L"1\u0660"},
         "ostrevin-cli: arguments must be ASCII, not '1\\u0660'\n"},
        {{L"--case", L"\u00A0sensitive\n"},
         "ostrevin-cli: arguments must be ASCII, not '\\u00A0sensitive\\n'\n"},
        // A character outside the first plane is one code point, however
        // the system's wide text holds it; a lone surrogate is itself.
        {{L"--keys", L"\U0001F600"}, "ostrevin-cli: arguments must be ASCII, not '\\U0001F600'\n"},
        {{L"--keys", L"a\xD83D" L"b"}, "ostrevin-cli: arguments must be ASCII, not 'a\\uD83Db'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = runWide(c.args);
        expectRefused(r, c.message);
    }
}

// A file's name may hold any character: the file read is the one named,
// while every other argument must still be ASCII.
TEST_F(Cli, AuditReadsTheFileItsWideNameNames) {
    // The UTF-8 bytes CE A9 and C3 A9 are U+03A9 and U+00E9, the characters the wide name below
    // spells out, so both refer to the same file.
    const fs::path list = folder / fs::u8path("list-\xCE\xA9\xC3\xA9.txt");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the tool reads it. The line ends in "\r\n", and the expected output shows the
    // password without the '\r'.
    std::ofstream(list, std::ios::binary) << "29m7\r\n";
    ASSERT_TRUE(fs::exists(list));
    const std::wstring name = folder.wstring() + static_cast<wchar_t>(fs::path::preferred_separator) +
                              L"list-\u03A9\u00E9.txt";
    // Both strings must outlive the runs below, since the argument lists hold pointers into them.
    const std::wstring joined = L"--audit=" + name;
    // The name is given once as a separate argument and once after the equals sign. The range
    // 990..1010 includes tick 1000, at which the start settings give "29m7"; the expected line
    // shows that tick also as 0:00:01.000.
    for (const std::vector<const wchar_t*>& args :
         {std::vector<const wchar_t*>{L"--audit", name.c_str(), L"--ticks", L"990..1010"},
          std::vector<const wchar_t*>{joined.c_str(), L"--ticks", L"990..1010"}}) {
        const Result r = runWide(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.rfind("1\t29m7\t1000\t0:00:01.000\t1\t", 0), 0u) << r.out;
    }
    // The exception covers the file's name and not the rest of the line: a later value outside
    // ASCII is still refused, and that value is the one reported.
    expectRefused(runWide({L"--audit", name.c_str(), L"--keys", L"\u00E4ll"}),
                  "ostrevin-cli: arguments must be ASCII, not '\\u00E4ll'\n");
}

TEST_F(Cli, WideAsciiArgumentsRunAsNarrowOnes) {
    // Wide arguments are compared with the same narrow ones and also with generate, so a fault
    // shared by both ways into the tool would still show.
    const Result wide = runWide({L"--tick=0000001000", L"--quantity", L"3", L"--raw"});
    const Result narrow = run({"--tick=0000001000", "--quantity", "3", "--raw"});
    EXPECT_EQ(wide.status, 0);
    EXPECT_EQ(wide.err, "");
    EXPECT_EQ(wide.out, narrow.out);
    GeneratorSettings three;
    three.quantity = 3;
    EXPECT_EQ(wide.out, expectedBatch(three, 1000));

    // A line break is ASCII, so it passes the check on wide arguments and is refused by --keys
    // itself, with the same escaped message as in a narrow run.
    const Result refused = runWide({L"--keys", L"a\nb"});
    EXPECT_EQ(refused.status, CLI_USAGE_ERROR);
    EXPECT_EQ(refused.err,
              "ostrevin-cli: --keys must be all, numbers, letters or alnum, not 'a\\nb'\n");
}

}  // namespace
}  // namespace ostrevin
