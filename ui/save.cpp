// Save writes the last generated batch, not the text in the box, to a file
// the user chooses. Cancel writes nothing and says nothing; any failure is
// reported, and a failed save leaves the old file as it was.
#include "save.h"

#include <commdlg.h>

#include <cstring>

#include "product.h"
#include "save_file.h"

namespace ostrevin {

namespace {

// The save dialog's caption, by which a further Save finds it.
#define SAVE_TITLE_TEXT "Save File As"
const char SAVE_TITLE[] = SAVE_TITLE_TEXT;

// The dialog's in-and-out name buffer, kept for the whole run, so each Save
// after the first opens with the path confirmed last time. Wide, as are the
// dialog and the file calls: the ANSI forms would turn a typed "\u03A9mega.txt"
// into "Omega.txt", another file.
wchar_t savePath[256];
const DWORD SAVE_PATH_LENGTH = sizeof savePath / sizeof savePath[0];

void report(HWND dialog, const char* text) {
    MessageBoxA(dialog, text, PRODUCT_NAME, MB_OK | MB_ICONERROR);
}

// A report that names the file, in the file's own characters.
void report(HWND dialog, const wchar_t* text) {
    MessageBoxW(dialog, text, L"" PRODUCT_NAME, MB_OK | MB_ICONERROR);
}

// Set while a Save runs. The save dialog has no owner, so the main dialog
// still takes commands meanwhile; a further Save must not open a dialog
// inside the open one, which would nest without end.
bool saving = false;

BOOL CALLBACK matchSaveDialog(HWND window, LPARAM found) {
    char className[sizeof "#32770"] = "";
    char caption[sizeof SAVE_TITLE] = "";
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    if (GetWindow(window, GW_OWNER) != nullptr || std::strcmp(className, "#32770") != 0 ||
        std::strcmp(caption, SAVE_TITLE) != 0) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The open save dialog, or the question it asks, comes to the front.
void bringSaveDialogForward() {
    HWND saveDialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), matchSaveDialog, reinterpret_cast<LPARAM>(&saveDialog));
    if (saveDialog != nullptr) SetForegroundWindow(GetLastActivePopup(saveDialog));
}

void save(HWND dialog, HINSTANCE instance, const OutputText& batch) {
    OPENFILENAMEW record = {};
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    record.hwndOwner = nullptr;  // the main dialog stays usable meanwhile
    record.hInstance = instance;
    record.lpstrFilter = L"Text Files\0*.txt\0All Files\0*.*\0";
    record.lpstrFile = savePath;
    record.nMaxFile = SAVE_PATH_LENGTH;
    record.lpstrTitle = L"" SAVE_TITLE_TEXT;
    record.Flags = OFN_OVERWRITEPROMPT;
    record.lpstrDefExt = L"txt";

    // A failed dialog may leave a byte count in the buffer; keep the old name.
    wchar_t previousPath[SAVE_PATH_LENGTH];
    std::memcpy(previousPath, savePath, sizeof savePath);
    if (!GetSaveFileNameW(&record)) {
        std::memcpy(savePath, previousPath, sizeof savePath);
        const DWORD dialogError = CommDlgExtendedError();
        if (dialogError != 0) {
            char message[1024];
            describeDialogFailure(dialogError, message, sizeof message);
            report(dialog, message);
        }
        return;
    }
    KeptCopy kept;
    const DWORD error = saveFile(savePath, batch.c_str(), static_cast<DWORD>(batch.size()), kept);
    if (error != ERROR_SUCCESS) {
        wchar_t message[1024];
        describeWriteFailure(savePath, error, kept, message, 1024);
        report(dialog, message);
    }
}

}  // namespace

void onSave(HWND dialog, HINSTANCE instance, const OutputText& batch) {
    if (saving) {
        bringSaveDialogForward();
        return;
    }
    saving = true;
    save(dialog, instance, batch);
    saving = false;
}

}  // namespace ostrevin
