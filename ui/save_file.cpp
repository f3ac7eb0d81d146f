#include "save_file.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

namespace {

DWORD writeWhole(const char* path, const char* bytes, DWORD count) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_ARCHIVE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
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

// The target's folder, so that the final move stays on one volume.
void folderOf(const char* path, char* folder, std::size_t size) {
    const char* slash = std::strrchr(path, '\\');
    const char* forward = std::strrchr(path, '/');
    if (forward > slash) slash = forward;
    if (slash == nullptr) {
        std::snprintf(folder, size, ".");
    } else {
        std::snprintf(folder, size, "%.*s", static_cast<int>(slash - path + 1), path);
    }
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
    char folder[MAX_PATH];
    char temporary[MAX_PATH];
    folderOf(target, folder, sizeof folder);
    if (!GetTempFileNameA(folder, "ost", 0, temporary)) return GetLastError();
    DWORD error = writeWhole(temporary, bytes, count);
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
