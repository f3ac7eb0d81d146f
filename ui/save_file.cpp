#include "save_file.h"

#include <commdlg.h>

#include <cstddef>

namespace ostrevin {

namespace {

// A handle that is closed when it goes out of scope.
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(INVALID_HANDLE_VALUE); }

    // False for both of the system's "no handle" values.
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    void reset(HANDLE handle) {
        if (valid()) CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Memory from the process's heap, given back when it goes out of scope; the
// program links no C++ allocator.
class HeapBytes {
public:
    explicit HeapBytes(DWORD count) : bytes_(static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, count + 1))) {}
    HeapBytes(const HeapBytes&) = delete;
    HeapBytes& operator=(const HeapBytes&) = delete;
    ~HeapBytes() {
        if (bytes_ != nullptr) HeapFree(GetProcessHeap(), 0, bytes_);
    }
    char* get() const { return bytes_; }

private:
    char* bytes_;
};

bool moveTo(HANDLE file, LONGLONG offset) {
    LARGE_INTEGER at;
    at.QuadPart = offset;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != FALSE;
}

DWORD writeAll(HANDLE file, const char* bytes, DWORD count) {
    DWORD written = 0;
    if (!WriteFile(file, bytes, count, &written, nullptr)) return GetLastError();
    return written == count ? ERROR_SUCCESS : ERROR_DISK_FULL;  // short with no error: full
}

DWORD readAll(HANDLE file, char* bytes, DWORD count) {
    for (DWORD done = 0; done < count;) {
        DWORD got = 0;
        if (!ReadFile(file, bytes + done, count - done, &got, nullptr)) return GetLastError();
        if (got == 0) return ERROR_HANDLE_EOF;
        done += got;
    }
    return ERROR_SUCCESS;
}

// Makes the file `length` bytes long. A file of that length already is left
// alone: under Wine, a file system with no room to spare refuses even that
// change, which changes nothing.
DWORD setLength(HANDLE file, LONGLONG length) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) return GetLastError();
    if (size.QuadPart == length) return ERROR_SUCCESS;
    return moveTo(file, length) && SetEndOfFile(file) ? ERROR_SUCCESS : GetLastError();
}

// Removes a file this save made, through its handle (opened with DELETE): the
// file itself goes, also when its name is a symbolic link, which stays.
void removeOnClose(HANDLE file) {
    FILE_DISPOSITION_INFO disposition = {TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// The steps that change the target, each failing when the trial says so, as
// the system would.
class Steps {
public:
    explicit Steps(const SaveTrial& trial) : trial_(trial) {}

    // From where the file's pointer stands; a failed write has written half.
    DWORD write(HANDLE file, const char* bytes, DWORD count) const {
        if (!fails(SAVE_WRITE)) return writeAll(file, bytes, count);
        writeAll(file, bytes, count / 2);
        return trial_.error;
    }
    DWORD flush(HANDLE file) const {
        if (fails(SAVE_FLUSH)) return trial_.error;
        return FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
    }
    DWORD cut(HANDLE file, DWORD length) const { return fails(SAVE_CUT) ? trial_.error : setLength(file, length); }
    // True when the file holds `old` at its start and is `oldLength` long
    // again, on the disk.
    bool putBack(HANDLE file, const char* old, DWORD covered, LONGLONG oldLength) const {
        return !fails(SAVE_PUT_BACK) && moveTo(file, 0) && writeAll(file, old, covered) == ERROR_SUCCESS &&
               setLength(file, oldLength) == ERROR_SUCCESS && FlushFileBuffers(file);
    }
    void copyMade(const wchar_t* path) const {
        if (trial_.whileCopyExists != nullptr) trial_.whileCopyExists(path, trial_.context);
    }

private:
    bool fails(SaveStep step) const { return (trial_.failing & step) != 0; }
    const SaveTrial& trial_;
};

// Rights that give the copy aside to the user alone, built from the process's
// token. The owner is the user; the OWNER RIGHTS entry grants the owner all,
// and a second entry grants the user, by the user's own SID, writing and
// removal but no reading. On Windows the user has all and nobody else
// anything. Wine maps an entry for a SID of the process's token to the Unix
// owner's and group's bits alike and knows no OWNER RIGHTS: the second entry
// gives the copy "-w--w----", less the umask ("--w-------" with the usual
// 022), so no other user can read it; without that entry it would be
// "----------", a read-only file, which Wine refuses to remove. Under Wine,
// run as a user other than root, no Windows program can then open a kept
// copy (Wine opens a file to read its attributes first): `chmod u+r` it from
// Linux. An entry that let the user read it would let the group read it too.
// The save itself never reads the copy back: it keeps the old bytes in
// memory and writes the copy only for a crash.
class UserOnly {
public:
    UserOnly() {
        Handle token;
        HANDLE opened = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) {
            fail();
            return;
        }
        token.reset(opened);
        DWORD size = 0;
        DWORD ownerRightsSize = sizeof ownerRights_;
        PACL list = reinterpret_cast<PACL>(list_);
        if (!GetTokenInformation(token.get(), TokenUser, user_, sizeof user_, &size) ||
            !CreateWellKnownSid(WinCreatorOwnerRightsSid, nullptr, ownerRights_, &ownerRightsSize)) {
            fail();
            return;
        }
        PSID user = reinterpret_cast<const TOKEN_USER*>(user_)->User.Sid;
        if (!InitializeAcl(list, sizeof list_, ACL_REVISION) ||
            !AddAccessAllowedAce(list, ACL_REVISION, FILE_ALL_ACCESS, ownerRights_) ||
            !AddAccessAllowedAce(list, ACL_REVISION, FILE_GENERIC_WRITE | DELETE, user) ||
            !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorOwner(&descriptor_, user, FALSE) ||
            !SetSecurityDescriptorDacl(&descriptor_, TRUE, list, FALSE) ||
            !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
            fail();
            return;
        }
        attributes_ = {sizeof attributes_, &descriptor_, FALSE};
    }
    UserOnly(const UserOnly&) = delete;
    UserOnly& operator=(const UserOnly&) = delete;

    // Null when they could not be built; `error` then tells why.
    SECURITY_ATTRIBUTES* attributes() { return error_ == ERROR_SUCCESS ? &attributes_ : nullptr; }
    DWORD error() const { return error_; }

private:
    void fail() { error_ = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_INVALID_SECURITY_DESCR; }

    alignas(TOKEN_USER) unsigned char user_[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    alignas(DWORD) unsigned char ownerRights_[SECURITY_MAX_SID_SIZE];
    alignas(DWORD) unsigned char list_[256];  // the access list, whole words as it must be
    SECURITY_DESCRIPTOR descriptor_ = {};
    SECURITY_ATTRIBUTES attributes_ = {};
    DWORD error_ = ERROR_SUCCESS;
};

// What follows the target's name in its copy's name; XXXX is a serial.
const wchar_t COPY_ENDING[] = L".ostrevin-old-%04X.tmp";
const std::size_t COPY_ENDING_LENGTH = sizeof ".ostrevin-old-0000.tmp" - 1;

// The old start of a file, kept on the disk while the batch is written over
// it: the target's name, cut if need be, and COPY_ENDING, so that one found
// after a crash says whose it is.
class CopyAside {
public:
    // Makes the copy, holding `old`, beside `target`; else in the temporary
    // folder, when the target's folder takes no new file, has no room for it,
    // or its path would be too long. When it cannot be made, nothing is left
    // and the error tells why.
    DWORD make(const wchar_t* target, const char* old, DWORD count) {
        UserOnly rights;
        if (rights.attributes() == nullptr) return rights.error();
        std::size_t name = 0;
        std::size_t end = 0;
        for (; target[end] != L'\0'; ++end) {
            if (target[end] == L'\\' || target[end] == L'/' || target[end] == L':') name = end + 1;
        }
        const DWORD error = makeIn(target, name, target + name, end - name, rights, old, count);
        if (error == ERROR_SUCCESS) return error;
        wchar_t temporary[MAX_PATH];
        const DWORD length = GetTempPathW(MAX_PATH, temporary);
        if (length == 0 || length >= MAX_PATH) return error;
        return makeIn(temporary, length, target + name, end - name, rights, old, count);
    }
    const wchar_t* path() const { return path_; }
    void remove() {
        if (!file_.valid()) return;
        removeOnClose(file_.get());
        file_.reset(INVALID_HANDLE_VALUE);
    }
    void keep(KeptCopy& kept) {
        if (!file_.valid()) return;
        file_.reset(INVALID_HANDLE_VALUE);
        lstrcpynW(kept.path, path_, MAX_PATH);
    }

private:
    DWORD makeIn(const wchar_t* folder, std::size_t folderLength, const wchar_t* name, std::size_t nameLength,
                 UserOnly& rights, const char* old, DWORD count) {
        if (folderLength + COPY_ENDING_LENGTH + 1 > MAX_PATH - 1) return ERROR_FILENAME_EXCED_RANGE;
        std::size_t kept = nameLength;
        if (folderLength + kept + COPY_ENDING_LENGTH > MAX_PATH - 1) {
            kept = MAX_PATH - 1 - folderLength - COPY_ENDING_LENGTH;
            if (IS_HIGH_SURROGATE(name[kept - 1])) --kept;  // no half of a character
            if (kept == 0) return ERROR_FILENAME_EXCED_RANGE;
        }
        lstrcpynW(path_, folder, static_cast<int>(folderLength + 1));
        lstrcpynW(path_ + folderLength, name, static_cast<int>(kept + 1));
        wchar_t* serialAt = path_ + folderLength + kept;
        const unsigned first = GetTickCount();
        for (unsigned serial = 0; serial <= 0xFFFF; ++serial) {
            wsprintfW(serialAt, COPY_ENDING, (first + serial) & 0xFFFF);
            file_.reset(CreateFileW(path_, GENERIC_WRITE | DELETE, 0, rights.attributes(), CREATE_NEW,
                                    FILE_ATTRIBUTE_ARCHIVE, nullptr));
            if (file_.valid()) break;
            if (GetLastError() != ERROR_FILE_EXISTS) return GetLastError();
        }
        if (!file_.valid()) return ERROR_FILE_EXISTS;
        DWORD error = writeAll(file_.get(), old, count);
        if (error == ERROR_SUCCESS && !FlushFileBuffers(file_.get())) error = GetLastError();
        if (error != ERROR_SUCCESS) remove();
        return error;
    }

    Handle file_;
    wchar_t path_[MAX_PATH] = L"";
};

// Opens the target for reading and writing, sharing nothing, so that nobody
// else writes, or reads a half-written file, while it is changed: an
// existing file as it is (`made` false), or a new one, with the right to
// remove it again. A symbolic link to a missing file cannot be opened as
// existing and cannot be made anew (its name is taken): the file it names
// is made, through it; the name is looked at twice, so that a file another
// program makes meanwhile is not taken for one made here.
DWORD openTarget(const wchar_t* target, Handle& file, bool& made) {
    const DWORD access = GENERIC_READ | GENERIC_WRITE;
    for (int look = 0; look < 2; ++look) {
        file.reset(CreateFileW(target, access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_ARCHIVE, nullptr));
        made = false;
        if (file.valid()) return ERROR_SUCCESS;
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return GetLastError();
        file.reset(CreateFileW(target, access | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_ARCHIVE, nullptr));
        made = true;
        if (file.valid()) return ERROR_SUCCESS;
        if (GetLastError() != ERROR_FILE_EXISTS) return GetLastError();
    }
    file.reset(CreateFileW(target, access | DELETE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr));
    return file.valid() ? ERROR_SUCCESS : GetLastError();
}

// Writes over an existing disk file in place. Only the old bytes the batch
// covers are kept aside, with the old length: the batch goes over the start
// and onto the disk, and only then is the rest cut off, the one step that
// drops old bytes. A failure until then puts the old start and length back.
DWORD writeOver(HANDLE file, const wchar_t* target, const char* bytes, DWORD count, const Steps& steps,
                KeptCopy& kept) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) return GetLastError();
    const LONGLONG oldLength = size.QuadPart;
    const DWORD covered = oldLength < count ? static_cast<DWORD>(oldLength) : count;
    const HeapBytes old(covered);
    if (old.get() == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    DWORD error = moveTo(file, 0) ? readAll(file, old.get(), covered) : GetLastError();
    if (error != ERROR_SUCCESS) return error;
    CopyAside copy;  // none is needed when no old byte is written over
    if (covered > 0) {
        error = copy.make(target, old.get(), covered);
        if (error != ERROR_SUCCESS) return error;
        steps.copyMade(copy.path());
    }
    error = moveTo(file, 0) ? steps.write(file, bytes, count) : GetLastError();
    if (error == ERROR_SUCCESS) error = steps.flush(file);
    if (error == ERROR_SUCCESS && oldLength > count) error = steps.cut(file, count);
    if (error == ERROR_SUCCESS || steps.putBack(file, old.get(), covered, oldLength)) {
        copy.remove();
    } else {
        copy.keep(kept);
    }
    return error;
}

void systemReason(DWORD error, wchar_t* reason, int size) {
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reason, size, nullptr);
    if (length == 0) {
        lstrcpynW(reason, L"The system gives no reason.", size);
        return;
    }
    for (DWORD end = length; end > 0 && (reason[end - 1] == L'\r' || reason[end - 1] == L'\n'); --end) {
        reason[end - 1] = L'\0';
    }
}

}  // namespace

DWORD saveFile(const wchar_t* target, const char* bytes, DWORD count, KeptCopy& kept, const SaveTrial& trial) {
    kept.path[0] = L'\0';
    const Steps steps(trial);
    Handle file;
    bool made = false;
    DWORD error = openTarget(target, file, made);
    if (error != ERROR_SUCCESS) return error;
    if (made) {
        error = steps.write(file.get(), bytes, count);
        if (error == ERROR_SUCCESS) error = steps.flush(file.get());
        if (error != ERROR_SUCCESS) removeOnClose(file.get());
        return error;
    }
    SetLastError(ERROR_SUCCESS);
    const DWORD type = GetFileType(file.get());
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != ERROR_SUCCESS) return GetLastError();
    // A device or a pipe has nothing to keep, cut or put back: the batch is
    // sent to it as it is.
    if (type != FILE_TYPE_DISK) return steps.write(file.get(), bytes, count);
    return writeOver(file.get(), target, bytes, count, steps, kept);
}

// The messages are formatted by the system's own wsprintfW, which writes at
// most 1,024 characters: the longest message, with a 255-character path, a
// kept copy's path and the reason, stays well within that.
void describeWriteFailure(const wchar_t* target, DWORD error, const KeptCopy& kept, wchar_t* text, int size) {
    wchar_t reason[256];
    systemReason(error, reason, 256);
    wchar_t whole[1024 + 1] = L"";
    if (kept.path[0] == L'\0') {
        wsprintfW(whole, L"The passwords could not be saved to\n%s\n\n%s (error %lu)", target, reason, error);
    } else {
        wsprintfW(whole,
                  L"The passwords could not be saved to\n%s\n\n%s (error %lu)\n\n"
                  L"The old bytes it was written over are kept in\n%s",
                  target, reason, error, kept.path);
    }
    lstrcpynW(text, whole, size);
}

void describeDialogFailure(DWORD dialogError, char* text, int size) {
    const char* reason = "The save dialog failed.";
    switch (dialogError) {
        case FNERR_BUFFERTOOSMALL: reason = "The chosen path is longer than 255 characters."; break;
        case FNERR_INVALIDFILENAME: reason = "The file name is not valid."; break;
    }
    char whole[1024 + 1] = "";
    wsprintfA(whole, "The passwords were not saved.\n\n%s (error 0x%04lX)", reason, dialogError);
    lstrcpynA(text, whole, size);
}

}  // namespace ostrevin
