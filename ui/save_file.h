// Writing a batch into the file the user chose, without ever losing what the
// file held, and the words a failed save is reported in. Paths are wide
// (UTF-16) throughout: the name the user typed is the name written, never a
// look-alike that a conversion to the ANSI code page would make of it.
#pragma once

#include <windows.h>

namespace ostrevin {

// Where the old start of a file was put aside and could not be put back.
struct KeptCopy {
    wchar_t path[MAX_PATH];  // empty when nothing was kept
};

// The steps of a save that change the target, for a test to make fail
// (`SaveTrial`): bits, so that several can fail in one save.
enum SaveStep : unsigned {
    SAVE_WRITE = 1,     // writing the batch: half of it is written, then it fails
    SAVE_FLUSH = 2,     // putting the batch on the disk
    SAVE_CUT = 4,       // cutting an old file to the batch's length
    SAVE_PUT_BACK = 8,  // after a failure, putting the old bytes and length back
};

// The seam a test opens into a save; the default changes nothing.
struct SaveTrial {
    unsigned failing = 0;           // the SaveStep bits of the steps that fail
    DWORD error = ERROR_DISK_FULL;  // the error they fail with
    // Called, when set, while the copy aside exists, with its path and
    // `context`.
    void (*whileCopyExists)(const wchar_t* copyPath, void* context) = nullptr;
    void* context = nullptr;
};

// Writes `count` bytes into `target`.
// - An existing disk file is written in place, so it stays the same file: its
//   rights, attributes and links are kept. Only the old bytes that the batch
//   covers are first copied aside, into a file of the user's alone named
//   after the target (beside it, or in the temporary folder when its folder
//   takes no new file or the name would be too long); the batch is written
//   over the start and flushed, and only then is the file cut to its length.
//   A failure until then puts the old bytes and the old length back.
// - A new file (also one that a symbolic link names) is made whole or not at
//   all: a failed one is removed.
// - Anything else (a device, a pipe) is written as it is, with no copy.
// Returns ERROR_SUCCESS, or the system's error code with the target as it
// was and no helper file left behind; should even putting the old bytes back
// fail, the copy is kept and `kept` names it.
DWORD saveFile(const wchar_t* target, const char* bytes, DWORD count, KeptCopy& kept,
               const SaveTrial& trial = SaveTrial());

// "... could not be saved to <target>", the system's reason for `error` and
// its number, and where the old bytes are when a copy was kept.
void describeWriteFailure(const wchar_t* target, DWORD error, const KeptCopy& kept, wchar_t* text, int size);

// The same for a save dialog that failed (CommDlgExtendedError's code): the
// dialog has named no file then.
void describeDialogFailure(DWORD dialogError, char* text, int size);

}  // namespace ostrevin
