// The program's toolbar, read and clicked from the driver's process.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace e2e {

// The number of entries, separators included; -1 when the toolbar is gone.
int toolbarEntries(HWND toolbar);
// Entry `index` as the toolbar reports it, read through the program's memory.
bool toolbarEntry(HANDLE process, HWND toolbar, int index, TBBUTTON& entry);
// Clicks a toolbar button at its centre, as the mouse would: its rectangle
// through the program's memory, then a posted button down and up. False when
// the button or its rectangle is not found.
bool clickToolbarButton(HANDLE process, HWND toolbar, int command);

}  // namespace e2e
