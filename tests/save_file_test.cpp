// Tests of the file writing behind Save, on Windows or under Wine.
// replaceFileWith must leave the target holding exactly the new bytes, or,
// when it cannot, return the system's error with the target as it was and no
// temporary file beside it. describeWriteFailure and describeDialogFailure
// give the words a failed save is reported in.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "driver.h"
#include "save_file.h"

namespace {

using namespace ostrevin;

std::string readAll(const std::string& path) {
    std::string bytes;
    return e2e::readFile(path, bytes) ? bytes : "(cannot be read)";
}

void writeAll(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(e2e::writeFile(path, bytes)) << path;
}

// The names in a folder, without "." and "..".
std::set<std::string> entriesOf(const std::string& folder) {
    const std::vector<std::string> names = e2e::folderEntries(folder);
    return std::set<std::string>(names.begin(), names.end());
}

void removeAll(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        for (const std::string& name : entriesOf(path)) removeAll(path + "\\" + name);
        RemoveDirectoryA(path.c_str());
    } else {
        DeleteFileA(path.c_str());
    }
}

// A batch of `quantity` passwords of `length` letters, each with its spaces.
std::string batchOf(int quantity, int length) {
    std::string batch;
    for (int n = 0; n < quantity; ++n) {
        batch += std::string(length, static_cast<char>('a' + n % 26)) + "      ";
    }
    return batch;
}

const std::string OLD_BYTES = batchOf(3, 12);

// Every test works in a folder of its own, removed at the end.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        char temporary[MAX_PATH];
        ASSERT_NE(GetTempPathA(sizeof temporary, temporary), 0u);
        folder = std::string(temporary) + "ostrevin-save-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++serial);
        removeAll(folder);
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    }
    void TearDown() override { removeAll(folder); }

    std::string inFolder(const std::string& name) const { return folder + "\\" + name; }

    std::string folder;
};

// ---- Writing ----

struct Content {
    const char* name;
    std::string bytes;
};

const Content CONTENTS[] = {
    {"NoBatchYet", ""},
    {"OnePassword", "29m7      "},
    {"FortyOfTwenty", batchOf(40, 20)},
    {"LineBreaksStayAsTheyAre", "ab\r\ncd\n\x1a"},
};

void PrintTo(const Content& content, std::ostream* out) { *out << content.name; }

class WriteTest : public SaveFileTest, public ::testing::WithParamInterface<Content> {};

TEST_P(WriteTest, MakesANewFileWithExactlyTheBytes) {
    const std::string target = inFolder("new.txt");
    const std::string& bytes = GetParam().bytes;
    EXPECT_EQ(replaceFileWith(target.c_str(), bytes.data(), static_cast<DWORD>(bytes.size())),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readAll(target), bytes);
    EXPECT_EQ(entriesOf(folder), std::set<std::string>{"new.txt"});
}

TEST_P(WriteTest, ReplacesAnExistingFileWhole) {
    const std::string target = inFolder("old.txt");
    writeAll(target, OLD_BYTES);
    const std::string& bytes = GetParam().bytes;
    EXPECT_EQ(replaceFileWith(target.c_str(), bytes.data(), static_cast<DWORD>(bytes.size())),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readAll(target), bytes);
    EXPECT_EQ(entriesOf(folder), std::set<std::string>{"old.txt"});
}

INSTANTIATE_TEST_SUITE_P(Contents, WriteTest, ::testing::ValuesIn(CONTENTS),
                         [](const ::testing::TestParamInfo<Content>& info) { return info.param.name; });

// The path as the dialog or a caller may give it.
TEST_F(SaveFileTest, TakesEveryFormOfPath) {
    struct PathForm {
        const char* name;
        std::string target;  // as passed
        std::string file;    // where the bytes must land
    };
    std::string forward = inFolder("forward.txt");
    for (char& c : forward) c = c == '\\' ? '/' : c;
    const PathForm forms[] = {
        {"backslashes", inFolder("back.txt"), inFolder("back.txt")},
        {"forward slashes", forward, inFolder("forward.txt")},
        {"a bare name in the current folder", "bare.txt", inFolder("bare.txt")},
    };
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    const std::string bytes = batchOf(2, 4);
    for (const PathForm& form : forms) {
        EXPECT_EQ(replaceFileWith(form.target.c_str(), bytes.data(), static_cast<DWORD>(bytes.size())),
                  static_cast<DWORD>(ERROR_SUCCESS))
            << form.name;
        EXPECT_EQ(readAll(form.file), bytes) << form.name;
    }
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(entriesOf(folder), (std::set<std::string>{"back.txt", "bare.txt", "forward.txt"}));
}

// The dialog returns paths of up to 255 characters; every one of them can be
// saved, however long its folder.
TEST_F(SaveFileTest, SavesTheLongestPathTheDialogCanReturn) {
    const std::string name = "x.txt";
    const std::size_t folderLength = 255 - 1 - name.size();
    ASSERT_LT(folder.size() + 2, folderLength);
    const std::string longFolder = folder + "\\" + std::string(folderLength - folder.size() - 1, 'd');
    ASSERT_TRUE(CreateDirectoryA(longFolder.c_str(), nullptr)) << longFolder;
    const std::string target = longFolder + "\\" + name;
    ASSERT_EQ(target.size(), 255u);
    writeAll(target, OLD_BYTES);
    const std::string bytes = batchOf(40, 20);
    EXPECT_EQ(replaceFileWith(target.c_str(), bytes.data(), static_cast<DWORD>(bytes.size())),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readAll(target), bytes);
    EXPECT_EQ(entriesOf(longFolder), std::set<std::string>{name});
}

// A file of the user's that happens to bear a temporary name is never touched.
TEST_F(SaveFileTest, LeavesFilesNamedLikeItsTemporaryFilesAlone) {
    const std::string target = inFolder("list.txt");
    writeAll(inFolder("list.txt.~00"), OLD_BYTES);
    const std::string bytes = batchOf(2, 8);
    EXPECT_EQ(replaceFileWith(target.c_str(), bytes.data(), static_cast<DWORD>(bytes.size())),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readAll(target), bytes);
    EXPECT_EQ(readAll(inFolder("list.txt.~00")), OLD_BYTES);
    EXPECT_EQ(entriesOf(folder), (std::set<std::string>{"list.txt", "list.txt.~00"}));
}

// ---- Failing ----

// How a failure is set up in the test's folder: it gives the target, what
// the folder must hold afterwards, and checks that the target was left alone.
struct PreparedFailure {
    std::string target;
    std::set<std::string> entriesAfter;
    std::function<void()> release;        // ends the cause, before the checks
    std::function<bool()> targetAsItWas;  // after release
};

struct FailureCase {
    const char* name;
    std::function<PreparedFailure(const std::string& folder)> prepare;
    std::set<DWORD> errors;  // what the system may answer
};

// Another program holds the target open and shares nothing.
PreparedFailure heldWithoutSharing(const std::string& folder) {
    const std::string target = folder + "\\held.txt";
    writeAll(target, OLD_BYTES);
    HANDLE holder = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(holder, INVALID_HANDLE_VALUE);
    return {target, {"held.txt"}, [holder] { CloseHandle(holder); },
            [target] { return readAll(target) == OLD_BYTES; }};
}

// Another program shares reading and writing but has locked the file's bytes.
// Writing in place would be let in and change the file under its lock (or
// fail half-way, once it had been emptied); replacing it is refused.
PreparedFailure sharedButLocked(const std::string& folder) {
    const std::string target = folder + "\\locked.txt";
    writeAll(target, OLD_BYTES);
    HANDLE holder = CreateFileA(target.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(LockFile(holder, 0, 0, 1 << 20, 0));
    return {target, {"locked.txt"},
            [holder] {
                UnlockFile(holder, 0, 0, 1 << 20, 0);
                CloseHandle(holder);
            },
            [target] { return readAll(target) == OLD_BYTES; }};
}

// The folder was removed after the dialog chose it.
PreparedFailure folderMissing(const std::string& folder) {
    const std::string missing = folder + "\\removed";
    return {missing + "\\passwords.txt", {}, [] {},
            [missing] { return GetFileAttributesA(missing.c_str()) == INVALID_FILE_ATTRIBUTES; }};
}

// A folder stands where the file should go.
PreparedFailure targetIsAFolder(const std::string& folder) {
    const std::string target = folder + "\\passwords.txt";
    CreateDirectoryA(target.c_str(), nullptr);
    writeAll(target + "\\inside.txt", OLD_BYTES);
    return {target, {"passwords.txt"}, [] {},
            [target] {
                const DWORD attributes = GetFileAttributesA(target.c_str());
                return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                       entriesOf(target) == std::set<std::string>{"inside.txt"} &&
                       readAll(target + "\\inside.txt") == OLD_BYTES;
            }};
}

const FailureCase FAILURES[] = {
    // Windows answers a sharing violation or access denied; Wine refuses to
    // replace any file that is open.
    {"HeldWithoutSharing", heldWithoutSharing, {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED}},
    {"SharedButLocked", sharedButLocked, {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED}},
    {"FolderMissing", folderMissing, {ERROR_PATH_NOT_FOUND}},
    {"TargetIsAFolder", targetIsAFolder, {ERROR_ACCESS_DENIED}},
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class FailureTest : public SaveFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ReturnsTheErrorAndLeavesEverythingAsItWas) {
    const PreparedFailure prepared = GetParam().prepare(folder);
    const std::string bytes = batchOf(40, 20);
    const DWORD error =
        replaceFileWith(prepared.target.c_str(), bytes.data(), static_cast<DWORD>(bytes.size()));
    prepared.release();
    EXPECT_EQ(GetParam().errors.count(error), 1u) << "error " << error;
    EXPECT_TRUE(prepared.targetAsItWas());
    EXPECT_EQ(entriesOf(folder), prepared.entriesAfter) << "a temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureTest, ::testing::ValuesIn(FAILURES),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// ---- The words of a report ----

const char TARGET[] = "Z:\\home\\user\\My passwords\\today.txt";

struct SystemError {
    const char* name;
    DWORD code;
};

const SystemError SYSTEM_ERRORS[] = {
    {"AccessDenied", ERROR_ACCESS_DENIED},   {"SharingViolation", ERROR_SHARING_VIOLATION},
    {"DiskFull", ERROR_DISK_FULL},           {"PathNotFound", ERROR_PATH_NOT_FOUND},
    {"NotAFolder", ERROR_DIRECTORY},
};

void PrintTo(const SystemError& error, std::ostream* out) { *out << error.name << " (" << error.code << ")"; }

class WriteFailureWords : public ::testing::TestWithParam<SystemError> {};

TEST_P(WriteFailureWords, NameTheFileAndGiveTheSystemsReason) {
    const DWORD error = GetParam().code;
    const std::string reason = e2e::systemWords(error);
    ASSERT_FALSE(reason.empty()) << "the system has words for error " << error;
    char text[1024];
    describeWriteFailure(TARGET, error, text, sizeof text);
    const std::string message = text;
    const std::size_t file = message.find(TARGET);
    ASSERT_NE(file, std::string::npos) << message;
    const std::size_t words = message.find(reason);
    ASSERT_NE(words, std::string::npos) << message;
    EXPECT_GT(words, file) << "the reason follows the file name: " << message;
    EXPECT_EQ(message.find_last_not_of("\r\n"), message.size() - 1) << "no line break at the end";
}

INSTANTIATE_TEST_SUITE_P(Errors, WriteFailureWords, ::testing::ValuesIn(SYSTEM_ERRORS),
                         [](const ::testing::TestParamInfo<SystemError>& info) { return info.param.name; });

TEST(WriteFailureWordsFor, AnErrorTheSystemHasNoWordsForGiveItsNumber) {
    const DWORD error = 0x20001234;  // a customer code: no system message
    ASSERT_TRUE(e2e::systemWords(error).empty());
    char text[1024];
    describeWriteFailure(TARGET, error, text, sizeof text);
    const std::string message = text;
    EXPECT_NE(message.find(TARGET), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(error)), std::string::npos) << message;
}

TEST(WriteFailureWordsFor, AShortBufferIsNeitherOverrunNorLeftOpen) {
    char text[40];
    std::memset(text, '#', sizeof text);
    describeWriteFailure(TARGET, ERROR_ACCESS_DENIED, text, 20);
    EXPECT_EQ(std::strlen(text), 19u);
    EXPECT_EQ(std::string(text + 20, 20), std::string(20, '#'));
}

struct DialogFailure {
    const char* name;
    DWORD code;
    const char* reason;  // part of the words expected
};

const DialogFailure DIALOG_FAILURES[] = {
    {"PathTooLong", FNERR_BUFFERTOOSMALL, "longer than 255 characters"},
    {"InvalidName", FNERR_INVALIDFILENAME, "file name is not valid"},
    {"OtherCodeByNumber", CDERR_MEMALLOCFAILURE, "0x0009"},
    {"DialogFailureByNumber", CDERR_DIALOGFAILURE, "0xFFFF"},
};

void PrintTo(const DialogFailure& failure, std::ostream* out) { *out << failure.name; }

class DialogFailureWords : public ::testing::TestWithParam<DialogFailure> {};

TEST_P(DialogFailureWords, SayNothingWasSavedAndWhy) {
    char text[512];
    describeDialogFailure(GetParam().code, text, sizeof text);
    const std::string message = text;
    EXPECT_NE(message.find("not saved"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Codes, DialogFailureWords, ::testing::ValuesIn(DIALOG_FAILURES),
                         [](const ::testing::TestParamInfo<DialogFailure>& info) { return info.param.name; });

}  // namespace
