#include "save_file.h"

#include <commdlg.h>

#include <cstdio>

namespace ostrevin {

namespace {

// A new file beside the target, named after it with ".~" and two digits:
// created only if no file of that name exists, so nothing of the user's is
// overwritten, and within MAX_PATH for any path the save dialog can return
// (255 characters). The last error tells why when it fails.
HANDLE createBeside(const char* target, char* temporary, std::size_t size) {
    for (int serial = 0; serial < 100; ++serial) {
        if (std::snprintf(temporary, size, "%s.~%02d", target, serial) >= static_cast<int>(size)) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return INVALID_HANDLE_VALUE;
        }
        HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_ARCHIVE, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

DWORD writeWhole(HANDLE file, const char* bytes, DWORD count) {
    DWORD error = ERROR_SUCCESS;
    DWORD written = 0;
    if (!WriteFile(file, bytes, count, &written, nullptr)) {
        error = GetLastError();
    } else if (written != count) {
        error = ERROR_DISK_FULL;  // a short write with no error is a full disk
    } else if (!FlushFileBuffers(file)) {
        error = GetLastError();
    }
    if (!CloseHandle(file) && error == ERROR_SUCCESS) error = GetLastError();
    return error;
}

void systemReason(DWORD error, char* reason, int size) {
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reason, size, nullptr);
    if (length == 0) {
        std::snprintf(reason, size, "System error %lu.", error);
        return;
    }
    for (DWORD end = length; end > 0 && (reason[end - 1] == '\r' || reason[end - 1] == '\n'); --end) {
        reason[end - 1] = '\0';
    }
}

}  // namespace

DWORD replaceFileWith(const char* target, const char* bytes, DWORD count) {
    char temporary[MAX_PATH];
    HANDLE file = createBeside(target, temporary, sizeof temporary);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD error = writeWhole(file, bytes, count);
    if (error == ERROR_SUCCESS &&
        !MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != ERROR_SUCCESS) DeleteFileA(temporary);
    return error;
}

void describeWriteFailure(const char* target, DWORD error, char* text, int size) {
    char reason[512];
    systemReason(error, reason, sizeof reason);
    std::snprintf(text, size, "The passwords could not be saved to\n%s\n\n%s", target, reason);
}

void describeDialogFailure(DWORD dialogError, char* text, int size) {
    char reason[128];
    switch (dialogError) {
        case FNERR_BUFFERTOOSMALL:
            std::snprintf(reason, sizeof reason, "The chosen path is longer than 255 characters.");
            break;
        case FNERR_INVALIDFILENAME:
            std::snprintf(reason, sizeof reason, "The file name is not valid.");
            break;
        default:
            std::snprintf(reason, sizeof reason, "The save dialog failed (error 0x%04lX).",
                          dialogError);
    }
    std::snprintf(text, size, "The passwords were not saved.\n\n%s", reason);
}

}  // namespace ostrevin
