// Save writes the last generated batch, not the text in the box, to a file
// the user chooses. Cancel writes nothing and says nothing; any failure is
// reported, and a failed save leaves the old file as it was.
#include "save.h"

#include <commdlg.h>

#include <cstddef>
#include <cstring>

#include "product.h"
#include "save_file.h"

namespace ostrevin {

namespace {

// The dialog's in-and-out name buffer, kept for the whole run, so each Save
// after the first opens with the path confirmed last time.
char savePath[256];

// The record size that every 32-bit Windows accepts: the fields up to the
// template name.
constexpr DWORD RECORD_SIZE = offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(OPENFILENAMEA::lpTemplateName);
static_assert(RECORD_SIZE == 76, "the 32-bit ANSI save-dialog record");

void report(HWND dialog, const char* text) {
    MessageBoxA(dialog, text, PRODUCT_NAME, MB_OK | MB_ICONERROR);
}

}  // namespace

void onSave(HWND dialog, HINSTANCE instance, const OutputText& batch) {
    OPENFILENAMEA record = {};
    record.lStructSize = RECORD_SIZE;
    record.hwndOwner = nullptr;  // the main dialog stays usable meanwhile
    record.hInstance = instance;
    record.lpstrFilter = "Text Files\0*.txt\0All Files\0*.*\0";
    record.lpstrFile = savePath;
    record.nMaxFile = sizeof savePath;
    record.lpstrTitle = "Save File As";
    record.Flags = OFN_OVERWRITEPROMPT;
    record.lpstrDefExt = "txt";

    // A failed dialog may leave a byte count in the buffer; keep the old name.
    char previousPath[sizeof savePath];
    std::memcpy(previousPath, savePath, sizeof savePath);
    char message[1024];
    if (!GetSaveFileNameA(&record)) {
        std::memcpy(savePath, previousPath, sizeof savePath);
        const DWORD dialogError = CommDlgExtendedError();
        if (dialogError != 0) {
            describeDialogFailure(dialogError, message, sizeof message);
            report(dialog, message);
        }
        return;
    }
    const DWORD error = replaceFileWith(savePath, batch.c_str(), static_cast<DWORD>(batch.size()));
    if (error != ERROR_SUCCESS) {
        describeWriteFailure(savePath, error, message, sizeof message);
        report(dialog, message);
    }
}

}  // namespace ostrevin
