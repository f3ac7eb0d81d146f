// The text commands: each gives the password box the focus, so it stays there
// after a toolbar click too, and lets the edit control do the work.
#include "text_commands.h"

#include "resource.h"

namespace ostrevin {

namespace {

HWND focusPasswords(HWND dialog) {
    HWND passwords = GetDlgItem(dialog, IDC_PASSWORDS);
    SetFocus(passwords);
    return passwords;
}

void selectAll(HWND passwords) { SendMessageA(passwords, EM_SETSEL, 0, -1); }

}  // namespace

void onUndo(HWND dialog) { SendMessageA(focusPasswords(dialog), WM_UNDO, 0, 0); }

void onCut(HWND dialog) { SendMessageA(focusPasswords(dialog), WM_CUT, 0, 0); }

void onCopy(HWND dialog) { SendMessageA(focusPasswords(dialog), WM_COPY, 0, 0); }

void onPaste(HWND dialog) { SendMessageA(focusPasswords(dialog), WM_PASTE, 0, 0); }

// Clear cuts the whole text: it leaves the box and goes to the clipboard.
void onClear(HWND dialog) {
    HWND passwords = focusPasswords(dialog);
    selectAll(passwords);
    SendMessageA(passwords, WM_CUT, 0, 0);
}

void onSelectAll(HWND dialog) { selectAll(focusPasswords(dialog)); }

}  // namespace ostrevin
