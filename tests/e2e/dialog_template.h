// The main dialog's template as the program file holds it, and dialog units
// converted to pixels as the running dialog converts them.
#pragma once

#include <windows.h>

#include <vector>

namespace e2e {

// The program file loaded as data, to read its resources; a failure to
// load it is a failed check.
HMODULE loadResources(const char* exePath);

// The bytes of the template IDD_DIALOG1 in `resources` (the program file
// loaded as data); empty when it is missing.
std::vector<BYTE> templateBytes(HMODULE resources);

// MapDialogRect fails on another process's dialog, so a copy of the dialog
// is made here from the program's own resources, never shown (it must not
// take the activation from the program), and converts for it.
class DialogUnits {
public:
    explicit DialogUnits(HMODULE resources);
    ~DialogUnits();
    DialogUnits(const DialogUnits&) = delete;
    DialogUnits& operator=(const DialogUnits&) = delete;

    bool ready() const { return copy != nullptr; }
    // Position and size are converted on their own, as the dialog manager
    // does: the size is not the difference of two converted corners.
    RECT toPixels(int x, int y, int width, int height) const;

private:
    HWND copy = nullptr;
};

}  // namespace e2e
