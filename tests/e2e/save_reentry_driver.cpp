// Save while the save dialog is open: the save dialog has no owner, so the
// main dialog still takes commands. A further Save (menu, toolbar or a posted
// command alike) must bring the open dialog forward, not open another inside
// it; the program goes on answering, and once the dialog is closed, Save
// opens one again.
//   save_reentry_driver.exe OSTREVIN.exe WORK-FOLDER
#include <windows.h>

#include <vector>

#include "driver.h"
#include "resource.h"

namespace {

const char SAVE_CAPTION[] = "Save File As";

e2e::Program program;

// The program's save dialogs: un-owned dialogs with the save caption.
std::vector<HWND> saveDialogs() {
    std::vector<HWND> dialogs;
    for (HWND window : e2e::visibleWindowsOf(program.process.dwProcessId)) {
        char className[16] = "";
        GetClassNameA(window, className, sizeof className);
        if (std::string(className) == "#32770" && GetWindow(window, GW_OWNER) == nullptr &&
            e2e::textOf(window) == SAVE_CAPTION) {
            dialogs.push_back(window);
        }
    }
    return dialogs;
}

HWND openSaveDialog(const char* what) {
    e2e::postCommand(program.dialog, IDM_SAVE);
    HWND dialog = e2e::findWindow(program.process.dwProcessId, "#32770", SAVE_CAPTION);
    e2e::check(dialog != nullptr, "%s: Save opens the \"%s\" dialog", what, SAVE_CAPTION);
    return dialog;
}

void cancel(HWND saveDialog, const char* what) {
    e2e::post(GetDlgItem(saveDialog, IDCANCEL), BM_CLICK);
    e2e::check(e2e::waitUntil([&] { return !IsWindow(saveDialog); }), "%s: Cancel closes the save dialog", what);
}

void checkFurtherSaves() {
    const char* what = "Save while the save dialog is open";
    e2e::step("%s", what);
    HWND saveDialog = openSaveDialog(what);
    if (saveDialog == nullptr) return;
    SetForegroundWindow(program.dialog);
    for (int save = 0; save < 5; ++save) e2e::postCommand(program.dialog, IDM_SAVE);
    // Posted commands are handled in order: once this Generate has filled
    // the empty password box, every Save before it has been handled.
    e2e::postCommand(program.dialog, IDC_GENERATE);
    HWND passwords = GetDlgItem(program.dialog, IDC_PASSWORDS);
    e2e::check(e2e::waitUntil([&] { return !e2e::textOf(passwords).empty(); }),
               "%s: the main dialog goes on handling commands (a Generate after the Saves)", what);
    e2e::check(e2e::syncWith(program.dialog), "%s: the program still answers", what);

    const std::vector<HWND> dialogs = saveDialogs();
    e2e::check(dialogs.size() == 1 && dialogs[0] == saveDialog,
               "%s: the program has the one save dialog it opened first, not %u", what,
               static_cast<unsigned>(dialogs.size()));
    e2e::check(GetForegroundWindow() == saveDialog, "%s: the save dialog is brought to the front", what);
    for (HWND dialog : dialogs) cancel(dialog, what);

    // The guard ends with the dialog: Save works as before.
    e2e::step("Save once the save dialog is closed");
    HWND again = openSaveDialog("Save once the save dialog is closed");
    if (again != nullptr) cancel(again, "Save once the save dialog is closed");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    if (!e2e::start(argv[1], program)) {
        e2e::check(false, "the main dialog appears");
        e2e::stop(program);
        return e2e::finish();
    }
    checkFurtherSaves();
    e2e::close(program);
    return e2e::finish();
}
