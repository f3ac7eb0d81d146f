#include "save_file.h"

#include <commdlg.h>

#include <cstdio>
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
    if (!SetEndOfFile(file) || !FlushFileBuffers(file)) return GetLastError();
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
    if (!SetEndOfFile(to) || !FlushFileBuffers(to)) return GetLastError();
    return ERROR_SUCCESS;
}

// A new file in `folder` (empty: the current folder) with a short name of its
// own, "~ost" and four hexadecimal digits. Any number of files of other
// names, or of earlier copies, leaves one free. The last error tells why
// when it fails.
HANDLE createIn(const char* folder, std::size_t folderLength, char (&path)[MAX_PATH]) {
    const unsigned first = GetTickCount();
    for (unsigned serial = 0; serial <= 0xFFFF; ++serial) {
        const int length = std::snprintf(path, sizeof path, "%.*s~ost%04X.tmp", static_cast<int>(folderLength),
                                         folder, (first + serial) & 0xFFFF);
        if (length < 0 || length >= static_cast<int>(sizeof path)) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return INVALID_HANDLE_VALUE;
        }
        HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_ARCHIVE, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// The file for the copy of the old contents: beside the target, where the
// copy stays on the same disk; else in the user's temporary folder, when the
// target's folder takes no new file or its name would be too long there.
HANDLE createCopy(const char* target, char (&path)[MAX_PATH]) {
    const char* nameStart = target;
    for (const char* c = target; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '/' || *c == ':') nameStart = c + 1;
    }
    HANDLE copy = createIn(target, static_cast<std::size_t>(nameStart - target), path);
    if (copy != INVALID_HANDLE_VALUE) return copy;
    char temporary[MAX_PATH];
    const DWORD length = GetTempPathA(sizeof temporary, temporary);
    if (length == 0 || length >= sizeof temporary) return INVALID_HANDLE_VALUE;
    return createIn(temporary, length, path);
}

// Writes over an existing file in place, its old contents copied aside
// first and put back if the write fails.
DWORD writeOver(HANDLE file, const char* bytes, DWORD count, const char* target, KeptCopy& kept) {
    char copyPath[MAX_PATH];
    HANDLE copy = createCopy(target, copyPath);
    if (copy == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD error = copyContents(file, copy);
    bool restored = true;
    if (error == ERROR_SUCCESS) {
        error = replaceContents(file, bytes, count);
        if (error != ERROR_SUCCESS) restored = copyContents(copy, file) == ERROR_SUCCESS;
    }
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
        std::snprintf(reason, size, "The system gives no reason.");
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

void describeWriteFailure(const char* target, DWORD error, const KeptCopy& kept, char* text, int size) {
    char reason[512];
    systemReason(error, reason, sizeof reason);
    if (kept.path[0] == '\0') {
        std::snprintf(text, size, "The passwords could not be saved to\n%s\n\n%s (error %lu)", target, reason,
                      error);
    } else {
        std::snprintf(text, size,
                      "The passwords could not be saved to\n%s\n\n%s (error %lu)\n\n"
                      "Its old contents are kept in\n%s",
                      target, reason, error, kept.path);
    }
}

void describeDialogFailure(DWORD dialogError, char* text, int size) {
    const char* reason = "The save dialog failed.";
    switch (dialogError) {
        case FNERR_BUFFERTOOSMALL: reason = "The chosen path is longer than 255 characters."; break;
        case FNERR_INVALIDFILENAME: reason = "The file name is not valid."; break;
    }
    std::snprintf(text, size, "The passwords were not saved.\n\n%s (error 0x%04lX)", reason, dialogError);
}

}  // namespace ostrevin
