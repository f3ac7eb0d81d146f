// Ostrevin's entry: the main dialog runs modally until it ends, then the
// process exits with code 0. The program takes no command line.
#include <windows.h>
#include <commctrl.h>

#include "main_dialog.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    InitCommonControls();
    ostrevin::runMainDialog(GetModuleHandleA(nullptr));
    ExitProcess(0);
}
