// Help and About, shown over the main dialog `dialog`.
#pragma once

#include <windows.h>

namespace ostrevin {

void onHelp(HWND dialog);
void onAbout(HWND dialog);

}  // namespace ostrevin
