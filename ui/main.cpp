// Ostrevin's entry: the main dialog runs modally until it ends, then the
// process exits with code 0. The program takes no command line.
#include <windows.h>
#include <commctrl.h>

#include "main_dialog.h"
#include "resource.h"

HINSTANCE programInstance;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    programInstance = GetModuleHandleA(nullptr);
    InitCommonControls();
    DialogBoxParamA(programInstance, IDD_DIALOG1, nullptr, mainDialogProc, 0);
    ExitProcess(0);
}
