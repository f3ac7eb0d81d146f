/*
 * Reads the dialog template from the program file's resources and builds a hidden dialog from it
 * to convert dialog units to pixels. The module from loadResources feeds templateBytes, whose
 * bytes DialogUnits edits in memory before it creates its window. toPixels works through that
 * window, so ready() has to be true first.
 */
#include "dialog_template.h"

#include "report.h"
#include "resource.h"

namespace e2e {

HMODULE loadResources(const char* exePath) {
    HMODULE resources = LoadLibraryExA(exePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    check(resources != nullptr, "the program's resources load from %s (error %lu)", exePath,
          resources != nullptr ? 0 : GetLastError());
    return resources;
}

std::vector<BYTE> templateBytes(HMODULE resources) {
    HRSRC found = FindResourceA(resources, IDD_DIALOG1, RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? LoadResource(resources, found) : nullptr;
    const BYTE* bytes = loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (bytes == nullptr) return {};
    return std::vector<BYTE>(bytes, bytes + SizeofResource(resources, found));
}

namespace {

// FALSE leaves each message to the dialog manager's default handling, and in answer to
// WM_INITDIALOG it keeps the focus from being set.
INT_PTR CALLBACK ignoreEverything(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

DialogUnits::DialogUnits(HMODULE resources) {
    std::vector<BYTE> hidden = templateBytes(resources);
    // An extended template's style takes bytes 12 to 15, so 16 bytes are needed; the empty result
    // for a missing template also ends here, with copy still null.
    if (hidden.size() < 16) return;
    // The style follows the help id and extended style in an extended
    // template, and opens a classic one.
    const bool extended = hidden[2] == 0xFF && hidden[3] == 0xFF;
    DWORD* style = reinterpret_cast<DWORD*>(&hidden[extended ? 12 : 0]);
    *style &= ~WS_VISIBLE;
    copy = CreateDialogIndirectParamA(resources, reinterpret_cast<LPCDLGTEMPLATEA>(hidden.data()), nullptr,
                                      ignoreEverything, 0);
}

DialogUnits::~DialogUnits() {
    if (copy != nullptr) DestroyWindow(copy);
}

RECT DialogUnits::toPixels(int x, int y, int width, int height) const {
    RECT position = {x, y, x, y};
    RECT size = {0, 0, width, height};
    MapDialogRect(copy, &position);
    MapDialogRect(copy, &size);
    // With a horizontal base unit of 6, x 1 and width 1 each map to 1.5 and round to 2, so right
    // is 4; mapping corner 2 would give 3.
    return {position.left, position.top, position.left + size.right, position.top + size.bottom};
}

}  // namespace e2e
