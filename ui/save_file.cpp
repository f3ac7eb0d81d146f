#include "save_file.h"

#include <commdlg.h>

#include <cstring>

namespace ostrevin {

namespace {

// Old contents are copied through this buffer, a piece at a time, so a file
// of any size can be kept.
char piece[16384];

bool rewind(HANDLE file) {
    LARGE_INTEGER start = {};
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != FALSE;
}

// Ends the file where its pointer stands. A file of that size already is
// left alone: under Wine, a file system with no room to spare refuses even
// that change, which changes nothing.
bool endHere(HANDLE file) {
    LARGE_INTEGER size = {};
    LARGE_INTEGER here = {};
    const LARGE_INTEGER none = {};
    if (!GetFileSizeEx(file, &size) || !SetFilePointerEx(file, none, &here, FILE_CURRENT)) return false;
    return size.QuadPart == here.QuadPart || SetEndOfFile(file);
}

DWORD writeAll(HANDLE file, const char* bytes, DWORD count) {
    DWORD written = 0;
    if (!WriteFile(file, bytes, count, &written, nullptr)) return GetLastError();
    return written == count ? ERROR_SUCCESS : ERROR_DISK_FULL;  // short with no error: full
}

// Makes `file` hold exactly `count` bytes, on the disk.
DWORD replaceContents(HANDLE file, const char* bytes, DWORD count) {
    if (!rewind(file)) return GetLastError();
    const DWORD error = writeAll(file, bytes, count);
    if (error != ERROR_SUCCESS) return error;
    if (!endHere(file) || !FlushFileBuffers(file)) return GetLastError();
    return ERROR_SUCCESS;
}

// Makes `to` hold exactly what `from` holds, on the disk.
DWORD copyContents(HANDLE from, HANDLE to) {
    if (!rewind(from) || !rewind(to)) return GetLastError();
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, piece, sizeof piece, &got, nullptr)) return GetLastError();
        if (got == 0) break;
        const DWORD error = writeAll(to, piece, got);
        if (error != ERROR_SUCCESS) return error;
    }
    if (!endHere(to) || !FlushFileBuffers(to)) return GetLastError();
    return ERROR_SUCCESS;
}

// A new file in `folder` (empty: the current folder) with a short name of its
// own, "~ost" and four hexadecimal digits: files of other names never stand
// in its way, and up to 65,535 earlier copies leave one free. The last error
// tells why when it fails.
HANDLE createIn(const char* folder, std::size_t folderLength, SECURITY_ATTRIBUTES* rights,
                char (&path)[MAX_PATH]) {
    const unsigned first = GetTickCount();
    if (folderLength + sizeof "~ost0000.tmp" > sizeof path) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return INVALID_HANDLE_VALUE;
    }
    std::memcpy(path, folder, folderLength);
    for (unsigned serial = 0; serial <= 0xFFFF; ++serial) {
        wsprintfA(path + folderLength, "~ost%04X.tmp", (first + serial) & 0xFFFF);
        HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, rights, CREATE_NEW,
                                  FILE_ATTRIBUTE_ARCHIVE, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// A copy of what `file` holds, on the disk, in a new file in `folder`; when
// it cannot be made, nothing is left and the last error tells why.
HANDLE copyInto(HANDLE file, const char* folder, std::size_t folderLength, SECURITY_ATTRIBUTES* rights,
                char (&path)[MAX_PATH]) {
    HANDLE copy = createIn(folder, folderLength, rights, path);
    if (copy == INVALID_HANDLE_VALUE) return copy;
    const DWORD error = copyContents(file, copy);
    if (error == ERROR_SUCCESS) return copy;
    CloseHandle(copy);
    DeleteFileA(path);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// The copy is the user's alone, whatever its folder gives a new file, so
// that the old contents are not laid open while they are kept there.
alignas(TOKEN_USER) char userRecord[256];
DWORD userOnlyList[64];  // the access list, in whole words as it must be
SECURITY_DESCRIPTOR userOnlyDescriptor;

SECURITY_ATTRIBUTES* userOnly(SECURITY_ATTRIBUTES& attributes) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
    DWORD size = 0;
    const bool known = GetTokenInformation(token, TokenUser, userRecord, sizeof userRecord, &size) != FALSE;
    CloseHandle(token);
    PACL list = reinterpret_cast<PACL>(userOnlyList);
    if (!known || !InitializeAcl(list, sizeof userOnlyList, ACL_REVISION) ||
        !AddAccessAllowedAce(list, ACL_REVISION, FILE_ALL_ACCESS,
                             reinterpret_cast<const TOKEN_USER*>(userRecord)->User.Sid) ||
        !InitializeSecurityDescriptor(&userOnlyDescriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&userOnlyDescriptor, TRUE, list, FALSE)) {
        return nullptr;
    }
    attributes = {sizeof attributes, &userOnlyDescriptor, FALSE};
    return &attributes;
}

// The copy of the old contents goes beside the target, on the same disk;
// else into the user's temporary folder, when the target's folder takes no
// new file, has no room for the copy, or the copy's path would be too long.
HANDLE copyAside(HANDLE file, const char* target, char (&path)[MAX_PATH]) {
    SECURITY_ATTRIBUTES attributes;
    SECURITY_ATTRIBUTES* rights = userOnly(attributes);
    const char* name = target;
    for (const char* c = target; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
    }
    HANDLE copy = copyInto(file, target, static_cast<std::size_t>(name - target), rights, path);
    if (copy != INVALID_HANDLE_VALUE) return copy;
    char temporary[MAX_PATH];
    const DWORD length = GetTempPathA(sizeof temporary, temporary);
    if (length == 0 || length >= sizeof temporary) return INVALID_HANDLE_VALUE;
    return copyInto(file, temporary, length, rights, path);
}

// Writes over an existing file in place, its old contents copied aside
// first and put back if the write fails.
DWORD writeOver(HANDLE file, const char* bytes, DWORD count, const char* target, KeptCopy& kept) {
    char copyPath[MAX_PATH];
    HANDLE copy = copyAside(file, target, copyPath);
    if (copy == INVALID_HANDLE_VALUE) return GetLastError();
    const DWORD error = replaceContents(file, bytes, count);
    const bool restored = error == ERROR_SUCCESS || copyContents(copy, file) == ERROR_SUCCESS;
    CloseHandle(copy);
    if (restored) {
        DeleteFileA(copyPath);
    } else {
        std::memcpy(kept.path, copyPath, sizeof copyPath);
    }
    return error;
}

void systemReason(DWORD error, char* reason, int size) {
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reason, size, nullptr);
    if (length == 0) {
        lstrcpynA(reason, "The system gives no reason.", size);
        return;
    }
    for (DWORD end = length; end > 0 && (reason[end - 1] == '\r' || reason[end - 1] == '\n'); --end) {
        reason[end - 1] = '\0';
    }
}

}  // namespace

DWORD saveFile(const char* target, const char* bytes, DWORD count, KeptCopy& kept) {
    kept.path[0] = '\0';
    // Nobody else may write, or read a half-written file, while it is changed.
    HANDLE file = CreateFileA(target, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_ARCHIVE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        const DWORD error = writeOver(file, bytes, count, target, kept);
        CloseHandle(file);
        return error;
    }
    const DWORD error = replaceContents(file, bytes, count);
    CloseHandle(file);
    if (error != ERROR_SUCCESS) DeleteFileA(target);
    return error;
}

// The messages are formatted by the system's own wsprintfA, which writes at
// most 1,024 bytes: the longest message, with a 255-character path, a kept
// copy's path and the reason, stays well within that.
void describeWriteFailure(const char* target, DWORD error, const KeptCopy& kept, char* text, int size) {
    char reason[256];
    systemReason(error, reason, sizeof reason);
    char whole[1024 + 1] = "";
    if (kept.path[0] == '\0') {
        wsprintfA(whole, "The passwords could not be saved to\n%s\n\n%s (error %lu)", target, reason, error);
    } else {
        wsprintfA(whole,
                  "The passwords could not be saved to\n%s\n\n%s (error %lu)\n\n"
                  "Its old contents are kept in\n%s",
                  target, reason, error, kept.path);
    }
    lstrcpynA(text, whole, size);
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
