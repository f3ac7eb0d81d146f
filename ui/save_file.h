// Writing a batch to a file without ever destroying the file it replaces,
// and the words a failed save is reported in.
#pragma once

#include <windows.h>

namespace ostrevin {

// Writes `count` bytes to a new file beside the target, then moves it over
// `target` in one step. Returns ERROR_SUCCESS, or the system's error
// code with the target left as it was and no new file left behind.
DWORD replaceFileWith(const char* target, const char* bytes, DWORD count);

// "... could not be saved to <target>" and the system's reason for `error`.
void describeWriteFailure(const char* target, DWORD error, char* text, int size);

// The same for a save dialog that failed (CommDlgExtendedError's code): the
// dialog has named no file then.
void describeDialogFailure(DWORD dialogError, char* text, int size);

}  // namespace ostrevin
