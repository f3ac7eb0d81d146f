// Tests of the file writing behind Save, on Windows or under Wine.
// saveFile must leave the target holding exactly the new bytes and, when it
// existed, still the same file with its attributes; when it cannot, it must
// return the system's error with the target as it was. Either way no helper
// file may be left, beside the target or in the temporary folder. The
// failures of its own steps are made by its seam, SaveTrial, so that they
// are tested as any user. describeWriteFailure and describeDialogFailure give
// the words a failed save is reported in. Paths are UTF-8 here, wide for the
// calls.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

using e2e::wide;

void removeAll(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        for (const std::string& name : entriesOf(path)) removeAll(path + "\\" + name);
        RemoveDirectoryW(wide(path).c_str());
    } else {
        DeleteFileW(wide(path).c_str());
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

DWORD save(const std::string& target, const std::string& bytes, const SaveTrial& trial = SaveTrial()) {
    KeptCopy kept;
    const DWORD error = saveFile(wide(target).c_str(), bytes.data(), static_cast<DWORD>(bytes.size()), kept, trial);
    EXPECT_EQ(e2e::utf8(kept.path), "") << "no copy of the old bytes is kept";
    return error;
}

// Which file a name stands for: the volume and the file's number on it.
struct FileIdentity {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && high == other.high && low == other.low;
    }
};

FileIdentity identityOf(const std::string& path) {
    FileIdentity identity;
    HANDLE file = CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION information = {};
    if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &information)) {
        identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    }
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return identity;
}

// Every test works in a folder of its own and has a temporary folder of its
// own, so that a copy left in either shows; both are removed at the end.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        static const std::string systemTemporary = temporaryFolder();
        ASSERT_FALSE(systemTemporary.empty());
        // A folder left by an earlier run is removed; one that cannot be (a
        // kept copy, under Wine run by a user other than root, is write-only
        // to its owner, and Wine's calls open a file to remove it for reading)
        // is passed over.
        for (int tries = 0;; ++tries) {
            ASSERT_LT(tries, 100) << "no folder of its own for the test in " << systemTemporary;
            folder = systemTemporary + "ostrevin-save-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(++serial);
            temporary = folder + "-temp";
            removeAll(folder);
            removeAll(temporary);
            if (CreateDirectoryA(folder.c_str(), nullptr) && CreateDirectoryA(temporary.c_str(), nullptr)) break;
        }
        for (const char* variable : {"TMP", "TEMP"}) {
            ASSERT_TRUE(SetEnvironmentVariableA(variable, (temporary + "\\").c_str()));
        }
        ASSERT_EQ(temporaryFolder(), temporary + "\\");
    }
    void TearDown() override {
        SetEnvironmentVariableA("TMP", previousTmp.empty() ? nullptr : previousTmp.c_str());
        SetEnvironmentVariableA("TEMP", previousTemp.empty() ? nullptr : previousTemp.c_str());
        removeAll(folder);
        removeAll(temporary);
    }

    std::string inFolder(const std::string& name) const { return folder + "\\" + name; }

    // The folder holds `names`, and no copy is left anywhere.
    void expectOnly(const std::set<std::string>& names) const {
        EXPECT_EQ(entriesOf(folder), names);
        EXPECT_EQ(entriesOf(temporary), std::set<std::string>()) << "a copy is left in the temporary folder";
    }

    std::string folder;
    std::string temporary;

private:
    static std::string temporaryFolder() {
        char path[MAX_PATH];
        const DWORD length = GetTempPathA(sizeof path, path);
        return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
    }
    static std::string variable(const char* name) {
        char value[MAX_PATH] = "";
        const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
        return length < sizeof value ? value : "";
    }
    const std::string previousTmp = variable("TMP");
    const std::string previousTemp = variable("TEMP");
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
    EXPECT_EQ(save(target, bytes), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readAll(target), bytes);
    expectOnly({"new.txt"});
}

// The old file is longer than some batches and shorter than others.
TEST_P(WriteTest, WritesAnExistingFileInPlace) {
    const std::string target = inFolder("old.txt");
    writeAll(target, OLD_BYTES);
    const FileIdentity before = identityOf(target);
    ASSERT_FALSE(before == FileIdentity()) << "the test can tell files apart";
    const std::string& bytes = GetParam().bytes;
    EXPECT_EQ(save(target, bytes), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readAll(target), bytes);
    EXPECT_TRUE(identityOf(target) == before) << "the name stands for another file now";
    expectOnly({"old.txt"});
}

INSTANTIATE_TEST_SUITE_P(Contents, WriteTest, ::testing::ValuesIn(CONTENTS),
                         [](const ::testing::TestParamInfo<Content>& info) { return info.param.name; });

// The user's attributes stay on the file, whatever the batch.
TEST_F(SaveFileTest, KeepsTheAttributesOfAnExistingFile) {
    struct Attributes {
        const char* name;
        DWORD set;
    };
    const Attributes cases[] = {
        {"hidden", FILE_ATTRIBUTE_HIDDEN},
        {"hidden and system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
    };
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
    std::set<std::string> names;
    for (const Attributes& test : cases) {
        const std::string name = std::string(test.name) + ".txt";
        const std::string target = inFolder(name);
        names.insert(name);
        writeAll(target, OLD_BYTES);
        ASSERT_TRUE(SetFileAttributesA(target.c_str(), test.set)) << test.name;
        ASSERT_EQ(GetFileAttributesA(target.c_str()) & kept, test.set) << test.name << ": the attributes hold";
        const std::string bytes = batchOf(2, 6);
        EXPECT_EQ(save(target, bytes), static_cast<DWORD>(ERROR_SUCCESS)) << test.name;
        EXPECT_EQ(readAll(target), bytes) << test.name;
        EXPECT_EQ(GetFileAttributesA(target.c_str()) & kept, test.set) << test.name;
    }
    expectOnly(names);
}

// Windows refuses to write a read-only file; Wine run as root writes it.
// Either way the file stays read-only, holds the old bytes or the whole
// batch, and no copy is left behind.
TEST_F(SaveFileTest, ReadOnlyFileIsWrittenWholeOrNotAtAll) {
    const std::string target = inFolder("read-only.txt");
    writeAll(target, OLD_BYTES);
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string bytes = batchOf(2, 6);
    const DWORD error = save(target, bytes);
    if (error == ERROR_SUCCESS) {
        EXPECT_EQ(readAll(target), bytes);
    } else {
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(readAll(target), OLD_BYTES);
    }
    EXPECT_TRUE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_READONLY);
    expectOnly({"read-only.txt"});
}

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
    for (bool existing : {false, true}) {
        for (const PathForm& form : forms) {
            if (existing) writeAll(form.file, OLD_BYTES);
            EXPECT_EQ(save(form.target, bytes), static_cast<DWORD>(ERROR_SUCCESS)) << form.name;
            EXPECT_EQ(readAll(form.file), bytes) << form.name << (existing ? ", over an old file" : "");
        }
    }
    SetCurrentDirectoryA(previous);
    expectOnly({"back.txt", "bare.txt", "forward.txt"});
}

// The dialog returns paths of up to 255 characters; every one of them can be
// saved, however long its folder: no copy's name may be longer than the path
// the user chose.
TEST_F(SaveFileTest, SavesTheLongestPathTheDialogCanReturn) {
    const std::string name = "x.txt";
    const std::size_t folderLength = 255 - 1 - name.size();
    ASSERT_LT(folder.size() + 2, folderLength);
    const std::string longFolder = folder + "\\" + std::string(folderLength - folder.size() - 1, 'd');
    ASSERT_TRUE(CreateDirectoryA(longFolder.c_str(), nullptr)) << longFolder;
    const std::string target = longFolder + "\\" + name;
    ASSERT_EQ(target.size(), 255u);
    for (const std::string& bytes : {batchOf(40, 20), batchOf(1, 4)}) {
        EXPECT_EQ(save(target, bytes), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(readAll(target), bytes);
        EXPECT_EQ(entriesOf(longFolder), std::set<std::string>{name});
    }
    expectOnly({longFolder.substr(folder.size() + 1)});
}

// Files left by earlier programs, or of the user's, whatever their names,
// neither block a save nor are touched by it.
TEST_F(SaveFileTest, LeftoversBesideTheTargetNeitherBlockNorAreTouched) {
    std::set<std::string> names;
    for (int serial = 0; serial < 100; ++serial) {
        char name[32];
        std::snprintf(name, sizeof name, "list.txt.~%02d", serial);
        writeAll(inFolder(name), OLD_BYTES);
        names.insert(name);
    }
    names.insert("list.txt");
    for (bool existing : {false, true}) {
        const std::string bytes = batchOf(2, existing ? 8 : 5);
        EXPECT_EQ(save(inFolder("list.txt"), bytes), static_cast<DWORD>(ERROR_SUCCESS))
            << (existing ? "over the old file" : "a new file");
        EXPECT_EQ(readAll(inFolder("list.txt")), bytes);
    }
    expectOnly(names);
    for (const std::string& name : names) {
        if (name != "list.txt") {
            EXPECT_EQ(readAll(inFolder(name)), OLD_BYTES) << name;
        }
    }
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

// Another program shares reading and writing but has locked the file's bytes:
// writing in place would change the file under its lock.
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

// Another program reads the file and lets others read it too, but not write.
PreparedFailure sharedForReadingOnly(const std::string& folder) {
    const std::string target = folder + "\\reader.txt";
    writeAll(target, OLD_BYTES);
    HANDLE holder = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(holder, INVALID_HANDLE_VALUE);
    return {target, {"reader.txt"}, [holder] { CloseHandle(holder); },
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
    {"HeldWithoutSharing", heldWithoutSharing, {ERROR_SHARING_VIOLATION}},
    {"SharedButLocked", sharedButLocked, {ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION}},
    {"SharedForReadingOnly", sharedForReadingOnly, {ERROR_SHARING_VIOLATION}},
    {"FolderMissing", folderMissing, {ERROR_PATH_NOT_FOUND}},
    {"TargetIsAFolder", targetIsAFolder, {ERROR_ACCESS_DENIED}},
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class FailureTest : public SaveFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ReturnsTheErrorAndLeavesEverythingAsItWas) {
    const PreparedFailure prepared = GetParam().prepare(folder);
    const DWORD error = save(prepared.target, batchOf(40, 20));
    prepared.release();
    EXPECT_EQ(GetParam().errors.count(error), 1u) << "error " << error;
    EXPECT_TRUE(prepared.targetAsItWas());
    expectOnly(prepared.entriesAfter);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureTest, ::testing::ValuesIn(FAILURES),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// ---- The copy aside ----

const std::string BATCH = batchOf(2, 8);    // 28 bytes
const std::string LONGER = batchOf(5, 12);  // 90 bytes
const std::string SHORTER = "short     ";

LONGLONG sizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// What a save's copy aside was while it existed: its path and size.
struct CopySeen {
    std::string path;
    LONGLONG size;
};

SaveTrial watching(std::vector<CopySeen>& copies) {
    SaveTrial trial;
    trial.whileCopyExists = [](const wchar_t* path, void* seen) {
        const std::string copy = e2e::utf8(path);
        static_cast<std::vector<CopySeen>*>(seen)->push_back({copy, sizeOf(copy)});
    };
    trial.context = &copies;
    return trial;
}

// The copy stands beside the target, named after it.
void expectBeside(const std::string& copy, const std::string& folder, const std::string& name) {
    const std::string start = folder + "\\" + name + ".ostrevin-old-";
    EXPECT_EQ(copy.compare(0, start.size(), start), 0) << copy;
    EXPECT_EQ(copy.size(), start.size() + sizeof "0000.tmp" - 1) << copy;
    EXPECT_EQ(copy.substr(copy.size() - 4), ".tmp") << copy;
}

// Only the old bytes that the batch covers are put aside, never more than
// the batch, however large the old file; none when none are written over.
TEST_F(SaveFileTest, KeepsAsideOnlyTheOldBytesTheBatchCovers) {
    struct Case {
        const char* name;
        std::string old;
        LONGLONG oldLength;  // the old bytes, then zeros up to this length
        std::string batch;
        LONGLONG copied;  // -1: no copy is made
    };
    const Case cases[] = {
        {"a longer old file", LONGER, 16 << 20, batchOf(40, 20), 1040},
        {"a shorter old file", SHORTER, 10, batchOf(40, 20), 10},
        {"an empty batch", LONGER, 90, "", -1},
        {"an empty old file", "", 0, BATCH, -1},
    };
    const std::string target = inFolder("old.txt");
    for (const Case& test : cases) {
        writeAll(target, test.old);
        HANDLE file = CreateFileW(wide(target).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = test.oldLength;
        ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file)) << test.name;
        CloseHandle(file);
        std::vector<CopySeen> copies;
        EXPECT_EQ(save(target, test.batch, watching(copies)), static_cast<DWORD>(ERROR_SUCCESS)) << test.name;
        EXPECT_EQ(readAll(target), test.batch) << test.name;
        ASSERT_EQ(copies.size(), test.copied < 0 ? 0u : 1u) << test.name;
        if (test.copied >= 0) {
            EXPECT_EQ(copies[0].size, test.copied) << test.name;
            expectBeside(copies[0].path, folder, "old.txt");
        }
    }
    expectOnly({"old.txt"});
}

// Beside a file of a long path, the copy takes the start of its name, so
// that its own path stays within MAX_PATH.
TEST_F(SaveFileTest, ACopyBesideALongPathTakesTheStartOfTheName) {
    const std::string name = std::string(255 - folder.size() - 1 - 4, 'n') + ".txt";
    const std::string target = inFolder(name);
    writeAll(target, OLD_BYTES);
    std::vector<CopySeen> copies;
    EXPECT_EQ(save(target, BATCH, watching(copies)), static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_EQ(copies.size(), 1u);
    const std::string& copy = copies[0].path;
    EXPECT_EQ(copy.size(), static_cast<std::size_t>(MAX_PATH - 1)) << copy;
    const std::size_t kept = MAX_PATH - 1 - folder.size() - 1 - (sizeof ".ostrevin-old-0000.tmp" - 1);
    EXPECT_EQ(copy.substr(0, folder.size() + 1 + kept), inFolder(name.substr(0, kept)));
    expectOnly({name});
}

// A device has nothing to keep, cut or put back: it is written as it is,
// and nothing is left anywhere.
TEST_F(SaveFileTest, WritesADeviceAsItIs) {
    for (const char* device : {"NUL", "\\\\.\\NUL"}) {
        std::vector<CopySeen> copies;
        EXPECT_EQ(save(device, BATCH, watching(copies)), static_cast<DWORD>(ERROR_SUCCESS)) << device;
        EXPECT_TRUE(copies.empty()) << device;
    }
    expectOnly({});
}

// The file named is the file written: a name outside the ANSI code page is
// not narrowed to a look-alike, for a new file, over an old one, and in its
// copy's name.
TEST_F(SaveFileTest, WritesTheFileNamedNotALookAlike) {
    const std::pair<std::string, std::string> names[] = {
        {"\u03A9mega.txt", "Omega.txt"},
        {"\uFF21lpha.txt", "Alpha.txt"},
        {"\u0141odz.txt", "Lodz.txt"},
    };
    std::set<std::string> entries;
    for (const auto& name : names) {
        writeAll(inFolder(name.second), OLD_BYTES);
        entries.insert(name.first);
        entries.insert(name.second);
    }
    for (bool existing : {false, true}) {
        for (const auto& name : names) {
            const std::string bytes = batchOf(2, existing ? 8 : 5);
            std::vector<CopySeen> copies;
            EXPECT_EQ(save(inFolder(name.first), bytes, watching(copies)), static_cast<DWORD>(ERROR_SUCCESS))
                << name.first;
            EXPECT_EQ(readAll(inFolder(name.first)), bytes) << name.first;
            EXPECT_EQ(readAll(inFolder(name.second)), OLD_BYTES) << name.second << " is left alone";
            ASSERT_EQ(copies.size(), existing ? 1u : 0u) << name.first;
            if (existing) expectBeside(copies[0].path, folder, name.first);
        }
    }
    expectOnly(entries);
}

// ---- The steps of a save, made to fail through its seam ----

const DWORD INJECTED = ERROR_WRITE_FAULT;

SaveTrial failing(unsigned steps) {
    SaveTrial trial;
    trial.failing = steps;
    trial.error = INJECTED;
    return trial;
}

struct StepCase {
    const char* name;
    unsigned steps;
    std::string old;
};

const StepCase STEP_CASES[] = {
    {"WriteOverALongerFile", SAVE_WRITE, LONGER},
    {"FlushOverALongerFile", SAVE_FLUSH, LONGER},
    {"CutOfALongerFile", SAVE_CUT, LONGER},
    {"WriteOverAShorterFile", SAVE_WRITE, SHORTER},
    {"FlushOverAShorterFile", SAVE_FLUSH, SHORTER},
    {"WriteOverAnEmptyFile", SAVE_WRITE, ""},
};

void PrintTo(const StepCase& test, std::ostream* out) { *out << test.name; }

class StepFailureTest : public SaveFileTest, public ::testing::WithParamInterface<StepCase> {};

// Whichever step fails, the old bytes and length are put back in the same
// file, and the copy aside is removed.
TEST_P(StepFailureTest, PutsTheOldBytesAndLengthBack) {
    const std::string target = inFolder("old.txt");
    writeAll(target, GetParam().old);
    const FileIdentity before = identityOf(target);
    EXPECT_EQ(save(target, BATCH, failing(GetParam().steps)), INJECTED);
    EXPECT_EQ(readAll(target), GetParam().old);
    EXPECT_TRUE(identityOf(target) == before) << "the name stands for another file now";
    expectOnly({"old.txt"});
}

INSTANTIATE_TEST_SUITE_P(Steps, StepFailureTest, ::testing::ValuesIn(STEP_CASES),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// A new file is made whole or not at all.
TEST_F(SaveFileTest, RemovesANewFileWhoseWriteOrFlushFails) {
    for (unsigned step : {SAVE_WRITE, SAVE_FLUSH}) {
        EXPECT_EQ(save(inFolder("new.txt"), BATCH, failing(step)), INJECTED) << step;
        expectOnly({});
    }
}

// Only when even putting the old bytes back fails is the copy kept, and
// named: beside the file, after it, holding no more than the batch covered.
TEST_F(SaveFileTest, KeepsTheCopyWhenEvenPuttingBackFails) {
    const std::string target = inFolder("old.txt");
    writeAll(target, LONGER);
    KeptCopy kept;
    EXPECT_EQ(saveFile(wide(target).c_str(), BATCH.data(), static_cast<DWORD>(BATCH.size()), kept,
                       failing(SAVE_CUT | SAVE_PUT_BACK)),
              INJECTED);
    const std::string copy = e2e::utf8(kept.path);
    expectBeside(copy, folder, "old.txt");
    EXPECT_EQ(sizeOf(copy), static_cast<LONGLONG>(BATCH.size()));
    expectOnly({"old.txt", copy.substr(folder.size() + 1)});
    wchar_t text[1024];
    describeWriteFailure(wide(target).c_str(), INJECTED, kept, text, 1024);
    const std::string message = e2e::utf8(text);
    EXPECT_EQ(message.substr(message.size() - copy.size() - 1), "\n" + copy) << message;
}

// ---- The words of a report ----

const wchar_t TARGET[] = L"Z:\\home\\user\\My passwords\\\u03A9mega today.txt";
const std::string OPENING = "The passwords could not be saved to\nZ:\\home\\user\\My passwords\\\u03A9mega today.txt\n\n";

std::string describedWriteFailure(DWORD error, const KeptCopy& kept, int size = 1024) {
    wchar_t text[1024];
    describeWriteFailure(TARGET, error, kept, text, size);
    return e2e::utf8(text);
}

// The system's words are English Wine's or English Windows'.
struct WriteReport {
    const char* name;
    DWORD error;
    std::vector<std::string> endings;  // what follows the opening lines
};

const WriteReport WRITE_REPORTS[] = {
    {"AccessDenied", ERROR_ACCESS_DENIED, {"Access denied. (error 5)", "Access is denied. (error 5)"}},
    {"SharingViolation",
     ERROR_SHARING_VIOLATION,
     {"Sharing violation. (error 32)",
      "The process cannot access the file because it is being used by another process. (error 32)"}},
    {"DiskFull", ERROR_DISK_FULL, {"Disk full. (error 112)", "There is not enough space on the disk. (error 112)"}},
    {"PathNotFound",
     ERROR_PATH_NOT_FOUND,
     {"Path not found. (error 3)", "The system cannot find the path specified. (error 3)"}},
    {"NoWordsForIt", 0x20001234, {"The system gives no reason. (error 536875572)"}},
};

void PrintTo(const WriteReport& report, std::ostream* out) { *out << report.name; }

class WriteReportTest : public ::testing::TestWithParam<WriteReport> {};

// The file is named in its own characters, not in a look-alike.
TEST_P(WriteReportTest, NamesTheFileTheReasonAndItsNumber) {
    const std::string text = describedWriteFailure(GetParam().error, KeptCopy{});
    std::vector<std::string> expected;
    for (const std::string& ending : GetParam().endings) expected.push_back(OPENING + ending);
    EXPECT_NE(std::find(expected.begin(), expected.end(), text), expected.end()) << text;
}

INSTANTIATE_TEST_SUITE_P(Errors, WriteReportTest, ::testing::ValuesIn(WRITE_REPORTS),
                         [](const ::testing::TestParamInfo<WriteReport>& info) { return info.param.name; });

TEST(WriteReport, SaysWhereTheOldBytesAreWhenACopyWasKept) {
    KeptCopy kept = {L"Z:\\home\\user\\My passwords\\\u03A9mega today.txt.ostrevin-old-1A2B.tmp"};
    EXPECT_EQ(describedWriteFailure(0x20001234, kept),
              OPENING + "The system gives no reason. (error 536875572)\n\n"
                        "The old bytes it was written over are kept in\n"
                        "Z:\\home\\user\\My passwords\\\u03A9mega today.txt.ostrevin-old-1A2B.tmp");
}

TEST(WriteReport, AShortBufferIsNeitherOverrunNorLeftOpen) {
    wchar_t text[40];
    std::fill(text, text + 40, L'#');
    describeWriteFailure(TARGET, ERROR_ACCESS_DENIED, KeptCopy{}, text, 20);
    EXPECT_EQ(std::wstring(text), L"The passwords could");
    EXPECT_EQ(std::wstring(text + 20, 20), std::wstring(20, L'#'));
}

struct DialogReport {
    const char* name;
    DWORD code;
    const char* text;
};

const DialogReport DIALOG_REPORTS[] = {
    {"PathTooLong", FNERR_BUFFERTOOSMALL,
     "The passwords were not saved.\n\nThe chosen path is longer than 255 characters. (error 0x3003)"},
    {"InvalidName", FNERR_INVALIDFILENAME,
     "The passwords were not saved.\n\nThe file name is not valid. (error 0x3002)"},
    {"OtherCode", CDERR_MEMALLOCFAILURE, "The passwords were not saved.\n\nThe save dialog failed. (error 0x0009)"},
    {"DialogFailure", CDERR_DIALOGFAILURE, "The passwords were not saved.\n\nThe save dialog failed. (error 0xFFFF)"},
};

void PrintTo(const DialogReport& report, std::ostream* out) { *out << report.name; }

class DialogReportTest : public ::testing::TestWithParam<DialogReport> {};

TEST_P(DialogReportTest, SaysNothingWasSavedWhyAndTheCode) {
    char text[512];
    describeDialogFailure(GetParam().code, text, sizeof text);
    EXPECT_EQ(std::string(text), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Codes, DialogReportTest, ::testing::ValuesIn(DIALOG_REPORTS),
                         [](const ::testing::TestParamInfo<DialogReport>& info) { return info.param.name; });

}  // namespace
