// The main dialog's procedure: it creates the toolbar, keeps Escape from the
// password box, routes every command by its whole command word, writes the
// settings from the radio buttons, and generates a batch into the password
// box.
#include "main_dialog.h"

#include <commctrl.h>

#include "generate.h"
#include "help_about.h"
#include "resource.h"
#include "save.h"
#include "text_commands.h"

namespace ostrevin {

namespace {

// The dialog's state, for the whole run.
HINSTANCE programInstance;
GeneratorSettings settings;
RandomSource randomSource;
OutputText batchText;  // the last generated batch, which Save writes

// The 32-bit toolbar button record.
static_assert(sizeof(TBBUTTON) == 20, "TBBUTTON as the 32-bit toolbar expects it");

TBBUTTON toolbarButtons[] = {
    {0, IDM_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
    {1, IDM_UNDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {2, IDM_CUT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {3, IDM_COPY, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {4, IDM_PASTE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {5, IDM_CLEAR, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
    {6, IDM_HELP, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
};

HWND createToolbar(HWND dialog) {
    return CreateToolbarEx(dialog, WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS | CCS_ADJUSTABLE,
                           IDC_TOOLBAR, TOOLBAR_IMAGE_COUNT, programInstance, IDB_TOOLBAR,
                           toolbarButtons, ARRAYSIZE(toolbarButtons), TOOLBAR_IMAGE_WIDTH,
                           TOOLBAR_IMAGE_HEIGHT, TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT,
                           sizeof(TBBUTTON));
}

// A box of many lines asks the dialog manager for every key, Escape too, and
// posts WM_CLOSE to its dialog for it: Escape there would end the program and
// lose the batch. The box gives Escape up instead, and the dialog manager
// makes it the cancel command, which matches nothing.
WNDPROC passwordBoxProc;

LRESULT CALLBACK passwordBoxKeys(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcA(passwordBoxProc, box, message, wParam, lParam);
    if (message == WM_GETDLGCODE && wParam == VK_ESCAPE) return result & ~DLGC_WANTALLKEYS;
    return result;
}

void keepEscapeFromPasswordBox(HWND dialog) {
    passwordBoxProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        GetDlgItem(dialog, IDC_PASSWORDS), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(passwordBoxKeys)));
}

void onGenerate(HWND dialog) {
    const DWORD tick = GetTickCount();
    SetDlgItemTextA(dialog, IDC_PASSWORDS, nullptr);
    generate(settings, tick, randomSource, batchText);
    SetDlgItemTextA(dialog, IDC_PASSWORDS, batchText.c_str());
}

void onExit(HWND dialog) { EndDialog(dialog, 0); }

// The quantity buttons in tab order; there is no button for 26.
const std::uint32_t QUANTITIES[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18,
                                    20, 22, 24, 28, 30, 32, 34, 36, 38, 40};
static_assert(ARRAYSIZE(QUANTITIES) == IDC_QUANTITY_40 - IDC_QUANTITY_1 + 1, "one per button");

// A radio button writes one value into one field and does nothing else; its
// mark is drawn by the button itself.
void onSettingChoice(WPARAM command) {
    switch (command) {
        case IDC_LINEAR_CONGRUENTIAL: settings.randomMethod = RandomMethod::LinearCongruential; return;
        case IDC_BIT_SHIFT: settings.randomMethod = RandomMethod::BitShift; return;
        case IDC_SIMPLE: settings.mode = GenerationMode::Simple; return;
        case IDC_ADVANCED: settings.mode = GenerationMode::Advanced; return;
        case IDC_ALL_KEYBOARD: settings.keySet = KeySet::AllKeyboard; return;
        case IDC_NUMBERS_ONLY: settings.keySet = KeySet::NumbersOnly; return;
        case IDC_LETTERS_ONLY: settings.keySet = KeySet::LettersOnly; return;
        case IDC_NUMBERS_AND_LETTERS: settings.keySet = KeySet::NumbersAndLetters; return;
        case IDC_CASE_SENSITIVE: settings.caseChoice = CaseChoice::CaseSensitive; return;
        case IDC_CASE_INSENSITIVE: settings.caseChoice = CaseChoice::CaseInsensitive; return;
    }
    if (command >= IDC_LENGTH_4 && command <= IDC_LENGTH_20) {
        settings.length = static_cast<std::uint32_t>(command - IDC_LENGTH_4) + MIN_LENGTH;
    } else if (command >= IDC_QUANTITY_1 && command <= IDC_QUANTITY_40) {
        settings.quantity = QUANTITIES[command - IDC_QUANTITY_1];
    }
}

// Menu items, toolbar buttons and button clicks come with notification code
// 0, so the whole word is the command number; control notifications with
// another code match nothing, nor do IDOK and IDCANCEL (Enter and Escape).
void onCommand(HWND dialog, WPARAM command) {
    switch (command) {
        case IDM_GENERATE:
        case IDC_GENERATE: onGenerate(dialog); return;
        case IDM_SAVE: onSave(dialog, programInstance, batchText); return;
        case IDM_EXIT: onExit(dialog); return;
        case IDM_UNDO: onUndo(dialog); return;
        case IDM_CUT: onCut(dialog); return;
        case IDM_COPY: onCopy(dialog); return;
        case IDM_PASTE: onPaste(dialog); return;
        case IDM_CLEAR: onClear(dialog); return;
        case IDM_SELECTALL: onSelectAll(dialog); return;
        case IDM_HELP: onHelp(dialog); return;
        case IDM_ABOUT: onAbout(dialog); return;
    }
    onSettingChoice(command);
}

INT_PTR CALLBACK mainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            keepEscapeFromPasswordBox(dialog);
            // Nonzero: the dialog manager then focuses the first tab stop.
            return reinterpret_cast<INT_PTR>(createToolbar(dialog));
        case WM_COMMAND:
            onCommand(dialog, wParam);
            return 0;
        case WM_CLOSE:
        case WM_DESTROY:
            return EndDialog(dialog, 0);
    }
    return 0;
}

}  // namespace

void runMainDialog(HINSTANCE instance) {
    programInstance = instance;
    DialogBoxParamA(instance, IDD_DIALOG1, nullptr, mainDialogProc, 0);
}

}  // namespace ostrevin
