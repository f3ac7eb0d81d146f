// Windows of the system's own that the program opens: message boxes and the
// save dialog, found by the ids the system gives their controls.
#pragma once

#include <windows.h>
#include <dlgs.h>

#include <string>

namespace e2e {

// The text of a message box, and its icon (as Wine numbers it).
const int MESSAGE_BOX_TEXT = 0xFFFF;
const int MESSAGE_BOX_ICON = stc1;
// The save dialog's file-name box, a ComboBoxEx32.
const int SAVE_DIALOG_NAME = cmb13;

// The text of a message box, as UTF-8.
std::string messageBoxText(HWND box);
// Presses a button of a dialog as a click would; posted, since it may close
// a modal window, which a sent click would not return from until then.
void press(HWND dialog, int button);
// Waits for a dialog or message box to be destroyed, as it is on closing.
bool gone(HWND window, DWORD timeoutMs = 10000);

}  // namespace e2e
