// The text commands on the password box of the main dialog `dialog`.
#pragma once

#include <windows.h>

namespace ostrevin {

void onUndo(HWND dialog);
void onCut(HWND dialog);
void onCopy(HWND dialog);
void onPaste(HWND dialog);
void onClear(HWND dialog);
void onSelectAll(HWND dialog);

}  // namespace ostrevin
