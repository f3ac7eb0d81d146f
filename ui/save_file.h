// Writing a batch into the file the user chose, without ever losing what the
// file held, and the words a failed save is reported in.
#pragma once

#include <windows.h>

namespace ostrevin {

// Where the old contents of a file were put aside and could not be put back.
struct KeptCopy {
    char path[MAX_PATH];  // empty when nothing was kept
};

// Writes `count` bytes into `target`. An existing file is written in place,
// so it stays the same file: its rights, attributes and links are kept. Its
// old contents are first copied aside (beside it, or in the temporary folder
// when its folder takes no new file or the name would be too long) and put
// back if the write fails. A new file is made whole or not at all.
// Returns ERROR_SUCCESS, or the system's error code with the target as it
// was and no helper file left behind; should even putting the old contents
// back fail, the copy is kept and `kept` names it.
DWORD saveFile(const char* target, const char* bytes, DWORD count, KeptCopy& kept);

// "... could not be saved to <target>", the system's reason for `error` and
// its number, and where the old contents are when a copy was kept.
void describeWriteFailure(const char* target, DWORD error, const KeptCopy& kept, char* text, int size);

// The same for a save dialog that failed (CommDlgExtendedError's code): the
// dialog has named no file then.
void describeDialogFailure(DWORD dialogError, char* text, int size);

}  // namespace ostrevin
